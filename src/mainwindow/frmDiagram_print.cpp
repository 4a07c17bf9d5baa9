// 印刷 > 相続関係説明図...: the per-print texts of the open diagram settled
// in the print settings dialog of its kind, then the print preview composed
// from the gathered pages and texts and shown. Printing itself happens in the
// preview.
#include "mainwindow/frmDiagram.h"

#include "inheritance/HeirRecordCheck.h"
#include "mainwindow/PrintSettingsRun.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/PrintPageCheck.h"
#include "output/frmDgPrint.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"

namespace {

const QString PrintTitle = QStringLiteral("印刷");

void printMessage(const QString& text, QWidget* owner) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, PrintTitle, 1, owner);
}

// The explanation diagram's dialog; false when the user cancelled. On OK the
// diagram takes the answer and the composition its texts.
bool settleExplanation(DiagramSession& session, const DecedentTexts& decedent, PrintComposition& c, QWidget* owner) {
    DiagramState& state = session.State();
    PrintSettingData working;
    if (!RunPrintSetting(session, decedent, working, owner))
        return false;
    if (TakePrintSetting(session.FileData.PrintSetting, working, state.Direction, state.Config.人物背景印刷,
                         state.PaperSetting.legendPos))
        state.IsModified = true;
    c.title = working.Title;
    c.note = working.Note;
    c.footer = working.Footer;
    return true;
}

// The statutory list's applicant question and dialog; false when the user
// cancelled either.
bool settleStatutoryList(DiagramSession& session, const DecedentTexts& decedent, PrintComposition& c, QWidget* owner) {
    PrintSettingInfoData working;
    if (!RunPrintSettingInfo(session, decedent, working, owner))
        return false;
    if (TakePrintSettingInfo(session.State().PrintSettingInfo, working))
        session.State().IsModified = true;
    c.info = working;
    return true;
}

// Everything after the canvas command has ended; a run-time error passes to
// the caller, and a preview composed so far goes with it unshown.
void printDiagram(DiagramSession& session, PrintBuilders& builders, QWidget* owner) {
    DiagramState& state = session.State();
    if (UiServices::current().installedPrinters().isEmpty()) {
        printMessage(QStringLiteral("プリンタドライバーをインストールしてください。"), owner);
        return;
    }
    const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
    if (!decedent.found)
        printMessage(QStringLiteral("被相続人が存在しません。"), owner);

    PrintComposition texts;
    if (state.DiagramType == DiagramKind::Explanation) {
        if (!settleExplanation(session, decedent, texts, owner))
            return;
    } else if (state.DiagramType == DiagramKind::StatutoryList) {
        if (!settleStatutoryList(session, decedent, texts, owner))
            return;
    }

    std::unique_ptr<frmDgPrint> preview;
    {
        BusyPointer busy;
        // Taken after the dialog: it may have moved the legend corner.
        if (state.IsStatutoryList())
            texts.unrecordedHeirs = HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar)
                                        .UnrecordedHeirNamesOfDecedent();
        const PrintComposition c = MakeOutputComposition(state, texts);
        const PrintPageData record = MakePrintPageData(state, session.FileData.DiagramName);
        preview = std::make_unique<frmDgPrint>(state.gclsMaterial);
        DgCopyPalette(preview->State(), state.Document.palette());
        preview->SetPrintPage(record);
        // A diagram not saved yet has no name; its images are proposed the
        // name its .docx would be.
        if (preview->State().imageBaseName.isEmpty())
            preview->State().imageBaseName =
                ProposedOutputName(session.FileData.DiagramName, decedent, state.DiagramType);
        ComposePrintDrawing(builders, preview->State(), c, state.Document);
    }
    if (!ConfirmPrintPages(preview->State(), PrintTitle, PrintTitle, owner))
        return;
    UiServices::current().runDialog(*preview);
}

} // namespace

void frmDiagram::mnuPrintDiagram_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DgClearMode();
    PreviewBuilders own;
    try {
        printDiagram(*m_session, m_printBuilders ? *m_printBuilders : own, this);
    } catch (const RuntimeError& e) {
        ShowErrorBox(PrintTitle, e, ErrorBoxSeparator::OneBlank, this);
    }
}
