/*
 * Settles the print dialogs' answers into the diagram and the texts to print, then runs the steps
 * every output shares. A refused page set or a stop at the page check ends the run before the back
 * end is called.
 */
#include "output/DiagramOutput.h"

#include "common/modQuorvane_canvas.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/PrintPageCheck.h"
#include "platform/ui/widgets/BusyPointer.h"

void SettleExplanationTexts(DiagramSession& session, const PrintSettingData& working, bool keepShown,
                            PrintComposition& texts) {
    DiagramState& state = session.State();
    PrintSettingData& stored = session.FileData.PrintSetting;
    // Both are copies, because TakePrintSetting works on them in place; the stored setting changes
    // only at the end, when keepShown decides which version it gets.
    PrintSettingData kept = stored;
    PrintSettingData shown = working;
    if (TakePrintSetting(kept, shown, state.Direction, state.Config.人物背景印刷, state.PaperSetting.legendPos))
        state.IsModified = true;
    stored = keepShown ? working : kept;
    texts.title = shown.Title;
    texts.note = shown.Note;
    texts.footer = shown.Footer;
}

void SettleListTexts(DiagramSession& session, const PrintSettingInfoData& working, const QStringList& unrecordedHeirs,
                     PrintComposition& texts) {
    DiagramState& state = session.State();
    if (TakePrintSettingInfo(state.PrintSettingInfo, working))
        state.IsModified = true;
    texts.info = working;
    texts.unrecordedHeirs = unrecordedHeirs;
}

bool ComposeOutputPages(const DiagramState& state, const QString& diagramName, const PrintComposition& c,
                        PrintPreviewState& print, const OutputSteps& steps) {
    DgCopyPalette(print, state.Document.palette());
    const PrintPageData pages = MakePrintPageData(state, diagramName);
    // An empty setPages tests false, so the page set then goes straight into print through
    // SetPrintPage.
    if (!(steps.setPages ? steps.setPages(print, pages) : SetPrintPage(print, pages)))
        return false;
    PrintBuilders own;
    ComposePrintDrawing(steps.builders ? *steps.builders : own, print, c, state.Document);
    return true;
}

bool RunDiagramOutput(const DiagramState& state, const QString& diagramName, const PrintComposition& c,
                      PrintPreviewState& print, const OutputSteps& steps) {
    {
        // The block ends the busy pointer before the check can put its question to the user.
        BusyPointer busy;
        if (!ComposeOutputPages(state, diagramName, c, print, steps))
            return false;
    }
    if (!ConfirmPrintPages(print, steps.title, steps.verb, steps.owner))
        return false;
    // surface has no fallback, unlike setPages and builders: calling an empty std::function throws
    // std::bad_function_call.
    return steps.surface(print);
}
