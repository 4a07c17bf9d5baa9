// The main window's help menu, which opens the manual at the chapter each
// item names, and the special menu shown in debug mode, whose commands check
// the family data and set the canvas document up again.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_ui.h"
#include "document/DiagnosticTexts.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/ui/MsgBox.h"

namespace {
// The manual's pages of the help items; 0 opens it at its start.
constexpr long ManualIndexPage = 0;
constexpr long ManualDiagramPage = 13;
constexpr long ManualScreenPage = 14;
constexpr long ManualOperationPage = 17;
} // namespace

void frmDiagram::mnuHelpIndex_Click() {
    OpenManual(ManualFilePath(), ManualIndexPage, this);
}

void frmDiagram::mnuHelpDiagram_Click() {
    OpenManual(ManualFilePath(), ManualDiagramPage, this);
}

void frmDiagram::mnuHelpDiagramScreen_Click() {
    OpenManual(ManualFilePath(), ManualScreenPage, this);
}

void frmDiagram::mnuHelpDiagramOperation_Click() {
    OpenManual(ManualFilePath(), ManualOperationPage, this);
}

void frmDiagram::mnuSpCheckRelation_Click() {
    const QString title = QStringLiteral("続柄確認");
    if (Edit().SelPersonID <= 0) {
        MsgBox(QStringLiteral("人物を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, title, 1, this);
        return;
    }
    const QString text = RelationChainText(State().gclsPerson, State().gclsMaterial, Edit().SelPersonID);
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title, 1, this);
}

void frmDiagram::mnuSpLoadSetting_Click() {
    // The set-up only adds what is missing and resets what exists; the
    // drawing's content stays, so the diagram is not marked modified.
    DgLoadSetting(State().Document);
    VDStd1->redraw();
}

void frmDiagram::mnuSpInheritance_Click() {
    const QString text = InheritanceListText(State().gclsPerson, State().gclsMaterial);
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, QStringLiteral("相続情報確認"), 1, this);
}

void frmDiagram::mnuSpCheckLoop_Click() {
    const QString title = QStringLiteral("ループチェック");
    if (State().gclsPerson.CheckRelationLoop())
        MsgBox(QStringLiteral("ループしています。"), MsgButtons::OK, MsgIcon::Exclamation, title, 1, this);
    else
        MsgBox(QStringLiteral("ループしていません。"), MsgButtons::OK, MsgIcon::Information, title, 1, this);
}
