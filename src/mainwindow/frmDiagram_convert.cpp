// The main window's commands that change the form of the whole diagram:
// 法定相続情報一覧図に変換 (an explanation diagram becomes a statutory list)
// and 縦書き・横書き 変更 (the writing direction of an explanation diagram).
// The window asks the questions and shows the busy pointer; the change itself
// is a document command, whole or not at all, which reports its own failure.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "document/DiagramCommands_form.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QAction>

namespace {

const QString ListTitle = QStringLiteral("法定相続情報一覧図");
const QString DirectionTitle = QStringLiteral("縦書き・横書き 変更");

} // namespace

void frmDiagram::mnuMapConvInfo_Click() {
    if (!m_session->IsOpen)
        return;
    DiagramState& state = State();
    if (state.IsStatutoryList()) {
        MsgBox(QStringLiteral("この図面は、法定相続情報一覧図です。"), MsgButtons::OK, MsgIcon::Exclamation, ListTitle);
        return;
    }
    DgClearMode();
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

    // Only now does the drawing change: a question answered No or Cancel,
    // or a save that failed, leaves the last canvas edit to take back.
    state.CanUndo = 0;
    bool converted;
    {
        BusyPointer busy;
        converted = DiagramCommands::ConvertToStatutoryList(*m_session);
    }
    if (!converted) {
        // The diagram is as it was, its pages included.
        VDStd1->setPageExtents(state.Pages.Extents);
        VDStd1->redraw();
        return;
    }
    MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(true);
    mnuViewAll_Click();
    setWindowTitle(m_session->Caption());
    DgEnableControls(true);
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
    bool changed;
    {
        BusyPointer busy;
        changed = DiagramCommands::ChangeDirection(*m_session);
    }
    if (!changed) {
        VDStd1->setPageExtents(state.Pages.Extents);
        VDStd1->redraw();
        return;
    }
    mnuViewAll_Click();
}
