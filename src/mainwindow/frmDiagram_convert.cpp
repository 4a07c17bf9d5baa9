// The main window's commands that change the form of the whole diagram:
// 法定相続情報一覧図に変換 (an explanation diagram becomes a statutory list)
// and 縦書き・横書き 変更 (the writing direction of an explanation diagram).
// Each lands whole or not at all: a run-time error on the way puts the
// drawing, the store and the diagram's settings back as they were and
// reaches the command's error box.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "document/AppSettings.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgDirection.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QAction>
#include <cmath>

namespace {

const QString ListTitle = QStringLiteral("法定相続情報一覧図");
const QString DirectionTitle = QStringLiteral("縦書き・横書き 変更");

// A page side in drawing units at the diagram's scale: rounded to the
// nearest unit, a half to the even neighbour, and kept to 16 bits.
int16_t pageUnits(int16_t intMillimetres, double dblDrawScale) {
    const double units = std::nearbyint(intMillimetres / dblDrawScale);
    if (!(units >= INT16_MIN && units <= INT16_MAX))
        throw RuntimeError::overflow();
    return static_cast<int16_t>(units);
}

} // namespace

// What the conversion changes beside the drawing, kept to be put back when
// it fails half way. The store is kept by its undo journal rather than by a
// copy: a copy shares the record lists, so the conversion's first write of a
// person (the shares, the relation names) would copy the whole person list.
struct frmDiagram::KeptDiagram {
    int16_t DiagramType;
    int16_t Direction;
    PaperSettingData PaperSetting;
    PageGrid Pages;
    CPerson::JournalMark Store;
    PrintSettingInfoData PrintSettingInfo;
};

void frmDiagram::mnuMapConvInfo_Click() {
    if (!m_session->IsOpen)
        return;
    DiagramState& state = State();
    if (state.IsStatutoryList()) {
        MsgBox(QStringLiteral("この図面は、法定相続情報一覧図です。"), MsgButtons::OK, MsgIcon::Exclamation, ListTitle);
        return;
    }
    DgClearMode();
    state.CanUndo = 0;
    if (MsgBox(QStringLiteral("法定相続情報一覧図に変換します。よろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
               ListTitle) != MsgResult::Yes)
        return;
    if (state.IsModified) {
        switch (MsgBox(QStringLiteral("図面が更新されています。一旦、保存しますか？"), MsgButtons::YesNoCancel,
                       MsgIcon::Question, QStringLiteral("保存"))) {
        case MsgResult::Yes:
            if (!SaveData(SaveMode::Save))
                return;
            setWindowTitle(m_session->Caption());
            break;
        case MsgResult::No:
            break;
        default:
            return;
        }
    }

    const KeptDiagram kept{state.DiagramType,
                           state.Direction,
                           state.PaperSetting,
                           state.Pages,
                           state.gclsPerson.BeginJournal(),
                           m_session->FileData.PrintSettingInfo};
    try {
        CanvasEditScope edit(state.Document);
        convertToStatutoryList();
        edit.commitWithoutUndo();
        state.gclsPerson.EndJournal(kept.Store);
    } catch (...) {
        // The edit scope has put the drawing back; the rest follows it.
        state.DiagramType = kept.DiagramType;
        state.Direction = kept.Direction;
        state.PaperSetting = kept.PaperSetting;
        state.Pages = kept.Pages;
        state.gclsPerson.RollbackJournal(kept.Store);
        m_session->FileData.PrintSettingInfo = kept.PrintSettingInfo;
        state.CanUndo = 0;
        personsReordered();
        VDStd1->setPageExtents(state.Pages.Extents);
        VDStd1->redraw();
        throw;
    }

    MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(true);
    m_session->IsConverted = true;
    state.IsModified = true;
    mnuViewAll_Click();
    setWindowTitle(m_session->Caption());
    DgEnableControls(true);
}

void frmDiagram::convertToStatutoryList() {
    DiagramState& state = State();
    if (state.IsVertical()) {
        // A statutory list is always written horizontally.
        BusyPointer busy;
        DgChangeDirection(state);
    }
    state.Direction = WritingDirection::Horizontal;

    // The list's paper, its pages keeping the diagram's scale and its sheets.
    PaperSettingData paper;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, paper);
    paper.paperWidth = pageUnits(paper.paperWidth, state.DrawScale);
    paper.paperHeight = pageUnits(paper.paperHeight, state.DrawScale);
    state.PaperSetting = paper;
    PageGrid& pages = state.Pages;
    DgMakePageArea(WritingDirection::Horizontal, paper.paperWidth, paper.paperHeight, pages.SheetsDown,
                   pages.SheetsAcross);
    pages.PrintFlags.assign(pages.Areas.size(), 0);
    PrintSettingInfoData& print = m_session->FileData.PrintSettingInfo;
    print = PrintSettingInfoData();
    print.PrintCreator = 1;
    ReadStatutoryPaperKeys(SettingsFilePath(), state.PaperSetting);
    DgSetCreatorDefaultPos(pages, state.PaperSetting, state.DrawScale);

    // Only the decedent's own inheritance and the list's relation names.
    CPerson& store = state.gclsPerson;
    store.DeleteInheritanceDataExceptInheritee();
    store.SetRelationNameAll(DiagramKind::StatutoryList);
    state.DiagramType = DiagramKind::StatutoryList;
    // The list's boxes carry more lines and grow: what they would cover
    // moves out from under them, everything else stays where the user put it.
    const QHash<int32_t, CanvasBox> before = PersonBoxExtents(state);
    ::mnuMapRenewAttr_Click(state);
    DgMoveCoveredBoxes(state, before);
    for (size_t i = 0; i < pages.Areas.size(); ++i)
        DgAddMarginInfo(state, pages.Areas[i], int(i) + 1 == pages.FooterPageNo);
}

void frmDiagram::mnuMapDirection_Click() {
    if (!m_session->IsOpen)
        return;
    DgClearMode();
    DiagramState& state = State();
    const QString change = state.IsVertical() ? QStringLiteral("図面を横書きに変更します。")
                                              : QStringLiteral("図面を縦書きに変更します。");
    if (MsgBox(change + QStringLiteral("\r\n\r\nよろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
               DirectionTitle) != MsgResult::Yes)
        return;
    {
        BusyPointer busy;
        CanvasEditScope edit(state.Document);
        DgChangeDirection(state);
        edit.commitWithoutUndo();
    }
    mnuViewAll_Click();
    state.CanUndo = 0;
    state.IsModified = true;
}
