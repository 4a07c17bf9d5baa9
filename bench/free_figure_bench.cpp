// Free figures on the 9000-person drawing: 1000 arrows and 1000 strike-out
// marks deleted at once, with their partners found by handle, and the undo
// that brings them back; and one arrow of 100 vertices made click by click.
#include "BenchCanvas.h"
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditor.h"
#include "editing/FreeFigureCommands.h"
#include "editing/widgets/FreeStylePanels.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int Persons = 9000;
constexpr int Arrows = 1000;
constexpr int Marks = 1000;

// The bench family with the figures drawn below it through the tools.
struct Drawn {
    DiagramState state;
    IdleWindow window;
    IdleCompletions completions;
    CanvasEditor editor{state, window, completions};
    FreeStylePanels panels;
    FreeToolStyles styles;
    FreeFigureCommands commands{state, editor, window, panels, styles};

    Drawn() {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        state.Document.addSelectionSet(QStringLiteral("Selection"));
        DrawBenchFamily(state, Persons);
        DgSortLayerOrder(state.Document);
        commands.mnuMapFreeAddArrow_Click();
        for (int i = 0; i < Arrows; ++i) {
            const double x = 10.0 * (i % 100), y = 100.0 + 10.0 * (i / 100);
            commands.DgAddFreeGeometry(x, y, false, false);
            commands.DgAddFreeGeometry(x + 6, y + 3, false, false);
            commands.DgAddFreeGeometry(x + 6, y + 3, false, true);
            state.EditState.JointPointCount = 0;
        }
        commands.mnuMapFreeAddMark_Click();
        for (int i = 0; i < Marks; ++i)
            commands.DgAddFreeGeometry(10.0 * (i % 100), 300.0 + 10.0 * (i / 100), false, false);
        editor.DgClearMode();
    }
    // Every shaft and one stroke of every mark: the partners are found by
    // their handles.
    void selectFigures() {
        CanvasSelectionSet* selection = state.Document.selectionSet(QStringLiteral("Selection"));
        selection->clear();
        for (CanvasEntity* shaft :
             state.Document.indexes().entitiesWithExtData(DgXData::DataType, DgDataType::ArrowShaft))
            selection->add(shaft);
        bool first = true;
        for (CanvasEntity* stroke :
             state.Document.indexes().entitiesWithExtData(DgXData::DataType, DgDataType::MarkStroke)) {
            if (first)
                selection->add(stroke);
            first = !first;
        }
    }
};

// Made once for all benchmarks and kept past the application's end: its
// panels are widgets.
Drawn& drawn() {
    static Drawn* d = new Drawn;
    return *d;
}

void BM_DeleteFreeFigures2000(benchmark::State& bench) {
    Drawn& d = drawn();
    for (auto _ : bench) {
        bench.PauseTiming();
        d.selectFigures();
        bench.ResumeTiming();
        if (!d.commands.DgDeleteFreeGeometry())
            bench.SkipWithError("deletion refused");
        bench.PauseTiming();
        d.state.Document.undoHistory().undo(QString());
        bench.ResumeTiming();
    }
    bench.counters["entities"] = double(d.state.Document.entityCount());
}
BENCHMARK(BM_DeleteFreeFigures2000)->Unit(benchmark::kMillisecond);

void BM_UndoDeleteFreeFigures2000(benchmark::State& bench) {
    Drawn& d = drawn();
    for (auto _ : bench) {
        bench.PauseTiming();
        d.selectFigures();
        d.commands.DgDeleteFreeGeometry();
        bench.ResumeTiming();
        d.state.Document.undoHistory().undo(QString());
    }
    bench.counters["entities"] = double(d.state.Document.entityCount());
}
BENCHMARK(BM_UndoDeleteFreeFigures2000)->Unit(benchmark::kMillisecond);

// 100 clicks of the arrow tool: the hundredth makes the arrow. The arrow is
// taken back (untimed) so that the drawing stays the same size.
void BM_Arrow100Vertices(benchmark::State& bench) {
    Drawn& d = drawn();
    d.commands.mnuMapFreeAddArrow_Click();
    for (auto _ : bench) {
        for (int i = 0; i < FreeFigureCommands::MaxVertices; ++i)
            d.commands.DgAddFreeGeometry(2.0 * i, 500.0 + (i % 2), false, false);
        bench.PauseTiming();
        d.state.Document.undoHistory().undo(QString());
        bench.ResumeTiming();
    }
    d.editor.DgClearMode();
    bench.counters["entities"] = double(d.state.Document.entityCount());
}
BENCHMARK(BM_Arrow100Vertices)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
