#pragma once
// One output of the open diagram, whichever it goes to: the print preview
// (and from it the printer, a PDF and images) or the .docx. The window asks
// the print settings dialog's questions; then the same steps run for every
// output: the answer is settled into the diagram and into the texts to
// print, the pages are composed once, checked (PrintPageCheck), and handed
// to the output's back end.
#include "document/DiagramSession.h"
#include "output/PrintComposition.h"
#include "output/PrintPageData.h"
#include "output/PrintPreviewState.h"

#include <QString>
#include <functional>

class QWidget;

// Settles the explanation diagram's dialog answer: the diagram takes it as
// TakePrintSetting says (modified flag, legend corner), and texts gets the
// title, note and footer as they print. keepShown stores the answer whole,
// shown defaults included, instead of only what the user changed.
void SettleExplanationTexts(DiagramSession& session, const PrintSettingData& working, bool keepShown,
                            PrintComposition& texts);

// Settles the statutory list's dialog answer: the diagram takes it as
// TakePrintSettingInfo says, and texts gets it with the heirs missing from
// the inheritance records.
void SettleListTexts(DiagramSession& session, const PrintSettingInfoData& working, const QStringList& unrecordedHeirs,
                     PrintComposition& texts);

// How an output composes, asks and ends.
struct OutputSteps {
    // Takes the page set into the print state; the print preview's own
    // takes it through its window. False: the page set is refused.
    std::function<bool(PrintPreviewState&, const PrintPageData&)> setPages;
    // The builders the pages are composed with; nullptr: the program's own.
    PrintBuilders* builders = nullptr;
    // The check's question: its box title, the action's verb ("印刷",
    // "出力") and the window it belongs to.
    QString title;
    QString verb;
    QWidget* owner = nullptr;
    // The back end: what is done with the checked pages. Its result is the
    // output's.
    std::function<bool(PrintPreviewState&)> surface;
};

// Composes the diagram's pages from c into print: its palette, the page set
// named after diagramName and the drawing. False (print half made) when the
// page set is refused. Run-time errors pass to the caller.
bool ComposeOutputPages(const DiagramState& state, const QString& diagramName, const PrintComposition& c,
                        PrintPreviewState& print, const OutputSteps& steps);

// Composes the pages as ComposeOutputPages does, checks them (asking
// whether to go on when something is at fault) and hands them to the back
// end. False when the page set is refused, the user stops at the check, or
// the back end fails. Run-time errors pass to the caller.
bool RunDiagramOutput(const DiagramState& state, const QString& diagramName, const PrintComposition& c,
                      PrintPreviewState& print, const OutputSteps& steps);
