/*
 * Works out angles, crossings, clipping and containment on plain doubles, handing results back
 * through reference parameters beside a code or flag. CalcArrowPoints takes its direction from
 * GetLineAngle2, and IsPointInPolygon adds up differences of GetLineAngle. Axis-parallel input is
 * mostly handled on its own branch, which avoids dividing by zero and keeps coordinates exact.
 */
#include "common/modQuorvane_geometry.h"
#include "platform/core/RuntimeError.h"
#include <cmath>
#include <limits>

using Geometry::Pi;
using Geometry::TwoPi;

namespace {
constexpr double HalfPi = 1.570796326794895;
constexpr double ThreeHalfPi = 4.712388980384685;
constexpr double ArrowWingAngle = 0.34906585039886556; // 20 degrees
constexpr int DivisionByZero = 11;
} // namespace

double GetLineAngle(double x1, double y1, double x2, double y2) {
    const double dx = std::abs(x2 - x1);
    const double dy = std::abs(y2 - y1);
    // Testing dy first gives the zero vector 0 and leaves only nonzero dx for the division below.
    if (dy == 0)
        return x2 < x1 ? Pi : 0;
    if (dx == 0)
        return y2 < y1 ? ThreeHalfPi : HalfPi;
    // The arctangent of the absolute differences is a first-quadrant angle, which the signs then
    // mirror into place: (0,0) to (-1,1) gives t = pi/4 and returns 3 pi/4.
    const double t = std::atan(dy / dx);
    if (x2 > x1)
        return y2 > y1 ? t : TwoPi - t;
    return y2 > y1 ? Pi - t : t + Pi;
}

double GetLineAngle2(double x1, double y1, double x2, double y2) {
    const double halfPi = Pi / 2.0;
    if (std::abs(x1 - x2) < 0.0001)
        return y1 < y2 ? halfPi : halfPi + Pi;
    const double t = std::atan(std::abs(y1 - y2) / std::abs(x1 - x2));
    if (x1 > x2)
        return y1 < y2 ? Pi - t : t + Pi;
    return y1 <= y2 ? t : TwoPi - t;
}

void CalcArrowPoints(const PointData& p1, const PointData& p2, int16_t intWeight, PointData pts[3]) {
    double length = 2;
    if (intWeight > 90) {
        // The product is checked in 32 bits: weight 100 gives length 3, and 10923 is the first
        // weight to throw.
        const int32_t triple = int32_t(intWeight) * 3;
        if (triple > std::numeric_limits<int16_t>::max())
            throw RuntimeError::overflow();
        length = triple / 100.0;
    }
    const double shaft = std::sqrt((p1.y - p2.y) * (p1.y - p2.y) + (p1.x - p2.x) * (p1.x - p2.x));
    if (0.4 * shaft < length)
        length = 0.4 * shaft;
    // The angle runs from the tip back along the shaft, so the wings open towards p2.
    const double theta = GetLineAngle2(p1.x, p1.y, p2.x, p2.y);
    pts[1] = p1;
    pts[0] = {p1.x + length * std::cos(theta + ArrowWingAngle), p1.y + length * std::sin(theta + ArrowWingAngle)};
    pts[2] = {p1.x + length * std::cos(theta - ArrowWingAngle), p1.y + length * std::sin(theta - ArrowWingAngle)};
}

int32_t GetGCD(int32_t a, int32_t b) {
    if (b == 0)
        throw RuntimeError(DivisionByZero, QStringLiteral("0 で除算しました。"));
    // INT32_MIN % -1 is undefined in C++; its remainder is 0.
    auto mod = [](int32_t x, int32_t y) { return y == -1 ? 0 : x % y; };
    int32_t r = mod(a, b);
    // For 48 and 18 the remainders are 12, 6 and 0, giving 6. The sign is that of the last
    // divisor, so 4 and -2 give -2.
    while (r != 0) {
        a = b;
        b = r;
        r = mod(a, b);
    }
    return b;
}

int16_t CalcCrossPoint(const PointData& a, const PointData& b, const PointData& c, const PointData& d,
                       PointData& result) {
    // The cross product of the two directions, zero when they are parallel. Below, t and u are the
    // crossing's fractions along A-B and C-D: (0,0)-(4,4) with (0,4)-(4,0) gives den -32, t = u =
    // 0.5, point (2,2) and code 3.
    const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (den == 0)
        return 0;
    const double ex = c.x - a.x;
    const double ey = c.y - a.y;
    const double t = ((d.y - c.y) * ex - (d.x - c.x) * ey) / den;
    const double u = ((b.y - a.y) * ex - (b.x - a.x) * ey) / den;
    result = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    // Replaces a rounded coordinate with the segment's own, so that later equality tests on it
    // hold.
    if (a.x == b.x)
        result.x = a.x;
    if (c.x == d.x)
        result.x = c.x;
    if (a.y == b.y)
        result.y = a.y;
    if (c.y == d.y)
        result.y = c.y;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return 1;
    if (t > 0 && t < 1 && u > 0 && u < 1)
        return 3;
    return 2;
}

bool IsPointInRect(double x, double y, const RectData& rect) {
    return rect.x1 <= x && x <= rect.x2 && rect.y1 <= y && y <= rect.y2;
}

namespace {
// Both ends beyond the same edge: nothing of the segment is inside.
bool bothOutsideOneEdge(double x1, double y1, double x2, double y2, const RectData& r) {
    return (x1 < r.x1 && x2 < r.x1) || (x1 > r.x2 && x2 > r.x2) || (y1 < r.y1 && y2 < r.y1) ||
           (y1 > r.y2 && y2 > r.y2);
}
} // namespace

int16_t ClipLineByRect(const ClipLineData& line, const RectData& rect, ClipLineData& result) {
    if (IsPointInRect(line.x1, line.y1, rect) && IsPointInRect(line.x2, line.y2, rect)) {
        result = line;
        return 2;
    }
    if (bothOutsideOneEdge(line.x1, line.y1, line.x2, line.y2, rect))
        return 0;
    ClipLineData s = line;
    auto clamp = [](double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // A vertical segment that got past the edge test has its x within the rectangle, so clamping y
    // is enough; the horizontal case mirrors this.
    if (s.x1 == s.x2) {
        s.y1 = clamp(s.y1, rect.y1, rect.y2);
        s.y2 = clamp(s.y2, rect.y1, rect.y2);
        result = s;
        return 1;
    }
    if (s.y1 == s.y2) {
        s.x1 = clamp(s.x1, rect.x1, rect.x2);
        s.x2 = clamp(s.x2, rect.x1, rect.x2);
        result = s;
        return 1;
    }
    // Neither difference is zero here, so the slope can be formed and also divided by in
    // toHorizontalEdges.
    const double m = (line.y2 - line.y1) / (line.x2 - line.x1);
    auto toVerticalEdges = [&](double& x, double& y) {
        if (x < rect.x1) {
            y += (rect.x1 - x) * m;
            x = rect.x1;
        } else if (x > rect.x2) {
            y += (rect.x2 - x) * m;
            x = rect.x2;
        }
    };
    auto toHorizontalEdges = [&](double& x, double& y) {
        if (y < rect.y1) {
            x += (rect.y1 - y) / m;
            y = rect.y1;
        } else if (y > rect.y2) {
            x += (rect.y2 - y) / m;
            y = rect.y2;
        }
    };
    // Each end slides along the line, first to the left or right edge, then to the bottom or top.
    toVerticalEdges(s.x1, s.y1);
    toVerticalEdges(s.x2, s.y2);
    toHorizontalEdges(s.x1, s.y1);
    toHorizontalEdges(s.x2, s.y2);
    // A line passing a corner shows only now. With a rectangle from 0 to 10 both ways,
    // (-4,8)-(4,16) has both ends moved to (-2,10), left of the rectangle.
    if (bothOutsideOneEdge(s.x1, s.y1, s.x2, s.y2, rect))
        return 0;
    result = s;
    return 1;
}

bool CalcPerpendicularPoint(double px, double py, double ax, double ay, double bx, double by, double& rx, double& ry) {
    if (ax == bx) {
        rx = ax;
        ry = py;
        return true;
    }
    if (ay == by) {
        rx = px;
        ry = ay;
        return true;
    }
    const double m = (ay - by) / (ax - bx);
    // A second point on the perpendicular, 100 along x from p; t is where that line meets a-b. For
    // a (0,0), b (2,2) and p (2,0) it is (102,-100), t is 0.5 and the foot (1,1).
    const double qx = px + 100;
    const double qy = py + 100 * (-1 / m);
    const double t = ((qx - ax) * (qy - py) - (qx - px) * (qy - ay)) / ((qy - py) * (bx - ax) - (qx - px) * (by - ay));
    rx = ax + t * (bx - ax);
    ry = ay + t * (by - ay);
    return true;
}

bool IsRectOverlap(const RectData& r1, const RectData& r2) {
    return r1.x2 >= r2.x1 && r2.x2 >= r1.x1 && r1.y2 >= r2.y1 && r2.y2 >= r1.y1;
}

bool IsPointInPolygon(const PointData& p, int16_t n, const std::vector<PointData>& vertices) {
    if (n <= 0)
        return false;
    if (static_cast<size_t>(n) > vertices.size())
        throw RuntimeError::subscriptOutOfRange();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const PointData& vi = vertices[i];
        // The modulo closes the polygon from the last vertex back to the first.
        const PointData& vj = vertices[(i + 1) % n];
        double d = GetLineAngle(p.x, p.y, vj.x, vj.y) - GetLineAngle(p.x, p.y, vi.x, vi.y);
        // Takes the shorter way round: a step from 350 to 10 degrees reads as -340 and becomes
        // +20.
        if (d < -Pi)
            d += TwoPi;
        else if (d > Pi)
            d -= TwoPi;
        sum += d;
    }
    // The turns add up to about 2 pi for one winding and about 0 outside, so 0.5 leaves wide room
    // for rounding.
    return std::abs(sum) >= 0.5;
}
