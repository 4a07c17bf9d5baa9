// Word export: the free figures (lines, arrows, rectangles, circles, texts)
// as the word processor's own lines and shapes.
#include "common/modQuorvane_canvas.h"
#include "drawing/CanvasEditState.h"
#include "drawing/DgCanvasNames.h"
#include "output/WordExport.h"
#include "output/WordShapeParts.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>

using namespace WordParts;

namespace {

// Types without a pattern of their own come out solid, None included, so a hidden outline depends
// on the visible flag that SetAreaFormat sets, not on the dash.
WordDash DashOf(int16_t lineType) {
    switch (lineType) {
    case CanvasLineType::Dashed:
        return WordDash::Dash;
    case CanvasLineType::Dotted:
        return WordDash::SquareDot;
    case CanvasLineType::DashDot:
        return WordDash::DashDot;
    default:
        return WordDash::Solid;
    }
}

// The anchor that decides the page a figure is written on.
QPointF AnchorOf(const CanvasEntity& figure) {
    switch (figure.kind()) {
    case CanvasEntityKind::Polyline:
        // A polyline without vertices is placed by the origin, which avoids reading a missing
        // vertex; AddPolyline then writes nothing for it.
        return figure.vertexCount() > 0 ? figure.vertex(0) : QPointF();
    case CanvasEntityKind::Line:
        return figure.startPoint();
    case CanvasEntityKind::Circle:
        return figure.center();
    default:
        // Rectangles and texts are placed by their insertion point, the same point AddRect and
        // AddText build their boxes from.
        return figure.insertionPoint();
    }
}

// Outline and fill of a rectangle or circle: line type 5 hides the outline.
void SetAreaFormat(const CanvasPalette& palette, const CanvasEntity& figure, const QColor& color, WordShape& shape) {
    shape.line.color = color;
    shape.line.weightPt = GetWordLineWeight(figure.lineWeight());
    shape.line.visible = figure.lineType() != CanvasLineType::None;
    shape.line.dash = DashOf(figure.lineType());
    shape.fill.visible = figure.fillMode() != 0;
    // The fill colour is looked up only for a filled figure; otherwise the shape keeps the one it
    // was made with.
    if (shape.fill.visible)
        shape.fill.color = palette.color(figure.fillColor());
}

// Writes each pair of neighbouring vertices as a line shape of its own, so four vertices give
// three lines. The segments are independent shapes, so dash, colour and weight have to be set on
// every one.
void AddPolyline(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
                 const QColor& color, WordPage& out) {
    const bool arrow = GetEntityExtData(figure, DgXData::DataType, 0).toInt() == DgDataType::ArrowShaft;
    const std::vector<QPointF>& points = figure.vertices();
    // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty polyline from
    // wrapping round to a huge count.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        WordShape segment = WordShape::makeLine(PagePoint(context, page, points[i]),
                                                PagePoint(context, page, points[i + 1]));
        segment.line.dash = DashOf(figure.lineType());
        segment.line.color = color;
        segment.line.weightPt = GetWordLineWeight(figure.lineWeight());
        // The word processor draws the arrow's head itself.
        segment.line.openArrowAtBegin = arrow && i == 0;
        out.shapes.push_back(std::move(segment));
    }
}

// Width and height may be negative, as they run from the insertion point in either direction. They
// keep their sign until the box is made, because the sign decides on which side of the point the
// box lies.
void AddRect(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
             const QColor& color, WordPage& out) {
    const double scale = context.state.DrawScale;
    const double w = MillimetersToPoints(figure.width()) * scale;
    const double h = MillimetersToPoints(figure.height()) * scale;
    // With the point at (100, 300), w = 50 and h = 40 give left 100 and top 260; w = -50 and h =
    // -40 give left 50 and top 300. The size is 50 by 40 both times.
    const QPointF at = PagePoint(context, page, figure.insertionPoint());
    // The drawing's height points up, the page's down.
    WordShape shape = WordShape::makeBox(WordShapeKind::Rectangle, at.x() + std::min(w, 0.0), at.y() - std::max(h, 0.0),
                                         std::fabs(w), std::fabs(h));
    SetAreaFormat(context.state.Document.palette(), figure, color, shape);
    out.shapes.push_back(std::move(shape));
}

void AddCircle(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
               const QColor& color, WordPage& out) {
    // The radius is scaled here because PagePoint converts only positions; the box then starts one
    // radius left of and above the centre.
    const double r = MillimetersToPoints(figure.radius()) * context.state.DrawScale;
    const QPointF c = PagePoint(context, page, figure.center());
    WordShape shape = WordShape::makeBox(WordShapeKind::Oval, c.x() - r, c.y() - r, 2 * r, 2 * r);
    SetAreaFormat(context.state.Document.palette(), figure, color, shape);
    out.shapes.push_back(std::move(shape));
}

// Puts the text in a box without outline or fill, sized from an estimate of the text's length
// rather than from measured glyphs. Changing the size factor changes the box, the line spacing and
// the run together, since all three derive from it.
void AddText(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
             const QColor& color, WordPage& out) {
    // The floor of 1 point keeps very small or zero heights from giving a box and font of no size.
    const double size = std::max(1.0, MillimetersToPoints(figure.height() * 1.2 * context.state.DrawScale));
    const QPointF at = PagePoint(context, page, figure.insertionPoint());
    // Each byte counts as half the font size, so a two-byte character takes a full square. Four of
    // them at size 10 give 8 * 10 / 2 + 2 = 42 points, the last 2 being slack against wrapping.
    const double length = VbText::ansiByteLength(figure.text()) * size / 2 + 2;
    const bool rotated = figure.rotation() != 0;
    // Any rotation other than 0 counts as vertical writing; the angle itself is not used. The
    // vertical box runs down from the insertion point, while the horizontal one is raised by the
    // font size so that the text stands on the point instead of hanging below it.
    WordShape box = rotated ? TextBox(at.x(), at.y(), size * 1.2, length, 0, 0, 0, 0, true)
                            : TextBox(at.x(), at.y() - size, length, size * 1.2, 0, 0, 0, 0, false);
    box.line.visible = false;
    box.fill.visible = false;
    // Both Mincho styles, the plain and the V one, select Mincho; every other style falls back to
    // Gothic.
    const bool mincho = figure.styleName() == DgTextStyle::MSMincho || figure.styleName() == DgTextStyle::VMSMincho;
    WordParagraph p = Paragraph(size * 1.1);
    WordRun run = Run(figure.text(), size, mincho ? Mincho : Gothic);
    run.color = color;
    p.runs.push_back(run);
    box.text->paragraphs.push_back(p);
    out.shapes.push_back(std::move(box));
}

} // namespace

void ExportWordFreeFigure(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
                          WordPage& out) {
    // An arrow's head is a polyline of its own on the canvas; the arrow
    // carries its head in the word processor.
    if (figure.kind() == CanvasEntityKind::Polyline &&
        GetEntityExtData(figure, DgXData::DataType, 0).toInt() == DgDataType::ArrowHead)
        return;
    // The anchor alone decides: a figure whose anchor lies in the printable area is written whole,
    // even where it reaches beyond it, and one whose anchor lies outside is left off this page,
    // even if part of it reaches in.
    if (!page.printable.contains(AnchorOf(figure)))
        return;
    const QColor color = context.state.Document.palette().color(figure.colorIndex());
    // There is no default branch, so an entity of a kind not listed here adds nothing to the page.
    switch (figure.kind()) {
    case CanvasEntityKind::Polyline:
        AddPolyline(context, page, figure, color, out);
        break;
    case CanvasEntityKind::Line: {
        // A single line keeps the solid stroke whatever its line type.
        WordShape line = WordShape::makeLine(PagePoint(context, page, figure.startPoint()),
                                             PagePoint(context, page, figure.endPoint()));
        line.line.color = color;
        line.line.weightPt = GetWordLineWeight(figure.lineWeight());
        out.shapes.push_back(std::move(line));
        break;
    }
    case CanvasEntityKind::Rect:
        AddRect(context, page, figure, color, out);
        break;
    case CanvasEntityKind::Circle:
        AddCircle(context, page, figure, color, out);
        break;
    case CanvasEntityKind::Text:
        AddText(context, page, figure, color, out);
        break;
    }
}
