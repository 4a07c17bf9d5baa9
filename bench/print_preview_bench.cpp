// The print preview of the bench family (1000, 3000, 9000 persons) on 3 x 3
// pages that cover it: composing the print copies of the person boxes and
// free figures on a preview state, the relation lines with and without hops,
// the preview window's first paint at "all pages", and the whole opening
// (window, page set and the print command's whole composition: decorations,
// lines with hops, boxes, free figures, legend; then the first paint), also
// as the first preview of a freshly started program.
#include "BenchFreshProcess.h"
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
std::unique_ptr<frmDgPrint> openPreview(const CMaterial& material, const DiagramState& drawn,
                                        const PrintPageData& pages, uint8_t crossArc) {
    auto frm = std::make_unique<frmDgPrint>(material);
    frm->resize(1600, 900);
    frm->VDStd1->resize(1600, 840);
    DgCopyPalette(frm->State(), drawn.Document.palette());
    frm->SetPrintPage(pages);
    BenchComposeAll(frm->State(), drawn, crossArc);
    frm->mnuViewZoomAll_Click();
    benchmark::DoNotOptimize(frm->VDStd1->grab());
    return frm;
}

void BM_PreviewWholeOpening(benchmark::State& state) {
    const CMaterial material;
    const bool arranged = state.range(2) != 0;
    const DiagramState& drawn = BenchPrintFamily(int(state.range(0)), arranged);
    const PrintPageData pages = BenchNinePages(drawn.Document, arranged);
    const uint8_t crossArc = uint8_t(state.range(1));
    for (auto _ : state) {
        const double heapBefore = BenchHeapBytes();
        auto frm = openPreview(material, drawn, pages, crossArc);
        state.PauseTiming();
        state.counters["MB"] = (BenchHeapBytes() - heapBefore) / 1e6;
        BenchPrintCounters(state, frm->State().document, frm->State().pageCount);
        frm.reset();
        state.ResumeTiming();
    }
}

// The same opening (crossing arcs on) as the first preview of a freshly
// started program that has the family drawn: each iteration is a new
// process (BenchFreshProcess.h), whose second run opens a second preview
// beside the first.
void BM_FirstPreviewWholeOpeningFresh(benchmark::State& state) {
    BenchFreshIterations(state, QStringLiteral("preview"), int(state.range(0)), int(state.range(1)));
}

// In the fresh process: the family drawn and shown once, as the main window
// shows it before a preview can be asked for, and its pages chosen.
std::function<bool()> freshPreview(const QString& job, int persons, int arranged) {
    if (job != QStringLiteral("preview"))
        return {};
    static const CMaterial material;
    // Kept open until the process ends, never closed after the application.
    static auto* opened = new std::vector<std::unique_ptr<frmDgPrint>>;
    const DiagramState& drawn = BenchPrintFamily(persons, arranged != 0);
    BenchShowOnce(drawn.Document);
    const PrintPageData pages = BenchNinePages(drawn.Document, arranged != 0);
    return [&drawn, pages] {
        opened->push_back(openPreview(material, drawn, pages, 1));
        return true;
    };
}

} // namespace

BENCHMARK(BM_RelLines)->Unit(benchmark::kMillisecond)->ArgsProduct({{1000, 3000, 9000}, {0, 1}});
BENCHMARK(BM_ComposePersonsAndFreeFigures)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewFirstPaintAtAllPages)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_PreviewWholeOpening)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}, {0, 1}})
    ->ArgNames({"persons", "arcs", "arranged"});

BENCHMARK(BM_FirstPreviewWholeOpeningFresh)->Apply(BenchFreshRows);

int main(int argc, char** argv) {
    int freshExit = 0;
    if (BenchRunFreshChild(argc, argv, freshPreview, freshExit))
        return freshExit;
    BenchSteadyAllocator();
    return RunBenchmarks(argc, argv);
}
