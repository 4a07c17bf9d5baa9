// The 図面編集 commands on the canvas and the page grid.
#include "editing/CanvasMapCommands.h"

#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgSettle.h"
#include "drawing/modDgPageGrid.h"
#include "editing/CanvasEditor.h"
#include "editing/PaperSettingDialog.h"
#include "editing/modDgUndo.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <cmath>

namespace {

// Carries out the map menu's commands by changing the shared diagram state and, for the
// interactive ones, arming a canvas mode. The page picks and the creator move first end the
// running command through the editor, then show a prompt and set Mode; the click or drag that
// follows is handled by the canvas state machine. The paper command instead works in one go:
// dialog, page sides, grid, page numbers and print flags, then the settling of a statutory list.
// Undo and stacking are passed straight on to free functions.
const QString CrLf = QStringLiteral("\r\n");
const QString AppointPointer = QStringLiteral("Appoint");

// A page side in drawing units: paper millimetres divided by the scale, a
// half to the even integer; beyond 16 bits the overflow error.
int16_t unitsOf(int16_t intMillimetres, double dblScale) {
    // In the default rounding mode a tie goes to the even neighbour: 297 mm at scale 2 is 148.5
    // and becomes 148, while 210 mm at 0.5 becomes 420.
    const double units = std::nearbyint(intMillimetres / dblScale);
    // Written as a negated range test so that NaN fails it too, as does the infinity from a scale
    // of 0. It must precede the cast, which is undefined for values outside 16 bits.
    if (!(units >= -32768 && units <= 32767))
        throw RuntimeError::overflow();
    return static_cast<int16_t>(units);
}

} // namespace

void CanvasMapCommands::mnuMapUndo_Click() {
    ::mnuMapUndo_Click(m_state, m_hideStylePanels);
}

void CanvasMapCommands::mnuMapZOrder_Click(int16_t intIndex) {
    ::mnuMapZOrder_Click(m_state, intIndex);
}

void CanvasMapCommands::armPagePick(int16_t intMode, const QString& strFirst, const QString& strSecond,
                                    const QString& strTitle) {
    // Two sheets in either direction are enough, so 1 by 2 passes. The refusal comes before the
    // clearing, so the running command goes on after the warning.
    if (m_state.Pages.SheetsDown < 2 && m_state.Pages.SheetsAcross < 2) {
        MsgBox(QStringLiteral("用紙が２枚以上の場合に指定できます。"), MsgButtons::OK, MsgIcon::Exclamation, strTitle);
        return;
    }
    // Clearing comes first because it resets the edit state, hides the prompt and restores the
    // arrow; done later, it would undo the steps below.
    m_editor.DgClearMode();
    m_state.CanUndo = 0;
    m_editor.DgSetNavigation(strFirst + CrLf + strSecond);
    m_window.setPointer(AppointPointer);
    m_state.EditState.Mode = intMode;
}

void CanvasMapCommands::mnuMapSetHeader_Click() {
    armPagePick(CanvasModeCode::PickTitlePage, QStringLiteral("【表題ページ指定】"),
                QStringLiteral("表題を記載したいページを指示してください。"), QStringLiteral("表題ページ指定"));
}

void CanvasMapCommands::mnuMapSetFooter_Click() {
    armPagePick(CanvasModeCode::PickLastPage, QStringLiteral("【奥書ページ指定】"),
                QStringLiteral("奥書を記載したいページを指示してください。"), QStringLiteral("奥書ページ指定"));
}

void CanvasMapCommands::mnuMapNotPrint_Click() {
    armPagePick(CanvasModeCode::PickNotPrint, QStringLiteral("【非印刷ページ指定】"),
                QStringLiteral("印刷しないページを指示してください。"), QStringLiteral("非印刷ページ指定"));
}

bool CanvasMapCommands::mnuMapPaper_Click(PaperSettingDialog& dialog) {
    PageGrid& pages = m_state.Pages;
    // Copied now because pages refers to the live grid, which is rebuilt before the counts are
    // compared.
    const int16_t oldDown = pages.SheetsDown;
    const int16_t oldAcross = pages.SheetsAcross;
    PaperDialogValues values;
    values.Paper = m_state.PaperSetting;
    values.SheetsDown = oldDown;
    values.SheetsAcross = oldAcross;
    values.DrawScale = m_state.DrawScale;
    dialog.SetData(m_state.DiagramType, m_state.Direction, values);
    dialog.Run();
    if (!dialog.IsOK())
        return false;
    dialog.GetData(values);

    // The page sides first: an overflow leaves the diagram as it was.
    PaperSettingData paper = values.Paper;
    paper.paperWidth = unitsOf(paper.paperWidth, values.DrawScale);
    paper.paperHeight = unitsOf(paper.paperHeight, values.DrawScale);
    ::DgMakePageArea(pages, m_state.Direction, paper.paperWidth, paper.paperHeight, values.SheetsDown,
                     values.SheetsAcross);
    m_state.PaperSetting = paper;
    m_state.DrawScale = values.DrawScale;

    // With 2 sheets down and 3 across there are 6 pages: title page 6 stays, title page 7 goes
    // back to 1.
    const int pageCount = static_cast<int>(pages.SheetsDown) * pages.SheetsAcross;
    if (pages.TitlePageNo > pageCount)
        pages.TitlePageNo = 1;
    // Compares the two counts, not their product: going from 2 by 3 to 3 by 2 keeps 6 pages but
    // still resets the last page and the print flags.
    if (pages.SheetsDown != oldDown || pages.SheetsAcross != oldAcross) {
        pages.FooterPageNo = static_cast<int16_t>(pageCount);
        pages.PrintFlags.assign(pages.Areas.size(), 0);
    } else if (pages.PrintFlags.size() != pages.Areas.size()) {
        // With unchanged counts the user's print choices are kept; only the length is matched to
        // the areas, and added entries start at 0.
        pages.PrintFlags.resize(pages.Areas.size(), 0);
    }

    if (m_state.IsStatutoryList()) {
        DgSetCreatorDefaultPos(pages, m_state.PaperSetting, m_state.DrawScale);
        // The list settles on its new pages (a box the moved creator block
        // now covers finds room, the closing note follows the boxes): no
        // step of the canvas undo, the paper command drops the undo level.
        CanvasEditScope scope(m_state.Document);
        // The extents are taken right here, so no box counts as changed by the step. It is
        // WholeList that makes boxes on the creator block or certification band look for room.
        DgSettleBoxes(m_state, PersonBoxExtents(m_state), DgSettleScope::WholeList);
        scope.commitWithoutUndo();
    }
    m_state.IsModified = true;
    m_state.CanUndo = 0;
    return true;
}

void CanvasMapCommands::mnuMapMoveCreator_Click() {
    m_editor.DgClearMode();
    m_state.CanUndo = 0;
    m_editor.DgSetNavigation(QStringLiteral("【作成者欄移動】") + CrLf +
                             QStringLiteral("作成者欄の記載位置を移動できます。") + CrLf +
                             QStringLiteral("枠内でマウスボタンを押さえて移動してください。"));
    // Comes after DgClearMode, which would otherwise reset the mode.
    m_state.EditState.Mode = CanvasModeCode::CreatorWait;
}
