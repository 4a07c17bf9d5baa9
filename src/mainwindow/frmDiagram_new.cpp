// The main window's File > New: the format dialog, then an empty, unsaved
// diagram of the chosen kind made by the session.
#include "mainwindow/frmDiagram.h"

#include "document/AppSettings.h"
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
        // Without a settings file there are no paper defaults (0): the dialog
        // then offers the paper a new explanation diagram starts with.
        const AppSettings& settings = Settings();
        format.SetData(m_session->DefaultDirection,
                       settings.DefaultPaperCode > 0 ? settings.DefaultPaperCode : ExplanationPaperCode,
                       settings.DefaultPaperOrientation > 0 ? settings.DefaultPaperOrientation
                                                            : ExplanationPaperOrientation);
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
