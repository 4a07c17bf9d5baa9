// 印刷 > 相続関係説明図...: the per-print texts of the open diagram settled
// in the print settings dialog of its kind, then the print preview composed
// from the gathered pages and texts and shown. Printing itself happens in the
// preview.
#include "mainwindow/frmDiagram.h"

#include "folders/frmDgPrintSetting.h"
#include "folders/frmDgPrintSettingInfo.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/frmDgPrint.h"
#include "platform/core/Clock.h"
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
    const ConfigData& config = state.Config;
    PrintSettingData working = session.FileData.PrintSetting;
    working.LegendPos = state.PaperSetting.legendPos;
    frmDgPrintSetting dialog(owner);
    dialog.SetDefault(ReplaceDecedentTexts(config.帳票名, decedent),
                      MakePrintNote(config, state.gclsCalendar, Clock::today()), config.奥書);
    dialog.SetData(working, config.人物背景印刷 != 0, state.Direction);
    UiServices::current().runDialog(dialog);
    if (!dialog.IsOK())
        return false;
    dialog.GetData(working);
    if (TakePrintSetting(session.FileData.PrintSetting, working, state.Direction, config.人物背景印刷,
                         state.PaperSetting.legendPos))
        state.IsModified = true;
    c.title = working.Title;
    c.note = working.Note;
    c.footer = working.Footer;
    return true;
}

// The statutory list's applicant question and dialog; false when the user
// cancelled either.
bool settleStatutoryList(DiagramSession& session, const DecedentTexts& decedent, PrintComposition& c,
                         QWidget* owner) {
    DiagramState& state = session.State();
    PrintSettingInfoData& stored = session.FileData.PrintSettingInfo;
    const bool offerEditable = state.OfferPersonID < 1;
    if (stored.OfferPersonName.isEmpty() && offerEditable &&
        MsgBox(QStringLiteral("申出人が指定されていません。\r\n"
                              "図面上の人物から申出人を指定してください。\r\n"
                              "メニュー[人物]-[申出人に指定] から指定できます。\r\n\r\n"
                              "図面上に申出人がいない場合は、次の画面で氏名を入力してください。"),
               MsgButtons::OKCancel, MsgIcon::Exclamation, PrintTitle, 1, owner) != MsgResult::OK)
        return false;
    frmDgPrintSettingInfo dialog(owner);
    dialog.SetDefault(MakeInfoDefaultTitle(decedent), MakeInfoDefaultDate(state.gclsCalendar, Clock::today()));
    dialog.SetData(stored, offerEditable);
    UiServices::current().runDialog(dialog);
    if (!dialog.IsOK())
        return false;
    PrintSettingInfoData working;
    dialog.GetData(working);
    if (TakePrintSettingInfo(stored, working))
        state.IsModified = true;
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
    const int16_t addressWidth = PrintAddressWidth(state);
    const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
    if (!decedent.found)
        printMessage(QStringLiteral("被相続人が存在しません。"), owner);
    QStringList addressLines;
    if (state.DiagramType == DiagramKind::Explanation && decedent.found)
        addressLines = MakePrintAddressLines(decedent.decedent, state.Config, state.Direction, addressWidth);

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
        PrintComposition c = MakePrintComposition(state);
        c.title = texts.title;
        c.note = texts.note;
        c.footer = texts.footer;
        c.addressLines = addressLines;
        c.info = texts.info;
        const PrintPageData record = MakePrintPageData(state, session.FileData.DiagramName);
        preview = std::make_unique<frmDgPrint>(state.gclsMaterial);
        DgCopyPalette(preview->State(), state.Document.palette());
        preview->SetPrintPage(record);
        ComposePrintDrawing(builders, preview->State(), c, state.Document);
    }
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
