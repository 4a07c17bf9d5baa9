/*
 * Runs the settings dialog that fits the open diagram and turns its answer into the texts for
 * output. AskOutputTexts picks the path by diagram kind; each path presets a dialog, runs it
 * through UiServices and reads it back only after OK. Cancelling returns false before anything is
 * settled into the session.
 */
#include "mainwindow/PrintSettingsRun.h"

#include "folders/frmDgPrintSetting.h"
#include "folders/frmDgPrintSettingInfo.h"
#include "inheritance/HeirRecordCheck.h"
#include "output/DiagramOutput.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"

bool RunPrintSetting(DiagramSession& session, const DecedentTexts& decedent, PrintSettingData& working,
                     QWidget* owner) {
    const DiagramState& state = session.State();
    const ConfigData& config = state.Config;
    // Filled before the dialog opens, so the caller's working is overwritten even when the user
    // cancels. The legend corner is then taken from the paper setting in place of the stored one.
    working = session.FileData.PrintSetting;
    working.LegendPos = state.PaperSetting.legendPos;
    frmDgPrintSetting dialog(owner);
    dialog.SetDefault(ReplaceDecedentTexts(config.帳票名, decedent),
                      MakePrintNote(config, state.gclsCalendar, Clock::today()), config.奥書);
    dialog.SetData(working, config.人物背景印刷 != 0, state.Direction);
    UiServices::current().runDialog(dialog);
    if (!dialog.IsOK())
        return false;
    dialog.GetData(working);
    return true;
}

// Unlike RunPrintSetting, this writes to working only after OK; a cancel leaves it as the caller
// passed it.
bool RunPrintSettingInfo(DiagramSession& session, const DecedentTexts& decedent, PrintSettingInfoData& working,
                         QWidget* owner) {
    const DiagramState& state = session.State();
    const PrintSettingInfoData& stored = session.State().PrintSettingInfo;
    // An OfferPersonID of 1 or more means a person of the diagram is the applicant, so the
    // question below is skipped.
    const bool offerEditable = state.OfferPersonID < 1;
    if (stored.OfferPersonName.isEmpty() && offerEditable &&
        MsgBox(QStringLiteral("申出人が指定されていません。\r\n"
                              "図面上の人物から申出人を指定してください。\r\n"
                              "メニュー[人物]-[申出人に指定] から指定できます。\r\n\r\n"
                              "図面上に申出人がいない場合は、次の画面で氏名を入力してください。"),
               MsgButtons::OKCancel, MsgIcon::Exclamation, QStringLiteral("印刷"), 1, owner) != MsgResult::OK)
        return false;
    frmDgPrintSettingInfo dialog(owner);
    dialog.SetDefault(MakeInfoDefaultTitle(decedent), MakeInfoDefaultDate(state.gclsCalendar, Clock::today()));
    dialog.SetData(stored, offerEditable);
    UiServices::current().runDialog(dialog);
    if (!dialog.IsOK())
        return false;
    dialog.GetData(working);
    return true;
}

// A missing decedent only brings up a message and the run goes on. The answer is held in a local
// working record and reaches the session through the settle call, which a cancel never gets to.
bool AskOutputTexts(DiagramSession& session, const DecedentTexts& decedent, bool keepShown, PrintComposition& texts,
                    QWidget* owner) {
    // Every output goes on without one; the texts then name nobody.
    if (!decedent.found)
        MsgBox(QStringLiteral("被相続人が存在しません。"), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("印刷"),
               1, owner);
    DiagramState& state = session.State();
    if (!state.IsStatutoryList()) {
        PrintSettingData working;
        if (!RunPrintSetting(session, decedent, working, owner))
            return false;
        SettleExplanationTexts(session, working, keepShown, texts);
    } else {
        PrintSettingInfoData working;
        if (!RunPrintSettingInfo(session, decedent, working, owner))
            return false;
        // Taken after the dialog, as the composition is.
        SettleListTexts(
            session, working,
            HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).UnrecordedHeirNamesOfDecedent(),
            texts);
    }
    return true;
}
