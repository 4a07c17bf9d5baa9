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
    const Ink ink = inkOf(entity.data());
    // Each piece and each half ellipse is culled on its own, as a drawing
    // that held them as entities of their own would be painted.
    if (ink.lineType != CanvasLineType::None) {
        CanvasHopPieces(entity.startPoint(), entity.endPoint(), hops, m_hopPieces);
        for (const CanvasLinePiece& piece : m_hopPieces) {
            // Into an image, a piece written as spans again over lines of
            // its colour sets the pixels it set before (the family in rows
            // draws 157,322 pieces at 9000 persons, most of them again).
            if (ink.outlineSpans && !m_drawnHops.firstTime(piece, ink.pixel))
                continue;
            if (!reachesDevice(boxOf(piece.from, piece.to), entity.lineWeight()))
                continue;
            const QPointF ends[2] = {m_transform.toDevice(piece.from), m_transform.toDevice(piece.to)};
            strokeDevicePolyline(ends, 2, ink);
        }
    }
    CanvasEntityStyle arcStyle = entity.data();
    arcStyle.lineWeight = hops.lineWeight;
    arcStyle.lineType = CanvasLineType::Solid;
    const Ink arcInk = inkOf(arcStyle);
    // While the document is painted, with an opaque pen: into an aliased
    // image a repeated stroke sets the very pixels it set before, and on a
    // vector page (PDF, printer) it only adds the same outline again. A hop
    // met again is skipped before its box is asked for: off the device the
    // first time, it is off it every time.
    const bool drawOnce = m_trackState && qAlpha(ink.pixel) == 255;
    if (!drawOnce)
        m_drawnHops.forget();
    for (const QPointF& centre : hops.centres) {
        if (drawOnce && !m_drawnHops.firstTime(centre, hops, ink.pixel))
            continue;
        if (!reachesDevice(CanvasHopArcBox(centre, hops.halfWidth, hops.rise), hops.lineWeight))
            continue;
        CanvasHopArc(centre, hops.halfWidth, hops.rise, m_hopArc);
        m_devicePoints.clear();
        for (const QPointF& p : m_hopArc)
            m_devicePoints << m_transform.toDevice(p);
        strokeDevicePolyline(m_devicePoints.constData(), int(m_devicePoints.size()), arcInk);
    }
}
