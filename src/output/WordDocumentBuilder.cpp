#include "output/WordDocumentBuilder.h"

#include "common/modQuorvane_canvas.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/PrintPageCheck.h"
#include "output/WordPrintPages.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/word/DocxWriter.h"

namespace {

const QString ProcedureName = QStringLiteral("ExportWord");

} // namespace

bool ComposeWordPrint(const DiagramState& state, const PrintComposition& c, PrintPreviewState& print) {
    int16_t longSide = 0;
    int16_t shortSide = 0;
    if (!state.gclsMaterial.GetPaperSizeByCode(state.PaperSetting.paperCode, longSide, shortSide))
        return false;
    DgLoadSetting(print);
    PreviewLoadDefaults(print, state.gclsMaterial);
    if (!SetPrintPage(print, MakePrintPageData(state, QString())))
        return false;
    DgCopyPalette(print, state.Document.palette());
    PreviewBuilders builders;
    ComposePrintDrawing(builders, print, c, state.Document);
    return true;
}

bool ExportWord(const DiagramState& state, const QString& strFilePath, const PrintComposition& c, QWidget* owner) {
    try {
        PrintPreviewState print;
        if (!ComposeWordPrint(state, c, print))
            return false;
        if (!ConfirmPrintPages(print, QStringLiteral("Word出力"), QStringLiteral("出力"), owner))
            return false;
        // The pages are made while the writer compresses them, one at a
        // time, so the document is never held whole.
        WordPrintPages pages(print);
        DocxWriter::save(pages, strFilePath);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(ProcedureName, e, ErrorBoxSeparator::OneBlank, owner);
        return false;
    }
}
