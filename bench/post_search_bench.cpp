// The postal-code search on the real Material/Post.mdb of the build, and the
// surname and address pickers on a large store.
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "entry/frmDgSelAddressHistory.h"
#include "entry/frmDgSelFNameHistory.h"
#include "entry/frmSearchPost.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The build's Material folder, beside the bench folder.
bool useBuildMaterial(benchmark::State& state) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../Material");
    if (!QFileInfo(folder + QStringLiteral("/Post.mdb")).isFile()) {
        state.SkipWithError("Material/Post.mdb not built");
        return false;
    }
    SetMaterialFolder(folder);
    return true;
}

// The postal database's pages dropped from the system's file cache, as after
// a restart: the first search of a session reads the file from the disk.
void dropFromFileCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The search as the person editor opens it: made, the typed address found
// (prefecture, municipality, area) and the window shown and painted. With a
// cold file cache this is the first opening of a session; run alone
// (--benchmark_filter=BM_FirstOpening) its first iteration also pays for the
// first dialog of the process.
void BM_FirstOpening(benchmark::State& state) {
    if (!useBuildMaterial(state))
        return;
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            dropFromFileCache(MaterialFolder() + QStringLiteral("/Post.mdb"));
        state.ResumeTiming();
        auto* dialog = new frmSearchPost;
        if (!dialog->SearchAddress(QStringLiteral("東京都千代田区丸の内一丁目"), QString(), QString()))
            state.SkipWithError("the address was not found");
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
    state.SetLabel(cold ? "cold file cache" : "warm file cache");
}
BENCHMARK(BM_FirstOpening)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// Opening the dialog: the database checked and the prefectures listed.
void BM_FormLoad(benchmark::State& state) {
    if (!useBuildMaterial(state))
        return;
    for (auto _ : state) {
        frmSearchPost dialog;
        benchmark::DoNotOptimize(dialog.vsfgPref->rows());
    }
}
BENCHMARK(BM_FormLoad)->Unit(benchmark::kMillisecond);

// Preselecting an address: prefecture, its municipalities, the areas and
// offices of the municipality, the area found. With the prefecture the name
// gives it; without, the database finds it from the municipality.
void BM_SearchAddress(benchmark::State& state) {
    if (!useBuildMaterial(state))
        return;
    const QString address = state.range(0) == 0 ? QStringLiteral("東京都千代田区丸の内一丁目")
                                                : QStringLiteral("千代田区丸の内一丁目");
    for (auto _ : state) {
        state.PauseTiming();
        auto* dialog = new frmSearchPost;
        state.ResumeTiming();
        if (!dialog->SearchAddress(address, QString(), QString()))
            state.SkipWithError("the address was not found");
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "with prefecture" : "prefecture from the database");
}
BENCHMARK(BM_SearchAddress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void addPersons(CPerson& store, int count) {
    const QStringList surnames = {QStringLiteral("山田"), QStringLiteral("鈴木"), QStringLiteral("佐藤"),
                                  QStringLiteral("田中"), QStringLiteral("高橋")};
    for (int i = 0; i < count; ++i) {
        PersonData person;
        person.surname = surnames[i % surnames.size()];
        person.surnameKana = QStringLiteral("ｶﾅ%1").arg(i % 50);
        person.givenName = QStringLiteral("名%1").arg(i);
        person.address = QStringLiteral("東京都千代田区\r\n丸の内%1丁目").arg(i);
        person.domicile = i % 3 == 0 ? QStringLiteral("大阪府大阪市北区") : QString();
        store.AddPersonData(person);
    }
}

// The pickers filled from a store of 1000, 3000 and 9000 persons.
void BM_SurnamePicker(benchmark::State& state) {
    CPerson store;
    addPersons(store, int(state.range(0)));
    for (auto _ : state) {
        frmDgSelFNameHistory picker(store);
        benchmark::DoNotOptimize(picker.vsfgPerson->rows());
    }
}
BENCHMARK(BM_SurnamePicker)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_AddressPicker(benchmark::State& state) {
    CPerson store;
    addPersons(store, int(state.range(0)));
    for (auto _ : state) {
        frmDgSelAddressHistory picker(store);
        picker.optBaseAddress->setChecked(true);
        benchmark::DoNotOptimize(picker.vsfgPerson->rows());
    }
}
BENCHMARK(BM_AddressPicker)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
