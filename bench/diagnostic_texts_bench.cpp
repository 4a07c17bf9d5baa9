// The debug menu's diagnostic texts over a family of 1000, 3000 or 9000 persons: the
// relation chain of the last person added (the deepest generation) and the
// listing of every inheritance record (one to every seventh person).
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "document/DiagnosticTexts.h"
#include "document/DiagramSession.h"
#include "drawing/modDgLoadSetting.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

void BM_RelationChainText(benchmark::State& bench) {
    auto session = DrawnBenchSession(int(bench.range(0)));
    const DiagramState& state = session->State();
    QVector<PersonData> persons;
    state.gclsPerson.GetPersonDataAll(persons);
    // The last son added: a wife's id would end the chain one step later.
    int32_t deepest = 0;
    for (const PersonData& p : persons)
        if (p.sex == Sex::Male)
            deepest = p.id;
    QString text;
    for (auto _ : bench)
        benchmark::DoNotOptimize(text = RelationChainText(state.gclsPerson, state.gclsMaterial, deepest));
    bench.counters["codes"] = text.count(QStringLiteral("\r\n"));
}
BENCHMARK(BM_RelationChainText)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

void BM_InheritanceListText(benchmark::State& bench) {
    auto session = DrawnBenchSession(int(bench.range(0)));
    const DiagramState& state = session->State();
    QString text;
    for (auto _ : bench)
        benchmark::DoNotOptimize(text = InheritanceListText(state.gclsPerson, state.gclsMaterial));
    bench.counters["records"] = text.count(QStringLiteral("\r\n"));
}
BENCHMARK(BM_InheritanceListText)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
