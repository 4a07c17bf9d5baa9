#include "document/DiagramCommands_form.h"

#include "common/AppPaths.h"
#include "document/AppSettings.h"
#include "document/DiagramCommandScope.h"
#include "document/DiagramSession.h"
#include "drawing/modDgDirection.h"
#include "drawing/modDgFiguresOnPaper.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <cmath>

namespace DiagramCommands {
namespace {

const QString ListTitle = QStringLiteral("法定相続情報一覧図");

// A page side in drawing units at the diagram's scale: rounded to the
// nearest unit, a half to the even neighbour, and kept to 16 bits.
int16_t pageUnits(int16_t intMillimetres, double dblDrawScale) {
    const double units = std::nearbyint(intMillimetres / dblDrawScale);
    if (!(units >= INT16_MIN && units <= INT16_MAX))
        throw RuntimeError::overflow();
    return static_cast<int16_t>(units);
}

// The list's paper, its pages keeping the diagram's scale, its sheets and
// its print settings.
void setListPaper(DiagramSession& session) {
    DiagramState& state = session.State();
    PaperSettingData paper;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, paper);
    paper.paperWidth = pageUnits(paper.paperWidth, state.DrawScale);
    paper.paperHeight = pageUnits(paper.paperHeight, state.DrawScale);
    state.PaperSetting = paper;
    PageGrid& pages = state.Pages;
    DgMakePageArea(pages, WritingDirection::Horizontal, paper.paperWidth, paper.paperHeight, pages.SheetsDown,
                   pages.SheetsAcross);
    pages.PrintFlags.assign(pages.Areas.size(), 0);
    PrintSettingInfoData& print = state.PrintSettingInfo;
    print = PrintSettingInfoData();
    print.PrintCreator = 1;
    ReadStatutoryPaperKeys(SettingsFilePath(), state.PaperSetting);
    DgSetCreatorDefaultPos(pages, state.PaperSetting, state.DrawScale);
}

bool convertToStatutoryList(DiagramSession& session) {
    DiagramState& state = session.State();
    if (state.IsStatutoryList())
        return false;
    // A statutory list is always written horizontally. The turned boxes are
    // renewed once, as the list's, below: renewing them for the turn as well
    // took the conversion of 9000 vertical persons from 137 to 211 ms.
    if (state.IsVertical())
        DgTurnDrawing(state);
    state.Direction = WritingDirection::Horizontal;
    setListPaper(session);

    // Only the decedent's own inheritance and the list's relation names.
    CPerson& store = state.gclsPerson;
    store.DeleteInheritanceDataExceptInheritee();
    store.SetRelationNameAll(DiagramKind::StatutoryList);
    state.DiagramType = DiagramKind::StatutoryList;
    // The list's boxes carry more lines and grow: what they would cover
    // moves out of their way, everything else stays where the user put it.
    // The closing note once, just below the lowest box: a note on every
    // page, or above the creator block, left the blank it is there to close.
    RenewAllPersonBoxes(state, DgSettleScope::WholeList);

    // The list is printed on its pages only: figures that lay beside or
    // across the turned paper come back onto it.
    const bool figuresMoved = DgBringFiguresOntoPaper(state) > 0;
    session.IsConverted = true;
    state.CanUndo = 0;
    state.IsModified = true;
    if (figuresMoved)
        MsgBox(QStringLiteral("用紙の印刷範囲の外にあった図形を、配置を保ったまま印刷範囲の中へ移動しました。"),
               MsgButtons::OK, MsgIcon::Information, ListTitle);
    return true;
}

bool changeDirection(DiagramSession& session) {
    DiagramState& state = session.State();
    DgChangeDirection(state);
    state.CanUndo = 0;
    state.IsModified = true;
    return true;
}

} // namespace

bool ConvertToStatutoryList(DiagramSession& session) {
    return RunDiagramCommand(session, QStringLiteral("mnuMapConvInfo_Click"), false,
                             [&] { return convertToStatutoryList(session); });
}

bool ChangeDirection(DiagramSession& session) {
    return RunDiagramCommand(session, QStringLiteral("mnuMapDirection_Click"), false,
                             [&] { return changeDirection(session); });
}

} // namespace DiagramCommands
