// Picking an entity at a drawing point.
#include "platform/canvas/CanvasPick.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // A segment of no length would divide by zero; t = 0 makes it the distance to the point a.
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    // Beyond either end the nearest point is that end, not a point on the line's extension.
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

bool nearPath(const QPointF& p, const std::vector<QPointF>& points, double tolerance, bool closed) {
    const size_t n = points.size();
    // A single point has no segment for the loop below to test. With no points at all the loop and
    // the last test both fail, so nothing is hit.
    if (n == 1)
        return distanceToSegment(p, points[0], points[0]) <= tolerance;
    for (size_t i = 0; i + 1 < n; ++i)
        if (distanceToSegment(p, points[i], points[i + 1]) <= tolerance)
            return true;
    return closed && n > 2 && distanceToSegment(p, points[n - 1], points[0]) <= tolerance;
}

} // namespace

bool CanvasHitTest(const CanvasEntity& e, const QPointF& p, double tolerance) {
    const CanvasBox box = e.boundingBox();
    // The box is grown by the tolerance, since a point just outside it can still be near the
    // outline. This cheap test spares the exact one for far points.
    if (p.x() < box.minX - tolerance || p.x() > box.maxX + tolerance || p.y() < box.minY - tolerance ||
        p.y() > box.maxY + tolerance)
        return false;
    switch (e.kind()) {
    case CanvasEntityKind::Line:
        return distanceToSegment(p, e.startPoint(), e.endPoint()) <= tolerance;
    case CanvasEntityKind::Polyline:
        return nearPath(p, e.vertices(), tolerance, false);
    case CanvasEntityKind::Rect: {
        // A filled rectangle is hit anywhere inside; outside the box, or when unfilled, only
        // nearness to its four sides counts.
        if (e.fillMode() != 0 && box.contains(p))
            return true;
        const QPointF c = e.insertionPoint();
        const double w = e.width();
        const double h = e.height();
        return nearPath(p, {c, c + QPointF(w, 0), c + QPointF(w, h), c + QPointF(0, h)}, tolerance, true);
    }
    case CanvasEntityKind::Circle: {
        const QPointF d = p - e.center();
        const double r = std::hypot(d.x(), d.y());
        // With radius 10 and tolerance 3, an unfilled circle is hit from 7 to 13 units off its
        // centre, a filled one from 0 to 13.
        return (e.fillMode() != 0 && r <= e.radius()) || std::abs(r - e.radius()) <= tolerance;
    }
    case CanvasEntityKind::Text: {
        const auto corners = e.corners();
        QPolygonF polygon;
        for (const QPointF& c : corners)
            polygon << c;
        // A text gets no margin: the zero tolerance only adds points lying exactly on the box's
        // outline, which the fill test may leave out.
        return polygon.containsPoint(p, Qt::OddEvenFill) || nearPath(p, {corners.begin(), corners.end()}, 0, true);
    }
    }
    return false;
}

CanvasEntity* CanvasPicker::entityAt(const CanvasDocument& document, const QPointF& point) {
    // The pixel tolerance becomes drawing units here: at a pixel size of 0.5 it is 1.5 units.
    const double tolerance = TolerancePixels * document.pixelSize();
    document.indexes().spatialIndex().query({point.x(), point.y(), point.x(), point.y()}, tolerance, m_found);
    // Walked backwards so that the last hit wins; picking the topmost entity rests on the query
    // listing them from bottom to top.
    for (auto it = m_found.rbegin(); it != m_found.rend(); ++it) {
        const CanvasEntity* entity = *it;
        if (!document.isLayerLocked(entity->layer()) && CanvasHitTest(*entity, point, tolerance))
            return const_cast<CanvasEntity*>(entity); // the document's own entity, found through its index
    }
    return nullptr;
}

CanvasEntity* CanvasPicker::pick(CanvasDocument& document, const QPointF& point) {
    CanvasEntity* entity = entityAt(document, point);
    if (entity) {
        if (CanvasSelectionSet* selection = document.selectionSet(QStringLiteral("Selection"))) {
            selection->clear();
            selection->add(entity);
        }
    }
    return entity;
}
