// The print preview of the bench family (1000, 3000, 9000 persons) on 3 x 3
// pages that cover it: composing the print copies of the person boxes and
// free figures on a preview state, the relation lines with and without hops,
// the preview window's first paint at "all pages", and the whole opening
// (window, page set and the print command's whole composition: decorations,
// lines with hops, boxes, free figures, legend; then the first paint).
#include "BenchPrint.h"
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

const DiagramState& family(int persons) { return BenchPrintFamily(persons); }

PrintPageData pagesOver(const CanvasDocument& doc) { return BenchPagesOver(doc); }

void compose(PrintPreviewState& preview, const CanvasDocument& diagram) {
    DgCopyPalette(preview, diagram.palette());
    DgAddPerson(preview, diagram, 1, 1, 2.5);
    DgAddFreeFigure(preview, diagram);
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

// Everything from loading the window to its first picture, crossing arcs
// off (0) or on (1), on the bench family in its rows (arranged 0) or as
// 人物整列 lays it out (arranged 1, on nine pages in a row); "MB" is what the
// open window holds on the heap.
void BM_PreviewWholeOpening(benchmark::State& state) {
    const CMaterial material;
    const bool arranged = state.range(2) != 0;
    const DiagramState& drawn = BenchPrintFamily(int(state.range(0)), arranged);
    const PrintPageData pages = BenchNinePages(drawn.Document, arranged);
    const uint8_t crossArc = uint8_t(state.range(1));
    for (auto _ : state) {
        const double heapBefore = BenchHeapBytes();
        auto frm = std::make_unique<frmDgPrint>(material);
        frm->resize(1600, 900);
        frm->VDStd1->resize(1600, 840);
        DgCopyPalette(frm->State(), drawn.Document.palette());
        frm->SetPrintPage(pages);
        BenchComposeAll(frm->State(), drawn, crossArc);
        frm->mnuViewZoomAll_Click();
        benchmark::DoNotOptimize(frm->VDStd1->grab());
        state.PauseTiming();
        state.counters["MB"] = (BenchHeapBytes() - heapBefore) / 1e6;
        BenchPrintCounters(state, frm->State().document, frm->State().pageCount);
        frm.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RelLines)->Unit(benchmark::kMillisecond)->ArgsProduct({{1000, 3000, 9000}, {0, 1}});
BENCHMARK(BM_ComposePersonsAndFreeFigures)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewFirstPaintAtAllPages)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewWholeOpening)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}, {0, 1}})
    ->ArgNames({"persons", "arcs", "arranged"});

int main(int argc, char** argv) {
    BenchSteadyAllocator();
    return RunBenchmarks(argc, argv);
}
