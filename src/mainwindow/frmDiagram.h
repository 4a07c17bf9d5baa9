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
//   The open diagram itself lives in the window's DiagramSession; the
//   window runs the dialogs, calls the session and its commands, and shows
//   what the session reports (it is the session's observer).
// - Menu items and toolbar keys run their handlers from one table; an item
//   or key whose command has no handler yet stays disabled. Commands that
//   need an open diagram are disabled while none is open.
#include "document/CheckResultList.h"
#include "document/DiagramCommands.h"
#include "document/DiagramSession.h"
#include "editing/CanvasEditorPorts.h"
#include "editing/FreeFigureStyles.h"
#include "inheritance/HeirResetOffer.h"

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
class CanvasEditor;
class RuntimeError;
class QFrame;
class ImportSource;
class FreeStylePanels;
class FreeFigureCommands;
class LineEditPanels;
class LineEditCommands;
class PrintBuilders;
struct PrintComposition;

class frmDiagram : public QMainWindow, private DiagramObserver, private CanvasEditorWindow {
    Q_OBJECT
public:
    explicit frmDiagram(QWidget* parent = nullptr);
    ~frmDiagram() override;

    // Start-up, in order: the single-instance lock, the data and group
    // folders, the caption, DebugMode, the shared objects, the state's start
    // values, the settings file, the canvas document and its selection set,
    // the person grid, the status combo, the document set-up, the window size
    // and the disabled diagram commands. A run-time failure from the folders
    // on shows the error box titled "Load" and ends start-up (false).
    bool Form_Load();
    // After a false Form_Load: true when start-up failed (its box was shown),
    // false when another instance runs on the data folder.
    bool StartupFailed() const { return m_startupFailed; }
    // The first activation shows the start choice and runs the command chosen;
    // later activations do nothing.
    void Form_Activate();
    // Switches every command that needs an open diagram.
    void DgEnableControls(bool blnEnabled);
    // Ends the running canvas command (select mode, nothing selected, arrow pointer).
    void DgClearMode();
    // The canvas command's prompt in the navigation panel; an empty text hides it.
    void DgSetNavigation(const QString& strText) { setNavigation(strText); }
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
    // shown, the window left without a diagram). strListedName is the name
    // the diagram list showed, which names the diagram in that box where the
    // folder itself no longer tells it.
    bool OpenData(const QString& strDataFolder, const QString& strListedName = QString());
    // True when the menu item (control name) has a command handler.
    bool HasHandler(const QString& strName) const { return m_handlers.contains(strName); }

    // Runs the main toolbar's button of that key: the menu command it stands
    // for, or the menu it pops up ("AddFreeFigure", "Help").
    void Toolbar1_ButtonClick(const QString& strKey);

    // The open diagram and its state; valid after Form_Load got past the folders.
    DiagramSession& Session() { return *m_session; }
    DiagramState& State() { return m_session->State(); }
    const AppSettings& Settings() const { return m_session->Settings; }
    bool HasState() const { return m_session != nullptr; }
    // The canvas editing state (mode, selected person, grips); valid with State().
    CanvasEditState& Edit() { return m_session->State().EditState; }

    // A menu item or whole menu by its control name ("mnuFileSave",
    // "mnuPerson"), a main-toolbar button by its key ("Save"), a
    // person-toolbar button by its key ("Add"); nullptr for an unknown name.
    QAction* MenuItem(const QString& strName) const { return m_menuItems.value(strName); }
    QAction* Toolbar1Button(const QString& strKey) const { return m_toolbar1Buttons.value(strKey); }
    QAction* tlbPersonButton(const QString& strKey) const { return m_personButtons.value(strKey); }

    // Makes the window that lists the data check's findings, owned by the
    // main window while it is shown. The window starts with the program's
    // own result window (CheckResultWindowMaker); a test may put another.
    using CheckResultListMaker = std::function<std::unique_ptr<CheckResultList>(QWidget* owner)>;
    void SetCheckResultListMaker(CheckResultListMaker maker) { m_checkResultListMaker = std::move(maker); }
    static CheckResultListMaker CheckResultWindowMaker();

    // Makes the import window that File > インポート... shows the chosen
    // diagram in: the program's own import window (ImportWindowMaker) unless
    // a test puts another.
    using ImportSourceMaker = std::function<std::unique_ptr<ImportSource>(QWidget* owner)>;
    void SetImportSourceMaker(ImportSourceMaker maker) { m_importSourceMaker = std::move(maker); }
    static ImportSourceMaker ImportWindowMaker();

    // The builders the print command composes the preview with; nullptr (the
    // start) puts the preview's own back. A test watches the calls here.
    void SetPrintBuilders(std::shared_ptr<PrintBuilders> builders) { m_printBuilders = std::move(builders); }
    // What Word出力 writes the document with; empty (the start) is the
    // program's own ExportWord. A test watches what it is handed: the
    // composition the document is made from.
    using WordExporter =
        std::function<bool(const DiagramState&, const QString& path, const PrintComposition&, QWidget* owner)>;
    void SetWordExporter(WordExporter exporter) { m_wordExporter = std::move(exporter); }

    // The chooser renamed the open diagram: the window takes the new name and
    // kana, so that a later save does not write the old ones back.
    void ApplyOpenDiagramRename(const QString& strName, const QString& strKana);
    // Called with each start-up step's name before the step runs; a test
    // watches the order, or throws to see the failure handling.
    using StartupProbe = std::function<void(const char* step)>;
    void SetStartupProbe(StartupProbe probe) { m_startupProbe = std::move(probe); }

    // Main-window fields outside the session.
    bool IsFirstActivation = true;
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
    // The navigation panel over the canvas with the running command's prompt.
    QFrame* fraNavigation = nullptr;
    QLabel* lblNavigation = nullptr;
    // The line, paint and text panels of free figures, beside the canvas.
    FreeStylePanels* StylePanels = nullptr;
    // The free-line and relation-line panels, above them.
    LineEditPanels* LinePanels = nullptr;

    // The canvas state machine; valid after Form_Load got past the folders.
    CanvasEditor& Editor() { return *m_editor; }
    // The drawing tools' own styles, kept for the whole run.
    FreeToolStyles& ToolStyles() { return m_toolStyles; }

public slots:
    // File > 新規作成: closes the open diagram (asking to save it), asks the
    // new diagram's kind, direction and paper, opens it empty with one page,
    // and goes straight on to the first person.
    void mnuFileNew_Click();
    // Person > 人物追加: one new person and, in the same command, the
    // person's first relation to someone already in the diagram.
    void mnuPersonAdd_Click();
    // Person > 相続情報入力: the inheritance dialog for the decedent (or, in
    // an explanation diagram, a selected heir who passes an inheritance on),
    // and its records stored on OK.
    void mnuPersonInheritance_Click();
    // Person > 関係編集: the relation editor on the selected person; its
    // couples, parents and display text applied once it closes with OK.
    void mnuPersonRelation_Click();
    // Person > 続柄表記更新: every relation name anew, after a question.
    void mnuPersonRenewRelationName_Click();
    // Person > 検索 (F3) and the search button: the find-person dialog until
    // it is cancelled; each hit becomes the selected person (SelPersonID,
    // current grid row, its box alone in "Selection") with the view centred
    // on its box. Nothing without an open diagram; marks nothing modified.
    void mnuPersonSearch_Click();
    // View > 全体表示: the page area fills the view with 5 % to spare on
    // its limiting side.
    void mnuViewAll_Click();
    // View > 拡大 and 縮小: the view height times 0.7 (not below the finest
    // pixel size) or 1.6 (ending at 全体表示); nothing without an open diagram.
    void mnuViewZoomIn_Click();
    void mnuViewZoomOut_Click();
    // View > グリッド表示 and グリッドに吸着: each flips its menu check and the
    // matching toolbar key, which are the only record of the option for the
    // run. The grid needs an open diagram and redraws; snapping does not.
    void mnuViewGrid_Click();
    void mnuViewSnap_Click();
    // Map > 人物整列 (also the key "FormPerson"): arranges the whole
    // diagram as a family tree after asking; one undo step.
    void mnuMapAutoLayout_Click();
    // 図面編集 > 法定相続情報一覧図に変換: after the question (and the save
    // question of a modified diagram) the explanation diagram becomes a
    // statutory list in horizontal writing, marked converted and modified.
    void mnuMapConvInfo_Click();
    // 図面編集 > 縦書き・横書き 変更: after the question the whole drawing
    // turns to the other writing direction and is marked modified.
    void mnuMapDirection_Click();
    // 図面編集 > 元に戻す (key "Undo"): takes back the last canvas edit.
    // 前面へ移動 / 背面へ移動: the selected free figure and its partner.
    void mnuMapUndo_Click();
    void mnuMapZOrder0_Click();
    void mnuMapZOrder1_Click();
    // 表題ページ 指定, 最終ページ 指定, 非印刷ページ 指定: the next clicks on
    // the canvas pick pages (two sheets or more).
    void mnuMapSetHeader_Click();
    void mnuMapSetFooter_Click();
    void mnuMapNotPrint_Click();
    // 作成者欄 移動 (statutory list): drags of the creator box until ended.
    void mnuMapMoveCreator_Click();
    // 属性更新: every person box and grid row anew from the store.
    void mnuMapRenewAttr_Click();
    // 自由図形: the six drawing tools, 「以下余白」追加 on every page, and
    // 削除 of the selected free figures with their partners.
    void mnuMapFreeAddLine_Click();
    void mnuMapFreeAddArrow_Click();
    void mnuMapFreeAddRect_Click();
    void mnuMapFreeAddCircle_Click();
    void mnuMapFreeAddText_Click();
    void mnuMapFreeAddMark_Click();
    void mnuMapFreeAddMarginInfo_Click();
    void mnuMapFreeDelete_Click();
    // 関係線: 節点追加 and 節点削除 of the selected relation line.
    void mnuMapLineAddJoint_Click();
    void mnuMapLineDelJoint_Click();
    // 用紙設定... (key "PaperSetting"): the paper dialog on the open diagram,
    // the page grid rebuilt and shown whole on OK. 環境設定... (key
    // "Config"), with or without a diagram: the options dialog, its record
    // written to the settings file and the boxes renewed when a shown option
    // changed; the diagram is not marked modified.
    void mnuMapPaper_Click();
    void mnuFileConfig_Click();
    void mnuFileExit_Click();
    void mnuFileOpen_Click();
    // File > インポート...: the source diagram chosen (not the open one, the
    // same writing direction), its persons picked in the import window, and
    // the canvas armed to place them at the next click.
    void mnuFileImport_Click();
    void mnuFileSave_Click();
    void mnuFileSaveRename_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    // File > エクスポート > Word出力: the open diagram as a .docx document,
    // with the texts settled in the print settings dialog of its kind.
    void mnuFileExportWord_Click();
    // Person > 人物編集: the selected person in the person editor, repeated
    // until its checks pass; the running canvas command goes on.
    void mnuPersonEdit_Click();
    // Person > 人物削除: the selected person with everything that refers to
    // it, after a question; afterwards nobody is selected.
    void mnuPersonDelete_Click();
    // Person > 申出人に指定 / 申出人解除 (statutory list only).
    void mnuPersonOffer_Click();
    void mnuPersonOfferRemove_Click();
    // Person > データチェック: the data check under the hourglass, its
    // findings in the check-result list, or "nothing found". A check that
    // failed has shown its own box and nothing else follows. The command
    // needs the list's maker (SetCheckResultListMaker). Person boxes of the
    // drawing without a stored person are listed too, and afterwards the
    // user is offered to remove them.
    void mnuPersonCheck_Click();
    // ヘルプ: the manual at the chapter each item names (目次: its start),
    // with or without an open diagram; nothing while the manual is missing.
    void mnuHelpIndex_Click();
    void mnuHelpDiagram_Click();
    void mnuHelpDiagramScreen_Click();
    void mnuHelpDiagramOperation_Click();
    // 特殊処理 (debug mode only): the relation-code chain of the selected
    // person, the canvas document's set-up again, the listing of every
    // inheritance record, and the relation loop test.
    void mnuSpCheckRelation_Click();
    void mnuSpLoadSetting_Click();
    void mnuSpInheritance_Click();
    void mnuSpCheckLoop_Click();
    // 情報 > 相続情報...: every inheritance record of the open diagram, by
    // decedent, in a read-only list.
    void mnuInfoInheritance_Click();
    // 情報 > 人物一覧... and 年表...: the open diagram's persons as a table
    // and as a life-span chart, read-only; ヘルプ > バージョン情報...: the
    // about box, with or without an open diagram.
    void mnuInfoPerson_Click();
    void mnuInfoChart_Click();
    void mnuHelpVersion_Click();
    // 印刷 > 相続関係説明図... (key "Print"): the print settings of the open
    // diagram settled in their dialog, then the print preview composed and
    // shown. A cancelled dialog or question changes nothing.
    void mnuPrintDiagram_Click();
    void vsfgPerson_RowChange();
    // A click on a row picks its person even where the row was current
    // already, so that the highlighted row is never one the user cannot pick.
    void vsfgPerson_Click();
    void cmdPersonOrder_Click(int16_t intIndex);
    // 特殊処理 > プロパティ確認: each later click on the canvas shows the
    // properties of the entity under it, until a right click.
    void mnuDebug_Click();
    // 図面編集 > 矩形選択 / 自由選択: the kind of the next selection drag; its
    // item and toolbar key carry the check, the other pair loses it.
    void mnuEditSelRect_Click();
    void mnuEditSelFree_Click();
    // The canvas events, handed to the state machine; a run-time error ends
    // here with the error box titled with the handler's name.
    void VDStd1_MouseDown(int intButton, int intShift, double x, double y);
    void VDStd1_MouseMove(int intButton, int intShift, double x, double y);
    void VDStd1_MouseUp(int intButton, int intShift, double x, double y);
    void VDStd1_DblClick();
    void VDStd1_KeyDown(int intKeyCode, int intShift);
    void VDStd1_WheelZoom(int intStep, bool& blnCancel);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    using Handler = void (frmDiagram::*)();
    void buildMenus();
    void buildToolbars();
    void buildPanels();
    void connectCommands();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    // Enables an item or key only when its command has a handler.
    void setCommandEnabled(QAction* action, bool blnEnabled);
    bool keyHasCommand(const QAction* key) const;
    // Flips a view option's menu check and sets its toolbar key to match.
    void toggleViewOption(const QString& strMenu, const QString& strKey);
    void step(const char* name);
    void startupFailed(const RuntimeError& error);
    // Runs a handler of a menu item, key or control; a run-time error (or
    // exhausted memory) ends at this boundary with the error box titled
    // procedureName, never in the event loop.
    void guarded(const QString& procedureName, const std::function<void()>& handler);
    // 元に戻す (menu item and toolbar key) on while there is a canvas edit
    // to take back; run after every handler and whenever the diagram
    // commands are switched on or off.
    void showUndoState();
    void setUpPersonGrid();
    void fillStatusCombo();
    void setMemoEnabled(bool blnEnabled);
    void releaseDocument();
    // Diagram files (frmDiagram_files.cpp).
    void connectPanels();
    void saveCommand(int16_t intMode);
    // The memo and status boxes into the session's file data, before a save.
    void takeMemoAndStatus();
    // The views after the session opened or made a diagram, and after it
    // let one go.
    void showOpenDiagram();
    void showClosedDiagram();
    // The saved-diagram dialogs, run through UiServices.
    int16_t askStartChoice();
    // The chosen diagram's folder, "" when none; listedName, when given,
    // takes the name the list showed for it.
    QString askDataFolder(QString* listedName = nullptr);
    SaveNameAsker saveNameAsker();
    SaveTypeAsker saveTypeAsker();
    // Person > Add (frmDiagram_person.cpp): the editor and relation step;
    // false when the user cancelled.
    bool askNewPerson(PersonData& person, DiagramCommands::NewRelation& relation);
    void addPerson();
    // Person > 人物編集 (frmDiagram_edit.cpp): the editor loop; false when cancelled.
    bool askEditedPerson(const PersonData& old, PersonData& person);
    // Runs a person command's body; a run-time error ends at this boundary
    // with the error box titled with the handler's name.
    void personCommand(const QString& strHandler, const std::function<void()>& body);
    void offerToDeleteBoxesWithoutPerson(const std::vector<int32_t>& ids);
    // Person > 検索 (frmDiagram_search.cpp): the button beside the grid, and
    // what a hit changes in the grid and on the canvas.
    void connectSearch();
    void showFoundPerson(int32_t lngPersonID);
    // The edit state's inheritance guide lines rebuilt for that person.
    void showGuideLinesFor(int32_t lngPersonID);
    // The person of a grid row made the selected person: its box the canvas
    // selection, its guide lines shown.
    void selectGridPerson(int32_t lngPersonID);
    // The grid's highlighted row brought in line with the selected person
    // after the canvas changed the selection (a pick, a right click, Esc).
    void showSelectedPersonRow();
    // The canvas (frmDiagram_canvas.cpp): the navigation panel, the state
    // machine and its events, and the window's part of it.
    class CanvasCommands;
    void buildNavigation();
    void connectCanvas();
    // Free figures (frmDiagram_free.cpp): the style panels in the side
    // column, and the commands over the state once it exists.
    void buildStylePanels();
    void connectFreeFigures();
    // The line panels (frmDiagram_lines.cpp) and their options.
    void buildLinePanels();
    void connectLinePanels();
    bool isDiagramOpen() const override;
    bool snapChecked() const override;
    bool selectRectChecked() const override;
    bool debugMode() const override;
    void showCoordinates(const QString& text) override;
    void selectPersonRow(int32_t lngPersonID) override;
    void setNavigation(const QString& text) override;
    void hideEditPanels() override;
    void showFigurePanel(int16_t intSelKind, const CanvasEntity& entity) override;
    void markRelLineMove() override;
    void setPointer(const QString& key) override;
    void refresh() override;
    void redraw() override;
    void closeImportWindow() override;
    // Undo's panels: line, free-line, paint and text (frmDiagram_map.cpp).
    void hideStylePanels();

    // What the session reports.
    void personAdded(const PersonData& person) override;
    void personsChanged(const QVector<PersonData>& persons) override;
    void personRemoved(int32_t lngPersonID) override;
    void personsReordered() override;
    void redrawNeeded() override;
    void canvasModeCleared() override;

    std::unique_ptr<DiagramSession> m_session;
    std::unique_ptr<QLockFile> m_instanceLock;
    CanvasSelectionSet* m_selection = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_toolbar1Buttons;
    QHash<QString, QAction*> m_personButtons;
    QHash<QString, Handler> m_handlers;
    StartupProbe m_startupProbe;
    CheckResultListMaker m_checkResultListMaker = CheckResultWindowMaker();
    ImportSourceMaker m_importSourceMaker = ImportWindowMaker();
    // The import window between its OK and the placement click.
    std::unique_ptr<ImportSource> m_pendingImport;
    std::shared_ptr<PrintBuilders> m_printBuilders;
    WordExporter m_wordExporter;
    std::unique_ptr<PersonGrid> m_personGrid;
    std::unique_ptr<CanvasCommands> m_canvasCommands;
    std::unique_ptr<CanvasEditor> m_editor;
    FreeToolStyles m_toolStyles;
    std::unique_ptr<FreeFigureCommands> m_freeFigures;
    std::unique_ptr<LineEditCommands> m_lineEdit;
    // The heir records' findings kept from one command to the next: the
    // session's command watch, which asks 相続再設定 after a family change.
    HeirRecordWatch m_heirRecords;
    bool m_loaded = false;
    bool m_startupFailed = false;
};
