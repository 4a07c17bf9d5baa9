/*
 * Builds the basic values of an exported page (text boxes, paragraphs, runs) and converts drawing
 * points to page points. The functions keep no state and return by value, so a caller can go on
 * changing what it receives.
 */
#include "output/WordShapeParts.h"

namespace WordParts {

WordShape TextBox(double left, double top, double width, double height, double marginLeft, double marginRight,
                  double marginTop, double marginBottom, bool vertical) {
    WordShape box = WordShape::makeBox(WordShapeKind::Rectangle, left, top, width, height);
    box.fill.color = Qt::white;
    box.line.color = Qt::black;
    box.line.weightPt = 0.5;
    WordTextFrame frame;
    frame.marginLeftPt = marginLeft;
    frame.marginRightPt = marginRight;
    frame.marginTopPt = marginTop;
    frame.marginBottomPt = marginBottom;
    frame.vertical = vertical;
    // Copied in once the frame is complete. Callers reach the paragraphs through box.text, so it
    // must be filled even for a box that stays empty.
    box.text = frame;
    return box;
}

WordParagraph Paragraph(double lineSpacing, WordAlignment alignment) {
    WordParagraph paragraph;
    paragraph.alignment = alignment;
    paragraph.lineSpacingPt = lineSpacing;
    return paragraph;
}

WordRun Run(const QString& text, double size, const QString& font) {
    WordRun run;
    run.text = text;
    run.sizePt = size;
    run.font = font;
    return run;
}

QPointF PagePoint(const WordExportContext& context, const WordExportPage& page, const QPointF& p) {
    return ConvWordPoint(page.cornerX, page.cornerY, context.metrics.pageWidth, context.state.Direction,
                         context.state.DrawScale, p.x(), p.y());
}

} // namespace WordParts
