// The heir table of a decedent with a large descent: the build on the model
// (with its first marking) for the root of the family and for a person deep
// in it, and the inheritance dialog showing the root's table in its grid.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "inheritance/HeirTable.h"
#include "inheritance/frmDgEditInheritance.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"

#include <benchmark/benchmark.h>

namespace {

struct Descent {
    explicit Descent(int size) { root = BuildBenchDescent(store, size, deepest); }
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    int32_t root = 0;
    int32_t deepest = 0;
};

void BM_HeirTableRoot(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    for (auto _ : bench)
        table.SetPersonData(family.root);
    bench.counters["rows"] = table.Rows() - 1;
}
BENCHMARK(BM_HeirTableRoot)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_HeirTableDeep(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    for (auto _ : bench)
        table.SetPersonData(family.deepest);
    bench.counters["rows"] = table.Rows() - 1;
}
BENCHMARK(BM_HeirTableDeep)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The relations by birth in exchange-sort order, alone.
void BM_ExchangeSortOrder(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    QVector<RelationData> relations;
    const int16_t n = family.store.GetRelationDataAll(relations);
    std::vector<int32_t> keys;
    for (int i = 0; i < n; ++i) {
        PersonData child;
        family.store.GetPersonData(relations[i].childId, child);
        keys.push_back(child.birth.adDate);
    }
    for (auto _ : bench)
        benchmark::DoNotOptimize(ExchangeSortOrder(keys));
    bench.counters["keys"] = n;
}
BENCHMARK(BM_ExchangeSortOrder)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The worst order for the sort: keys falling all the way (relations entered
// from the youngest generation up), with ties.
void BM_ExchangeSortOrderFalling(benchmark::State& bench) {
    const int n = int(bench.range(0));
    std::vector<int32_t> keys(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        keys[size_t(i)] = 20000101 - (i / 3) * 10000;
    for (auto _ : bench)
        benchmark::DoNotOptimize(ExchangeSortOrder(keys));
}
BENCHMARK(BM_ExchangeSortOrderFalling)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_InheritanceDialogRoot(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    frmDgEditInheritance dialog(family.store, family.material, family.calendar);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : bench) {
        dialog.SetPersonData(family.root);
        QApplication::processEvents(); // merged labels and the repaint
    }
    bench.counters["rows"] = dialog.Table().Rows() - 1;
}
BENCHMARK(BM_InheritanceDialogRoot)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
