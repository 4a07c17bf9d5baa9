// CanvasPainter: lines that carry hops over the lines they cross.
#include "platform/canvas/CanvasPainter.h"

#include <QPainter>
#include <QPolygonF>

namespace {

CanvasBox boxOf(const QPointF& a, const QPointF& b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

void CanvasPainter::paintHoppedLine(const CanvasEntity& entity) {
    const CanvasLineHops& hops = *entity.hops();
    const QColor color = paletteColor(entity.colorIndex());
    // Each piece and each half ellipse is culled on its own, as a drawing
    // that held them as entities of their own would be painted.
    QPolygonF points;
    if (entity.lineType() != CanvasLineType::None) {
        std::vector<CanvasLinePiece> pieces;
        CanvasHopPieces(entity.startPoint(), entity.endPoint(), hops, pieces);
        for (const CanvasLinePiece& piece : pieces) {
            if (!reachesDevice(boxOf(piece.from, piece.to), entity.lineWeight()))
                continue;
            points.clear();
            points << m_transform.toDevice(piece.from) << m_transform.toDevice(piece.to);
            strokeDevicePolyline(points, color, entity.lineWeight(), entity.lineType());
        }
    }
    // While the document is painted, with an opaque pen: into an aliased
    // image a repeated stroke sets the very pixels it set before, and on a
    // vector page (PDF, printer) it only adds the same outline again.
    const bool drawOnce = m_trackState && color.alpha() == 255;
    if (!drawOnce)
        m_drawnHops.forget();
    std::vector<QPointF> arc;
    for (const QPointF& centre : hops.centres) {
        if (!reachesDevice(CanvasHopArcBox(centre, hops.halfWidth, hops.rise), hops.lineWeight))
            continue;
        if (drawOnce && !m_drawnHops.firstTime(centre, hops, color.rgba()))
            continue;
        CanvasHopArc(centre, hops.halfWidth, hops.rise, arc);
        points.clear();
        for (const QPointF& p : arc)
            points << m_transform.toDevice(p);
        strokeDevicePolyline(points, color, hops.lineWeight, CanvasLineType::Solid);
    }
}
