// The canvas state machine on a drawn family of 1000, 3000 or 9000 persons:
// a press and release on a person box (the pick, the grid row, the joint
// points), once with the pick's index up to date and once after every change
// of the drawing (the index rebuilt); and the edit scope around a one-box
// change at 900 and 9000 persons, committed and rolled back, whose opening
// must not copy the drawing.
#include "BenchCanvas.h"
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditor.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/grid/GridControl.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The window's part as the main window does it for a press: the grid row.
class GridWindow : public IdleWindow {
public:
    explicit GridWindow(PersonGrid& grid) : m_grid(grid) { snap = true; }
    void selectPersonRow(int32_t id) override {
        const int32_t row = m_grid.DgFindPersonRow(id);
        if (row >= 0)
            m_grid.SelectRow(row);
    }

private:
    PersonGrid& m_grid;
};


struct Drawn {
    DiagramState state;
    std::vector<CanvasEntity*> frames;
    std::vector<QPointF> middles;

    explicit Drawn(int persons) {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        state.Document.addSelectionSet(QStringLiteral("Selection"));
        state.Document.setPixelSize(0.25);
        DrawBenchFamily(state, persons);
        DgSortLayerOrder(state.Document); // boxes above the lines, as a loaded drawing
        for (CanvasEntity* e : state.Document.entities()) {
            if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect) {
                frames.push_back(e);
                middles.push_back(e->insertionPoint() + QPointF(e->width() / 2, e->height() / 2));
            }
        }
    }
};

void pressOnBoxes(benchmark::State& bench, bool changeBetween) {
    Drawn d(int(bench.range(0)));
    GridControl grid;
    bool settingRow = false;
    PersonGrid persons(&grid, settingRow);
    grid.setCols(4);
    grid.setFixedRows(1);
    persons.Fill(d.state.gclsPerson);
    GridWindow window(persons);
    IdleCompletions none; // the press is what is measured
    CanvasEditor editor(d.state, window, none);
    size_t i = 0;
    int hits = 0;
    for (auto _ : bench) {
        if (changeBetween) {
            bench.PauseTiming();
            d.frames[0]->setColorIndex(int16_t(1 + i % 2)); // any change of the drawing
            bench.ResumeTiming();
        }
        const QPointF p = d.middles[(i * 7919) % d.middles.size()];
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, p.x(), p.y());
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, p.x(), p.y());
        hits += d.state.EditState.SelPersonID > 0 && d.state.EditState.JointPointCount == 4;
        ++i;
    }
    bench.counters["entities"] = double(d.state.Document.entityCount());
    bench.counters["hit"] = double(hits) / double(i);
}

void BM_PressOnBox(benchmark::State& bench) {
    pressOnBoxes(bench, false);
}
BENCHMARK(BM_PressOnBox)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMicrosecond);

void BM_PressOnBoxAfterChange(benchmark::State& bench) {
    pressOnBoxes(bench, true);
}
BENCHMARK(BM_PressOnBoxAfterChange)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMicrosecond);

// One box moved inside the scope: range(1) 1 commits, 0 rolls back.
void BM_EditScopeOneBox(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    const bool commit = bench.range(1) != 0;
    CanvasEntity* frame = d.frames[d.frames.size() / 2];
    const QPointF start = frame->insertionPoint();
    for (auto _ : bench) {
        CanvasEditScope scope(d.state.Document);
        frame->move({0, 0}, {4, 0});
        if (commit)
            scope.commit();
        else
            scope.rollback();
    }
    bench.counters["moved"] = frame->insertionPoint().x() - start.x();
    bench.counters["undoSteps"] = double(d.state.Document.undoHistory().undoStepCount());
}
BENCHMARK(BM_EditScopeOneBox)
    ->Args({900, 1})
    ->Args({9000, 1})
    ->Args({900, 0})
    ->Args({9000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
