/*
 * Composes the diagram into a fresh print state and writes the composed pages out as a .docx. Both
 * public builders start with the same preparation, which refuses a paper size that cannot be
 * looked up. One stops at the composed state, while the other passes the shared output run a
 * callback that wraps the pages and saves them.
 */
#include "output/WordDocumentBuilder.h"

#include "common/modQuorvane_canvas.h"
#include "output/DiagramOutput.h"
#include "output/PrintDrawingPerson.h"
#include "output/WordPrintPages.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/word/DocxWriter.h"

namespace {

const QString ProcedureName = QStringLiteral("ExportWord");
const QString ExportTitle = QStringLiteral("Word出力");

// A fresh print state, as the print preview starts with one.
bool prepare(const DiagramState& state, PrintPreviewState& print) {
    int16_t longSide = 0;
    int16_t shortSide = 0;
    // Looked up before print is touched, so a refused paper leaves it as it came; only the success
    // of the lookup matters here, not the sizes.
    if (!state.gclsMaterial.GetPaperSizeByCode(state.PaperSetting.paperCode, longSide, shortSide))
        return false;
    DgLoadSetting(print);
    PreviewLoadDefaults(print, state.gclsMaterial);
    return true;
}

} // namespace

bool ComposeWordPrint(const DiagramState& state, const PrintComposition& c, PrintPreviewState& print) {
    return prepare(state, print) && ComposeOutputPages(state, QString(), c, print, OutputSteps());
}

void ShowWordPaperRefused(QWidget* owner) {
    MsgBox(QStringLiteral("出力できる用紙サイズは、A3 までです。"), MsgButtons::OK, MsgIcon::Exclamation, ExportTitle,
           1, owner);
}

bool ExportWord(const DiagramState& state, const QString& strFilePath, const PrintComposition& c, QWidget* owner) {
    try {
        PrintPreviewState print;
        if (!prepare(state, print)) {
            ShowWordPaperRefused(owner);
            return false;
        }
        OutputSteps steps;
        steps.title = ExportTitle;
        steps.verb = QStringLiteral("出力");
        steps.owner = owner;
        // The callback holds strFilePath by reference, so it must run before ExportWord returns.
        steps.surface = [&](PrintPreviewState& pages) {
            // The pages are made while the writer compresses them, one at a
            // time, so the document is never held whole.
            WordPrintPages document(pages);
            DocxWriter::save(document, strFilePath);
            return true;
        };
        return RunDiagramOutput(state, QString(), c, print, steps);
    } catch (const RuntimeError& e) {
        // Only a RuntimeError ends in the box; an exception of another type passes to the caller.
        ShowErrorBox(ProcedureName, e, ErrorBoxSeparator::OneBlank, owner);
        return false;
    }
}
