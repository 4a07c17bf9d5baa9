// The main window's diagram files: the save, open and close commands over
// the session, the saved-diagram dialogs they run, the person grid's events
// and what the session reports to the views.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/widgets/modQuorvane_combo.h"
#include "drawing/DgCanvasNames.h"
#include "folders/frmDgSaveName.h"
#include "folders/frmDgSelData.h"
#include "folders/frmDgSelNewOpen.h"
#include "folders/frmDgSelSaveType.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

// Creates the PersonGrid before connecting the grid's events, because their handlers use
// m_personGrid without testing it.
void frmDiagram::connectPanels() {
    m_personGrid = std::make_unique<PersonGrid>(vsfgPerson, Edit().IsSettingGridRow);
    connect(vsfgPerson, &GridControl::rowChange, this,
            [this] { guarded(QStringLiteral("vsfgPerson_RowChange"), [this] { vsfgPerson_RowChange(); }); });
    connect(vsfgPerson, &GridControl::click, this,
            [this] { guarded(QStringLiteral("vsfgPerson_Click"), [this] { vsfgPerson_Click(); }); });
    // A double-click on a row edits that person, while 人物編集 is enabled.
    connect(vsfgPerson, &GridControl::dblClick, this, [this] { MenuItem(QStringLiteral("mnuPersonEdit"))->trigger(); });
    // The index is captured by value, so each button keeps its own 0 or 1 after the loop has
    // ended.
    for (int16_t index = 0; index < 2; ++index)
        connect(cmdPersonOrder[index], &QPushButton::clicked, this, [this, index] {
            guarded(QStringLiteral("cmdPersonOrder_Click"), [this, index] { cmdPersonOrder_Click(index); });
        });
    // activated fires only for a choice by the user, so setting the state from code, as on opening
    // or closing, does not mark the diagram modified.
    connect(cmbState, qOverload<int>(&QComboBox::activated), this, [this] { State().IsModified = true; });
    // Unlike activated, textChanged also fires when the program sets the text. The IsOpen test
    // ignores changes made while no diagram is open, and OpenData blocks the signal while it loads
    // the memo.
    connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_session->IsOpen)
            State().IsModified = true;
    });
}

int16_t frmDiagram::askStartChoice() {
    frmDgSelNewOpen chooser(this);
    UiServices::current().runDialog(chooser);
    return chooser.GetJob();
}

// Returns an empty string when the dialog ends without OK, which mnuFileOpen_Click takes as a
// cancel. listedName may be null; if given, it is written in both cases.
QString frmDiagram::askDataFolder(QString* listedName) {
    frmDgSelData chooser(this);
    chooser.SetData(GroupFolder(), m_session->IsOpen ? m_session->DataFolder : QString());
    // The diagram opened last in this run, else the first in the list, so
    // that 開く opens a diagram without a choice also at the start.
    if (!chooser.SetDefault(m_session->LastDataFolder))
        chooser.SelectFirst();
    UiServices::current().runDialog(chooser);
    // A rename happens inside the chooser, whether or not it ends with OK.
    if (chooser.IsOpenRenamed())
        ApplyOpenDiagramRename(chooser.OpenName(), chooser.OpenKana());
    if (listedName)
        *listedName = chooser.IsOK() ? chooser.SelDataName() : QString();
    return chooser.IsOK() ? chooser.SelDataFolder() : QString();
}

// The returned function captures this window and must not outlive it. It writes name and kana only
// once accept has agreed, so a cancel leaves the caller's strings untouched.
SaveNameAsker frmDiagram::saveNameAsker() {
    return [this](const QString& presetName, const QString& presetKana,
                  const std::function<bool(const QString&)>& accept, QString& name, QString& kana) {
        frmDgSaveName dialog(this);
        dialog.SetDefault(presetName, presetKana);
        // A refused name shows the dialog again with what the user typed.
        for (;;) {
            UiServices::current().runDialog(dialog);
            if (!dialog.IsOK())
                return false;
            if (accept(dialog.SaveName())) {
                name = dialog.SaveName();
                kana = dialog.SaveKana();
                return true;
            }
        }
    };
}

// The argument decides whether the choice of not saving is offered: saveCommand passes false,
// because there the user has already asked to save.
SaveTypeAsker frmDiagram::saveTypeAsker() {
    return [this](bool blnOfferNoSave) {
        frmDgSelSaveType dialog(this);
        if (!blnOfferNoSave)
            dialog.hideNoSave();
        UiServices::current().runDialog(dialog);
        return dialog.GetJob();
    };
}

// Must run before the session saves or closes: typing in the memo or choosing a state only sets
// IsModified, and the values reach FileData here.
void frmDiagram::takeMemoAndStatus() {
    m_session->FileData.Memo = txtMemo->toPlainText();
    // Stores the item's data, not its position in the list; with no item selected (index -1) it
    // stores 0.
    m_session->FileData.DiagramStatus = cmbState->currentIndex() >= 0 ? int16_t(cmbState->currentData().toInt()) : 0;
}

bool frmDiagram::SaveData(int16_t intMode) {
    takeMemoAndStatus();
    if (!m_session->Save(intMode, saveNameAsker()))
        return false;
    // Cleared only after a successful save; a cancelled or failed one returns above.
    VDStd1->switches().beforeSave = false;
    return true;
}

void frmDiagram::saveCommand(int16_t intMode) {
    DgClearMode();
    // A converted diagram asks how to save unless the command is already SaveAs. With Rename, for
    // example, choosing SaveAs changes the mode to SaveAs, choosing Overwrite keeps Rename, and
    // any other answer saves nothing.
    if (m_session->IsConverted && intMode != SaveMode::SaveAs) {
        const int16_t job = saveTypeAsker()(false);
        if (job == SaveTypeJob::SaveAs)
            intMode = SaveMode::SaveAs;
        else if (job != SaveTypeJob::Overwrite)
            return;
    }
    if (!SaveData(intMode))
        return;
    setWindowTitle(m_session->Caption());
}

void frmDiagram::mnuFileSave_Click() { saveCommand(SaveMode::Save); }

void frmDiagram::mnuFileSaveRename_Click() { saveCommand(SaveMode::Rename); }

void frmDiagram::mnuFileSaveAs_Click() { saveCommand(SaveMode::SaveAs); }

void frmDiagram::mnuFileClose_Click() {
    DgClearMode();
    CloseData();
}

// False means that the session did not close; the views then stay as they are, and a caller about
// to open another diagram must stop.
bool frmDiagram::CloseData() {
    takeMemoAndStatus();
    if (!m_session->Close(saveTypeAsker(), saveNameAsker()))
        return false;
    showClosedDiagram();
    return true;
}

// Serves both a finished close and a failed open. documentOpen is switched off before the redraw,
// so the canvas is drawn in its closed state.
void frmDiagram::showClosedDiagram() {
    Edit().SelPersonID = -1;
    VDStd1->switches().documentOpen = false;
    VDStd1->redraw();
    DgEnableControls(false);
    txtMemo->clear();
    if (cmbState->count() > 0)
        cmbState->setCurrentIndex(0);
    setWindowTitle(m_session->Caption());
}

void frmDiagram::ApplyOpenDiagramRename(const QString& strName, const QString& strKana) {
    if (!m_session->IsOpen || m_session->DataFolder.isEmpty())
        return;
    m_session->ApplyRename(strName, strKana);
    setWindowTitle(m_session->Caption());
}

// The folder is asked for before the current diagram is closed, so cancelling the chooser leaves
// that diagram open.
void frmDiagram::mnuFileOpen_Click() {
    DgClearMode();
    QString listedName;
    const QString folder = askDataFolder(&listedName);
    if (folder.isEmpty())
        return;
    if (!CloseData())
        return;
    OpenData(folder, listedName);
}

bool frmDiagram::OpenData(const QString& strDataFolder, const QString& strListedName) {
    // The canvas stops painting while the diagram loads, but stays in the
    // layout: a box shown meanwhile must not find the window collapsed.
    VDStd1->setUpdatesEnabled(false);
    // Held in an optional so that it can be ended by hand before the message at the end, which
    // waits for the user.
    std::optional<BusyPointer> busy(std::in_place); // a large family takes a moment to read
    const bool opened = m_session->Open(strDataFolder, strListedName);
    if (opened) {
        IsFirstActivation = false;
        {
            // Loading the memo box is no edit of the user's.
            const QSignalBlocker quiet(txtMemo);
            txtMemo->setPlainText(m_session->FileData.Memo);
        }
        SearchComboItemData(cmbState, m_session->FileData.DiagramStatus, 0);
        showOpenDiagram();
    } else {
        showClosedDiagram();
    }
    // Reached after success and failure alike; without it the canvas would stay frozen.
    VDStd1->setUpdatesEnabled(true);
    busy.reset();
    if (opened)
        VDStd1->setFocus();
    // Said once the converted diagram is on the screen; it stays of the
    // older layout until its first save.
    if (opened && m_session->FileData.DiagramVersion == DiagramFolder::OlderVersion)
        MsgBox(QStringLiteral("旧システムから変換しました。"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("開く"));
    return opened;
}

void frmDiagram::showOpenDiagram() {
    VDStd1->setPageExtents(State().Pages.Extents);
    MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(State().IsStatutoryList());
    DgEnableControls(true);
    setWindowTitle(m_session->Caption());
    mnuViewAll_Click();
    // Switched on last, when the extents, menus, title and view already belong to the new diagram.
    VDStd1->switches().documentOpen = true;
}

void frmDiagram::vsfgPerson_RowChange() {
    const int32_t id = m_personGrid->RowChange();
    if (id > 0)
        selectGridPerson(id);
}

// Covers a click on the row that is already current, which brings no row change. If the current
// row is person 5 and SelPersonID is 0, the click selects 5; if it is already 5, nothing happens.
// A click whose mouse row is not the current row is ignored.
void frmDiagram::vsfgPerson_Click() {
    const int32_t id = m_personGrid->CurrentPersonID();
    if (id > 0 && vsfgPerson->mouseRow() == vsfgPerson->row() && id != Edit().SelPersonID)
        selectGridPerson(id);
}

// Does nothing until both the grid wrapper and the diagram state exist.
void frmDiagram::showSelectedPersonRow() {
    if (m_personGrid && HasState())
        m_personGrid->ShowSelectedPerson(Edit().SelPersonID);
}

void frmDiagram::selectGridPerson(int32_t id) {
    // A person picked in the grid ends any earlier range selection.
    Edit().AreaActive = false;
    Edit().SelPersonID = id;
    if (m_selection) {
        // Cleared before the search, so a person without a frame on the canvas does not leave the
        // former figure selected.
        m_selection->clear();
        if (CanvasEntity* frame = State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                           QStringLiteral("PersonID"), id))
            m_selection->add(frame);
    }
    showGuideLinesFor(id);
    VDStd1->refresh();
}

void frmDiagram::cmdPersonOrder_Click(int16_t intIndex) {
    // A move that did not take place changes neither the modified flag nor the undo.
    if (!m_personGrid->MoveCurrentPerson(intIndex, State().gclsPerson))
        return;
    State().IsModified = true;
    // After a reorder the last canvas edit can no longer be taken back.
    State().CanUndo = 0;
}

void frmDiagram::personAdded(const PersonData& person) {
    m_personGrid->AppendPerson(person);
}

void frmDiagram::personsChanged(const QVector<PersonData>& persons) {
    // Redrawing is off while the rows are rewritten and must be turned on again afterwards.
    m_personGrid->SetRedraw(false);
    m_personGrid->DgSetPersonRows(persons);
    m_personGrid->SetRedraw(true);
}

void frmDiagram::personsReordered() {
    // Refills the grid from the person store, whose order the rows then follow, instead of moving
    // single rows.
    m_personGrid->Fill(State().gclsPerson);
}

void frmDiagram::redrawNeeded() {
    VDStd1->redraw();
}
