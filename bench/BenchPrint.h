#pragma once
// What the print benchmarks share: the drawn bench family of a size, nine
// pages in three rows over it, the print command's whole composition on a
// preview state, the bytes the allocator holds (to weigh a preview), and the
// counters that make a print row's growth checkable.
#include "BenchArrangedFamily.h"
#include "BenchFamily.h"
#include "drawing/modDgLoadSetting.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintRelLine.h"
#include "platform/canvas/CanvasPainter.h"

#include <QMainWindow>
#include <QMenuBar>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// The bench family of the size, drawn once per program run: in its rows of
// 300 (arranged false) or as 人物整列 lays it out (arranged true).
inline const DiagramState& BenchPrintFamily(int persons, bool arranged = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[{persons, arranged}];
    if (!state)
        state = arranged ? NewArrangedBenchFamilyState(persons) : NewBenchFamilyState(persons);
    return *state;
}

// The drawing painted once at "view all" on a window-sized picture, and a
// window with a menu bar grabbed once, as the main window shows a diagram
// and its menus before a preview or export can be asked for: a fresh process
// then has its fonts found and the system's font list read, as a user's
// program has.
inline void BenchShowOnce(const CanvasDocument& doc) {
    const CanvasBox all = doc.entityExtents().value_or(CanvasBox{0, 0, 210, 297});
    benchmark::DoNotOptimize(renderCanvasImage(doc, all, QSize(1600, 840)).constBits());
    QMainWindow window;
    for (const char* title : {"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("開く(&O)..."));
    window.resize(1600, 900);
    benchmark::DoNotOptimize(window.grab().size());
}

// Nine pages of the paper in three rows that together hold the whole drawing.
inline PrintPageData BenchPagesOver(const CanvasDocument& doc, const QString& paper = QStringLiteral("A4")) {
    const CanvasBox all = doc.entityExtents().value_or(CanvasBox{0, 0, 210, 297});
    const double w = (all.maxX - all.minX) / 3;
    const double h = (all.maxY - all.minY) / 3;
    PrintPageData record;
    record.title = QStringLiteral("山田家");
    record.paperName = paper;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            record.pages.push_back(
                {all.minX + col * w, all.maxY - (row + 1) * h, all.minX + (col + 1) * w, all.maxY - row * h});
    record.flags.assign(9, 0);
    record.pageCount = 9;
    return record;
}

// Pages of the paper's shape (width x height in millimetres) side by side in
// one row across the whole drawing, as a wide family is printed, centred on
// the drawing's height; the scale fits a page on the paper.
inline std::vector<PageArea> BenchPagesInRow(const CanvasDocument& doc, double paperWidth, double paperHeight,
                                             int count, double& scale) {
    const CanvasBox all = doc.entityExtents().value_or(CanvasBox{0, 0, paperWidth, paperHeight});
    const double w = (all.maxX - all.minX) / count;
    const double h = w * paperHeight / paperWidth;
    const double middle = (all.minY + all.maxY) / 2;
    std::vector<PageArea> pages;
    for (int col = 0; col < count; ++col)
        pages.push_back({all.maxX - (col + 1) * w, middle - h / 2, all.maxX - col * w, middle + h / 2});
    scale = paperWidth / w;
    return pages;
}

// Nine pages over the drawing: three rows (inRow false) as BenchPagesOver
// lays them, or one row of pages of the paper's shape (inRow true; A4 and A3
// upright), for a family as wide as an arranged one.
inline PrintPageData BenchNinePages(const CanvasDocument& doc, bool inRow, const QString& paper = QStringLiteral("A4")) {
    PrintPageData record = BenchPagesOver(doc, paper);
    if (inRow) {
        const bool a3 = paper == QStringLiteral("A3");
        record.pages = BenchPagesInRow(doc, a3 ? 297 : 210, a3 ? 420 : 297, 9, record.scale);
    }
    return record;
}

// As the print command composes an explanation diagram in vertical writing
// with framed, filled boxes and the legend, crossing arcs as asked: the
// title block with its addresses on the first page and the footer on the last.
inline void BenchComposeAll(PrintPreviewState& preview, const DiagramState& drawn, uint8_t crossArc = 1) {
    PrintComposition c = MakePrintComposition(drawn);
    c.figureType = DiagramKind::Explanation;
    c.direction = WritingDirection::Vertical;
    c.titlePage = 0;
    c.footerPage = int16_t(preview.pageCount - 1);
    c.titlePosition = 20;
    c.footerPosition = 20;
    c.title = QStringLiteral("被相続人　山田太郎　相続関係説明図");
    c.note = QStringLiteral("作成年月日　令和八年十二月十二日");
    c.footer = QStringLiteral("上記のとおり相違ありません。");
    c.addressLines = {QStringLiteral("最後の住所　東京都千代田区霞が関一丁目一番一号"),
                      QStringLiteral("本籍　　　　東京都千代田区霞が関一丁目一番地")};
    c.crossArc = crossArc;
    c.frameMode = 1;
    c.paintFlag = 1;
    c.legendPos = 1;
    PrintBuilders builders;
    ComposePrintDrawing(builders, preview, c, drawn.Document);
    DgSortPrintDrawing(preview);
}

// Keeps the allocator from handing big blocks back to the system and taking
// them again: by default it returns a freed block above a threshold that only
// rises once a larger block has been freed, so the first rows of a program
// (the smallest family) paid page faults for every picture and buffer that a
// later row, run after a larger one, did not. Called before the first row,
// every row measures its own work in the same steady heap. The program
// itself keeps the allocator's defaults: the print benchmark measures under
// those, and the benchmarks that call this measure a heap the program does
// not have.
inline void BenchSteadyAllocator() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// Bytes the allocator holds for the program right now.
inline double BenchHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The hops the lines of a print drawing carry.
inline size_t BenchHopCount(const CanvasDocument& doc) {
    size_t hops = 0;
    for (const CanvasEntity* e : doc.entities()) // live entities, never null
        if (e->hops())
            hops += e->hops()->centres.size();
    return hops;
}

// What a print row's time grows with: the entities of the print drawing,
// the hops its lines carry and the pages; "per_unit" is the CPU time per
// entity and hop, flat when the row grows linearly in what it prints.
inline void BenchPrintCounters(benchmark::State& state, const CanvasDocument& printed, int pages) {
    const double entities = double(printed.entityCount());
    const double hops = double(BenchHopCount(printed));
    state.counters["entities"] = entities;
    state.counters["hops"] = hops;
    state.counters["pages"] = pages;
    state.counters["per_unit"] =
        benchmark::Counter(entities + hops, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
