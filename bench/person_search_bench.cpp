// Person > 検索 and SearchPersonDB on the bench family of 1000, 3000 or 9000
// persons, every one with the kana ﾔﾏﾀﾞ ﾀﾛｳ and two items:
// - SearchNextWrap: one run of the command's search as the user starts it
//   with a kana text that no one has: the persons copied and their kana
//   folded once, then a 次検索 that tests every person and wraps round
//   without a hit;
// - SearchPersonDB: a contains search ("田", every person matches) with the
//   items, on the family's saved person database.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/modDgLoadSetting.h"
#include "mainwindow/PersonNameSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

struct Family {
    std::unique_ptr<DiagramState> state = std::make_unique<DiagramState>();
    QVector<PersonData> persons;
    QString db;
};

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

Family& family(int size) {
    static std::map<int, Family> families;
    auto found = families.find(size);
    if (found != families.end())
        return found->second;
    Family& f = families[size];
    if (!DgLoadSetting(f.state->Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(*f.state, size);
    CPerson& store = f.state->gclsPerson;
    AddBenchKanaAndItems(store, f.persons);
    f.db = folder().filePath(QStringLiteral("family%1.mdb").arg(size));
    SaveBenchPersonDb(store, BenchTemplateDb(), f.db);
    return f;
}

void BM_SearchNextWrap(benchmark::State& state) {
    const Family& f = family(int(state.range(0)));
    int32_t found = 0;
    for (auto _ : state) {
        const PersonNameSearch search(f.persons);
        int32_t last = int32_t(f.persons.size()) / 2;
        found = search.Next(QStringLiteral("すずき"), QString(), 1, last);
        benchmark::DoNotOptimize(last);
    }
    if (found >= 0)
        state.SkipWithError("a person was found");
}

void BM_SearchPersonDB(benchmark::State& state) {
    const Family& f = family(int(state.range(0)));
    int16_t count = 0;
    for (auto _ : state) {
        QVector<PersonData> records;
        count = CPerson::SearchPersonDB(f.db, QStringLiteral("田"), QString(), 1, 1, records);
    }
    state.counters["found"] = count;
}

BENCHMARK(BM_SearchNextWrap)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPersonDB)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
