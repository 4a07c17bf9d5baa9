#include "platform/canvas/CanvasLineHops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // The gaps' x first, sorted in the line's direction (a leftward line
    // meets its gaps from the right), then each turned in place into the
    // piece that ends at it: no room of its own for a line drawn again and again.
    out.clear();
    for (const QPointF& c : hops.centres)
        out.push_back({{c.x(), 0}, {}});
    const bool rightwards = start.x() < end.x();
    std::sort(out.begin(), out.end(), [rightwards](const CanvasLinePiece& a, const CanvasLinePiece& b) {
        return rightwards ? a.from.x() < b.from.x() : a.from.x() > b.from.x();
    });
    const double r = hops.halfWidth;
    double from = start.x();
    for (CanvasLinePiece& piece : out) {
        const double x = piece.from.x();
        piece = {{from, start.y()}, {rightwards ? x - r : x + r, end.y()}};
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

// The bits of the place and shape, mixed: the library's hash of a double
// runs a byte hash, and a family's hops are looked up hundreds of thousands
// of times. A negative zero is made positive first (adding +0.0 does that),
// as it equals a positive one.
size_t CanvasDrawnHops::HopHash::operator()(const Hop& h) const {
    auto bits = [](double v) {
        v += 0.0;
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    uint64_t k = bits(h.x) * 0x9e3779b97f4a7c15ULL ^ bits(h.y);
    k = (k ^ (k >> 29)) * 0xbf58476d1ce4e5b9ULL ^ bits(h.halfWidth) ^ (bits(h.rise) << 1);
    return size_t(k ^ (k >> 32));
}

bool CanvasDrawnHops::firstTime(const QPointF& centre, const CanvasLineHops& hops, QRgb colour) {
    return remember({centre.x(), centre.y(), hops.halfWidth, hops.rise, hops.lineWeight}, colour);
}

bool CanvasDrawnHops::firstTime(const CanvasLinePiece& piece, QRgb colour) {
    return remember({piece.from.x(), piece.from.y(), piece.to.x(), piece.to.y(), PieceMark}, colour);
}

bool CanvasDrawnHops::remember(const Hop& hop, QRgb colour) {
    if (colour != m_colour) {
        m_drawn.clear();
        m_colour = colour;
    }
    return m_drawn.insert(hop).second;
}
