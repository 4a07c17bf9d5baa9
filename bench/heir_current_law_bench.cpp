// Current-law heirs of the root of a large descent: the build with its
// marking, the marking alone, and 相続設定 followed by 相続再設定, each
// phase alone and the three together.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "inheritance/HeirTable.h"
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

// A date inside the descent's lives, so that some lines are represented.
constexpr ADDate InhDate = 19500601;

void prepare(HeirTable& table, int32_t root) {
    table.SetPersonData(root);
    table.SelectKindRow(HeirKind::Current);
    table.SetInhDate(InhDate, QString());
}

void BM_MarkingCurrentLaw(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    prepare(table, family.root);
    for (auto _ : bench)
        table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death);
    bench.counters["rows"] = table.Rows() - 1;
}
BENCHMARK(BM_MarkingCurrentLaw)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_SetInheritanceNowFreshThenReset(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    prepare(table, family.root);
    table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death);
    int heirs = 0;
    for (auto _ : bench) {
        table.SetInheritanceNow(true);
        table.SetInheritanceNow(false);
    }
    for (int row = 1; row < table.Rows(); ++row)
        heirs += table.ValueMatrix(row, HeirCol::HeirType) > 0;
    bench.counters["heirs"] = heirs;
}
BENCHMARK(BM_SetInheritanceNowFreshThenReset)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// Build (with its marking), marking for the date, fresh and re-set: what
// 相続設定 and 相続再設定 cost after the dialog opens.
void BM_BuildMarkAndSetTogether(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    for (auto _ : bench) {
        prepare(table, family.root);
        table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death);
        table.SetInheritanceNow(true);
        table.SetInheritanceNow(false);
    }
    bench.counters["rows"] = table.Rows() - 1;
}
BENCHMARK(BM_BuildMarkAndSetTogether)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
