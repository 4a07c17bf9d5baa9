// Save and load of a generated 9000-person family in the person database:
// a first save into the empty database, a re-save over the same rows, a load;
// the load also at 1000 and 3000 persons beside a raw SELECT of the same rows
// (every column of the five tables read as text), the floor a load can reach.
#include "model/CPerson.h"
#include "BenchSupport.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Reports a box on stderr instead of waiting for a click.
class ConsoleUi : public BenchUi {
public:
    MsgResult messageBox(const MsgBoxRequest& r) override {
        std::fprintf(stderr, "box %s: %s\n", qPrintable(r.title), qPrintable(r.text));
        return BenchUi::messageBox(r);
    }
};

// Persons with two extra items each, a couple for every sixth of them,
// parent-child relations for the rest and 300 inheritance records (at 9000:
// 1500 couples, 7500 relations).
void fillFamily(CPerson& store, int Persons = 9000) {
    const int Couples = Persons / 6;
    for (int i = 1; i <= Persons; ++i) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QStringLiteral("太郎%1").arg(i);
        p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
        p.givenNameKana = QStringLiteral("ﾀﾛｳ");
        p.address = QStringLiteral("東京都千代田区千代田%1番地").arg(i);
        p.domicile = QStringLiteral("京都府京都市上京区");
        p.sex = uint8_t(i % 2 ? Sex::Male : Sex::Female);
        p.birth = {19300101 + (i % 60) * 10000, QStringLiteral("昭和"), int16_t(5 + i % 60)};
        p.deceased = uint8_t(i % 3 == 0);
        p.death = {20100101, QStringLiteral("平成"), 22};
        p.extra[0] = {1, QStringLiteral("学歴"), {19700401, QStringLiteral("昭和"), 45}, QStringLiteral("大学卒業")};
        p.extra[1] = {0, QStringLiteral("職歴"), {}, QStringLiteral("会社員")};
        p.extraCount = 2;
        store.AddPersonData(p);
    }
    for (int c = 1; c <= Couples; ++c) {
        CoupleRelData couple;
        couple.husbandId = 2 * c - 1;
        couple.wifeId = 2 * c;
        store.AddCoupleRelData(couple);
    }
    for (int child = 2 * Couples + 1; child <= Persons; ++child) {
        const int c = child % Couples + 1;
        RelationData r;
        r.childId = child;
        r.fatherId = 2 * c - 1;
        r.motherId = 2 * c;
        r.relationCode = 31;
        store.AddRelationData(r);
    }
    for (int i = 0; i < 300; ++i) {
        InheritanceData h;
        h.decedentId = 1 + i % 50;
        h.heirId = Persons / 3 + 1 + i;
        h.condition = 1;
        h.inheritanceDate = 20100101;
        h.share = QStringLiteral("1/6");
        store.SetInheritanceData(h);
    }
}

struct Fixture {
    QTemporaryDir dir;
    QString empty = BenchTemplateDb();
    CPerson store;
    explicit Fixture(int persons = 9000) { fillFamily(store, persons); }
    QString freshCopy(const QString& name) const {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        QFile::copy(empty, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_SaveFirst(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.freshCopy(QStringLiteral("first.mdb"));
        state.ResumeTiming();
        if (!f.store.SaveToDB(path))
            state.SkipWithError("save failed");
    }
}

void BM_Resave(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.freshCopy(QStringLiteral("resave.mdb"));
    f.store.SaveToDB(path);
    for (auto _ : state)
        if (!f.store.SaveToDB(path))
            state.SkipWithError("save failed");
}

// The saved database of a family of the given size.
QString savedFamily(int persons) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& f = fixtures[persons];
    if (!f) {
        f = std::make_unique<Fixture>(persons);
        f->store.SaveToDB(f->freshCopy(QStringLiteral("load.mdb")));
    }
    return f->dir.filePath(QStringLiteral("load.mdb"));
}

void BM_Load(benchmark::State& state) {
    const QString path = savedFamily(int(state.range(0)));
    CPerson loaded;
    for (auto _ : state) {
        if (!loaded.LoadFromDB(path))
            state.SkipWithError("load failed");
    }
    state.counters["persons"] = loaded.GetPersonNum();
}

// Every row of the five tables stepped through and each column read as
// text, with no record built.
void BM_RawSelect(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(savedFamily(int(state.range(0))));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        sqlite3_close(db);
        return;
    }
    const char* tables[] = {"人物情報", "人物追加情報", "親子情報", "配偶者情報", "相続情報"};
    qint64 cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (const char* table : tables) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray sql = QByteArray("SELECT * FROM \"") + table + "\"";
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
                    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, c));
                    const QString value = text ? QString::fromUtf16(text) : QString();
                    benchmark::DoNotOptimize(value.size());
                    ++cells;
                }
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    state.counters["cells"] = double(cells);
}

BENCHMARK(BM_SaveFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Resave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RawSelect)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1000)->Arg(3000)->Arg(9000);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ConsoleUi ui;
    UiServices::install(&ui);
    if (BenchTemplateDb().isEmpty()) {
        std::fprintf(stderr, "no Material/Person11.mdb above %s\n", qPrintable(app.applicationDirPath()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UiServices::install(nullptr);
    return 0;
}
