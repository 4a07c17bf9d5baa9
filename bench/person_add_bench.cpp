// Person > 人物追加 through the main window on a large statutory list: the
// person editor, the relation step with its partner picker, storing, the grid
// row, placing and drawing the box and its couple line, naming every relation
// and renewing every box and grid row. The dialogs are the real ones, filled
// by code instead of a user. Beside the whole command, the time from OK in
// the person editor to the relation step's partner picker shown.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "entry/frmDgAddRelation.h"
#include "entry/frmDgEditPerson.h"
#include "entry/frmDgSelPerson.h"
#include "folders/frmDgFormat.h"
#include "mainwindow/frmDiagram.h"
#include "platform/grid/GridControl.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The family leaves room for the persons the timed runs add below the store's limit.
constexpr int AddedRoom = 10;

// Answers the program's dialogs as a user adding the partner would; every
// message box gets its closing answer.
class FillingUi : public BenchUi {
public:
    bool newStatutoryList = true;


    void runDialog(QDialog& dialog) override {
        if (auto* format = qobject_cast<frmDgFormat*>(&dialog)) {
            format->findChild<QRadioButton*>(QStringLiteral("optFigureTypeInfo"))->click();
            format->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        } else if (auto* editor = qobject_cast<frmDgEditPerson*>(&dialog)) {
            if (!addPersons) {
                editor->close(); // the new diagram's first person: the family comes in by code
                return;
            }
            editor->txtFNameKanji->setText(QStringLiteral("鈴木"));
            editor->txtLNameKanji->setText(QStringLiteral("次郎%1").arg(++m_added));
            editor->optSexM->click();
            editor->optTypeOther->click();
            m_sinceOK.start();
            editor->cmdOK->click();
        } else if (auto* step = qobject_cast<frmDgAddRelation*>(&dialog)) {
            step->optRelCouple->click();
            step->cmdSelCouple->click();
            step->vsfgCoupleRelList->setRow(0); // 夫婦
            step->cmdOK->click();
        } else if (auto* picker = qobject_cast<frmDgSelPerson*>(&dialog)) {
            // Shown as a modal run shows it: its first events handled, the list painted.
            picker->show();
            QApplication::processEvents();
            if (m_sinceOK.isValid()) {
                okToPickerMs.push_back(double(m_sinceOK.nsecsElapsed()) / 1e6);
                m_sinceOK.invalidate();
            }
            if (!screenshots.isEmpty() && m_added == 1)
                picker->grab().save(screenshots + QStringLiteral("/person-add-picker.png"));
            picker->SetDefault(partnerID);
            picker->cmdOK->click();
        }
    }
    bool addPersons = false;
    // With QUORVANE_SCREENSHOTS set (under a display), pictures of the
    // picker and of the window after the adds go there, to be looked at.
    QString screenshots = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    int32_t partnerID = 0; // a wife in the middle of the crowded rows
    // Milliseconds from OK in the person editor to the partner picker shown, one per added person.
    std::vector<double> okToPickerMs;

private:
    int m_added = 0;
    QElapsedTimer m_sinceOK;
};

void BM_PersonAddToStatutoryList(benchmark::State& bench) {
    QTemporaryDir data;
    SetAppDataFolder(data.path());
    FillingUi ui;
    UiServices* previous = UiServices::install(&ui);
    {
        frmDiagram window;
        if (!window.Form_Load()) {
            bench.SkipWithError("the main window did not start");
        } else {
            window.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
            DiagramState& state = window.State();
            const int familySize = int(bench.range(0)) - AddedRoom;
            ui.partnerID = familySize / 4 * 2; // wives have even ids
            DrawBenchFamily(state, familySize);
            PersonData root;
            state.gclsPerson.GetPersonData(1, root);
            root.isDecedent = 1;
            state.gclsPerson.UpdatePersonData(root);
            state.Observer->personsReordered(); // the grid shows the family drawn by code
            window.mnuMapRenewAttr_Click();      // and the boxes show the decedent and the heirs, as a saved list does
            ui.addPersons = true;
            if (!ui.screenshots.isEmpty()) {
                window.resize(1600, 1000);
                window.show();
                window.mnuViewAll_Click();
            }
            for (auto _ : bench)
                window.mnuPersonAdd_Click();
            if (!ui.screenshots.isEmpty()) {
                QApplication::processEvents();
                window.grab().save(ui.screenshots + QStringLiteral("/person-add-%1.png").arg(bench.range(0)));
            }
            bench.counters["persons"] = state.gclsPerson.PersonNum();
            bench.counters["rows"] = window.vsfgPerson->rows() - 1;
            bench.counters["entities"] = state.Document.entityCount();
            if (!ui.okToPickerMs.empty()) {
                std::sort(ui.okToPickerMs.begin(), ui.okToPickerMs.end());
                bench.counters["okToPicker_ms_median"] = ui.okToPickerMs[ui.okToPickerMs.size() / 2];
                bench.counters["okToPicker_ms_max"] = ui.okToPickerMs.back();
            }
        }
    }
    UiServices::install(previous);
    SetAppDataFolder(QString());
}
BENCHMARK(BM_PersonAddToStatutoryList)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(9000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
