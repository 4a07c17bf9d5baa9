#include "document/DiagramSession.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "document/DiagramFolder.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An explanation diagram: the chosen paper with the settings file's margins
// and title and footer positions. False when the paper code is not in the
// paper table.
bool fillExplanationPaper(const NewDiagramChoice& choice, uint8_t bytLegendPos, PaperSettingData& paper) {
    PaperSettingData chosen;
    SetDefaultPaperSetting(DiagramKind::Explanation, chosen);
    ReadExplanationPaperKeys(SettingsFilePath(), chosen);
    chosen.paperCode = choice.PaperCode;
    chosen.orientation = choice.PaperOrientation;
    if (!GetPaperExtents(choice.PaperCode, choice.PaperOrientation, 1.0, chosen.paperHeight, chosen.paperWidth))
        return false;
    chosen.legendPos = bytLegendPos != 0 ? bytLegendPos : 1;
    paper = chosen;
    return true;
}

} // namespace

DiagramSession::DiagramSession() : m_state(std::make_unique<DiagramState>()) {}

DiagramSession::~DiagramSession() = default;

void DiagramSession::ReadSettings() {
    ReadAppSettings(SettingsFilePath(), m_state->Config, Settings);
}

bool DiagramSession::New(const NewDiagramChoice& choice) {
    DiagramState& state = *m_state;
    DgLoadSetting(state.Document);
    state.DiagramType = choice.FigureType;
    if (state.DiagramType == DiagramKind::Explanation) {
        state.Direction = choice.Direction;
        DefaultDirection = choice.Direction;
        Settings.DefaultPaperCode = choice.PaperCode;
        Settings.DefaultPaperOrientation = choice.PaperOrientation;
        if (!fillExplanationPaper(choice, state.Config.凡例位置, state.PaperSetting))
            return false;
    } else {
        state.PaperSetting = PaperSettingData();
        SetDefaultPaperSetting(DiagramKind::StatutoryList, state.PaperSetting);
        ReadStatutoryPaperKeys(SettingsFilePath(), state.PaperSetting);
        state.PrintSettingInfo.PrintCreator = 1;
        state.Direction = WritingDirection::Horizontal;
    }
    // A layout version left from an opened older diagram would send the
    // first save down the older layout's branch.
    FileData.DiagramVersion = DiagramFolder::CurrentVersion;
    state.DrawScale = 1.0;
    DgMakePageArea(state.Pages, state.Direction, state.PaperSetting.paperWidth, state.PaperSetting.paperHeight, 1, 1);
    state.Pages.TitlePageNo = 1;
    state.Pages.FooterPageNo = 1;
    state.Pages.PrintFlags.assign(1, 0);
    if (state.IsStatutoryList()) {
        DgSetCreatorDefaultPos(state.Pages, state.PaperSetting, state.DrawScale);
        DgAddMarginInfo(state, state.Pages.Areas.front(), true);
    }
    IsOpen = true;
    state.IsModified = false;
    IsConverted = false;
    state.CanUndo = 0;
    if (state.Observer)
        state.Observer->redrawNeeded();
    return true;
}

bool DiagramSession::Open(const QString& strDataFolder, const QString& strListedName) {
    const QString folder = QDir(GroupFolder()).filePath(strDataFolder);
    if (strDataFolder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    DiagramState& state = *m_state;
    DiagramFileData data;
    // A save that a crash cut short is completed or undone first, so the
    // diagram opens whole, as it was before that save or after it.
    DiagramFolder::RecoverInterruptedSaves(GroupFolder());
    if (!DiagramFolder::LoadFromFolder(folder, state, data, strListedName)) {
        // Nothing half loaded stays behind for a later save to write back.
        Clear();
        return false;
    }
    try {
        const std::vector<PagePrintFlag> flags = state.Pages.PrintFlags;
        DgMakePageArea(state.Pages, state.Direction, state.PaperSetting.paperWidth, state.PaperSetting.paperHeight,
                       state.Pages.SheetsDown, state.Pages.SheetsAcross);
        state.Pages.PrintFlags = flags;
        if (state.IsStatutoryList() && (state.Pages.CreatorBoxOffset.x() <= 0 || state.Pages.CreatorBoxOffset.y() <= 0))
            DgSetCreatorDefaultPos(state.Pages, state.PaperSetting, state.DrawScale);
    } catch (const RuntimeError& e) {
        // Page values the grid cannot hold: the diagram is refused whole.
        ShowErrorBox(QStringLiteral("OpenData"), e);
        Clear();
        return false;
    }
    FileData = data;
    DataFolder = strDataFolder;
    LastDataFolder = strDataFolder;
    IsOpen = true;
    IsConverted = false;
    state.IsModified = false;
    state.CanUndo = 0;
    // The boxes are renewed before the grid is told of the new list, so that
    // it is filled once, with the renewed persons, and not rewritten after.
    mnuMapRenewAttr_Click(state);
    if (state.Observer)
        state.Observer->personsReordered();
    return true;
}

bool DiagramSession::Save(int16_t intMode, const SaveNameAsker& askName) {
    DiagramLocation location{DataFolder, LastDataFolder};
    DiagramFileData data = FileData;
    if (!SaveData(intMode, GroupFolder(), *m_state, data, location, askName))
        return false;
    FileData.DiagramName = data.DiagramName;
    FileData.DiagramKana = data.DiagramKana;
    FileData.DiagramVersion = data.DiagramVersion;
    DataFolder = location.DataFolder;
    LastDataFolder = location.LastDataFolder;
    m_state->IsModified = false;
    IsConverted = false;
    return true;
}

bool DiagramSession::Close(const SaveTypeAsker& askSaveType, const SaveNameAsker& askName) {
    if (!ConfirmClose(IsOpen, IsConverted, m_state->IsModified, askSaveType,
                      [&](int16_t intMode) { return Save(intMode, askName); }))
        return false;
    Clear();
    return true;
}

void DiagramSession::Clear() {
    DiagramState& state = *m_state;
    IsOpen = false;
    IsConverted = false;
    DataFolder.clear();
    FileData = DiagramFileData();
    state.PrintSettingInfo = PrintSettingInfoData();
    state.IsModified = false;
    state.CanUndo = 0;
    state.OfferPersonID = 0;
    state.gclsPerson.InitData();
    state.Document.clear();
    if (state.Observer) {
        state.Observer->personsReordered();
        state.Observer->redrawNeeded();
    }
}

void DiagramSession::ApplyRename(const QString& strName, const QString& strKana) {
    if (!IsOpen || DataFolder.isEmpty())
        return;
    FileData.DiagramName = strName;
    FileData.DiagramKana = strKana;
}

QString DiagramSession::Caption() const {
    if (!IsOpen)
        return ProductTitle;
    const QString name = DataFolder.isEmpty() ? QStringLiteral("<新規>") : FileData.DiagramName;
    return ProductTitle + QStringLiteral(" - ") + GetDiagramTypeName(State().DiagramType, 0) + QStringLiteral(" - ") +
           name;
}
