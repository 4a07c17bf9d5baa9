// 相続設定 whole on the root of a large descent (the build, the marking for
// the date, the heir procedure and the shares of the kind) for the current
// law, house succession and estate succession; and the current-law shares
// alone, whose branch scans must stay within rows × depth.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "inheritance/HeirTable.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"

#include <algorithm>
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

// Inside the descent's lives: the later generations are not yet born, so
// that many lines open below persons not alive and find no heir.
ADDate DateOf(int kind) {
    return kind == HeirKind::Current ? 19500601 : 19400101;
}

int SetAuto(HeirTable& table, int32_t root, int kind) {
    table.SetPersonData(root);
    table.SelectKindRow(kind);
    table.SetInhDate(DateOf(kind), QString());
    int16_t law = 0, cause = 0;
    table.GetLawType(law, cause);
    table.SetHeirMark(law, cause);
    switch (kind) {
    case HeirKind::Current:
        table.SetInheritanceNow(true);
        table.CalcRate();
        break;
    case HeirKind::Estate:
        table.SetInheritanceLegacy();
        table.CalcRateLegacy();
        break;
    default:
        table.SetInheritanceHouse();
        table.CalcRateHouse();
        break;
    }
    int shares = 0;
    for (int row = 1; row < table.Rows(); ++row)
        shares += !table.TextMatrix(row, HeirCol::Share).isEmpty();
    return shares;
}

void BM_SetAutoWhole(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    const int kind = int(bench.range(1));
    HeirTable table(family.store, family.material, family.calendar);
    int shares = 0;
    for (auto _ : bench)
        shares = SetAuto(table, family.root, kind);
    bench.counters["rows"] = table.Rows() - 1;
    bench.counters["shares"] = shares;
    bench.counters["kind"] = table.CurrentKindRow();
}
BENCHMARK(BM_SetAutoWhole)
    ->ArgsProduct({{1000, 3000, 9000}, {HeirKind::Current, HeirKind::HouseDeath, HeirKind::Estate}})
    ->Unit(benchmark::kMillisecond);

void BM_CalcRate(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    SetAuto(table, family.root, HeirKind::Current);
    for (auto _ : bench)
        table.CalcRate();
    bench.counters["rows"] = table.Rows() - 1;
}
BENCHMARK(BM_CalcRate)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The worst shape for the branch scans: only the deepest generation inherits,
// every line above it is represented down to it.
void BM_CalcRateDeepLines(benchmark::State& bench) {
    Descent family(int(bench.range(0)));
    HeirTable table(family.store, family.material, family.calendar);
    SetAuto(table, family.root, HeirKind::Current);
    int deepest = 0;
    for (int row = 1; row < table.Rows(); ++row)
        if (table.ValueMatrix(row, HeirCol::Category) == HeirCategory::Descendant)
            deepest = std::max(deepest, int(table.ValueMatrix(row, HeirCol::Generation)));
    deepest = std::min(deepest, 10);
    for (int row = 1; row < table.Rows(); ++row) {
        const bool heir = table.ValueMatrix(row, HeirCol::Category) == HeirCategory::Descendant &&
                          int(table.ValueMatrix(row, HeirCol::Generation)) == deepest;
        table.SetTextMatrix(row, HeirCol::HeirType, heir ? QStringLiteral("13") : QStringLiteral("0"));
        table.SetTextMatrix(row, HeirCol::Condition, heir ? QStringLiteral("1") : QString());
    }
    int shares = 0;
    for (auto _ : bench)
        table.CalcRate();
    for (int row = 1; row < table.Rows(); ++row)
        shares += !table.TextMatrix(row, HeirCol::Share).isEmpty();
    bench.counters["rows"] = table.Rows() - 1;
    bench.counters["depth"] = deepest;
    bench.counters["shares"] = shares;
}
BENCHMARK(BM_CalcRateDeepLines)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
