// The main window: start-up, first activation, the enabled state of the
// diagram commands, and shutdown.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "document/DataFolders.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgImport.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPageGrid.h"
#include "editing/CanvasEditor.h"
#include "editing/FreeFigureCommands.h"
#include "editing/LineEditCommands.h"
#include "folders/frmDgSelNewOpen.h"
#include "mainwindow/frmDiagram_canvas.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

// Twips to pixels at the screen's logical resolution.
int twipsToPixels(int twips, const QWidget* widget) {
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}

// Menus and items that need an open diagram, and the main-toolbar keys that
// do. The items with shortcuts (search, zoom, print) go with their menus, so
// that their keys are off while the menus are.
// 元に戻す is not among them: it follows the diagram's undo flag
// (showUndoState).
const char* const DiagramMenus[] = {"mnuFileSave", "mnuFileSaveRename", "mnuFileSaveAs", "mnuFileClose",
                                    "mnuFileImport", "mnuFileExport", "mnuPerson", "mnuPersonSearch",
                                    "mnuMap", "mnuView", "mnuViewZoomIn", "mnuViewZoomOut",
                                    "mnuInfo", "mnuPrint", "mnuPrintDiagram"};
const char* const DiagramToolbarKeys[] = {"Save", "Close", "PaperSetting", "FormPerson", "Import",
                                          "AddFreeFigure", "ZoomIn", "ZoomOut", "ZoomAll",
                                          "Grid", "Snap", "SelRect", "SelFree", "Print"};

// Items that depend on the diagram kind: enabled in an explanation diagram
// (true) or in a statutory list (false).
const std::pair<const char*, bool> KindItems[] = {
    {"mnuMapSetHeader", true}, {"mnuMapConvInfo", true},        {"mnuMapDirection", true},
    {"mnuPersonOffer", false}, {"mnuPersonOfferRemove", false}, {"mnuMapMoveCreator", false},
};

} // namespace

frmDiagram::frmDiagram(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmDiagram"));
    buildMenus();
    buildToolbars();
    buildPanels();
    buildNavigation();
    buildLinePanels();
    buildStylePanels();
    setUpPersonGrid();
    connectCommands();
    connectSearch();
    // Below this size the canvas keeps its size instead of shrinking further.
    centralWidget()->setMinimumSize(twipsToPixels(9000, this), twipsToPixels(6000, this));
}

frmDiagram::~frmDiagram() {
    releaseDocument();
    if (m_session)
        m_session->SetCommandWatch(nullptr); // the watch goes before the session
}

void frmDiagram::step(const char* name) {
    if (m_startupProbe)
        m_startupProbe(name);
}

bool frmDiagram::Form_Load() {
    // A second instance on the same data folder ends at once, silently. The
    // lock lives as long as the window; it never turns stale while this
    // process runs, only when the process is gone. A data folder that cannot
    // be made or written is said, not taken for a second instance.
    if (!QDir().mkpath(AppDataFolder())) {
        startupFailed(DataFolderError(AppDataFolder()));
        return false;
    }
    m_instanceLock = std::make_unique<QLockFile>(AppDataFolder() + QStringLiteral("/Quorvane.lock"));
    m_instanceLock->setStaleLockTime(0);
    if (!m_instanceLock->tryLock(0)) {
        const bool anotherInstance = m_instanceLock->error() == QLockFile::LockFailedError;
        m_instanceLock.reset();
        if (!anotherInstance)
            startupFailed(DataFolderError(AppDataFolder()));
        return false;
    }

    try {
        step("Folders");
        PrepareDataFolders();
        PrepareSettingsFile();

        step("Caption");
        setWindowTitle(ProductTitle);

        step("DebugMode");
        const int16_t debugMode = ReadDebugMode(SettingsFilePath());
        const bool debug = debugMode != 0;
        MenuItem(QStringLiteral("mnuSp"))->setVisible(debug);
        lblCoor->setVisible(debug);
        vsfgPerson->setColHidden(0, !debug);
        if (debug)
            vsfgPerson->setColWidth(2, 1260);

        step("SharedObjects");
        // The calendar, the code tables, the store and the canvas document.
        m_session = std::make_unique<DiagramSession>();
        m_session->SetObserver(this);
        // Every command that changes the family is held against the heir records.
        m_session->SetCommandWatch(&m_heirRecords);
        m_session->Settings.DebugMode = debugMode;
        connectCanvas();

        step("StartValues");
        IsFirstActivation = true;
        Edit().Mode = CanvasModeCode::Select;
        State().DrawScale = 1.0;
        State().GridUnit = 4.0;
        LastExportFolder = DesktopFolder();

        step("Settings");
        m_session->ReadSettings();

        step("DiagramType");
        State().DiagramType = DiagramKind::Explanation;

        step("GridAndSnap");
        MenuItem(QStringLiteral("mnuViewGrid"))->setChecked(true);
        MenuItem(QStringLiteral("mnuViewSnap"))->setChecked(true);
        Toolbar1Button(QStringLiteral("Grid"))->setChecked(true);
        Toolbar1Button(QStringLiteral("Snap"))->setChecked(true);

        step("CanvasDocument");
        VDStd1->setDocument(&State().Document);
        m_selection = &State().Document.addSelectionSet(SelectionSetName);
        CanvasViewSwitches& canvas = VDStd1->switches();
        canvas.startValue = 20000;
        canvas.interaction[0] = true;
        canvas.textCodePage = QStringLiteral("ansi_932");
        VDStd1->setMousePointer(CanvasPointer::Arrow);
        canvas.documentStartValue = 1;
        canvas.interaction[1] = true;

        step("PersonGrid");
        vsfgPerson->setRows(1);
        connectPanels();

        step("StatusCombo");
        fillStatusCombo();

        step("DgLoadSetting");
        DgLoadSetting(State().Document);

        step("WindowSize");
        if (QScreen* screen = this->screen()) {
            const QSize size = screen->size();
            resize(int(size.width() * 0.9), int(size.height() * 0.9));
        }

        step("DgEnableControls");
        DgEnableControls(false);
    } catch (const RuntimeError& e) {
        // A half-started window would run commands on objects that were never
        // made; the program ends after the box instead.
        startupFailed(e);
        return false;
    }
    m_loaded = true;
    return true;
}

void frmDiagram::setUpPersonGrid() {
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(4);
    vsfgPerson->setRows(1);
    const char* const headers[] = {"ID", "氏名", "続柄", ""};
    const int widths[] = {300, 2400, 1500, 120};
    for (int col = 0; col < 4; ++col) {
        vsfgPerson->setTextMatrix(0, col, QString::fromUtf8(headers[col]));
        vsfgPerson->setColWidth(col, widths[col]);
    }
    vsfgPerson->setColHidden(0, true); // the id column shows only in DebugMode
    vsfgPerson->setWholeRowSelection(true);
}

void frmDiagram::fillStatusCombo() {
    cmbState->clear();
    for (int16_t status = 0; status <= 5; ++status)
        cmbState->addItem(GetStatusMark(status), int(status));
}

void frmDiagram::setMemoEnabled(bool blnEnabled) {
    txtMemo->setEnabled(blnEnabled);
    QPalette palette = txtMemo->palette();
    // Grey while no diagram is open, the ordinary text background otherwise.
    const QColor background = blnEnabled ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                                         : QApplication::palette().color(QPalette::Active, QPalette::Dark);
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    txtMemo->setPalette(palette);
}

void frmDiagram::guarded(const QString& procedureName, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& e) {
        ShowErrorBox(procedureName, e, ErrorBoxSeparator::OneBlank, this);
    } catch (const std::bad_alloc&) {
        ShowErrorBox(procedureName, RuntimeError(OutOfMemory, QStringLiteral("メモリが不足しています。")),
                     ErrorBoxSeparator::OneBlank, this);
    } catch (const std::exception& e) {
        ShowErrorBox(procedureName, RuntimeError(InternalError, QString::fromLocal8Bit(e.what())),
                     ErrorBoxSeparator::OneBlank, this);
    }
    // Whatever the handler did, or left half done, the undo command shows
    // what is left to take back.
    showUndoState();
}

void frmDiagram::startupFailed(const RuntimeError& error) {
    m_startupFailed = true;
    ShowErrorBox(QStringLiteral("Load"), error, ErrorBoxSeparator::OneBlank, this);
}

void frmDiagram::DgEnableControls(bool blnEnabled) {
    for (bool& interaction : VDStd1->switches().interaction)
        interaction = !blnEnabled;
    for (const char* name : DiagramMenus)
        setCommandEnabled(MenuItem(QString::fromUtf8(name)), blnEnabled);
    for (const char* key : DiagramToolbarKeys)
        setCommandEnabled(Toolbar1Button(QString::fromUtf8(key)), blnEnabled);
    for (QAction* button : std::as_const(m_personButtons))
        setCommandEnabled(button, blnEnabled);
    setMemoEnabled(blnEnabled);
    cmbState->setEnabled(blnEnabled);
    showUndoState();
    if (blnEnabled) {
        const bool explanation = !HasState() || State().DiagramType == DiagramKind::Explanation;
        for (const auto& [name, inExplanation] : KindItems)
            setCommandEnabled(MenuItem(QString::fromUtf8(name)), explanation == inExplanation);
    }
}

// One rule for 元に戻す, menu item and key alike: on exactly while the open
// diagram has a canvas edit to take back. A person command, the conversion,
// a save, an open and a close each clear the flag, so that undo never
// reaches past them to an edit whose drawing they have changed.
void frmDiagram::showUndoState() {
    const bool canUndo = isDiagramOpen() && State().CanUndo != 0;
    setCommandEnabled(MenuItem(QStringLiteral("mnuMapUndo")), canUndo);
    setCommandEnabled(Toolbar1Button(QStringLiteral("Undo")), canUndo);
}

void frmDiagram::DgClearMode() {
    if (m_editor)
        m_editor->DgClearMode(); // the import window, the edit state, then canvasModeCleared
    else
        canvasModeCleared();
}

void frmDiagram::DgMakePageArea(int16_t intDirection, int16_t intWidth, int16_t intHeight, int16_t intSheetsDown,
                                int16_t intSheetsAcross) {
    ::DgMakePageArea(State().Pages, intDirection, intWidth, intHeight, intSheetsDown, intSheetsAcross);
    VDStd1->setPageExtents(State().Pages.Extents);
}

void frmDiagram::Form_Activate() {
    if (!IsFirstActivation)
        return;
    IsFirstActivation = false;
    const int16_t job = askStartChoice();
    if (job == StartJob::New)
        MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    else if (job == StartJob::Open)
        MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
}

bool frmDiagram::event(QEvent* event) {
    // The start choice waits until the activation has been handled, so that
    // its modal loop does not run inside the activation event.
    if (event->type() == QEvent::WindowActivate && m_loaded && IsFirstActivation)
        QTimer::singleShot(0, this, [this] { guarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); }); });
    return QMainWindow::event(event);
}

void frmDiagram::mnuFileExit_Click() {
    DgClearMode();
    close();
}

void frmDiagram::closeEvent(QCloseEvent* event) {
    if (m_loaded && !CloseData()) {
        event->ignore();
        return;
    }
    releaseDocument();
    event->accept();
}

void frmDiagram::releaseDocument() {
    if (VDStd1)
        VDStd1->setDocument(nullptr);
    if (m_session && m_selection) {
        State().Document.removeSelectionSet(SelectionSetName);
        m_selection = nullptr;
    }
}
