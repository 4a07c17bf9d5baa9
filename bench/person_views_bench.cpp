// Opening the two read-only views of a large diagram, the bench family of
// 1000/3000/9000 persons (the root flagged as the decedent, every birth on
// one day so the exchange sort meets ties, every third person with its own
// birth date): the person list and the timeline chart, built, shown and
// painted once.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/modDgLoadSetting.h"
#include "output/frmDgChart.h"
#include "output/frmDgPersonList.h"
#include "platform/grid/GridControl.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<DiagramState> family(int size) {
    auto state = std::make_unique<DiagramState>();
    if (!DgLoadSetting(state->Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(*state, size);
    QVector<PersonData> persons;
    state->gclsPerson.GetPersonDataAll(persons);
    for (int i = 0; i < persons.size(); ++i) {
        PersonData p = persons[i];
        p.isDecedent = i == 0 ? 1 : 0;
        if (i % 3 == 1)
            state->gclsCalendar.ConvADDateToEra(19000101 + (i % 100) * 10000 + (i % 12) * 100, p.birth);
        if (i % 5 == 2) {
            p.deceased = 1;
            state->gclsCalendar.ConvADDateToEra(20100101, p.death);
        }
        state->gclsPerson.UpdatePersonData(p);
    }
    return state;
}

void BM_PersonListOpen(benchmark::State& bench) {
    const auto state = family(int(bench.range(0)));
    for (auto _ : bench) {
        frmDgPersonList window(state->gclsPerson, state->gclsMaterial, state->gclsCalendar);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.vsfgPerson->rows());
    }
}
BENCHMARK(BM_PersonListOpen)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_ChartOpen(benchmark::State& bench) {
    const auto state = family(int(bench.range(0)));
    for (auto _ : bench) {
        frmDgChart window(state->gclsPerson, state->gclsCalendar);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Document().entityCount());
    }
}
BENCHMARK(BM_ChartOpen)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
