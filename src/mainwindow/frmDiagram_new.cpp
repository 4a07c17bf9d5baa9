// The main window's File > New: the format dialog, then an empty, unsaved
// diagram of the chosen kind made by the session.
#include "mainwindow/frmDiagram.h"

#include "folders/frmDgFormat.h"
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
