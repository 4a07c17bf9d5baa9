// The main window's 図面編集 commands on the canvas and the page grid: undo,
// stacking order, the page picks, the creator-box move and 属性更新. The
// commands themselves live beside the canvas state machine; the window
// hands them its state, the state machine and its own part.
#include "mainwindow/frmDiagram.h"

#include "drawing/modDgRenew.h"
#include "editing/CanvasMapCommands.h"
#include "editing/widgets/FreeStylePanels.h"
#include "editing/widgets/LineEditPanels.h"

namespace {

CanvasMapCommands mapCommands(frmDiagram& window, CanvasEditor& editor, CanvasEditorWindow& port,
                              std::function<void()> hideStylePanels) {
    return CanvasMapCommands(window.State(), editor, port, std::move(hideStylePanels));
}

} // namespace

void frmDiagram::hideStylePanels() {
    StylePanels->hideStylePanels();
    LinePanels->hideFreeLinePanel();
}

void frmDiagram::mnuMapUndo_Click() {
    mapCommands(*this, *m_editor, *this, [this] { hideStylePanels(); }).mnuMapUndo_Click();
}

void frmDiagram::mnuMapZOrder0_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapZOrder_Click(0);
}

void frmDiagram::mnuMapZOrder1_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapZOrder_Click(1);
}

void frmDiagram::mnuMapSetHeader_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapSetHeader_Click();
}

void frmDiagram::mnuMapSetFooter_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapSetFooter_Click();
}

void frmDiagram::mnuMapNotPrint_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapNotPrint_Click();
}

void frmDiagram::mnuMapMoveCreator_Click() {
    mapCommands(*this, *m_editor, *this, {}).mnuMapMoveCreator_Click();
}

void frmDiagram::mnuMapRenewAttr_Click() {
    ::mnuMapRenewAttr_Click(State());
}
