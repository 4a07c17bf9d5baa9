#pragma once
// The program's only top-level window and its start-up object: menus, the
// main toolbar, the person toolbar, the person grid, the memo and status
// boxes and the canvas, and the state of the open diagram.
//
// Contract:
// - Construction builds the controls only; Form_Load does the start-up work
//   and tells the caller whether the program goes on (false: another
//   instance runs on the same data folder, or start-up failed after its error
//   box; the window is then not to be shown).
// - The window owns the one DiagramState (store, code tables, calendar,
//   canvas document, page grid, options) from Form_Load to its destruction;
//   drawing, editing and output code get it by reference through State().
// - Commands that need an open diagram are disabled while none is open.
//   Commands whose handlers are not built yet exist as menu items and
//   toolbar keys without a connection.
#include "drawing/DiagramState.h"
#include "document/AppSettings.h"
#include "document/DiagramSave.h"

#include <QHash>
#include <QLockFile>
#include <QMainWindow>
#include <functional>
#include <memory>

class GridControl;
class PersonGrid;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QAction;
class CanvasSelectionSet;
class CanvasView;

class frmDiagram : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString ProductTitle = QStringLiteral("Tavelune４ フリー版");

    explicit frmDiagram(QWidget* parent = nullptr);
    ~frmDiagram() override;

    // Start-up, in order: the single-instance lock, the data and group
    // folders, the caption, DebugMode, the shared objects, the state's start
    // values, the settings file, the canvas document and its selection set,
    // the person grid, the status combo, the document set-up, the window size
    // and the disabled diagram commands. A run-time failure from the folders
    // on shows the error box titled "Load" and ends start-up (false).
    bool Form_Load();
    // The first activation shows the start choice and runs the command chosen;
    // later activations do nothing.
    void Form_Activate();
    // Switches every command that needs an open diagram.
    void DgEnableControls(bool blnEnabled);
    // Ends the running canvas command (select mode, nothing selected, arrow pointer).
    void DgClearMode();
    // Rebuilds the page grid from the state's direction and sheet counts and
    // hands its extents to the canvas.
    void DgMakePageArea(int16_t intDirection, int16_t intWidth, int16_t intHeight, int16_t intSheetsDown,
                        int16_t intSheetsAcross);
    // Closes the open diagram after the save question (the save-type choice
    // after a conversion); false keeps it (and the window) open.
    bool CloseData();
    // Writes the open diagram (SaveMode); true when everything was written.
    bool SaveData(int16_t intMode);
    // Loads the diagram folder of the group folder into the window; false
    // for a missing folder (no box) or a diagram that cannot be read (its box
    // shown, the window left without a diagram).
    bool OpenData(const QString& strDataFolder);

    // Runs the main toolbar's button of that key: the menu command it stands
    // for, or the menu it pops up ("AddFreeFigure", "Help").
    void Toolbar1_ButtonClick(const QString& strKey);

    // The state the window owns; valid after Form_Load got past the folders.
    DiagramState& State() { return *m_state; }
    const AppSettings& Settings() const { return m_settings; }
    bool HasState() const { return m_state != nullptr; }

    // A menu item or whole menu by its control name ("mnuFileSave",
    // "mnuPerson"), a main-toolbar button by its key ("Save"), a
    // person-toolbar button by its key ("Add"); nullptr for an unknown name.
    QAction* MenuItem(const QString& strName) const { return m_menuItems.value(strName); }
    QAction* Toolbar1Button(const QString& strKey) const { return m_toolbar1Buttons.value(strKey); }
    QAction* tlbPersonButton(const QString& strKey) const { return m_personButtons.value(strKey); }

    // The start choice: returns 1 (new diagram), 2 (open a saved one) or 0.
    // The program puts the saved-diagram dialogs' chooser in place (they sit
    // beside this window, not below it); without one nothing is offered.
    using StartChooser = std::function<int16_t(QWidget* owner)>;
    void SetStartChooser(StartChooser chooser) { m_startChooser = std::move(chooser); }
    // The saved-diagram dialogs, put in place by the program: the name
    // dialog of saving, the save-type choice after a conversion, and the
    // chooser of File > 開く (the chosen folder, or "" for Cancel).
    void SetSaveNameAsker(SaveNameAsker asker) { m_saveNameAsker = std::move(asker); }
    void SetSaveTypeAsker(SaveTypeAsker asker) { m_saveTypeAsker = std::move(asker); }
    using DataChooser = std::function<QString(QWidget* owner, const QString& strLastDataFolder)>;
    void SetDataChooser(DataChooser chooser) { m_dataChooser = std::move(chooser); }
    // The chooser renamed the open diagram: the window takes the new name and
    // kana, so that a later save does not write the old ones back.
    void ApplyOpenDiagramRename(const QString& strName, const QString& strKana);
    // Called with each start-up step's name before the step runs; a test
    // watches the order, or throws to see the failure handling.
    using StartupProbe = std::function<void(const char* step)>;
    void SetStartupProbe(StartupProbe probe) { m_startupProbe = std::move(probe); }

    // Main-window fields outside the shared state.
    bool IsOpen = false;
    bool IsConverted = false;
    bool IsFirstActivation = true;
    int16_t CanvasMode = 0;
    int32_t SelPersonID = 0;
    bool IgnoreRowChange = false;
    // The writing direction the next File > New offers; the paper it offers
    // is in Settings() (DefaultPaperCode, DefaultPaperOrientation). Both
    // follow the last new explanation diagram and are never written.
    int16_t DefaultDirection = WritingDirection::Vertical;
    QString DataFolder; // the open diagram's folder in the group folder; "" before its first save
    QString LastDataFolder;
    // The open diagram's name, kana, status, print settings and memo as
    // last read or saved (the memo and status boxes hold the current ones).
    DiagramFileData FileData;
    QString LastExportFolder;

    // Controls the later commands and tests reach.
    QToolBar* Toolbar1 = nullptr;
    QToolBar* tlbPerson = nullptr;
    GridControl* vsfgPerson = nullptr;
    QPlainTextEdit* txtMemo = nullptr;
    QComboBox* cmbState = nullptr;
    QLabel* lblCoor = nullptr;
    CanvasView* VDStd1 = nullptr;
    QPushButton* cmdPersonOrder[2] = {nullptr, nullptr};
    QPushButton* cmdSearchPerson = nullptr;
    QMenu* mnuMapFree = nullptr;
    QMenu* mnuHelp = nullptr;

public slots:
    // File > 新規作成: closes the open diagram (asking to save it), asks the
    // new diagram's kind, direction and paper, opens it empty with one page,
    // and goes straight on to the first person.
    void mnuFileNew_Click();
    // Person > 人物追加: one new person and, in the same command, the
    // person's first relation to someone already in the diagram.
    void mnuPersonAdd_Click();
    // View > 全体表示: the page area fills the view with 5 % to spare on
    // its limiting side.
    void mnuViewAll_Click();
    void mnuFileExit_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveRename_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void vsfgPerson_RowChange();
    void cmdPersonOrder_Click(int16_t intIndex);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildPanels();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    void step(const char* name);
    void prepareDataFolders();
    void setUpPersonGrid();
    void fillStatusCombo();
    void setMemoEnabled(bool blnEnabled);
    void releaseDocument();
    // Diagram files (frmDiagram_files.cpp).
    void setUpDiagramFiles();
    DiagramFileData currentFileData() const;
    void saveCommand(int16_t intMode, bool blnLongCaption);
    void clearDiagram();
    // File > New and Person > Add (frmDiagram_new.cpp, frmDiagram_person.cpp).
    bool setUpNewDiagram(int16_t intFigureType, int16_t intDirection, int16_t intPaperType, int16_t intPaperOr);
    void addPerson();
    // Offers each child recorded with the partner alone to the new couple;
    // true when at least one was moved.
    bool offerPartnerChildren(int32_t lngPartnerID, const CoupleRelData& couple);
    // The window's part of ending a canvas command (the state's ClearMode hook).
    void clearWindowMode();

    std::unique_ptr<DiagramState> m_state;
    AppSettings m_settings;
    std::unique_ptr<QLockFile> m_instanceLock;
    CanvasSelectionSet* m_selection = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_toolbar1Buttons;
    QHash<QString, QAction*> m_personButtons;
    StartChooser m_startChooser;
    StartupProbe m_startupProbe;
    SaveNameAsker m_saveNameAsker;
    SaveTypeAsker m_saveTypeAsker;
    DataChooser m_dataChooser;
    std::unique_ptr<PersonGrid> m_personGrid;
    bool m_loaded = false;
};
