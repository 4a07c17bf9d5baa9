// Person > 続柄表記更新 through the main window on a large family: every
// relation named from the family, every box renewed and every grid row
// rewritten, in an explanation diagram and in a statutory list. Beside it,
// a relation edit applied in a statutory list (one couple's code changed),
// which names everything anew and renews every box as well.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "document/RelationCommands.h"
#include "folders/frmDgFormat.h"
#include "mainwindow/frmDiagram.h"
#include "platform/grid/GridControl.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Answers the format dialog with the diagram kind wanted and every question
// with Yes; the first person's editor is closed (the family comes in by code).
class YesUi : public BenchUi {
public:
    bool statutoryList = false;
    MsgResult messageBox(const MsgBoxRequest& request) override {
        ++boxes;
        return request.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    void runDialog(QDialog& dialog) override {
        ++dialogs;
        if (auto* format = qobject_cast<frmDgFormat*>(&dialog)) {
            if (statutoryList)
                format->findChild<QRadioButton*>(QStringLiteral("optFigureTypeInfo"))->click();
            format->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        } else {
            dialog.close();
        }
    }
};

// A started window with a new diagram holding the drawn family, person 1 the decedent.
bool openFamily(frmDiagram& window, int familySize) {
    if (!window.Form_Load())
        return false;
    window.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    DiagramState& state = window.State();
    DrawBenchFamily(state, familySize);
    PersonData root;
    state.gclsPerson.GetPersonData(1, root);
    root.isDecedent = 1;
    state.gclsPerson.UpdatePersonData(root);
    state.Observer->personsReordered();
    return true;
}

void BM_RenewRelationNames(benchmark::State& bench) {
    QTemporaryDir data;
    SetAppDataFolder(data.path());
    YesUi ui;
    ui.statutoryList = bench.range(1) != 0;
    UiServices* previous = UiServices::install(&ui);
    {
        frmDiagram window;
        if (!openFamily(window, int(bench.range(0)))) {
            bench.SkipWithError("the main window did not start");
        } else {
            for (auto _ : bench)
                window.mnuPersonRenewRelationName_Click();
            bench.counters["persons"] = window.State().gclsPerson.PersonNum();
            bench.counters["rows"] = window.vsfgPerson->rows() - 1;
            int named = 0;
            for (int r = 1; r < window.vsfgPerson->rows(); ++r)
                named += window.vsfgPerson->textMatrix(r, 2).isEmpty() ? 0 : 1;
            bench.counters["named rows"] = named;
            bench.counters["questions"] = ui.boxes;
        }
    }
    UiServices::install(previous);
    SetAppDataFolder(QString());
}
BENCHMARK(BM_RenewRelationNames)
    ->ArgNames({"persons", "statutory"})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({9000, 0})
    ->Args({9000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 関係編集 of a husband in the middle of the family, his couple's code
// switched between 夫婦 and 前夫婦, in a statutory list.
void BM_RelationEditInStatutoryList(benchmark::State& bench) {
    QTemporaryDir data;
    SetAppDataFolder(data.path());
    YesUi ui;
    ui.statutoryList = true;
    UiServices* previous = UiServices::install(&ui);
    {
        frmDiagram window;
        if (!openFamily(window, int(bench.range(0)))) {
            bench.SkipWithError("the main window did not start");
        } else {
            const int32_t husband = int32_t(bench.range(0) / 2) | 1; // husbands have odd ids
            int16_t code = 1;
            for (auto _ : bench) {
                DiagramCommands::RelationEditCopies copies;
                DiagramCommands::TakeRelationEditCopies(window.Session(), husband, copies);
                DiagramCommands::RelationEditResult result;
                result.coupleEdited = true;
                result.couples = copies.couples;
                code = code == 1 ? 2 : 1;
                for (CoupleRelData& couple : result.couples)
                    couple.coupleRelCode = code;
                DiagramCommands::ApplyRelationEdit(window.Session(), copies, result);
            }
        }
    }
    UiServices::install(previous);
    SetAppDataFolder(QString());
}
BENCHMARK(BM_RelationEditInStatutoryList)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(9000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
