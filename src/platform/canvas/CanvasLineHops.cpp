#include "platform/canvas/CanvasLineHops.h"

#include <algorithm>
#include <cmath>

namespace {

// The program's value of pi (the one every figure of a drawing is built
// with), so that an arc has the very vertices the print has always given it.
constexpr double HalfTurn = 3.14159265358979;

// The unit half circle from angle pi down to 0, the same for every hop.
const std::vector<QPointF>& unitHalfCircle() {
    static const std::vector<QPointF> unit = [] {
        std::vector<QPointF> points;
        points.reserve(CanvasHopChords + 1);
        for (int j = 0; j <= CanvasHopChords; ++j) {
            const double t = HalfTurn * double(CanvasHopChords - j) / CanvasHopChords;
            points.emplace_back(std::cos(t), std::sin(t));
        }
        return points;
    }();
    return unit;
}

} // namespace

void CanvasHopPieces(const QPointF& start, const QPointF& end, const CanvasLineHops& hops,
                     std::vector<CanvasLinePiece>& out) {
    out.clear();
    const bool rightwards = start.x() < end.x();
    std::vector<double> xs;
    xs.reserve(hops.centres.size());
    for (const QPointF& c : hops.centres)
        xs.push_back(c.x());
    // Along the line's direction; a leftward line meets its gaps from the right.
    if (rightwards)
        std::sort(xs.begin(), xs.end());
    else
        std::sort(xs.begin(), xs.end(), std::greater<double>());
    const double r = hops.halfWidth;
    double from = start.x();
    for (double x : xs) {
        out.push_back({{from, start.y()}, {rightwards ? x - r : x + r, end.y()}});
        from = rightwards ? x + r : x - r;
    }
    out.push_back({{from, start.y()}, end});
}

void CanvasHopArc(const QPointF& centre, double halfWidth, double rise, std::vector<QPointF>& out) {
    out.clear();
    const std::vector<QPointF>& unit = unitHalfCircle();
    out.reserve(unit.size());
    for (const QPointF& u : unit)
        out.emplace_back(centre.x() + halfWidth * u.x(), centre.y() + rise * u.y());
    // Exactly on the gap's ends, whatever the rounding of the angles.
    out.front() = {centre.x() - halfWidth, centre.y()};
    out.back() = {centre.x() + halfWidth, centre.y()};
}

CanvasBox CanvasHopArcBox(const QPointF& centre, double halfWidth, double rise) {
    // y + rise * s grows with s, so its largest sine gives the crown of the
    // very vertices CanvasHopArc makes (boxes are asked for on every paint).
    static const double crown = [] {
        double most = 0;
        for (const QPointF& u : unitHalfCircle())
            most = std::max(most, u.y());
        return most;
    }();
    const double top = centre.y() + rise * crown;
    return {centre.x() - halfWidth, std::min(centre.y(), top), centre.x() + halfWidth, std::max(centre.y(), top)};
}
