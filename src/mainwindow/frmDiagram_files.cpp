// The main window's diagram files: the save, open and close commands,
// SaveData, OpenData and CloseData over the diagram folder layer, and the
// person grid's events.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/widgets/modQuorvane_combo.h"
#include "common/modQuorvane_text.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

void frmDiagram::setUpDiagramFiles() {
    m_personGrid = std::make_unique<PersonGrid>(vsfgPerson, IgnoreRowChange);
    m_state->vsfgPerson = m_personGrid.get();
    connect(MenuItem(QStringLiteral("mnuFileNew")), &QAction::triggered, this, &frmDiagram::mnuFileNew_Click);
    connect(MenuItem(QStringLiteral("mnuFileOpen")), &QAction::triggered, this, &frmDiagram::mnuFileOpen_Click);
    connect(MenuItem(QStringLiteral("mnuFileSave")), &QAction::triggered, this, &frmDiagram::mnuFileSave_Click);
    connect(MenuItem(QStringLiteral("mnuFileSaveRename")), &QAction::triggered, this,
            &frmDiagram::mnuFileSaveRename_Click);
    connect(MenuItem(QStringLiteral("mnuFileSaveAs")), &QAction::triggered, this, &frmDiagram::mnuFileSaveAs_Click);
    connect(MenuItem(QStringLiteral("mnuFileClose")), &QAction::triggered, this, &frmDiagram::mnuFileClose_Click);
    connect(MenuItem(QStringLiteral("mnuPersonAdd")), &QAction::triggered, this, &frmDiagram::mnuPersonAdd_Click);
    connect(MenuItem(QStringLiteral("mnuViewAll")), &QAction::triggered, this, &frmDiagram::mnuViewAll_Click);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDiagram::vsfgPerson_RowChange);
    for (int16_t index = 0; index < 2; ++index)
        connect(cmdPersonOrder[index], &QPushButton::clicked, this, [this, index] { cmdPersonOrder_Click(index); });
    connect(cmbState, qOverload<int>(&QComboBox::activated), this, [this] { m_state->IsModified = true; });
    connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (IsOpen)
            m_state->IsModified = true;
    });
}

DiagramFileData frmDiagram::currentFileData() const {
    DiagramFileData data = FileData;
    data.Memo = txtMemo->toPlainText();
    data.DiagramStatus = cmbState->currentIndex() >= 0 ? int16_t(cmbState->currentData().toInt()) : 0;
    return data;
}

bool frmDiagram::SaveData(int16_t intMode) {
    DiagramFileData data = currentFileData();
    DiagramLocation location{DataFolder, LastDataFolder};
    if (!::SaveData(intMode, GroupFolder(), *m_state, data, location, m_saveNameAsker))
        return false;
    FileData.DiagramName = data.DiagramName;
    FileData.DiagramKana = data.DiagramKana;
    DataFolder = location.DataFolder;
    LastDataFolder = location.LastDataFolder;
    VDStd1->switches().beforeSave = false;
    return true;
}

void frmDiagram::saveCommand(int16_t intMode, bool blnLongCaption) {
    DgClearMode();
    if (IsConverted && intMode != SaveMode::SaveAs) {
        const int16_t job = m_saveTypeAsker ? m_saveTypeAsker(false) : -1;
        if (job == 2)
            intMode = SaveMode::SaveAs;
        else if (job != 1)
            return;
    }
    if (!SaveData(intMode))
        return;
    m_state->IsModified = false;
    IsConverted = false;
    setWindowTitle(blnLongCaption ? GetDiagramTypeName(m_state->DiagramType, 0) + QStringLiteral(" - ") +
                                        GroupDisplayName + QStringLiteral(" - ") + FileData.DiagramName
                                  : ProductTitle + QStringLiteral(" - ") + FileData.DiagramName);
}

void frmDiagram::mnuFileSave_Click() { saveCommand(SaveMode::Save, true); }

void frmDiagram::mnuFileSaveRename_Click() { saveCommand(SaveMode::Rename, false); }

void frmDiagram::mnuFileSaveAs_Click() { saveCommand(SaveMode::SaveAs, false); }

void frmDiagram::mnuFileClose_Click() {
    DgClearMode();
    CloseData();
}

bool frmDiagram::CloseData() {
    if (!ConfirmClose(IsOpen, IsConverted, m_state->IsModified, m_saveTypeAsker,
                      [this](int16_t intMode) { return SaveData(intMode); }))
        return false;
    clearDiagram();
    return true;
}

void frmDiagram::clearDiagram() {
    IsOpen = false;
    m_state->IsModified = false;
    IsConverted = false;
    DataFolder.clear();
    FileData = DiagramFileData();
    m_state->CanUndo = 0;
    SelPersonID = -1;
    m_state->OfferPersonID = 0;
    m_state->gclsPerson.InitData();
    m_personGrid->Clear();
    VDStd1->switches().documentOpen = false;
    m_state->Document.clear();
    VDStd1->redraw();
    DgEnableControls(false);
    txtMemo->clear();
    if (cmbState->count() > 0)
        cmbState->setCurrentIndex(0);
    setWindowTitle(ProductTitle);
}

void frmDiagram::ApplyOpenDiagramRename(const QString& strName, const QString& strKana) {
    if (!IsOpen || DataFolder.isEmpty())
        return;
    FileData.DiagramName = strName;
    FileData.DiagramKana = strKana;
    setWindowTitle(ProductTitle + QStringLiteral(" - ") + FileData.DiagramName);
}

void frmDiagram::mnuFileOpen_Click() {
    DgClearMode();
    const QString folder = m_dataChooser ? m_dataChooser(this, LastDataFolder) : QString();
    if (folder.isEmpty())
        return;
    if (!CloseData())
        return;
    OpenData(folder);
}

bool frmDiagram::OpenData(const QString& strDataFolder) {
    const QString folder = QDir(GroupFolder()).filePath(strDataFolder);
    if (strDataFolder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    VDStd1->hide();
    DiagramFileData data;
    if (!DiagramFolder::LoadFromFolder(folder, *m_state, data)) {
        // Nothing half loaded stays behind for a later save to write back.
        clearDiagram();
        VDStd1->show();
        return false;
    }
    FileData = data;
    m_personGrid->Fill(m_state->gclsPerson);
    txtMemo->setPlainText(data.Memo);
    SearchComboItemData(cmbState, data.DiagramStatus, 0);
    const std::vector<PagePrintFlag> flags = m_state->Pages.PrintFlags;
    DgMakePageArea(m_state->Direction, m_state->PaperSetting.paperWidth, m_state->PaperSetting.paperHeight,
                   m_state->Pages.SheetsDown, m_state->Pages.SheetsAcross);
    m_state->Pages.PrintFlags = flags;
    if (m_state->IsStatutoryList() &&
        (m_state->Pages.CreatorBoxOffset.x() <= 0 || m_state->Pages.CreatorBoxOffset.y() <= 0))
        DgSetCreatorDefaultPos(m_state->Pages, m_state->PaperSetting, m_state->DrawScale);
    MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(m_state->IsStatutoryList());
    DataFolder = strDataFolder;
    IsOpen = true;
    m_state->IsModified = false;
    IsConverted = false;
    IsFirstActivation = false;
    LastDataFolder = strDataFolder;
    m_state->CanUndo = 0;
    DgEnableControls(true);
    setWindowTitle(ProductTitle + QStringLiteral(" - ") + FileData.DiagramName);
    ::mnuMapRenewAttr_Click(*m_state);
    VDStd1->show();
    VDStd1->setFocus();
    mnuViewAll_Click();
    VDStd1->switches().documentOpen = true;
    return true;
}

void frmDiagram::vsfgPerson_RowChange() {
    const int32_t id = m_personGrid->RowChange();
    if (id <= 0)
        return;
    SelPersonID = id;
    if (m_selection) {
        m_selection->clear();
        if (CanvasEntity* frame = m_state->Document.findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                  QStringLiteral("PersonID"), id))
            m_selection->add(frame);
    }
    VDStd1->refresh();
}

void frmDiagram::cmdPersonOrder_Click(int16_t intIndex) {
    if (!m_personGrid->MoveCurrentPerson(intIndex, m_state->gclsPerson))
        return;
    m_state->IsModified = true;
    m_state->CanUndo = 0;
}
