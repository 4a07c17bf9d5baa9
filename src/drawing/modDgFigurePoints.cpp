// Grips and joint points of canvas entities.
#include "drawing/modDgFigurePoints.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

namespace {

PointData pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

// The result replaces the old contents whole instead of being appended, so the count returned
// equals the vector's new size.
int16_t store(std::vector<PointData> found, std::vector<PointData>& points) {
    if (found.empty())
        return 0;
    points = std::move(found);
    return static_cast<int16_t>(points.size());
}

std::vector<PointData> verticesOf(const CanvasEntity& e) {
    std::vector<PointData> v;
    for (const QPointF& p : e.vertices())
        v.push_back(pointOf(p));
    return v;
}

std::vector<PointData> editPoints(const CanvasEntity& e) {
    switch (e.kind()) {
    case CanvasEntityKind::Line:
        return {pointOf(e.startPoint()), pointOf(e.endPoint())};
    case CanvasEntityKind::Polyline:
        if (e.layer() == DgLayer::RelationLine || e.layer() == DgLayer::RelationLineDbl)
            return RelationLineGrips(e);
        return verticesOf(e);
    case CanvasEntityKind::Rect: {
        const QPointF b = e.insertionPoint();
        const double w = e.width();
        const double h = e.height();
        const double x = b.x();
        const double y = b.y();
        // Grips k and k + 4 lie opposite each other, and the case numbers in MoveRectGrip depend
        // on this order. With B = (10, 20), w = 40 and h = -10, grip 1 is (10, 15) and grip 4 is
        // (50, 10).
        return {{x, y},         {x, y + h / 2},     {x, y + h}, {x + w / 2, y + h},
                {x + w, y + h}, {x + w, y + h / 2}, {x + w, y}, {x + w / 2, y}};
    }
    case CanvasEntityKind::Circle: {
        const QPointF c = e.center();
        const double r = e.radius();
        return {{c.x(), c.y() + r}, {c.x() + r, c.y()}, {c.x(), c.y() - r}, {c.x() - r, c.y()}};
    }
    default:
        return {};
    }
}

// A relation line gives its real vertices here, not the segment middles that editPoints returns,
// so the dragged outline has the line's true corners.
std::vector<PointData> jointPoints(const CanvasEntity& e) {
    switch (e.kind()) {
    case CanvasEntityKind::Line:
        return {pointOf(e.startPoint()), pointOf(e.endPoint())};
    case CanvasEntityKind::Polyline:
        return verticesOf(e);
    case CanvasEntityKind::Rect: {
        const QPointF b = e.insertionPoint();
        const double w = e.width();
        const double h = e.height();
        return {{b.x(), b.y()}, {b.x(), b.y() + h}, {b.x() + w, b.y() + h}, {b.x() + w, b.y()}};
    }
    case CanvasEntityKind::Text: {
        const auto c = e.corners();
        return {pointOf(c[0]), pointOf(c[3]), pointOf(c[2]), pointOf(c[1])};
    }
    default:
        return {};
    }
}

template <typename Read>
int16_t trapped(const char* procedure, Read read, const CanvasEntity& entity, std::vector<PointData>& points) {
    // The store step runs only once the read has returned, so a run-time error leaves the caller's
    // points unchanged. Exceptions of other types pass through to the caller.
    try {
        return store(read(entity), points);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QString::fromLatin1(procedure), e);
        return 0;
    }
}

} // namespace

std::vector<PointData> RelationLineGrips(const CanvasEntity& polyline) {
    const std::vector<QPointF>& v = polyline.vertices();
    std::vector<PointData> grips;
    if (v.empty())
        return grips;
    grips.reserve(v.size() + 1);
    grips.push_back(pointOf(v.front()));
    // Writing the test as i + 1 < size avoids an unsigned size - 1. The vertices (0, 0), (10, 0),
    // (10, 6) give the grips (0, 0), (5, 0), (10, 3), (10, 6); a single vertex skips the loop and
    // comes back twice.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        grips.push_back({(v[i].x() + v[i + 1].x()) / 2, (v[i].y() + v[i + 1].y()) / 2});
    grips.push_back(pointOf(v.back()));
    return grips;
}

int16_t GetFigureEditPoint(const CanvasEntity& entity, std::vector<PointData>& points) {
    return trapped("GetFigureEditPoint", editPoints, entity, points);
}

int16_t GetFigureJointPoint(const CanvasEntity& entity, std::vector<PointData>& points) {
    return trapped("GetFigureJointPoint", jointPoints, entity, points);
}

// The two corners hold one coordinate for each of the four edges, so a grip writes just the edges
// it touches. Nothing is clamped: an edge dragged past its opposite turns the sign of that extent.
void MoveRectGrip(int intGrip, const PointData& to, PointData& base, PointData& opposite) {
    switch (intGrip) {
    case 0:
        base = to;
        break;
    case 1:
        base.x = to.x;
        break;
    case 2:
        // This corner takes its x from base and its y from opposite. With base (0, 0) and opposite
        // (40, 30), dragging it to (5, 35) gives base (5, 0) and opposite (40, 35).
        base.x = to.x;
        opposite.y = to.y;
        break;
    case 3:
        opposite.y = to.y;
        break;
    case 4:
        opposite = to;
        break;
    case 5:
        opposite.x = to.x;
        break;
    case 6:
        opposite.x = to.x;
        base.y = to.y;
        break;
    case 7:
        base.y = to.y;
        break;
    default:
        break;
    }
}
