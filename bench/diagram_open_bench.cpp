// Opening a saved diagram of 1000, 3000 and 9000 drawn persons: the session
// alone (store, drawing, Data.ini, page grid, every box renewed), also as the
// first open of a freshly started program, and through the main window up to
// the canvas's first paint.
#include "BenchFreshProcess.h"
#include "BenchSavedDiagrams.h"
#include "BenchSupport.h"
#include "document/DiagramSession.h"
#include "mainwindow/frmDiagram.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// No box or dialog is expected while a diagram is saved or opened; any that
// comes is counted and closed with its neutral answer.
BenchUi& ui() {
    static BenchUi quiet;
    return quiet;
}

void BM_SessionOpen(benchmark::State& bench) {
    const QString folder = SavedBenchDiagrams().folderFor(int(bench.range(0)));
    if (folder.isEmpty()) {
        bench.SkipWithError("the diagram could not be saved");
        return;
    }
    DiagramSession session;
    session.ReadSettings();
    for (auto _ : bench) {
        if (!session.Open(folder)) {
            bench.SkipWithError("the diagram did not open");
            break;
        }
        bench.PauseTiming();
        bench.counters["persons"] = session.State().gclsPerson.PersonNum();
        bench.counters["entities"] = session.State().Document.entityCount();
        session.Clear();
        bench.ResumeTiming();
    }
    bench.counters["boxes"] = ui().boxes + ui().dialogs;
}
BENCHMARK(BM_SessionOpen)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same open as the first one of a freshly started program: each
// iteration is a new process (BenchFreshProcess.h) handed the folder this
// program saved, whose second run opens the diagram again after closing it.
void BM_FirstSessionOpenFresh(benchmark::State& bench) {
    const int persons = int(bench.range(0));
    const QString folder = SavedBenchDiagrams().folderFor(persons);
    if (folder.isEmpty()) {
        bench.SkipWithError("the diagram could not be saved");
        return;
    }
    BenchFreshIterations(bench, QStringLiteral("open"), persons, 0,
                         SavedBenchDiagrams().dataFolder() + QLatin1Char('\n') + folder);
}
BENCHMARK(BM_FirstSessionOpenFresh)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(9000);

// In the fresh process: the data folder and the diagram folder the
// benchmark saved (on two lines), a session made as the program makes it,
// the open ready.
std::function<bool()> freshOpen(const QString& job, int, int) {
    const QStringList given = BenchFreshGiven().split(QLatin1Char('\n'));
    if (job != QStringLiteral("open") || given.size() != 2)
        return {};
    UiServices::install(&ui());
    static SavedDiagrams saved(given[0]);
    static DiagramSession session;
    session.ReadSettings();
    const QString folder = given[1];
    return [folder] {
        session.Clear();
        return session.Open(folder);
    };
}

// OpenData, then the canvas painted once into a picture, as the first paint
// after the window shows the diagram; paint=0 stops after OpenData.
void BM_WindowOpenToFirstPaint(benchmark::State& bench) {
    const QString folder = SavedBenchDiagrams().folderFor(int(bench.range(0)));
    if (folder.isEmpty()) {
        bench.SkipWithError("the diagram could not be saved");
        return;
    }
    const bool paint = bench.range(1) != 0;
    frmDiagram window;
    if (!window.Form_Load()) {
        bench.SkipWithError("the main window did not start");
        return;
    }
    window.IsFirstActivation = false; // no start choice on showing
    window.show();
    QApplication::processEvents();
    for (auto _ : bench) {
        if (!window.OpenData(folder)) {
            bench.SkipWithError("the diagram did not open");
            break;
        }
        if (paint) {
            const QPixmap first = window.VDStd1->grab();
            benchmark::DoNotOptimize(first.cacheKey());
        }
        bench.PauseTiming();
        QApplication::processEvents();
        bench.counters["rows"] = window.vsfgPerson->rows() - 1;
        window.CloseData();
        QApplication::processEvents();
        bench.ResumeTiming();
    }
    bench.counters["boxes"] = ui().boxes + ui().dialogs;
}
BENCHMARK(BM_WindowOpenToFirstPaint)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
    ->ArgNames({"persons", "paint"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    int freshExit = 0;
    if (BenchRunFreshChild(argc, argv, freshOpen, freshExit))
        return freshExit;
    return RunBenchmarks(argc, argv, &ui());
}
