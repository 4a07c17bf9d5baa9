#pragma once
// What the print benchmarks share: the drawn bench family of a size, nine
// pages in three rows over it, the print command's whole composition on a
// preview state, and the bytes the allocator holds (to weigh a preview).
#include "BenchFamily.h"
#include "drawing/modDgLoadSetting.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintRelLine.h"

#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>

// The bench family of the size, drawn once per program run.
inline const DiagramState& BenchPrintFamily(int persons) {
    static std::map<int, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[persons];
    if (!state)
        state = NewBenchFamilyState(persons);
    return *state;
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
    PreviewBuilders builders;
    ComposePrintDrawing(builders, preview, c, drawn.Document);
    DgSortPrintDrawing(preview);
}

// Bytes the allocator holds for the program right now.
inline double BenchHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}
