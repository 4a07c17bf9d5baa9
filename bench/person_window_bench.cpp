// The four person commands through the main window on a large statutory
// list whose heirs were set with 相続再設定, as a user meets them: the
// command with its real dialogs filled by code, the heir records held
// against the family before and after it, and the 相続再設定 question the
// change raises, answered Yes (the records set anew and the boxes renewed).
// - 人物追加: a new son of the decedent and his wife;
// - 人物編集: the decedent's eldest son, OK with nothing changed;
// - 人物編集 (birth): the same son's birth date moved by a year and back,
//   which the heir rules read but which leaves his share as it was;
// - 人物削除: the decedent's sons one after the other, each with his line;
// - 関係編集: the decedent's marriage switched between 夫婦 and 前夫婦;
// - 相続情報入力: the decedent's records opened and stored with OK as they are.
// Beside them, the first of each command in a freshly started program.
#include "BenchFamily.h"
#include "BenchFreshProcess.h"
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "document/DiagramCommands_inheritance.h"
#include "entry/frmDgAddRelation.h"
#include "entry/frmDgEditPerson.h"
#include "entry/frmDgEditRelation.h"
#include "entry/frmDgInpCoupleRel.h"
#include "entry/frmDgSelParent.h"
#include "entry/frmInpDate.h"
#include "folders/frmDgFormat.h"
#include "inheritance/HeirRecordCheck.h"
#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/frmDiagram.h"
#include "platform/grid/GridControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// The family leaves room for the sons the timed runs add below the store's limit.
constexpr int AddedRoom = 10;
constexpr int32_t Decedent = 1; // the bench family's root; his wife is 2
constexpr int32_t Wife = 2;

// Answers the dialogs as the user of each row would, and every question
// with Yes (the delete question, the 相続再設定 offer).
class WindowUi : public BenchUi {
public:
    bool started = false;
    int offers = 0;
    int16_t coupleRow = 1; // the couple kind to choose: row 0 夫婦, row 1 前夫婦
    int birthYear = 0;     // 人物編集: the birth year to give, 0: nothing changed

    MsgResult messageBox(const MsgBoxRequest& request) override {
        ++boxes;
        if (request.title == QStringLiteral("相続再設定"))
            ++offers;
        return request.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    void runDialog(QDialog& dialog) override {
        ++dialogs;
        if (auto* format = qobject_cast<frmDgFormat*>(&dialog)) {
            format->findChild<QRadioButton*>(QStringLiteral("optFigureTypeInfo"))->click();
            format->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        } else if (auto* editor = qobject_cast<frmDgEditPerson*>(&dialog)) {
            if (!started) {
                editor->close(); // the new diagram's first person: the family comes in by code
            } else if (editor->txtLNameKanji->text().isEmpty()) {
                editor->txtFNameKanji->setText(QStringLiteral("山田"));
                editor->txtLNameKanji->setText(QStringLiteral("末男%1").arg(++m_added));
                editor->optSexM->click();
                editor->optTypeOther->click();
                editor->cmdOK->click();
            } else {
                if (birthYear > 0)
                    editor->cmdInpBirthday->click();
                editor->cmdOK->click(); // 人物編集
            }
        } else if (auto* date = qobject_cast<frmInpDate*>(&dialog)) {
            date->optAD->setChecked(true);
            date->txtADYear->setText(QString::number(birthYear));
            date->txtMonth->setText(QStringLiteral("4"));
            date->txtDay->setText(QStringLiteral("1"));
            date->cmdOk->click();
        } else if (auto* inheritance = qobject_cast<frmDgEditInheritance*>(&dialog)) {
            inheritance->cmdOK->click();
        } else if (auto* step = qobject_cast<frmDgAddRelation*>(&dialog)) {
            step->optRelChild->click();
            step->cmdSelParents->click();
            step->vsfgParentRelList->setRow(0);
            step->cmdOK->click();
        } else if (auto* parents = qobject_cast<frmDgSelParent*>(&dialog)) {
            parents->SetDefault(Decedent, Wife);
            parents->cmdOK->click();
        } else if (auto* relations = qobject_cast<frmDgEditRelation*>(&dialog)) {
            relations->vsfgCoupleRel->setRow(1);
            relations->cmdEditCouple->click();
            relations->cmdOK->click();
        } else if (auto* couple = qobject_cast<frmDgInpCoupleRel*>(&dialog)) {
            couple->vsfgRelationList->setRow(coupleRow);
            couple->cmdOK->click();
        }
    }

private:
    int m_added = 0;
};

// Sets up a started window with the bench family as a statutory list, the
// root the decedent with his heirs set by 相続再設定; false when the window
// did not start.
bool OpenStatutoryList(frmDiagram& window, WindowUi& ui, int familySize) {
    if (!window.Form_Load())
        return false;
    window.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    DiagramState& state = window.State();
    DrawBenchFamily(state, familySize - AddedRoom);
    PersonData root;
    state.gclsPerson.GetPersonData(Decedent, root);
    root.isDecedent = 1;
    state.gclsPerson.UpdatePersonData(root);
    state.Observer->personsReordered();
    window.mnuMapRenewAttr_Click();
    const QVector<InheritanceData> heirs =
        HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).ResetRecords(Decedent);
    DiagramCommands::StoreInheritanceData(window.Session(), Decedent, heirs, int16_t(heirs.size()), false);
    ui.started = true;
    ui.boxes = 0;
    return true;
}

// The commands of the rows, in the order of the fresh-process variants.
enum Command { Add, Edit, Delete, Relation, EditBirth, Inheritance };

// One command as the user of its row gives it; run counts the runs before.
void RunCommand(Command command, frmDiagram& window, WindowUi& ui, int run) {
    switch (command) {
    case Add:
        window.mnuPersonAdd_Click();
        break;
    case Edit:
    case EditBirth:
        window.Edit().SelPersonID = 3;
        ui.birthYear = command == Edit ? 0 : 1960 + run % 2;
        window.mnuPersonEdit_Click();
        break;
    case Delete:
        window.Edit().SelPersonID = 3 + 2 * run; // the decedent's sons are 3, 5 and 7
        window.mnuPersonDelete_Click();
        break;
    case Relation:
        window.Edit().SelPersonID = Decedent;
        ui.coupleRow = int16_t(run % 2 == 0 ? 1 : 0); // 前夫婦 first, then 夫婦 again
        window.mnuPersonRelation_Click();
        break;
    case Inheritance:
        window.Edit().SelPersonID = Decedent;
        window.mnuPersonInheritance_Click();
        break;
    }
}

void RunOnWindow(benchmark::State& bench, Command command) {
    QTemporaryDir data;
    SetAppDataFolder(data.path());
    WindowUi ui;
    UiServices* previous = UiServices::install(&ui);
    {
        frmDiagram window;
        if (!OpenStatutoryList(window, ui, int(bench.range(0)))) {
            bench.SkipWithError("the main window did not start");
        } else {
            // With QUORVANE_SCREENSHOTS set, a picture of the window after the
            // runs goes there, to be looked at.
            const QString screenshots = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
            if (!screenshots.isEmpty()) {
                window.resize(1600, 1000);
                window.show();
            }
            int run = 0;
            for (auto _ : bench)
                RunCommand(command, window, ui, run++);
            if (!screenshots.isEmpty()) {
                window.mnuViewAll_Click();
                QApplication::processEvents();
                window.grab().save(screenshots + QStringLiteral("/person-window-%1-%2.png")
                                                     .arg(int(command))
                                                     .arg(bench.range(0)));
            }
            bench.counters["persons"] = window.State().gclsPerson.PersonNum();
            bench.counters["questions"] = ui.boxes;
            bench.counters["offers"] = ui.offers;
        }
    }
    UiServices::install(previous);
    SetAppDataFolder(QString());
}

void BM_WindowPersonAdd(benchmark::State& bench) { RunOnWindow(bench, Add); }
void BM_WindowPersonEdit(benchmark::State& bench) { RunOnWindow(bench, Edit); }
void BM_WindowPersonDelete(benchmark::State& bench) { RunOnWindow(bench, Delete); }
void BM_WindowRelationEdit(benchmark::State& bench) { RunOnWindow(bench, Relation); }
void BM_WindowPersonEditBirth(benchmark::State& bench) { RunOnWindow(bench, EditBirth); }
void BM_WindowInheritanceStore(benchmark::State& bench) { RunOnWindow(bench, Inheritance); }

BENCHMARK(BM_WindowPersonAdd)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowPersonEdit)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowPersonDelete)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowRelationEdit)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowPersonEditBirth)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowInheritanceStore)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first command of each kind in a freshly started program (the window
// set up first, untimed): variant 0 人物追加, 1 人物編集, 2 人物削除, 3 関係編集.
void BM_WindowFirstCommand(benchmark::State& bench) {
    BenchFreshIterations(bench, QStringLiteral("command"), int(bench.range(0)), int(bench.range(1)));
}
BENCHMARK(BM_WindowFirstCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ArgsProduct({{9000}, {Add, Edit, Delete, Relation}})
    ->ArgNames({"persons", "command"});

// The started process's job. The window and its answers are made once and
// never torn down: the process ends after the two runs, and a window may
// not outlive the application object.
std::function<bool()> PrepareFresh(const QString&, int size, int variant) {
    static QTemporaryDir data;
    SetAppDataFolder(data.path());
    auto* ui = new WindowUi;
    UiServices::install(ui);
    auto* window = new frmDiagram;
    if (!OpenStatutoryList(*window, *ui, size))
        return {};
    return [window, ui, variant, run = 0]() mutable {
        RunCommand(Command(variant), *window, *ui, run++);
        return true;
    };
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    if (BenchRunFreshChild(argc, argv, PrepareFresh, exitCode))
        return exitCode;
    return RunBenchmarks(argc, argv);
}
