#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"
#include "platform/ini/IniFile.h"
#include "folders/frmDgSelNewOpen.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Each test starts the window on a data folder of its own.
class frmDiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetAppDataFolder(m_dir.path());
    }
    void TearDown() override { SetAppDataFolder(QString()); }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    void writeSettings(const QByteArray& text) const {
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A window after start-up; its first activation offers nothing unless
    // blnOfferStart.
    std::unique_ptr<frmDiagram> started(bool blnOfferStart = false) {
        auto window = std::make_unique<frmDiagram>();
        EXPECT_TRUE(window->Form_Load());
        window->IsFirstActivation = blnOfferStart;
        return window;
    }

    QTemporaryDir m_dir;
};

// Every command that needs a diagram is off after start-up; the others are on.
const char* const NeedDiagram[] = {"mnuFileSave", "mnuFileSaveRename", "mnuFileSaveAs", "mnuFileClose",
                                   "mnuFileImport", "mnuFileExport", "mnuPerson", "mnuMap",
                                   "mnuView", "mnuInfo", "mnuPrint"};
const char* const Available[] = {"mnuFile", "mnuFileNew", "mnuFileOpen", "mnuFileConfig", "mnuFileExit", "mnuHelp"};

// Whether the item or key has a command to run: a whole menu always; an item
// when it has a handler; a key when the item it stands for has one, or, for a
// key that pops up a menu, when any item of that menu has one.
bool hasCommand(frmDiagram& w, QAction* action) {
    if (action->menu())
        return true;
    const QString control = action->data().toString();
    if (control.isEmpty())
        return w.HasHandler(action->objectName());
    QAction* target = w.MenuItem(control);
    if (target && target->menu()) {
        for (QAction* item : target->menu()->actions())
            if (w.HasHandler(item->objectName()))
                return true;
        return false;
    }
    return w.HasHandler(control);
}

// On when it should be and has a command; never on without one.
void expectOn(frmDiagram& w, QAction* action, bool shouldBeOn, const char* name) {
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->isEnabled(), shouldBeOn && hasCommand(w, action)) << name;
}
// 戻す is not among them: it follows what can be taken back (frmDiagram_map_test).
const char* const DiagramKeys[] = {"Save", "Close", "PaperSetting", "FormPerson", "Import", "AddFreeFigure",
                                   "ZoomIn", "ZoomOut", "ZoomAll", "Grid", "Snap", "SelRect", "SelFree", "Print"};
const char* const FreeKeys[] = {"New", "Open", "Config", "Help", "Exit"};
const char* const PersonKeys[] = {"Add", "Edit", "Relation", "Inheritance", "Del", "Check"};

// A fresh start makes the data folder and its one group folder with a
// Group.ini naming it; a second start changes nothing there.
TEST_F(frmDiagramTest, FirstStartCreatesDataAndGroupFolders) {
    {
        auto window = started();
    }
    const QString groupIni = path("Data/GROUP001/Group.ini");
    ASSERT_TRUE(QFileInfo(groupIni).isFile());
    EXPECT_EQ(IniFile::load(groupIni).getString("Group", "Name", "?"), QStringLiteral("グループ１"));
    EXPECT_EQ(QDir(path("Data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"GROUP001"});

    // An existing group folder is never touched, not even to add a Group.ini.
    ASSERT_TRUE(QFile::remove(groupIni));
    ASSERT_TRUE(QDir().mkpath(path("Data/GROUP001/DATA0001")));
    {
        auto window = started();
    }
    EXPECT_FALSE(QFileInfo::exists(groupIni));
    EXPECT_TRUE(QFileInfo(path("Data/GROUP001/DATA0001")).isDir());
    EXPECT_EQ(QDir(path("Data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"GROUP001"});
}

// Without a settings file: no special menu, the built-in options, and every
// diagram command off; the window is captioned with the product title.
TEST_F(frmDiagramTest, StartsWithDiagramCommandsDisabled) {
    auto window = started();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelune４ フリー版"));
    for (const char* name : NeedDiagram)
        EXPECT_FALSE(window->MenuItem(name)->isEnabled()) << name;
    for (const char* name : Available)
        expectOn(*window, window->MenuItem(name), true, name);
    EXPECT_TRUE(window->MenuItem("mnuFileNew")->isEnabled());
    EXPECT_FALSE(window->MenuItem("mnuPersonSearch")->isEnabled()) << "F3 would reach past the disabled menu";
    for (const char* key : DiagramKeys)
        EXPECT_FALSE(window->Toolbar1Button(key)->isEnabled()) << key;
    EXPECT_FALSE(window->Toolbar1Button("Undo")->isEnabled());
    EXPECT_FALSE(window->MenuItem("mnuMapUndo")->isEnabled());
    for (const char* key : FreeKeys)
        expectOn(*window, window->Toolbar1Button(key), true, key);
    EXPECT_TRUE(window->Toolbar1Button("Open")->isEnabled());
    for (const char* key : PersonKeys)
        EXPECT_FALSE(window->tlbPersonButton(key)->isEnabled()) << key;
    EXPECT_FALSE(window->txtMemo->isEnabled());
    EXPECT_FALSE(window->cmbState->isEnabled());

    EXPECT_FALSE(window->MenuItem("mnuSp")->isVisible());
    EXPECT_FALSE(window->lblCoor->isVisibleTo(window.get()));
    EXPECT_TRUE(window->vsfgPerson->colHidden(0));
    EXPECT_FALSE(window->MenuItem("mnuMapFreeAddMarginInfo")->isVisible());
    EXPECT_TRUE(window->MenuItem("mnuViewGrid")->isChecked());
    EXPECT_TRUE(window->MenuItem("mnuViewSnap")->isChecked());
    EXPECT_TRUE(window->Toolbar1Button("Grid")->isChecked());
    EXPECT_TRUE(window->Toolbar1Button("Snap")->isChecked());
    EXPECT_TRUE(window->MenuItem("mnuEditSelRect")->isChecked());
    EXPECT_EQ(window->vsfgPerson->rows(), 1);

    ASSERT_EQ(window->cmbState->count(), 6);
    const char* const marks[] = {"", "○", "△", "×", "？", "－"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window->cmbState->itemText(i), QString::fromUtf8(marks[i]));
        EXPECT_EQ(window->cmbState->itemData(i).toInt(), i);
    }

    DiagramState& state = window->State();
    EXPECT_EQ(state.Config.住所記載, 0);
    EXPECT_EQ(state.Config.帳票名, QString());
    EXPECT_EQ(window->Settings().DefaultPaperCode, 0);
    EXPECT_EQ(state.DiagramType, 0);
    EXPECT_DOUBLE_EQ(state.GridUnit, 4.0);
    EXPECT_DOUBLE_EQ(state.DrawScale, 1.0);
    EXPECT_FALSE(window->Session().IsOpen);
    EXPECT_EQ(window->LastExportFolder, DesktopFolder());
    EXPECT_NE(state.Document.selectionSet(SelectionSetName), nullptr);
    EXPECT_EQ(state.Document.textStyleCount(), 8);
    EXPECT_EQ(state.Document.layerIndex(QStringLiteral("FreeFigure")), 7);
    EXPECT_TRUE(QFileInfo(path("Data/GROUP001")).isDir());

    // The canvas shows the state's document, with its start values and every
    // interaction switch set while no diagram is open.
    EXPECT_EQ(window->VDStd1->document(), &state.Document);
    const CanvasViewSwitches& canvas = window->VDStd1->switches();
    EXPECT_EQ(canvas.startValue, 20000);
    EXPECT_EQ(canvas.documentStartValue, 1);
    EXPECT_EQ(canvas.textCodePage, QStringLiteral("ansi_932"));
    EXPECT_EQ(window->VDStd1->mousePointer(), CanvasPointer::Arrow);
    for (bool interaction : canvas.interaction)
        EXPECT_TRUE(interaction);
}

// The window's page grid build hands the extents of all pages to the canvas.
TEST_F(frmDiagramTest, PageGridExtentsReachTheCanvas) {
    auto window = started();
    window->DgMakePageArea(WritingDirection::Vertical, 210, 297, 1, 2);
    EXPECT_EQ(window->VDStd1->pageExtents(), (CanvasBox{-426, -297, 0, 0}));
    EXPECT_EQ(window->State().Pages.Areas.size(), 2u);
}

// A settings file with DebugMode shows the special menu, the coordinate label
// and the id column, and the options take their "key missing" values.
TEST_F(frmDiagramTest, DebugModeShowsDiagnosticAids) {
    writeSettings("[Config]\nDebugMode=1\n");
    auto window = started();
    EXPECT_TRUE(window->MenuItem("mnuSp")->isVisible());
    EXPECT_TRUE(window->lblCoor->isVisibleTo(window.get()));
    EXPECT_FALSE(window->vsfgPerson->colHidden(0));
    EXPECT_EQ(window->vsfgPerson->colWidth(2), 1260);
    EXPECT_EQ(window->Settings().DebugMode, 1);
    EXPECT_EQ(window->State().Config.住所記載, 1);
    EXPECT_EQ(window->State().Config.帳票名, QStringLiteral("相続関係説明図"));
    EXPECT_EQ(window->Settings().DefaultPaperCode, 14);
}

// A second window on the same data folder ends silently; once the first is
// gone, a new one starts.
TEST_F(frmDiagramTest, SecondInstanceEndsSilently) {
    ScriptedUi ui; // fails the test on any box
    auto first = started();
    {
        frmDiagram second;
        EXPECT_FALSE(second.Form_Load());
        EXPECT_FALSE(second.StartupFailed());
        EXPECT_FALSE(second.HasState());
    }
    first.reset();
    frmDiagram third;
    EXPECT_TRUE(third.Form_Load());
    EXPECT_TRUE(ui.boxes().empty());
}

// The start-up order: folders before anything is read, DebugMode before the
// settings, the document's selection set and set-up before the window is
// sized, and the diagram commands switched off last.
TEST_F(frmDiagramTest, StartupRunsInOrder) {
    frmDiagram window;
    QStringList steps;
    bool folderBeforeSettings = false;
    window.SetStartupProbe([&](const char* step) {
        steps << QString::fromUtf8(step);
        if (steps.last() == QLatin1String("Settings"))
            folderBeforeSettings = QFileInfo(path("Data/GROUP001/Group.ini")).isFile();
    });
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(folderBeforeSettings);
    const QStringList expected = {"Folders",    "Caption",     "DebugMode",    "SharedObjects",
                                  "StartValues", "Settings",    "DiagramType",  "GridAndSnap",
                                  "CanvasDocument", "PersonGrid", "StatusCombo", "DgLoadSetting",
                                  "WindowSize", "DgEnableControls"};
    EXPECT_EQ(steps, expected);
}

// A run-time failure during start-up shows "number description" titled
// "Load" with the critical icon, skips the remaining steps, and ends the
// program instead of leaving a half-started window.
TEST_F(frmDiagramTest, StartupFailureShowsLoadBoxAndEnds) {
    for (const char* failing : {"Folders", "SharedObjects", "Settings", "DgLoadSetting", "DgEnableControls"}) {
        SCOPED_TRACE(failing);
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        frmDiagram window;
        QStringList after;
        bool failed = false;
        window.SetStartupProbe([&](const char* step) {
            if (failed)
                after << QString::fromUtf8(step);
            if (QString::fromUtf8(step) == QString::fromUtf8(failing)) {
                failed = true;
                throw RuntimeError::overflow();
            }
        });
        EXPECT_FALSE(window.Form_Load());
        EXPECT_TRUE(after.isEmpty()) << after.join(",").toStdString();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Load"));
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("6 オーバーフローしました。"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    }
}

// A data folder that cannot be made (a file in its place) is reported the
// same way, as a path error.
TEST_F(frmDiagramTest, UnwritableDataFolderIsReported) {
    QFile blocker(path("Data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    frmDiagram window;
    EXPECT_FALSE(window.Form_Load());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Load"));
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("75 "))) << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(window.StartupFailed());
}

// A data folder that cannot be made is said, naming it, and the program ends
// as a failure, not silently like a second copy of itself.
TEST_F(frmDiagramTest, DataFolderThatCannotBeMadeIsSaid) {
    QFile blocker(path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetAppDataFolder(path("blocked/app"));
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    frmDiagram window;
    EXPECT_FALSE(window.Form_Load());
    EXPECT_TRUE(window.StartupFailed());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Load"));
    EXPECT_TRUE(ui.boxes()[0].text.contains(QStringLiteral("blocked"))) << ui.boxes()[0].text.toStdString();
}

// The start choice comes once, owned by the window; its job runs the File
// command it names, and cancelling leaves the diagram commands off.
TEST_F(frmDiagramTest, FirstActivationOffersStartChoiceOnce) {
    struct Case {
        int16_t job;
        int newRuns, openRuns;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        ScriptedUi ui;
        int chooserShown = 0;
        QWidget* chooserOwner = nullptr;
        ui.thenDialog([&](QDialog& chooser) {
            ++chooserShown;
            chooserOwner = chooser.parentWidget();
            const char* button = c.job == StartJob::New    ? "cmdDiagramNew"
                                 : c.job == StartJob::Open ? "cmdFigure"
                                                           : "cmdCancel";
            QPushButton* pressed = chooser.findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(pressed, nullptr) << button;
            pressed->click();
        });
        if (c.newRuns > 0)
            ui.thenDialog([](QDialog& format) { format.reject(); });
        if (c.openRuns > 0)
            ui.thenDialog([](QDialog& chooser) { chooser.reject(); });
        auto window = started(true);
        QSignalSpy newRuns(window->MenuItem("mnuFileNew"), &QAction::triggered);
        QSignalSpy openRuns(window->MenuItem("mnuFileOpen"), &QAction::triggered);
        window->Form_Activate();
        window->Form_Activate();
        EXPECT_EQ(chooserShown, 1);
        EXPECT_EQ(chooserOwner, window.get());
        EXPECT_EQ(newRuns.count(), c.newRuns);
        EXPECT_EQ(openRuns.count(), c.openRuns);
        EXPECT_EQ(ui.shownDialogs().size(), 1 + c.newRuns + c.openRuns);
        if (c.newRuns > 0) {
            EXPECT_EQ(ui.shownDialogs().value(1), QStringLiteral("様式"));
        }
        EXPECT_FALSE(window->MenuItem("mnuFileSave")->isEnabled());
    }
}

// Enabling by diagram kind: the explanation diagram and the statutory list
// each get their own items; disabling keeps them as they were.
TEST_F(frmDiagramTest, EnableControlsByDiagramKind) {
    auto window = started();
    struct Item {
        const char* name;
        bool inExplanation;
    } items[] = {{"mnuMapSetHeader", true}, {"mnuMapConvInfo", true},        {"mnuMapDirection", true},
                 {"mnuPersonOffer", false}, {"mnuPersonOfferRemove", false}, {"mnuMapMoveCreator", false}};
    for (int16_t type : {DiagramKind::Explanation, DiagramKind::StatutoryList}) {
        SCOPED_TRACE(type);
        window->State().DiagramType = type;
        window->DgEnableControls(true);
        for (const char* name : NeedDiagram)
            expectOn(*window, window->MenuItem(name), true, name);
        for (const char* key : DiagramKeys)
            expectOn(*window, window->Toolbar1Button(key), true, key);
        for (const char* key : PersonKeys)
            expectOn(*window, window->tlbPersonButton(key), true, key);
        EXPECT_TRUE(window->MenuItem("mnuFileSave")->isEnabled());
        EXPECT_TRUE(window->tlbPersonButton("Add")->isEnabled());
        EXPECT_TRUE(window->txtMemo->isEnabled());
        EXPECT_TRUE(window->cmbState->isEnabled());
        for (bool interaction : window->VDStd1->switches().interaction)
            EXPECT_FALSE(interaction);
        for (const Item& item : items)
            expectOn(*window, window->MenuItem(item.name), item.inExplanation == (type == 0), item.name);

        window->DgEnableControls(false);
        EXPECT_FALSE(window->MenuItem("mnuPerson")->isEnabled());
        EXPECT_FALSE(window->txtMemo->isEnabled());
        for (const Item& item : items)
            expectOn(*window, window->MenuItem(item.name), item.inExplanation == (type == 0), item.name);
    }
}

// No item or key does nothing when chosen: whatever is open, every enabled
// item has a handler and every enabled key a command.
TEST_F(frmDiagramTest, NothingEnabledWithoutACommand) {
    auto window = started();
    const QList<QAction*> all = window->findChildren<QAction*>();
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (QAction* action : all) {
            if (action->isSeparator() || action->objectName().isEmpty() || !action->isEnabled())
                continue;
            EXPECT_TRUE(hasCommand(*window, action)) << action->objectName().toStdString();
        }
    };
    check("nothing open");
    for (int16_t type : {DiagramKind::Explanation, DiagramKind::StatutoryList}) {
        window->State().DiagramType = type;
        window->DgEnableControls(true);
        check(type == DiagramKind::Explanation ? "explanation diagram" : "statutory list");
    }
}

// The memo box is grey while it is off and has the text background when on.
TEST_F(frmDiagramTest, MemoColourFollowsItsState) {
    auto window = started();
    const QColor off = window->txtMemo->palette().color(QPalette::Base);
    window->DgEnableControls(true);
    const QColor on = window->txtMemo->palette().color(QPalette::Base);
    EXPECT_NE(off, on);
    EXPECT_EQ(on, QApplication::palette().color(QPalette::Base));
}

// A toolbar key runs its menu command; the grid key and menu item keep one
// state; the exit key closes the window and releases the selection set.
TEST_F(frmDiagramTest, ToolbarKeysRunMenuCommands) {
    ScriptedUi ui;
    ui.thenDialog([](QDialog& editor) { editor.reject(); });
    auto window = started();
    window->DgEnableControls(true);
    QSignalSpy viewAll(window->MenuItem("mnuViewAll"), &QAction::triggered);
    window->Toolbar1Button("ZoomAll")->trigger();
    EXPECT_EQ(viewAll.count(), 1);

    // The grid switch shows one state on its item and its key.
    window->MenuItem("mnuViewGrid")->setChecked(false);
    EXPECT_FALSE(window->Toolbar1Button("Grid")->isChecked());
    window->MenuItem("mnuViewGrid")->setChecked(true);
    EXPECT_TRUE(window->Toolbar1Button("Grid")->isChecked());

    QSignalSpy personAdd(window->MenuItem("mnuPersonAdd"), &QAction::triggered);
    window->tlbPersonButton("Add")->trigger();
    EXPECT_EQ(personAdd.count(), 1);
    EXPECT_EQ(ui.shownDialogs(), QStringList{QStringLiteral("人物情報")});

    window->show();
    window->Edit().Mode = 11;
    window->Toolbar1Button("Exit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Edit().Mode, 0);
    EXPECT_EQ(window->State().Document.selectionSet(SelectionSetName), nullptr);
}

// Cancelling the save question of a modified diagram keeps the window open
// as it was; answering No lets it close.
TEST_F(frmDiagramTest, CloseKeepsAnOpenDiagram) {
    ScriptedUi ui;
    auto window = started();
    window->show();
    window->Session().IsOpen = true;
    window->State().IsModified = true;
    ui.answer(MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->State().Document.selectionSet(SelectionSetName), nullptr);
    ui.answer(MsgResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ui.boxes().size(), 2u);
}

// The standard commands carry the desktop's standard keys, shown in their
// menus; a key reaches its item exactly while the item is enabled (items
// without a command stay off, and so do their keys); no two items share a
// key, which would leave both dead; F3 stays on the search.
TEST_F(frmDiagramTest, StandardKeysFollowTheirMenuItems) {
    const struct {
        const char* name;
        QKeySequence::StandardKey key;
    } items[] = {
        {"mnuFileNew", QKeySequence::New},         {"mnuFileOpen", QKeySequence::Open},
        {"mnuFileSave", QKeySequence::Save},       {"mnuFileClose", QKeySequence::Close},
        {"mnuPrintDiagram", QKeySequence::Print},  {"mnuFileExit", QKeySequence::Quit},
        {"mnuMapUndo", QKeySequence::Undo},        {"mnuViewZoomIn", QKeySequence::ZoomIn},
        {"mnuViewZoomOut", QKeySequence::ZoomOut},
    };
    auto window = started();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Counts the key presses that reach an item, and keeps them from running
    // its command (which would open dialogs or end the window).
    struct KeyCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Shortcut)
                return false;
            ++count;
            return true;
        }
    };
    std::map<std::string, KeyCounter> counters;
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = window->MenuItem(item.name);
        ASSERT_NE(action, nullptr);
        // A desktop may have no key for a command (Windows none for Quit):
        // the item then has none either.
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(item.key));
        action->installEventFilter(&counters[item.name]);
    }
    EXPECT_EQ(window->MenuItem("mnuPersonSearch")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_FALSE(window->MenuItem("mnuFileSave")->shortcut().isEmpty()) << "every desktop has a key to save";

    QHash<QKeySequence, QString> owners;
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(key))
                << key.toString().toStdString() << " on " << owners.value(key).toStdString() << " and "
                << action->objectName().toStdString();
            owners.insert(key, action->objectName());
        }
    }

    int reached = 0;
    int kept = 0;
    for (bool diagramOpen : {false, true}) {
        SCOPED_TRACE(diagramOpen ? "diagram open" : "nothing open");
        window->DgEnableControls(diagramOpen);
        for (const auto& item : items) {
            SCOPED_TRACE(item.name);
            QAction* action = window->MenuItem(item.name);
            if (action->shortcut().isEmpty())
                continue;
            KeyCounter& counter = counters[item.name];
            counter.count = 0;
            QTest::keySequence(window.get(), action->shortcut());
            EXPECT_EQ(counter.count, action->isEnabled() ? 1 : 0);
            (action->isEnabled() ? reached : kept) += 1;
            if (!window->HasHandler(item.name)) {
                EXPECT_FALSE(action->isEnabled()) << "an item without a command is on";
            }
        }
    }
    EXPECT_GT(reached, 0);
    EXPECT_GT(kept, 0);
    EXPECT_TRUE(window->MenuItem("mnuFileNew")->isEnabled());
    EXPECT_TRUE(window->MenuItem("mnuFileSave")->isEnabled()) << "a diagram open enables saving";
}

} // namespace
