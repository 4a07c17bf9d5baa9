// The main window's File > New: an empty, unsaved diagram of the chosen kind
// with one page; and View > 全体表示, which New and Open end with.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "folders/frmDgFormat.h"
#include "document/DiagramFolder.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QAction>

namespace {

// An explanation diagram: the chosen paper with the settings file's margins
// and title and footer positions. False when the paper code is not in the
// paper table.
bool fillExplanationPaper(const CMaterial& material, int16_t intPaperType, int16_t intPaperOr, uint8_t bytLegendPos,
                          PaperSettingData& paper) {
    int16_t longSide = 0;
    int16_t shortSide = 0;
    if (!material.GetPaperSizeByCode(intPaperType, longSide, shortSide))
        return false;
    paper = PaperSettingData();
    SetDefaultPaperSetting(0, paper);
    ReadExplanationPaperKeys(SettingsFilePath(), paper);
    paper.paperCode = intPaperType;
    paper.orientation = intPaperOr;
    paper.paperHeight = intPaperOr == 1 ? longSide : shortSide;
    paper.paperWidth = intPaperOr == 1 ? shortSide : longSide;
    paper.legendPos = bytLegendPos != 0 ? bytLegendPos : 1;
    return true;
}

} // namespace

void frmDiagram::mnuFileNew_Click() {
    DgClearMode();
    if (!CloseData())
        return;
    DgLoadSetting(m_state->Document);
    try {
        frmDgFormat format(m_state->gclsMaterial, this);
        format.SetData(DefaultDirection, m_settings.DefaultPaperCode, m_settings.DefaultPaperOrientation);
        UiServices::current().runDialog(format);
        if (!format.IsOK())
            return;
        int16_t figureType = 0, direction = 0, paperType = 0, paperOr = 0;
        format.GetData(figureType, direction, paperType, paperOr);
        if (!setUpNewDiagram(figureType, direction, paperType, paperOr))
            return;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("新規作成"), e, ErrorBoxSeparator::OneBlank, this);
        return;
    }
    // The diagram is complete; cancelling the first person leaves it open and empty.
    mnuPersonAdd_Click();
}

bool frmDiagram::setUpNewDiagram(int16_t intFigureType, int16_t intDirection, int16_t intPaperType,
                                 int16_t intPaperOr) {
    DiagramState& state = *m_state;
    state.DiagramType = intFigureType;
    if (state.DiagramType == DiagramKind::Explanation) {
        state.Direction = intDirection;
        DefaultDirection = intDirection;
        m_settings.DefaultPaperCode = intPaperType;
        m_settings.DefaultPaperOrientation = intPaperOr;
        if (!fillExplanationPaper(state.gclsMaterial, intPaperType, intPaperOr, state.Config.凡例位置,
                                  state.PaperSetting))
            return false;
        MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(false);
    } else {
        state.PaperSetting = PaperSettingData();
        SetDefaultPaperSetting(1, state.PaperSetting);
        ReadStatutoryPaperKeys(SettingsFilePath(), state.PaperSetting);
        FileData.PrintSettingInfo.PrintCreator = 1;
        state.Direction = WritingDirection::Horizontal;
        MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(true);
    }
    // A layout version left from an opened older diagram would send the
    // first save down the older layout's branch.
    FileData.DiagramVersion = DiagramFolder::CurrentVersion;
    state.Pages.SheetsDown = 1;
    state.Pages.SheetsAcross = 1;
    state.DrawScale = 1.0;
    DgMakePageArea(state.Direction, state.PaperSetting.paperWidth, state.PaperSetting.paperHeight, 1, 1);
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
    DgEnableControls(true);
    mnuViewAll_Click();
    setWindowTitle(ProductTitle + QStringLiteral(" - <新規>"));
    VDStd1->switches().documentOpen = true;
    return true;
}

void frmDiagram::mnuViewAll_Click() {
    if (!IsOpen)
        return;
    VDStd1->fitBox(m_state->Pages.Extents);
    VDStd1->redraw();
}
