// The data check and the relation loop check over a family of 1000, 3000 or
// 9000 persons, the inheritance records held against the family (which the
// data check and every person command run), and deleting a person with
// children from its drawing (the renewal of the boxes the deletion changes
// included).
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramSession.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgRenew.h"
#include "inheritance/HeirRecordCheck.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

void BM_CheckData(benchmark::State& bench) {
    auto session = DrawnBenchSession(int(bench.range(0)));
    const DiagramState& state = session->State();
    QVector<CheckResultData> rows;
    int16_t n = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(n = state.gclsPerson.CheckData(0, 0, rows, state.gclsCalendar));
    bench.counters["persons"] = state.gclsPerson.PersonNum();
    bench.counters["rows"] = n;
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

void BM_HeirRecordCheck(benchmark::State& bench) {
    auto session = DrawnBenchSession(int(bench.range(0)));
    const DiagramState& state = session->State();
    size_t findings = 0;
    for (auto _ : bench) {
        HeirRecordCheck check(state.gclsPerson, state.gclsMaterial, state.gclsCalendar);
        benchmark::DoNotOptimize(findings = check.CompareAll().size());
    }
    bench.counters["persons"] = state.gclsPerson.PersonNum();
    bench.counters["findings"] = double(findings);
}
BENCHMARK(BM_HeirRecordCheck)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

void BM_CheckRelationLoop(benchmark::State& bench) {
    auto session = DrawnBenchSession(int(bench.range(0)));
    const CPerson& store = session->State().gclsPerson;
    for (auto _ : bench)
        benchmark::DoNotOptimize(store.CheckRelationLoop());
}
BENCHMARK(BM_CheckRelationLoop)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

// Person 3, the root's eldest son, has a wife, three sons and a parent
// record; his removal ends with the boxes of his kin and of the persons whose
// share or records changed renewed. The drawing is set up as the program sets
// it up, its look-up indexes kept from the start.
void BM_DeletePersonWithChildren(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        auto session = DrawnBenchSession(int(bench.range(0)));
        mnuMapRenewAttr_Click(session->State()); // share totals and boxes in line, as a saved diagram has them
        bench.ResumeTiming();
        DiagramCommands::DeletePerson(*session, 3);
        bench.PauseTiming();
        session.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_DeletePersonWithChildren)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
