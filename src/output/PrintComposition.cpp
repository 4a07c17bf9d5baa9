/*
 * Gathers the values a print drawing needs and then plays them out as builder calls.
 * MakePrintComposition reads the diagram state, MakeOutputComposition adds the dialog's texts and
 * the address lines, and ComposePrintDrawing calls the builders from the finished composition.
 * That last step takes no DiagramState, so whatever a builder needs must already be in the
 * composition, the source document or the preview state. The PrintBuilders members only forward to
 * the free functions with the same names.
 */
#include "output/PrintComposition.h"

#include "common/modQuorvane_canvas.h"
#include "output/PrintDecoration.h"
#include "output/PrintDecorationInfo.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintGathering.h"
#include "output/PrintLegend.h"
#include "output/PrintPageCheck.h"
#include "output/PrintRelLine.h"

// The leading :: is needed: inside this member the bare name would find the member itself, and the
// call would recurse without end instead of reaching the free function. The same holds for the
// other forwarders.
void PrintBuilders::DgSetDecoration(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                                    const QString& strPersonName, const QString& strDocumentName,
                                    const QString& strCreateDate, const QStringList& strAddressData,
                                    int16_t intAddressDataNum, int16_t intFooterPageID, int16_t intFooterPos,
                                    const QString& strFooter) {
    ::DgSetDecoration(state, intHeaderPageID, intHeaderPos, strPersonName, strDocumentName, strCreateDate,
                      strAddressData, intAddressDataNum, intFooterPageID, intFooterPos, strFooter);
}

void PrintBuilders::DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                                     const QString& strPersonName, const QString& strDocumentName,
                                     const QString& strCreateDate, const QStringList& strAddressData,
                                     int16_t intAddressDataNum, int16_t intFooterPageID, int16_t intFooterPos,
                                     const QString& strFooter) {
    ::DgSetDecorationH(state, intHeaderPageID, intHeaderPos, strPersonName, strDocumentName, strCreateDate,
                       strAddressData, intAddressDataNum, intFooterPageID, intFooterPos, strFooter);
}

void PrintBuilders::DgSetDecorationInfo(PrintPreviewState& state, int16_t intTitlePos, int16_t intFooterPageID,
                                        double dblCreatorX, double dblCreatorY, const PrintSettingInfoData& settings,
                                        int16_t intCreatorHeight) {
    ::DgSetDecorationInfo(state, intTitlePos, intFooterPageID, dblCreatorX, dblCreatorY, settings, intCreatorHeight);
}

bool PrintBuilders::DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                                 const CanvasDocument& source, uint8_t bytCrossArc) {
    return ::DgAddRelLine(state, intFigureType, intWriteDirection, source, bytCrossArc);
}

bool PrintBuilders::DgAddPerson(PrintPreviewState& state, const CanvasDocument& source, uint8_t frameMode,
                                uint8_t paintFlag, double nameHeight) {
    return ::DgAddPerson(state, source, frameMode, paintFlag, nameHeight);
}

bool PrintBuilders::DgAddFreeFigure(PrintPreviewState& state, const CanvasDocument& source) {
    return ::DgAddFreeFigure(state, source);
}

void PrintBuilders::DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos,
                                int16_t intPageID) {
    ::DgAddLegend(state, intWriteDirection, bytLegendPos, intPageID);
}

PrintComposition MakePrintComposition(const DiagramState& state) {
    const PageGrid& grid = state.Pages;
    const PaperSettingData& paper = state.PaperSetting;
    const ConfigData& config = state.Config;
    PrintComposition c;
    c.figureType = state.DiagramType;
    c.direction = state.Direction;
    // Page numbers become list indexes here because the builders index the preview's pages
    // directly; direction and sheet counts both enter the conversion.
    c.titlePage = PrintPageListIndex(grid.TitlePageNo, state.Direction, grid.SheetsDown, grid.SheetsAcross);
    c.footerPage = PrintPageListIndex(grid.FooterPageNo, state.Direction, grid.SheetsDown, grid.SheetsAcross);
    // Stays in paper millimetres: the explanation decorations divide it by the print scale
    // themselves, so converting it here would scale it twice.
    c.titlePosition = paper.titlePos;
    c.footerPosition = paper.footerPos;
    c.creatorX = grid.CreatorBoxOffset.x();
    c.creatorY = grid.CreatorBoxOffset.y();
    c.creatorHeight = paper.creatorHeight;
    c.crossArc = config.交差円弧表現;
    c.frameMode = config.人物枠線印刷;
    c.paintFlag = config.人物背景印刷;
    c.nameHeight = GetNameTextHeight(config.氏名サイズ);
    c.legendPos = paper.legendPos;
    // Other kinds keep an empty list, which ComposePrintDrawing does not read for them.
    if (state.IsStatutoryList())
        c.personBoxes = GatherPrintPersonBoxes(state);
    return c;
}

PrintComposition MakeOutputComposition(const DiagramState& state, const PrintComposition& texts) {
    // Starting from the diagram's own values means that only the five fields copied below come
    // from texts; a legend corner or address lines set there are ignored.
    PrintComposition c = MakePrintComposition(state);
    c.title = texts.title;
    c.note = texts.note;
    c.footer = texts.footer;
    c.info = texts.info;
    c.unrecordedHeirs = texts.unrecordedHeirs;
    if (state.DiagramType == DiagramKind::Explanation) {
        const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
        // With no decedent found the address lines stay empty, so the title block is drawn with an
        // address count of 0.
        if (decedent.found)
            c.addressLines =
                MakePrintAddressLines(decedent.decedent, state.Config, state.Direction, PrintAddressWidth(state));
    }
    return c;
}

void ComposePrintDrawing(PrintBuilders& builders, PrintPreviewState& state, const PrintComposition& c,
                         const CanvasDocument& source) {
    if (c.figureType == DiagramKind::StatutoryList) {
        // Boxes and heirs go into the state before the first builder runs, so every builder
        // already finds them there.
        state.personBoxes = c.personBoxes;
        state.unrecordedHeirs = c.unrecordedHeirs;
        builders.DgSetDecorationInfo(state, c.titlePosition, c.footerPage, c.creatorX, c.creatorY, c.info,
                                     c.creatorHeight);
        // The bool results of the builders are not looked at: a false does not stop the later
        // steps, only an exception does.
        builders.DgAddRelLine(state, DiagramKind::StatutoryList, c.direction, source, c.crossArc);
        // The literal zeros override the composition's frameMode and paintFlag, which hold the
        // settings file's options even for a statutory list.
        builders.DgAddPerson(state, source, 0, 0, c.nameHeight);
        builders.DgAddFreeFigure(state, source);
        return;
    }
    if (c.figureType != DiagramKind::Explanation)
        return;
    const auto addressCount = int16_t(c.addressLines.size());
    // The title travels as strPersonName and the note as strCreateDate. The empty strDocumentName
    // makes the decoration skip its second title text. A direction other than Vertical is written
    // horizontally.
    if (c.direction == WritingDirection::Vertical)
        builders.DgSetDecoration(state, c.titlePage, c.titlePosition, c.title, QString(), c.note, c.addressLines,
                                 addressCount, c.footerPage, c.footerPosition, c.footer);
    else
        builders.DgSetDecorationH(state, c.titlePage, c.titlePosition, c.title, QString(), c.note, c.addressLines,
                                  addressCount, c.footerPage, c.footerPosition, c.footer);
    // Runs after the decorations, which record their extent in the state: a title wrapped to two
    // lines, with the note fitting beside it, leaves titleLines at 2 and a frame 2 x 6 + 2 = 14
    // units deep.
    builders.DgAddRelLine(state, DiagramKind::Explanation, c.direction, source, c.crossArc);
    builders.DgAddPerson(state, source, c.frameMode, c.paintFlag, c.nameHeight);
    builders.DgAddFreeFigure(state, source);
    // Both conditions must hold: paintFlag 1 with legendPos 0 adds no legend, nor does a chosen
    // corner with paintFlag 0.
    if (c.paintFlag != 0 && c.legendPos != 0)
        builders.DgAddLegend(state, c.direction, c.legendPos, LegendPageIndex(c.legendPos, c.titlePage, c.footerPage));
}
