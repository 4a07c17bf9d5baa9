// Editing a picked free line of 100 vertices on the family drawing (900 and
// 9000 persons, to show the cost does not grow with the drawing): a whole
// move, a grip drag, and a vertex inserted and removed, each with its undo
// step and the grips rebuilt.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgFigurePoints.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/modDgEditFree.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The family with a free line of 99 vertices below it, picked.
struct Drawn {
    DiagramState state;
    CanvasEntity* line = nullptr;

    explicit Drawn(int persons) {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        CanvasSelectionSet& selection = state.Document.addSelectionSet(QStringLiteral("Selection"));
        DrawBenchFamily(state, persons);
        DgSortLayerOrder(state.Document);
        std::vector<QPointF> points;
        for (int i = 0; i < 99; ++i)
            points.emplace_back(10.0 * i, 500.0 + (i % 2) * 20.0);
        line = state.Document.addPolyline(points);
        line->setLayer(DgLayer::FreeFigure);
        line->addExtData(DgXData::DataType, 1070, DgDataType::FreeLine);
        selection.add(line);
        state.Document.setPixelSize(0.25);
        CanvasEditState& e = state.EditState;
        e.JointPointCount = GetFigureJointPoint(*line, e.JointPoints);
        e.GripCount = GetFigureEditPoint(*line, e.Grips);
    }
};

Drawn& drawn(int persons) {
    static std::map<int, std::unique_ptr<Drawn>> made;
    auto& d = made[persons];
    if (!d)
        d = std::make_unique<Drawn>(persons);
    return *d;
}

// There and back: the line stays where it was.
void dragPair(benchmark::State& bench, Drawn& d, int16_t mode, int16_t grip, QPointF from) {
    CanvasEditState& e = d.state.EditState;
    e.Mode = mode;
    e.GripIndex = grip;
    QPointF at = from;
    for (auto _ : bench) {
        for (const double step : {1.5, -1.5}) {
            e.DownX = at.x();
            e.DownY = at.y();
            at += QPointF(step, step);
            if (!DgEditFreeGeometry(d.state, at.x(), at.y(), false))
                bench.SkipWithError("drag refused");
        }
    }
    bench.counters["entities"] = double(d.state.Document.entityCount());
}

void BM_WholeMove(benchmark::State& bench) {
    dragPair(bench, drawn(int(bench.range(0))), CanvasModeCode::MoveLine, -1, {5, 505});
}
BENCHMARK(BM_WholeMove)->Arg(900)->Arg(9000)->Unit(benchmark::kMicrosecond);

void BM_GripDrag(benchmark::State& bench) {
    Drawn& d = drawn(int(bench.range(0)));
    const PointData g = d.state.EditState.Grips[50];
    dragPair(bench, d, CanvasModeCode::LineGripDrag, 50, {g.x, g.y});
}
BENCHMARK(BM_GripDrag)->Arg(900)->Arg(9000)->Unit(benchmark::kMicrosecond);

// A vertex into the middle segment (99 to 100) and out again.
void BM_VertexInsertRemove(benchmark::State& bench) {
    Drawn& d = drawn(int(bench.range(0)));
    CanvasEditState& e = d.state.EditState;
    for (auto _ : bench) {
        const QPointF a = d.line->vertex(50), b = d.line->vertex(51);
        const QPointF mid = (a + b) / 2;
        e.Mode = CanvasModeCode::AddVertex;
        if (!DgEditFreeLinePoint(d.state, mid.x(), mid.y()))
            bench.SkipWithError("insert refused");
        e.Mode = CanvasModeCode::DelVertex;
        if (!DgEditFreeLinePoint(d.state, mid.x(), mid.y()))
            bench.SkipWithError("remove refused");
    }
    bench.counters["vertices"] = double(d.line->vertexCount());
}
BENCHMARK(BM_VertexInsertRemove)->Arg(900)->Arg(9000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
