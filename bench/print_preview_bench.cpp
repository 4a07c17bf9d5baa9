// The print preview of the bench family (1000, 3000, 9000 persons) on 3 x 3
// pages that cover it: composing the print copies of the person boxes and
// free figures on a preview state, the relation lines with and without hops,
// the preview window's first paint at "all pages", and the whole opening
// (window, page set and the print command's whole composition: decorations,
// lines with hops, boxes, free figures, legend; then the first paint).
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/modDgLoadSetting.h"
#include "model/CMaterial.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintRelLine.h"
#include "output/frmDgPrint.h"
#include "platform/canvas/view/CanvasView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

const DiagramState& family(int persons) {
    static std::map<int, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[persons];
    if (!state) {
        state = std::make_unique<DiagramState>();
        if (!DgLoadSetting(state->Document))
            throw std::runtime_error("DgLoadSetting failed");
        DrawBenchFamily(*state, persons);
    }
    return *state;
}

// Nine pages in three rows that together hold the whole drawing.
PrintPageData pagesOver(const CanvasDocument& doc) {
    const CanvasBox all = doc.entityExtents().value_or(CanvasBox{0, 0, 210, 297});
    const double w = (all.maxX - all.minX) / 3;
    const double h = (all.maxY - all.minY) / 3;
    PrintPageData record;
    record.title = QStringLiteral("山田家");
    record.paperName = QStringLiteral("A4");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            record.pages.push_back(
                {all.minX + col * w, all.maxY - (row + 1) * h, all.minX + (col + 1) * w, all.maxY - row * h});
    record.flags.assign(9, 0);
    record.pageCount = 9;
    return record;
}

void compose(PrintPreviewState& preview, const CanvasDocument& diagram) {
    DgCopyPalette(preview, diagram.palette());
    DgAddPerson(preview, diagram, 1, 1, 2.5);
    DgAddFreeFigure(preview, diagram);
    DgSortPrintDrawing(preview);
}

// As the print command composes an explanation diagram in vertical writing
// with framed, filled boxes, hops and the legend: the title block with its
// addresses on the first page and the footer on the last.
void composeAll(PrintPreviewState& preview, const DiagramState& drawn) {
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
    c.crossArc = 1;
    c.frameMode = 1;
    c.paintFlag = 1;
    c.legendPos = 1;
    PreviewBuilders builders;
    ComposePrintDrawing(builders, preview, c, drawn.Document);
    DgSortPrintDrawing(preview);
}

// The relation lines alone, crossing arcs off (0) and on (1).
void BM_RelLines(benchmark::State& state) {
    const CanvasDocument& diagram = family(int(state.range(0))).Document;
    const PrintPageData pages = pagesOver(diagram);
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto preview = std::make_unique<PrintPreviewState>();
        DgLoadSetting(*preview);
        SetPrintPage(*preview, pages);
        preview->footerPage = -1;
        state.ResumeTiming();
        DgAddRelLine(*preview, 0, 0, diagram, uint8_t(state.range(1)));
        made = size_t(preview->document.entityCount());
        state.PauseTiming();
        preview.reset();
        state.ResumeTiming();
    }
    state.counters["printed"] = double(made);
}

void BM_ComposePersonsAndFreeFigures(benchmark::State& state) {
    const CanvasDocument& diagram = family(int(state.range(0))).Document;
    const PrintPageData pages = pagesOver(diagram);
    for (auto _ : state) {
        state.PauseTiming();
        auto preview = std::make_unique<PrintPreviewState>();
        DgLoadSetting(*preview);
        SetPrintPage(*preview, pages);
        state.ResumeTiming();
        compose(*preview, diagram);
        benchmark::DoNotOptimize(preview->document.entityCount());
        state.PauseTiming();
        preview.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = diagram.entityCount();
}

void BM_PreviewFirstPaintAtAllPages(benchmark::State& state) {
    const CMaterial material;
    const CanvasDocument& diagram = family(int(state.range(0))).Document;
    const PrintPageData pages = pagesOver(diagram);
    for (auto _ : state) {
        state.PauseTiming();
        auto frm = std::make_unique<frmDgPrint>(material);
        frm->resize(1600, 900);
        frm->VDStd1->resize(1600, 840);
        compose(frm->State(), diagram);
        frm->SetPrintPage(pages);
        state.ResumeTiming();
        benchmark::DoNotOptimize(frm->VDStd1->grab());
        state.PauseTiming();
        frm.reset();
        state.ResumeTiming();
    }
}

// Everything from loading the window to its first picture.
void BM_PreviewWholeOpening(benchmark::State& state) {
    const CMaterial material;
    const DiagramState& drawn = family(int(state.range(0)));
    const PrintPageData pages = pagesOver(drawn.Document);
    for (auto _ : state) {
        auto frm = std::make_unique<frmDgPrint>(material);
        frm->resize(1600, 900);
        frm->VDStd1->resize(1600, 840);
        DgCopyPalette(frm->State(), drawn.Document.palette());
        frm->SetPrintPage(pages);
        composeAll(frm->State(), drawn);
        frm->mnuViewZoomAll_Click();
        benchmark::DoNotOptimize(frm->VDStd1->grab());
        state.PauseTiming();
        frm.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RelLines)->Unit(benchmark::kMillisecond)->Args({9000, 0})->Args({9000, 1});
BENCHMARK(BM_ComposePersonsAndFreeFigures)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewFirstPaintAtAllPages)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewWholeOpening)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
