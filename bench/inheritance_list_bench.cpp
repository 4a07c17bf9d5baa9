// The inheritance list of a large diagram: persons 1000/3000/9000, a third
// as many records, three heirs per decedent, the records of the decedents
// interleaved in the store (so the sort has to gather them) and many
// decedents without a birth date (ties). On the model, and shown in the
// window's grid with the repaint.
#include "BenchSupport.h"
#include "inheritance/InheritanceList.h"
#include "inheritance/frmDgShowInheritance.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"

#include <benchmark/benchmark.h>

namespace {

struct ListFamily {
    explicit ListFamily(int size) {
        PersonData person;
        person.surname = QStringLiteral("山田");
        person.givenName = QStringLiteral("太郎");
        std::vector<int32_t> ids;
        for (int i = 0; i < size; ++i) {
            person.sex = uint8_t(1 + i % 2);
            person.birth = DateData();
            if (i % 4 != 0) // every fourth without a birth date
                calendar.ConvADDateToEra(19000101 + (i % 90) * 10000 + (i % 12) * 100, person.birth);
            person.deceased = i % 3 == 0 ? 1 : 0;
            if (person.deceased)
                calendar.ConvADDateToEra(20000101 + (i % 20) * 10000, person.death);
            person.isDecedent = i == 0 ? 1 : 0;
            ids.push_back(store.AddPersonData(person));
        }
        const int records = size / 3;
        const int decedents = records / 3;
        for (int k = 0; k < records; ++k) {
            InheritanceData r;
            const int d = k % decedents; // heir j of every decedent before heir j + 1 of any
            r.decedentId = ids[size_t(d * 9)];
            r.heirId = ids[size_t(d * 9 + 1 + k / decedents)];
            r.inheritanceKind = 11;
            r.condition = k % 5 == 0 ? 11 : 1;
            r.share = QStringLiteral("1/3");
            store.SetInheritanceData(r);
        }
    }
    CPerson store;
    CMaterial material;
    CCalendar calendar;
};

void BM_InheritanceListModel(benchmark::State& bench) {
    ListFamily family(int(bench.range(0)));
    InheritanceList list;
    for (auto _ : bench)
        list.SetList(family.store, family.material, family.calendar);
    bench.counters["rows"] = list.List().Rows() - 1;
}
BENCHMARK(BM_InheritanceListModel)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_InheritanceListWindow(benchmark::State& bench) {
    ListFamily family(int(bench.range(0)));
    for (auto _ : bench) {
        frmDgShowInheritance window(family.store, family.material, family.calendar);
        window.show();
        QApplication::processEvents(); // merged cells and the first paint
        benchmark::DoNotOptimize(window.List().List().Rows());
    }
}
BENCHMARK(BM_InheritanceListWindow)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
