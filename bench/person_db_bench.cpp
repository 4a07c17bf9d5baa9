// Save and load of a generated 9000-person family in the person database:
// a first save into the empty database, a re-save over the same rows, a load.
#include "model/CPerson.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Reports a box on stderr instead of waiting for a click.
class ConsoleUi : public BenchUi {
public:
    MsgResult messageBox(const MsgBoxRequest& r) override {
        std::fprintf(stderr, "box %s: %s\n", qPrintable(r.title), qPrintable(r.text));
        return BenchUi::messageBox(r);
    }
};

// 9000 persons with two extra items each, 1500 couples, 7500 parent-child
// relations and 300 inheritance records.
void fillFamily(CPerson& store) {
    constexpr int Persons = 9000;
    constexpr int Couples = 1500;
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
        h.heirId = 3001 + i;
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
    Fixture() { fillFamily(store); }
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

void BM_Load(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.freshCopy(QStringLiteral("load.mdb"));
    f.store.SaveToDB(path);
    CPerson loaded;
    for (auto _ : state) {
        if (!loaded.LoadFromDB(path))
            state.SkipWithError("load failed");
    }
    state.counters["persons"] = loaded.GetPersonNum();
}

BENCHMARK(BM_SaveFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Resave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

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
