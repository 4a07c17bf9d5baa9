// CanvasPainter: lines that carry hops over the lines they cross.
#include "platform/canvas/CanvasPainter.h"

#include <QPainter>
#include <QPolygonF>

#include <functional>

namespace {

CanvasBox boxOf(const QPointF& a, const QPointF& b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

CanvasBox grownBy(const CanvasBox& box, double margin) {
    return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

} // namespace

size_t CanvasPainter::DrawnHopHash::operator()(const DrawnHop& h) const {
    const std::hash<double> hash;
    size_t seed = hash(h.x);
    for (double v : {h.y, h.halfWidth, h.rise, double(h.weight)})
        seed ^= hash(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

void CanvasPainter::paintHoppedLine(const CanvasEntity& entity) {
    const CanvasLineHops& hops = *entity.hops();
    const QColor color = paletteColor(entity.colorIndex());
    const double margin = cullMargin();
    // Each piece and each half ellipse is culled on its own, as a drawing
    // that held them as entities of their own would be painted.
    auto visible = [&](const CanvasBox& box, int16_t weight) {
        return grownBy(box, margin + weight / 100.0).intersects(m_visible);
    };
    QPolygonF points;
    if (entity.lineType() != CanvasLineType::None) {
        std::vector<CanvasLinePiece> pieces;
        CanvasHopPieces(entity.startPoint(), entity.endPoint(), hops, pieces);
        for (const CanvasLinePiece& piece : pieces) {
            if (!visible(boxOf(piece.from, piece.to), entity.lineWeight()))
                continue;
            points.clear();
            points << m_transform.toDevice(piece.from) << m_transform.toDevice(piece.to);
            strokeDevicePolyline(points, color, entity.lineWeight(), entity.lineType());
        }
    }
    // Only into an image, while the document is painted, with an opaque pen.
    const bool drawOnce = canFillSpans(color);
    if (!drawOnce || color != m_drawnHopsColor)
        m_drawnHops.clear();
    m_drawnHopsColor = color;
    std::vector<QPointF> arc;
    for (const QPointF& centre : hops.centres) {
        if (!visible(CanvasHopArcBox(centre, hops.halfWidth, hops.rise), hops.lineWeight))
            continue;
        if (drawOnce && !m_drawnHops.insert({centre.x(), centre.y(), hops.halfWidth, hops.rise, hops.lineWeight}).second)
            continue;
        CanvasHopArc(centre, hops.halfWidth, hops.rise, arc);
        points.clear();
        for (const QPointF& p : arc)
            points << m_transform.toDevice(p);
        strokeDevicePolyline(points, color, hops.lineWeight, CanvasLineType::Solid);
    }
}
