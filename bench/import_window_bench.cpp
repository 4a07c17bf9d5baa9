// The import window over a saved diagram of 1000, 3000 and 9000 drawn
// persons: OpenData (settings, store, drawing, person list, pages), and OK
// with every person checked (the hand-over with its relations and lines).
#include "BenchSavedDiagrams.h"
#include "BenchSupport.h"
#include "folders/frmDgImport.h"
#include "platform/grid/GridControl.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

BenchUi& ui() {
    static BenchUi quiet;
    return quiet;
}

// The saved diagram of the benchmark's size; empty (the benchmark skipped)
// when it could not be saved.
QString diagramFor(benchmark::State& bench) {
    const QString folder = SavedBenchDiagrams().folderFor(int(bench.range(0)));
    if (folder.isEmpty())
        bench.SkipWithError("the diagram could not be saved");
    return folder;
}

void BM_ImportOpenData(benchmark::State& bench) {
    const QString folder = diagramFor(bench);
    if (folder.isEmpty())
        return;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto frm = std::make_unique<frmDgImport>();
        bench.ResumeTiming();
        if (!frm->OpenData(folder)) {
            bench.SkipWithError("the diagram did not open");
            break;
        }
        bench.PauseTiming();
        bench.counters["rows"] = frm->findChild<GridControl*>(QStringLiteral("vsfgPerson"))->rows() - 1;
        frm.reset();
        bench.ResumeTiming();
    }
    bench.counters["boxes"] = ui().boxes;
}
BENCHMARK(BM_ImportOpenData)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportOkAllChecked(benchmark::State& bench) {
    const QString folder = diagramFor(bench);
    if (folder.isEmpty())
        return;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto frm = std::make_unique<frmDgImport>();
        frm->OpenData(folder);
        auto* list = frm->findChild<GridControl*>(QStringLiteral("vsfgPerson"));
        list->setCellChecked(1, 1, list->rows() - 1, 1, GridControl::Checked);
        auto* ok = frm->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        bench.ResumeTiming();
        ok->click();
        bench.PauseTiming();
        if (!frm->IsOK()) {
            bench.SkipWithError("OK refused");
            break;
        }
        std::vector<ImportLineData> lines;
        bench.counters["lines"] = frm->GetImportLine(lines);
        frm.reset();
        bench.ResumeTiming();
    }
    bench.counters["boxes"] = ui().boxes;
}
BENCHMARK(BM_ImportOkAllChecked)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, &ui());
}
