#include "output/WordDocumentBuilder.h"

#include "common/modQuorvane_canvas.h"
#include "output/PrintComposition.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/PrintPageCheck.h"
#include "output/WordPrintPages.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/word/DocxWriter.h"

namespace {

const QString ProcedureName = QStringLiteral("ExportWord");

PrintSettingInfoData statutorySettings(const WordDecorationData& d) {
    PrintSettingInfoData info;
    info.Title = d.title;
    info.Date = d.date;
    info.CreatorAddrType = d.creatorAddressType;
    info.CreatorAddr = d.creatorAddress;
    info.CreatorName = d.creatorName;
    info.OfferPersonName = d.applicant;
    info.PrintCreator = d.printCreator;
    info.CreatorVAlign = d.verticalAlignment;
    return info;
}

} // namespace

bool ComposeWordPrint(const DiagramState& state, const WordOptionData& options, const WordDecorationData& decoration,
                      PrintPreviewState& print) {
    int16_t longSide = 0;
    int16_t shortSide = 0;
    if (!state.gclsMaterial.GetPaperSizeByCode(state.PaperSetting.paperCode, longSide, shortSide))
        return false;
    DgLoadSetting(print);
    PreviewLoadDefaults(print, state.gclsMaterial);
    if (!SetPrintPage(print, MakePrintPageData(state, QString())))
        return false;
    DgCopyPalette(print, state.Document.palette());

    PrintComposition c = MakePrintComposition(state);
    c.frameMode = options.frameMode;
    c.paintFlag = options.backgroundFlag;
    c.nameHeight = GetNameTextHeight(options.nameSize);
    if (state.DiagramType == DiagramKind::StatutoryList) {
        c.info = statutorySettings(decoration);
        c.unrecordedHeirs = decoration.unrecordedHeirs;
    } else {
        c.title = decoration.title;
        c.note = decoration.note;
        c.footer = decoration.footer;
        const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
        if (state.DiagramType == DiagramKind::Explanation && decedent.found)
            c.addressLines =
                MakePrintAddressLines(decedent.decedent, state.Config, state.Direction, PrintAddressWidth(state));
    }
    PreviewBuilders builders;
    ComposePrintDrawing(builders, print, c, state.Document);
    return true;
}

bool ExportWord(const DiagramState& state, const QString& strFilePath, const WordOptionData& options,
                const WordDecorationData& decoration, QWidget* owner) {
    try {
        PrintPreviewState print;
        if (!ComposeWordPrint(state, options, decoration, print))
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
