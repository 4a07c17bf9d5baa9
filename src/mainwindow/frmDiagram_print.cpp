// 印刷 > 相続関係説明図...: the per-print texts of the open diagram settled
// in the print settings dialog of its kind, then the print preview composed
// from the gathered pages and texts and shown. Printing itself happens in the
// preview.
#include "mainwindow/frmDiagram.h"

#include "mainwindow/PrintSettingsRun.h"
#include "output/DiagramOutput.h"
#include "output/PrintDevice.h"
#include "output/PrintGathering.h"
#include "output/frmDgPrint.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

namespace {

const QString PrintTitle = QStringLiteral("印刷");

// Everything after the canvas command has ended, with the print drawing's
// own builders unless a test gives others; a run-time error passes to the
// caller, and a preview composed so far goes with it unshown.
void printDiagram(DiagramSession& session, PrintBuilders* builders, QWidget* owner) {
    DiagramState& state = session.State();
    if (!PrinterInstalled(owner))
        return;
    const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
    PrintComposition texts;
    if (!AskOutputTexts(session, decedent, false, texts, owner))
        return;

    frmDgPrint preview(state.gclsMaterial);
    OutputSteps steps;
    steps.setPages = [&](PrintPreviewState&, const PrintPageData& pages) {
        preview.SetPrintPage(pages);
        // The images are proposed the name the .docx would get: a file name
        // even for a diagram not saved yet or named with what a file name
        // cannot hold.
        preview.State().imageBaseName = ProposedOutputName(session.FileData.DiagramName, decedent, state.DiagramType);
        return true;
    };
    steps.builders = builders;
    steps.title = steps.verb = PrintTitle;
    steps.owner = owner;
    steps.surface = [&](PrintPreviewState&) {
        UiServices::current().runDialog(preview);
        return true;
    };
    // Taken after the dialog: it may have moved the legend corner.
    RunDiagramOutput(state, session.FileData.DiagramName, MakeOutputComposition(state, texts), preview.State(), steps);
}

} // namespace

void frmDiagram::mnuPrintDiagram_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DgClearMode();
    try {
        printDiagram(*m_session, m_printBuilders.get(), this);
    } catch (const RuntimeError& e) {
        ShowErrorBox(PrintTitle, e, ErrorBoxSeparator::OneBlank, this);
    }
}
