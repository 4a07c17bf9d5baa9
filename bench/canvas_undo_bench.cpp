// The inheritance guide lines of the root decedent (records to every
// seventh person) and the undo of a 500-box area move, on drawn families of
// 1000, 3000 and 9000 persons.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/modDgGuide.h"
#include "editing/modDgUndo.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

struct Drawn {
    DiagramState state;

    explicit Drawn(int persons) {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        state.Document.addSelectionSet(QStringLiteral("Selection"));
        DrawBenchFamily(state, persons);
        DgSortLayerOrder(state.Document);
    }
};

void BM_GuideLinesOfRoot(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    std::vector<GuideLine> guides;
    int16_t count = 0;
    for (auto _ : bench) {
        count = DgGetInheritanceGuide(d.state, WritingDirection::Horizontal, 1, guides);
        benchmark::DoNotOptimize(count);
    }
    bench.counters["segments"] = count;
    bench.counters["entities"] = double(d.state.Document.entityCount());
}
BENCHMARK(BM_GuideLinesOfRoot)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMicrosecond);

// 500 boxes with their texts moved in one edit (as an area move does), then
// the undo that takes it back; only the undo is timed.
void BM_UndoAreaMove500(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    std::unordered_set<int32_t> ids;
    for (int32_t id = 1; id <= 500; ++id)
        ids.insert(id);
    std::vector<CanvasEntity*> moved;
    for (CanvasEntity* e : d.state.Document.entities())
        if ((e->layer() == DgLayer::AttrRect || e->layer() == DgLayer::AttrText) &&
            ids.count(GetEntityExtData(*e, DgXData::PersonID, 0).toInt()))
            moved.push_back(e);
    for (auto _ : bench) {
        bench.PauseTiming();
        {
            CanvasEditScope scope(d.state.Document);
            for (CanvasEntity* e : moved)
                e->move({0, 0}, {8, -4});
            scope.commit();
        }
        d.state.CanUndo = 1;
        bench.ResumeTiming();
        mnuMapUndo_Click(d.state, {});
    }
    bench.counters["entitiesMoved"] = double(moved.size());
    bench.counters["entities"] = double(d.state.Document.entityCount());
}
BENCHMARK(BM_UndoAreaMove500)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
