// The change of writing direction of a drawn family of 1000, 3000 or 9000
// persons (every entity turned and every box renewed, in one edit scope as
// the command runs it), and 法定相続情報一覧図に変換 of that family drawn
// in vertical writing through the main window: the transposition, the
// list's paper and pages, the records and relation names, every box renewed
// and the "以下余白" notes.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "drawing/modDgDirection.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPageGrid.h"
#include "folders/frmDgFormat.h"
#include "mainwindow/frmDiagram.h"
#include "platform/canvas/CanvasEditScope.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_ChangeDirection(benchmark::State& bench) {
    auto state = std::make_unique<DiagramState>();
    DgLoadSetting(state->Document);
    DrawBenchFamily(*state, int(bench.range(0)));
    SetDefaultPaperSetting(0, state->PaperSetting);
    DgMakePageArea(state->Pages, state->Direction, 210, 297, 1, 1);
    state->Pages.PrintFlags.assign(1, 0);
    for (auto _ : bench) {
        CanvasEditScope edit(state->Document);
        DgChangeDirection(*state);
        edit.commit();
    }
    bench.counters["persons"] = state->gclsPerson.PersonNum();
    bench.counters["entities"] = state->Document.entityCount();
}
BENCHMARK(BM_ChangeDirection)->Unit(benchmark::kMillisecond)->Iterations(4)->Arg(1000)->Arg(3000)->Arg(9000);

// A new vertical explanation diagram (its first person cancelled: the family
// comes in by code); the conversion is answered Yes, its save question No.
class ConvertingUi : public BenchUi {
public:
    MsgResult messageBox(const MsgBoxRequest& request) override {
        ++boxes;
        if (request.text.startsWith(QStringLiteral("法定相続情報一覧図に変換します。")))
            return MsgResult::Yes;
        if (request.text.startsWith(QStringLiteral("図面が更新されています。")))
            return MsgResult::No;
        return BenchUi::messageBox(request);
    }
    void runDialog(QDialog& dialog) override {
        ++dialogs;
        if (qobject_cast<frmDgFormat*>(&dialog)) {
            dialog.findChild<QRadioButton*>(QStringLiteral("optFigureTypeExplan"))->click();
            dialog.findChild<QRadioButton*>(QStringLiteral("optVertical"))->click();
            auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("cmbPaperSize"));
            paper->setCurrentIndex(paper->findData(14)); // A4
            dialog.findChild<QRadioButton*>(QStringLiteral("optPaperOrP"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        } else {
            dialog.close();
        }
    }
};

void BM_ConvertToStatutoryList(benchmark::State& bench) {
    QTemporaryDir data;
    SetAppDataFolder(data.path());
    ConvertingUi ui;
    UiServices* previous = UiServices::install(&ui);
    {
        frmDiagram window;
        if (!window.Form_Load()) {
            bench.SkipWithError("the main window did not start");
        } else {
            for (auto _ : bench) {
                bench.PauseTiming();
                window.Session().Clear();
                window.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
                DiagramState& state = window.State();
                DrawBenchFamily(state, int(bench.range(0)));
                PersonData root;
                state.gclsPerson.GetPersonData(1, root);
                root.isDecedent = 1;
                state.gclsPerson.UpdatePersonData(root);
                state.Observer->personsReordered();
                bench.ResumeTiming();
                window.mnuMapConvInfo_Click();
                if (state.DiagramType != DiagramKind::StatutoryList) {
                    bench.SkipWithError("the diagram was not converted");
                    break;
                }
            }
            bench.counters["persons"] = window.State().gclsPerson.PersonNum();
            bench.counters["entities"] = window.State().Document.entityCount();
        }
    }
    UiServices::install(previous);
    SetAppDataFolder(QString());
}
BENCHMARK(BM_ConvertToStatutoryList)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
