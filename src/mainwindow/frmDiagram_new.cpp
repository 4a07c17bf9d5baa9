// The main window's File > New: the format dialog, then an empty, unsaved
// diagram of the chosen kind made by the session; and View > 全体表示 (the
// pages and everything drawn), which New and Open end with.
#include "mainwindow/frmDiagram.h"

#include "folders/frmDgFormat.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

void frmDiagram::mnuFileNew_Click() {
    DgClearMode();
    if (!CloseData())
        return;
    try {
        frmDgFormat format(State().gclsMaterial, this);
        format.SetData(m_session->DefaultDirection, Settings().DefaultPaperCode, Settings().DefaultPaperOrientation);
        UiServices::current().runDialog(format);
        if (!format.IsOK())
            return;
        NewDiagramChoice choice;
        format.GetData(choice.FigureType, choice.Direction, choice.PaperCode, choice.PaperOrientation);
        if (!m_session->New(choice))
            return;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("新規作成"), e, ErrorBoxSeparator::OneBlank, this);
        return;
    }
    showOpenDiagram();
    // The diagram is complete; cancelling the first person leaves it open and empty.
    mnuPersonAdd_Click();
}

void frmDiagram::mnuViewAll_Click() {
    if (!m_session->IsOpen)
        return;
    // The pages and every box on the canvas, whichever reaches further: a
    // parent placed above the page stays in view.
    VDStd1->setPageExtents(State().Pages.Extents);
    VDStd1->viewAll();
    VDStd1->redraw();
}
