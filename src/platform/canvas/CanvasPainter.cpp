#include "platform/canvas/CanvasPainter.h"

#include "platform/canvas/CanvasHairlineWalk.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasPainterText.h"
#include "platform/canvas/CanvasRectSpans.h"
#include "platform/core/VbText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <type_traits>

namespace {

// The brush style of each fill pattern, in the patterns' order.
Qt::BrushStyle brushStyle(CanvasFillPattern pattern) {
    static constexpr Qt::BrushStyle styles[] = {Qt::NoBrush,      Qt::SolidPattern,     Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern, Qt::FDiagPattern,
                                                Qt::HorPattern,   Qt::VerPattern};
    return styles[int(pattern)];
}

bool insideDevice(const QPointF& p, const QSize& device) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < device.width() && p.y() < device.height();
}

// The pixels of one aliased one-pixel line with square caps across or down
// the device, as the raster engine sets them: from half a pixel before the
// start to half a pixel past the end, rounded; an empty rectangle when that
// sets none; nothing when the line is slanted or leaves the device.
std::optional<QRect> squareCappedHairlineSpan(const QLineF& line, const QSize& device) {
    if (!insideDevice(line.p1(), device) || !insideDevice(line.p2(), device))
        return std::nullopt;
    const int x1 = toFixed26Dot6(line.x1()), y1 = toFixed26Dot6(line.y1());
    const int x2 = toFixed26Dot6(line.x2()), y2 = toFixed26Dot6(line.y2());
    if (line.p1() == line.p2())
        return QRect(qRound(line.x1()), qRound(line.y1()), 1, 1); // a point
    const bool vertical = x1 == x2 && y1 != y2;
    if (!vertical && y1 != y2)
        return std::nullopt;
    const int a = std::min(vertical ? y1 : x1, vertical ? y2 : x2) - 32;
    const int b = std::max(vertical ? y1 : x1, vertical ? y2 : x2) + 32;
    const int from = (a + 32) >> 6, to = (b + 32) >> 6;
    const int across = (vertical ? x1 : y1) >> 6;
    if (a + 64 == b || from == to) // no length in fixed point, or no pixel reached
        return QRect();
    return vertical ? QRect(across, from, 1, to - from) : QRect(from, across, to - from, 1);
}

// The image a painter draws into when an opaque pixel can be written into it
// directly with the same result: the raster engine at device coordinates,
// drawing over, fully opaque, clipped to nothing smaller than the image, in
// a 32-bit format where an opaque colour is stored as it is.
QImage* directlyWritableImage(const QPainter& painter) {
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || !painter.device() ||
        painter.device()->devType() != QInternal::Image || !painter.worldTransform().isIdentity() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return nullptr;
    auto* image = static_cast<QImage*>(painter.device());
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32)
        return nullptr;
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() != 1 || !clip.boundingRect().contains(image->rect()))
            return nullptr;
    }
    return image;
}

CanvasBox grown(const CanvasBox& box, double margin) {
    return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

} // namespace

CanvasPainter::CanvasPainter(QPainter& painter, const CanvasDocument& document, const CanvasViewTransform& transform)
    : m_painter(painter), m_document(document), m_look(document.palette()), m_transform(transform),
      m_visible(transform.visibleBox()), m_text(std::make_unique<CanvasPainterText>()) {
    m_spanImage = directlyWritableImage(m_painter);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    setPen(CanvasLineType::Solid, 7, 0);
}

CanvasPainter::~CanvasPainter() = default;

QColor CanvasPainter::paletteColor(int index) const {
    return m_look.color(index);
}

const CanvasPainter::Ink& CanvasPainter::inkOf(const CanvasEntityStyle& style) {
    // Compared as bytes, so that a new member needs no comparison of its own.
    static_assert(std::has_unique_object_representations_v<CanvasEntityStyle>,
                  "a style with padding cannot be compared as bytes");
    if (m_inkKnown && std::memcmp(&style, &m_inkStyle, sizeof style) == 0)
        return m_ink;
    Ink& ink = m_ink;
    const CanvasOutlineLook outline = m_look.outline(style);
    ink.color = outline.color;
    ink.pixel = ink.color.rgba();
    ink.widthPx = outline.weightMm * m_transform.devicePixelsPerMm();
    ink.visible = outline.visible;
    ink.dashes = outline.dashes;
    ink.fill = m_look.fill(style);
    // Spans stand in for a solid outline of one pixel and for a solid fill.
    ink.outlineSpans = outline.visible && outline.dashes.empty() && ink.widthPx <= 1 && canFillSpans(ink.color);
    ink.fillSpans = ink.fill.visible() ? ink.fill.pattern == CanvasFillPattern::Solid && canFillSpans(ink.fill.color)
                                       : m_trackState && m_spanImage;
    m_inkStyle = style;
    m_inkKnown = true;
    return ink;
}

// Spans of pixels written directly are kept by measurement: without them a
// repaint at "view all" of the 9000-person family (1920 x 1080) took 39 ms
// against 17 ms with them (target 20 ms), and 92 ms against 19 ms for the
// drawn family as the program draws it (minimum of 3 rounds, loaded machine).
bool CanvasPainter::canFillSpans(const QColor& color) const {
    return m_trackState && m_spanImage && color.alpha() == 255;
}

QPen CanvasPainter::devicePen(const QColor& color, double widthPx, const CanvasDashes& dashes, double pixelsPerMm) {
    QPen pen(color, std::max(1.0, widthPx));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!dashes.empty()) {
        // A pen's pattern is measured in its widths.
        const double widthsPerMm = pixelsPerMm / pen.widthF();
        QVector<qreal> pattern;
        for (double mm : dashes)
            pattern << std::max(1.0, mm * widthsPerMm);
        pen.setDashPattern(pattern);
        pen.setDashOffset(dashes.phaseMm * widthsPerMm);
    }
    return pen;
}

// Boxes of men and women, single and double lines take turns with a few
// pens. Kept by measurement: with a pen made anew at every figure, a repaint
// at "view all" of the arranged 9000-person family took 9.5 ms against
// 8.0 ms (8 % more instructions), and the print preview's whole opening 2 %
// more instructions (the first preview, 123 ms against 118 ms, is at its
// 120 ms target).
const QPen& CanvasPainter::keptPen(const Ink& ink) {
    for (const KeptPen& kept : m_keptPens)
        if (kept.color == ink.color && kept.widthPx == ink.widthPx && kept.dashes == ink.dashes)
            return kept.pen;
    if (m_keptPens.size() >= 8)
        m_keptPens.erase(m_keptPens.begin());
    m_keptPens.push_back({ink.color, ink.widthPx, ink.dashes,
                          devicePen(ink.color, ink.widthPx, ink.dashes, m_transform.devicePixelsPerMm())});
    return m_keptPens.back().pen;
}

void CanvasPainter::setAntialiasing(bool on) {
    // QPainter takes every call as a change, and a PDF page then writes the
    // fill's colour again before the next figure.
    if (m_painter.testRenderHint(QPainter::Antialiasing) != on)
        m_painter.setRenderHint(QPainter::Antialiasing, on);
}

void CanvasPainter::setOutlineAndFill(const Ink& ink) {
    if (!ink.visible)
        m_painter.setPen(Qt::NoPen);
    else
        m_painter.setPen(keptPen(ink));
    if (!ink.fill.visible()) {
        m_painter.setBrush(Qt::NoBrush);
        return;
    }
    // QPainter takes any other brush object as a change, even an equal one,
    // and a PDF page then writes the fill's colour again before every box.
    const QBrush brush = fillBrush(ink.fill);
    if (m_painter.brush() != brush)
        m_painter.setBrush(brush);
}

QBrush CanvasPainter::fillBrush(const CanvasFillLook& fill) const {
    QBrush brush(fill.color, brushStyle(fill.pattern));
    // Hatch lines keep their screen spacing on finer devices (printers).
    const double scale = m_transform.devicePixelsPerMm() / (CanvasViewTransform::ScreenDpi / 25.4);
    if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush && scale > 1.5)
        brush.setTransform(QTransform::fromScale(scale, scale));
    return brush;
}

void CanvasPainter::paintDocument(CanvasPainterIndex* index) {
    const double margin = cullMargin();
    m_gatherMarks = true;
    m_trackState = true;
    m_inkKnown = false; // whether spans may be written changes with it
    if (index) {
        std::vector<int> visible;
        {
            // A query marks what it met in the index: painters of one
            // document on several threads (an image export) take turns.
            static std::mutex queryTurn;
            const std::lock_guard<std::mutex> turn(queryTurn);
            index->update(m_document);
            index->queryItems(m_visible, margin, visible);
        }
        for (const int item : visible)
            if (!paintRecord(*index, item))
                paintEntity(index->entity(item));
    } else {
        for (const CanvasEntity* entity : m_document.entities())
            if (reachesDevice(entity->boundingBox(), entity->lineWeight()))
                paintEntity(*entity);
    }
    flushMarks();
    m_gatherMarks = false;
    m_trackState = false;
    m_inkKnown = false;
    m_drawnHops.forget();
}

bool CanvasPainter::reachesDevice(const CanvasBox& box, int16_t weight) const {
    return grown(box, cullMargin() + weight / 100.0).intersects(m_visible);
}

bool CanvasPainter::paintRecord(const CanvasPainterIndex& index, int item) {
    if (const CanvasPainterIndex::TextRecord* text = index.textOf(item))
        return paintTextRecord(*text);
    // Lines and boxes as paintEntity() meets them: the marks before them
    // drawn, the hops drawn before forgotten unless a line of their colour.
    if (const CanvasPainterIndex::LineRecord* line = index.lineOf(item)) {
        flushMarks();
        const Ink& ink = inkOf(line->style);
        m_drawnHops.before(true, ink.pixel);
        if (ink.visible)
            paintOutline(index.linePoints(*line), line->pointCount, ink);
        return true;
    }
    if (const CanvasPainterIndex::RectRecord* rect = index.rectOf(item)) {
        flushMarks();
        m_drawnHops.before(false, 0);
        paintRect(*rect);
        return true;
    }
    return false;
}

bool CanvasPainter::paintTextRecord(const CanvasPainterIndex::TextRecord& text) {
    const bool drawsNothing = text.empty || text.height <= 0;
    if (!drawsNothing && text.height / m_transform.pixelSize() >= MinTextPixels)
        return false; // glyphs, drawn from the entity
    // As paintEntity() meets a text: nothing flushed, the hops forgotten.
    m_drawnHops.before(false, 0);
    if (!drawsNothing)
        paintTextMark(text.insertion, text.height, text.rotation, text.ansiBytes, inkOf(text.style).color);
    return true;
}

void CanvasPainter::flushMarks() {
    if (m_marks.isEmpty())
        return;
    if (canFillSpans(m_markColor)) {
        // Marks across or down the page are filled as spans like thin
        // lines; only slanted ones are left to the painter.
        const QSize device = m_spanImage->size();
        const QRgb pixel = m_markColor.rgba();
        int kept = 0;
        for (const QLineF& mark : std::as_const(m_marks)) {
            if (const std::optional<QRect> span = squareCappedHairlineSpan(mark, device)) {
                fillSpan(*span, pixel);
            } else {
                m_marks[kept++] = mark;
            }
        }
        m_marks.resize(kept);
    }
    if (!m_marks.isEmpty()) {
        setAntialiasing(false);
        m_painter.setPen(QPen(m_markColor, 0));
        m_painter.drawLines(m_marks);
    }
    m_marks.clear();
}

void CanvasPainter::paintEntity(const CanvasEntity& entity) {
    if (!entity.isDeleted())
        m_walk.draw(entity, *this);
}

void CanvasPainter::beginEntity(const CanvasEntity& entity) {
    if (entity.kind() != CanvasEntityKind::Text)
        flushMarks();
    // Aliased lines in the hops' own colour cannot cover a hop's pixels
    // with anything else; every other figure may.
    const bool line = entity.kind() == CanvasEntityKind::Line || entity.kind() == CanvasEntityKind::Polyline;
    m_drawnHops.before(line, line ? paletteColor(entity.colorIndex()).rgba() : 0);
}

void CanvasPainter::path(const QPointF* points, int count, const CanvasEntityStyle& style) {
    const Ink& ink = inkOf(style);
    if (ink.visible)
        paintOutline(points, count, ink);
}

void CanvasPainter::box(const QPointF& corner, double width, double height, const CanvasEntityStyle& style) {
    paintRect({corner, width, height, style});
}

void CanvasPainter::paintOutline(const QPointF* vertices, int count, const Ink& ink) {
    // One buffer for every outline of a paint: no allocation per line.
    QPolygonF& points = m_devicePoints;
    points.clear();
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << m_transform.toDevice(vertices[i]);
    if (points.size() < 2)
        return;
    strokeDevicePolyline(points.constData(), int(points.size()), ink);
}

void CanvasPainter::strokeDevicePolyline(const QPointF* points, int count, const Ink& ink) {
    if (ink.outlineSpans && fillAxisAlignedHairline(points, count, ink.pixel))
        return;
    setAntialiasing(false);
    m_painter.setPen(keptPen(ink));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points, count);
}

void CanvasPainter::fillSpan(const QRect& span, QRgb pixel) {
    // Thousands of spans a repaint: the image's pixels are taken once.
    if (!m_spanPixels) {
        m_spanPixels = reinterpret_cast<QRgb*>(m_spanImage->bits());
        m_spanStride = int(m_spanImage->bytesPerLine() / sizeof(QRgb));
    }
    const int left = std::max(span.left(), 0), right = std::min(span.right(), m_spanImage->width() - 1);
    const int top = std::max(span.top(), 0), bottom = std::min(span.bottom(), m_spanImage->height() - 1);
    if (left > right || top > bottom)
        return;
    QRgb* at = m_spanPixels + static_cast<qsizetype>(top) * m_spanStride + left;
    if (left == right) {
        // A line down the picture: one pixel a row, hundreds of rows for a
        // child line at "view all".
        for (int row = top; row <= bottom; ++row, at += m_spanStride)
            *at = pixel;
        return;
    }
    for (int row = top; row <= bottom; ++row, at += m_spanStride)
        std::fill_n(at, right - left + 1, pixel);
}

// A zoomed-out family is mostly one-pixel straight lines, many of them
// running along the same rows; drawn pixel by pixel they cost most of a
// repaint. An opaque, solid, one-pixel polyline of horizontal and vertical
// pieces, lying inside the image, is filled here as spans instead: the
// hairline walk's pixels, a piece too short to set a pixel skipped so that
// the next one starts where it started. Anything
// else (a slanted piece, a piece turning back, a closed line, an end outside
// the image) is left to the painter.
bool CanvasPainter::fillAxisAlignedHairline(const QPointF* points, int count, QRgb pixel) {
    // A line of no length: the engine sets no pixel for it (the print of a
    // family in rows holds thousands).
    if (count == 2 && points[0] == points[1])
        return true;
    const QSize device = m_spanImage->size();
    for (int i = 0; i < count; ++i)
        if (!insideDevice(points[i], device))
            return false;
    if (points[0] == points[count - 1])
        return false; // a closed line starts from its last piece's end
    CanvasHairlineWalk::Spans spans;
    CanvasHairlineWalk walk(spans, CanvasHairlineWalk::TurnBack::Refuse);
    QPointF start = points[0];
    for (int i = 1; i < count; ++i) {
        const QPointF& end = points[i];
        const int x1 = toFixed26Dot6(start.x()), y1 = toFixed26Dot6(start.y());
        const int x2 = toFixed26Dot6(end.x()), y2 = toFixed26Dot6(end.y());
        bool drew = std::abs(end.x() - start.x()) + std::abs(end.y() - start.y()) >= 1.0;
        const bool vertical = x1 == x2 && y1 != y2;
        if (!vertical && y1 != y2)
            return false; // slanted
        if (vertical || x1 != x2) {
            const CanvasHairlineWalk::Step step =
                vertical ? walk.run(y1, x1, y2, x2, true) : walk.run(x1, y1, x2, y2, false);
            if (step == CanvasHairlineWalk::Step::Refused)
                return false; // turning back: the engine widens that joint by its own rule
            drew = drew || step == CanvasHairlineWalk::Step::Drawn;
        } else {
            drew = true; // no length at all: nothing drawn, the next piece starts here
        }
        if (drew || i == 1 || i == count - 1)
            start = end;
    }
    for (const QRect& span : spans)
        fillSpan(span, pixel);
    return true;
}

void CanvasPainter::paintRect(const CanvasPainterIndex::RectRecord& box) {
    const QPointF corner = box.corner;
    const QRectF rect =
        QRectF(m_transform.toDevice(corner), m_transform.toDevice(corner + QPointF(box.width, box.height)))
            .normalized();
    const Ink& ink = inkOf(box.style);
    if (fillRectAsSpans(rect, ink))
        return;
    // The raster engine fills a rectangle before it frames it, so one call
    // with both pen and brush sets the pixels of a fill followed by a frame.
    if (!ink.fill.visible() && !ink.visible)
        return;
    setAntialiasing(false);
    setOutlineAndFill(ink);
    m_painter.drawRect(rect);
}

// At "view all" the boxes of a family are a few pixels each, or less than
// one in a large family; a solid fill and a one-pixel solid frame are
// written as the spans of pixels the painter would set (fill first, frame
// over it), when the box lies well inside an image that can take them.
bool CanvasPainter::fillRectAsSpans(const QRectF& rect, const Ink& ink) {
    if (!ink.fillSpans || (ink.visible && !ink.outlineSpans))
        return false;
    // Well inside: the engine clips nothing of it.
    const QSize device = m_spanImage->size();
    if (!(rect.left() >= 1 && rect.top() >= 1 && rect.right() <= device.width() - 2 &&
          rect.bottom() <= device.height() - 2))
        return false;
    CanvasRectSpans::Spans frame;
    if (ink.visible && !CanvasRectSpans::frame(rect, frame))
        return false;
    if (ink.fill.visible())
        fillSpan(CanvasRectSpans::fill(rect), ink.fill.color.rgba());
    for (const QRect& span : frame)
        fillSpan(span, ink.pixel);
    return true;
}

void CanvasPainter::circle(const QPointF& centre, double radius, const CanvasEntityStyle& style) {
    const QPointF c = m_transform.toDevice(centre);
    const double r = radius / m_transform.pixelSize();
    const Ink& ink = inkOf(style);
    setAntialiasing(true);
    setOutlineAndFill(ink);
    m_painter.drawEllipse(c, r, r);
}

void CanvasPainter::textRun(const CanvasEntity& text) {
    paintText(text.text(), text.insertionPoint(), text.height(), text.rotation(), text.styleName(),
              inkOf(text.data()).color);
}

void CanvasPainter::paintText(const QString& string, const QPointF& insertion, double height, double rotation,
                              const QString& styleName, const QColor& color) {
    if (string.isEmpty() || height <= 0)
        return;
    const double heightPx = height / m_transform.pixelSize();
    if (heightPx < MinTextPixels) {
        paintTextMark(insertion, height, rotation, VbText::ansiByteLength(string), color);
        return;
    }
    flushMarks();
    const CanvasTextStyle* style = m_document.findTextStyle(styleName);
    m_text->paint(m_painter, m_transform, string, insertion, height, rotation,
                  CanvasPainterText::faceOf(styleName, style), color);
}

void CanvasPainter::paintTextMark(const QPointF& insertion, double height, double rotation, int ansiBytes,
                                  const QColor& color) {
    // Too small to read: a thin mark along the middle of the box.
    const double advance = ansiBytes * height / 2;
    if (advance / m_transform.pixelSize() < 0.5)
        return;
    // Texts of a drawing share a few rotations. Kept by measurement: turned
    // anew for every mark, a repaint at "view all" of the 9000-person drawing
    // took 8 % more instructions, the print preview's whole opening 1 % more.
    if (rotation != m_markRotation) {
        m_markRotation = rotation;
        m_markDirection = QPointF(std::cos(rotation), std::sin(rotation));
    }
    const QPointF dir = m_markDirection;
    const QPointF from = insertion + QPointF(-dir.y(), dir.x()) * (height / 2);
    const QLineF mark(m_transform.toDevice(from), m_transform.toDevice(from + dir * advance));
    if (!m_marks.isEmpty() && m_markColor != color)
        flushMarks();
    m_markColor = color;
    m_marks << mark;
    if (!m_gatherMarks)
        flushMarks();
}

// --- paint object ---

void CanvasPainter::setPen(int lineType, int colorIndex, double width) {
    m_pen = devicePen(paletteColor(colorIndex), width / m_transform.pixelSize(), CanvasEntityLook::dashes(lineType),
                      m_transform.devicePixelsPerMm());
}

void CanvasPainter::line(const QPointF& from, const QPointF& to) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(m_pen);
    m_painter.drawLine(m_transform.toDevice(from), m_transform.toDevice(to));
}

void CanvasPainter::circle(const QPointF& center, double radius) {
    const double r = radius / m_transform.pixelSize();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(m_pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(m_transform.toDevice(center), r, r);
}

void CanvasPainter::text(const QString& string, const QPointF& anchor, const QString& styleName, double height, int) {
    paintText(string, anchor, height, 0.0, styleName, m_pen.color());
}

void CanvasPainter::setPixels(const std::vector<QPointF>& points) {
    if (points.empty())
        return;
    QVector<QPointF> device;
    device.reserve(static_cast<int>(points.size()));
    for (const QPointF& point : points) {
        const QPointF p = m_transform.toDevice(point);
        device.append(QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5));
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCosmetic(true);
    m_painter.setPen(pen);
    m_painter.drawPoints(device.constData(), static_cast<int>(device.size()));
    m_painter.restore();
}

// --- images and printers ---

QImage renderCanvasImage(const CanvasDocument& document, const CanvasBox& region, const QSize& pixels, double dpi,
                         const QColor& background) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    paintCanvasImage(image, document, region, dpi, nullptr, background);
    return image;
}

void paintCanvasImage(QImage& image, const CanvasDocument& document, const CanvasBox& region, double dpi,
                      CanvasPainterIndex* index, const QColor& background) {
    image.fill(background);
    QPainter painter(&image);
    const QRectF target(QPointF(0, 0), QSizeF(image.size()));
    painter.setClipRect(target);
    CanvasPainter canvas(painter, document, CanvasViewTransform::fitting(region, target, dpi / 25.4));
    canvas.paintDocument(index);
}

void printCanvasRegion(QPainter& painter, const CanvasDocument& document, const CanvasBox& region,
                       const QPointF& topLeftMm, double paperMmPerUnit) {
    const double pxPerMm = painter.device()->logicalDpiX() / 25.4;
    const double pxPerUnit = paperMmPerUnit * pxPerMm;
    const QRectF target(topLeftMm * pxPerMm,
                        QSizeF((region.maxX - region.minX) * pxPerUnit, (region.maxY - region.minY) * pxPerUnit));
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    const QPointF center((region.minX + region.maxX) / 2, (region.minY + region.maxY) / 2);
    CanvasPainter canvas(painter, document, CanvasViewTransform(center, 1.0 / pxPerUnit, target, pxPerMm));
    // The document's own index, kept while it does not change: a job of many
    // pages meets on each page only what lies there.
    canvas.paintDocument(&document.indexes().spatialIndex());
    painter.restore();
}
