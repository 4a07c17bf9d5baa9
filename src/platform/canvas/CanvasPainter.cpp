#include "platform/canvas/CanvasPainter.h"

#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasPainterText.h"
#include "platform/core/VbText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

Qt::BrushStyle hatchStyle(int fillMode) {
    switch (fillMode) {
    case 1:
        return Qt::SolidPattern;
    case 2:
        return Qt::BDiagPattern;
    case 3:
        return Qt::CrossPattern;
    case 4:
        return Qt::DiagCrossPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::HorPattern;
    case 7:
        return Qt::VerPattern;
    default:
        return Qt::NoBrush;
    }
}

CanvasBox grown(const CanvasBox& box, double margin) {
    return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

} // namespace

std::vector<double> canvasDashMillimetres(int lineType) {
    switch (lineType) {
    case CanvasLineType::Dashed:
    case CanvasLineType::ThickDashed:
        return {2.0, 1.0};
    case CanvasLineType::Dotted:
    case CanvasLineType::ThickDotted:
        return {0.5, 0.5};
    case CanvasLineType::DashDot:
    case CanvasLineType::ThickDashDot:
        return {2.0, 0.6, 0.4, 0.6};
    case CanvasLineType::AdoptionDash:
        return {1.2, 0.6};
    default:
        return {};
    }
}

CanvasPainter::CanvasPainter(QPainter& painter, const CanvasDocument& document, const CanvasViewTransform& transform)
    : m_painter(painter), m_document(document), m_transform(transform), m_visible(transform.visibleBox()),
      m_text(std::make_unique<CanvasPainterText>()) {
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    setPen(CanvasLineType::Solid, 7, 0);
}

CanvasPainter::~CanvasPainter() = default;

QColor CanvasPainter::paletteColor(int index) const {
    if (index < 0 || index >= CanvasPalette::Count)
        return Qt::black;
    return m_document.palette().color(index);
}

QPen CanvasPainter::devicePen(const QColor& color, double widthPx, int lineType) const {
    QPen pen(color, std::max(1.0, widthPx));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const std::vector<double> dashes = canvasDashMillimetres(lineType);
    if (!dashes.empty()) {
        QVector<qreal> pattern;
        for (double mm : dashes)
            pattern << std::max(1.0, mm * m_transform.devicePixelsPerMm() / pen.widthF());
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush CanvasPainter::fillBrush(int fillMode, int fillColor) const {
    QBrush brush(paletteColor(fillColor), hatchStyle(fillMode));
    // Hatch lines keep their screen spacing on finer devices (printers).
    const double scale = m_transform.devicePixelsPerMm() / (CanvasViewTransform::ScreenDpi / 25.4);
    if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush && scale > 1.5)
        brush.setTransform(QTransform::fromScale(scale, scale));
    return brush;
}

void CanvasPainter::forgetState() {
    m_antialiasing = -1;
    m_painterPen = PenKey();
    m_painterBrush = BrushKey();
}

void CanvasPainter::useAntialiasing(bool on) {
    if (m_trackState && m_antialiasing == int(on))
        return;
    m_painter.setRenderHint(QPainter::Antialiasing, on);
    m_antialiasing = int(on);
}

void CanvasPainter::usePen(const QColor& color, double widthPx, int lineType) {
    const PenKey key{PenKey::Device, color, widthPx, lineType};
    if (m_trackState && m_painterPen == key)
        return;
    m_painter.setPen(cachedDevicePen(key));
    m_painterPen = key;
}

// Boxes of men and women, single and double lines take turns with a few
// pens; each is made once per paint rather than at every turn.
const QPen& CanvasPainter::cachedDevicePen(const PenKey& key) {
    for (const auto& [known, pen] : m_devicePens)
        if (known == key)
            return pen;
    if (m_devicePens.size() >= MaxCachedPens)
        m_devicePens.erase(m_devicePens.begin());
    m_devicePens.emplace_back(key, devicePen(key.color, key.widthPx, key.lineType));
    return m_devicePens.back().second;
}

void CanvasPainter::useMarkPen(const QColor& color) {
    const PenKey key{PenKey::Mark, color, 0, 0};
    if (m_trackState && m_painterPen == key)
        return;
    m_painter.setPen(QPen(color, 0));
    m_painterPen = key;
}

void CanvasPainter::useNoPen() {
    const PenKey key{PenKey::None, QColor(), 0, 0};
    if (m_trackState && m_painterPen == key)
        return;
    m_painter.setPen(Qt::NoPen);
    m_painterPen = key;
}

void CanvasPainter::useBrush(int fillMode, int fillColor) {
    const BrushKey key{true, fillMode, paletteColor(fillColor)};
    if (m_trackState && m_painterBrush == key)
        return;
    m_painter.setBrush(fillBrush(fillMode, fillColor));
    m_painterBrush = key;
}

void CanvasPainter::useNoBrush() {
    const BrushKey key{true, 0, QColor()};
    if (m_trackState && m_painterBrush == key)
        return;
    m_painter.setBrush(Qt::NoBrush);
    m_painterBrush = key;
}

void CanvasPainter::paintDocument(CanvasPainterIndex* index) {
    const double margin = cullMargin();
    m_gatherMarks = true;
    forgetState();
    m_trackState = true;
    if (index) {
        index->update(m_document);
        std::vector<int> visible;
        index->queryItems(m_visible, margin, visible);
        paintItems(*index, visible);
    } else {
        std::vector<const CanvasEntity*> live;
        live.reserve(m_document.entityCount());
        for (CanvasEntity* entity : m_document.entities())
            live.push_back(entity);
        paintInOrder(live, true);
    }
    flushMarks();
    m_gatherMarks = false;
    m_trackState = false;
    forgetState();
    m_drawnHops.forget();
}

bool CanvasPainter::reachesDevice(const CanvasBox& box, int16_t weight) const {
    return grown(box, cullMargin() + weight / 100.0).intersects(m_visible);
}

void CanvasPainter::paintInOrder(const std::vector<const CanvasEntity*>& entities, bool cull) {
    for (size_t i = 0; i < entities.size(); ++i) {
        const CanvasEntity& entity = *entities[i];
        if (!cull || reachesDevice(entity.boundingBox(), entity.lineWeight()))
            paintEntity(entity);
    }
}

void CanvasPainter::paintItems(const CanvasPainterIndex& index, const std::vector<int>& items) {
    for (const int item : items)
        paintEntity(index.entity(item));
}

void CanvasPainter::flushMarks() {
    if (m_marks.isEmpty())
        return;
    useAntialiasing(false);
    useMarkPen(m_markColor);
    m_painter.drawLines(m_marks);
    m_marks.clear();
}

void CanvasPainter::paintEntity(const CanvasEntity& entity) {
    if (entity.isDeleted())
        return;
    if (entity.kind() != CanvasEntityKind::Text)
        flushMarks();
    // Aliased lines in the hops' own colour cannot cover a hop's pixels
    // with anything else; every other figure may.
    const bool line = entity.kind() == CanvasEntityKind::Line || entity.kind() == CanvasEntityKind::Polyline;
    m_drawnHops.before(line, line ? paletteColor(entity.colorIndex()).rgba() : 0);
    switch (entity.kind()) {
    case CanvasEntityKind::Line:
        if (entity.hops())
            paintHoppedLine(entity);
        else if (entity.lineType() != CanvasLineType::None)
            paintOutline(entity);
        break;
    case CanvasEntityKind::Polyline:
        if (entity.lineType() != CanvasLineType::None)
            paintOutline(entity);
        break;
    case CanvasEntityKind::Rect:
        paintRect(entity);
        break;
    case CanvasEntityKind::Circle:
        paintCircle(entity);
        break;
    case CanvasEntityKind::Text:
        paintTextEntity(entity);
        break;
    }
}

void CanvasPainter::useEntityPen(const CanvasEntity& entity) {
    usePen(paletteColor(entity.colorIndex()), entity.lineWeight() / 100.0 * m_transform.devicePixelsPerMm(),
           entity.lineType());
}

void CanvasPainter::paintOutline(const CanvasEntity& entity) {
    if (entity.kind() == CanvasEntityKind::Line) {
        const QPointF ends[2] = {entity.startPoint(), entity.endPoint()};
        paintOutline(ends, 2, entity.colorIndex(), entity.lineWeight(), entity.lineType());
    } else {
        const std::vector<QPointF>& vertices = entity.vertices();
        paintOutline(vertices.data(), static_cast<int>(vertices.size()), entity.colorIndex(), entity.lineWeight(),
                     entity.lineType());
    }
}

void CanvasPainter::paintOutline(const QPointF* vertices, int count, int16_t colorIndex, int16_t weight,
                                 int16_t lineType) {
    // One buffer for every outline of a paint: no allocation per line.
    QPolygonF& points = m_devicePoints;
    points.clear();
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << m_transform.toDevice(vertices[i]);
    if (points.size() < 2)
        return;
    strokeDevicePolyline(points, paletteColor(colorIndex), weight, lineType);
}

void CanvasPainter::strokeDevicePolyline(const QPolygonF& points, const QColor& color, int16_t weight,
                                         int16_t lineType) {
    const double widthPx = weight / 100.0 * m_transform.devicePixelsPerMm();
    useAntialiasing(false);
    usePen(color, widthPx, lineType);
    useNoBrush();
    m_painter.drawPolyline(points);
}

void CanvasPainter::paintRect(const CanvasEntity& box) {
    const QPointF corner = box.insertionPoint();
    const QRectF rect =
        QRectF(m_transform.toDevice(corner), m_transform.toDevice(corner + QPointF(box.width(), box.height())))
            .normalized();
    useAntialiasing(false);
    // The raster engine fills a rectangle before it frames it, so one call
    // with both pen and brush sets the pixels of a fill followed by a frame,
    // and a run of framed boxes keeps one pen and one brush throughout.
    const bool filled = box.fillMode() != 0;
    const bool framed = box.lineType() != CanvasLineType::None;
    if (!filled && !framed)
        return;
    if (framed)
        useEntityPen(box);
    else
        useNoPen();
    if (filled)
        useBrush(box.fillMode(), box.fillColor());
    else
        useNoBrush();
    m_painter.drawRect(rect);
}

void CanvasPainter::paintCircle(const CanvasEntity& entity) {
    const QPointF c = m_transform.toDevice(entity.center());
    const double r = entity.radius() / m_transform.pixelSize();
    useAntialiasing(true);
    if (entity.lineType() == CanvasLineType::None)
        useNoPen();
    else
        useEntityPen(entity);
    if (entity.fillMode() != 0)
        useBrush(entity.fillMode(), entity.fillColor());
    else
        useNoBrush();
    m_painter.drawEllipse(c, r, r);
}

void CanvasPainter::paintTextEntity(const CanvasEntity& entity) {
    paintText(entity.text(), entity.insertionPoint(), entity.height(), entity.rotation(), entity.styleName(),
              paletteColor(entity.colorIndex()));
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
    // Texts of a drawing share a few rotations.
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
    m_pen = devicePen(paletteColor(colorIndex), width / m_transform.pixelSize(), lineType);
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

void CanvasPainter::setPixel(const QPointF& point, QColor color) {
    const QPointF p = m_transform.toDevice(point);
    m_painter.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), color);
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
    image.fill(background);
    QPainter painter(&image);
    const QRectF target(QPointF(0, 0), QSizeF(pixels));
    painter.setClipRect(target);
    CanvasPainter canvas(painter, document, CanvasViewTransform::fitting(region, target, dpi / 25.4));
    canvas.paintDocument();
    return image;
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
    canvas.paintDocument(&document.spatialIndex());
    painter.restore();
}
