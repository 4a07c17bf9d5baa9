// CanvasPainter: the pieces and half ellipses of lines that carry hops over
// the lines they cross.
#include "platform/canvas/CanvasPainter.h"

#include <QPainter>
#include <QPolygonF>

namespace {

CanvasBox boxOf(const QPointF& a, const QPointF& b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

// Each piece and each half ellipse is culled on its own, as a drawing that
// held them as entities of their own would be painted.
void CanvasPainter::hopPiece(const CanvasLinePiece& piece, const CanvasEntityStyle& style) {
    const Ink& ink = inkOf(style);
    // Into an image, a piece written as spans again over lines of its
    // colour sets the pixels it set before (the family in rows draws
    // 157,322 pieces at 9000 persons, most of them again).
    if (ink.outlineSpans && !m_drawnHops.firstTime(piece, ink.pixel))
        return;
    if (!reachesDevice(boxOf(piece.from, piece.to), style.lineWeight))
        return;
    const QPointF ends[2] = {m_transform.toDevice(piece.from), m_transform.toDevice(piece.to)};
    strokeDevicePolyline(ends, 2, ink);
}

void CanvasPainter::hopArc(const QPointF& centre, const CanvasLineHops& hops, const CanvasEntityStyle& arcStyle) {
    const Ink& ink = inkOf(arcStyle);
    // While the document is painted, with an opaque pen: into an aliased
    // image a repeated stroke sets the very pixels it set before, and on a
    // vector page (PDF, printer) it only adds the same outline again. A hop
    // met again is skipped before its box is asked for: off the device the
    // first time, it is off it every time.
    if (!m_trackState || qAlpha(ink.pixel) != 255)
        m_drawnHops.forget();
    else if (!m_drawnHops.firstTime(centre, hops, ink.pixel))
        return;
    if (!reachesDevice(CanvasHopArcBox(centre, hops.halfWidth, hops.rise), hops.lineWeight))
        return;
    CanvasHopArc(centre, hops.halfWidth, hops.rise, m_hopArc);
    m_devicePoints.clear();
    for (const QPointF& p : m_hopArc)
        m_devicePoints << m_transform.toDevice(p);
    strokeDevicePolyline(m_devicePoints.constData(), int(m_devicePoints.size()), ink);
}
