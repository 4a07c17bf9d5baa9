#pragma once
// Shared helpers, geometry theme: direction angles, arrowheads, the greatest
// common divisor, segment crossing, clipping to a rectangle, the foot of a
// perpendicular, rectangle overlap and point-in-polygon. Coordinates are
// drawing millimetres, y upwards; angles are radians counter-clockwise from
// +x in 0 to 2 pi, built from the constant Pi below so that exactly 2 pi never
// comes out. They keep no state and show nothing; errors pass to the caller.
#include <cstdint>
#include <vector>

namespace Geometry {
constexpr double Pi = 3.14159265358979;
constexpr double TwoPi = 6.28318530717958;
} // namespace Geometry

// One drawing point.
struct PointData {
    double x = 0;
    double y = 0;
    bool operator==(const PointData& o) const { return x == o.x && y == o.y; }
};

// A rectangle with x1 <= x2 (left, right) and y1 <= y2 (bottom, top); edges
// count as inside everywhere.
struct RectData {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A segment to clip, with two values the caller attaches (a stroke's kind and
// line type, say) that the clipping carries to its result unchanged.
struct ClipLineData {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int16_t value1 = 0;
    int16_t value2 = 0;
};

// Angle of the vector (x1, y1) -> (x2, y2); the zero vector gives 0.
double GetLineAngle(double x1, double y1, double x2, double y2);
// The same angle, with vectors whose |dx| < 0.0001 taken as vertical (pi/2
// upwards, else 3 pi/2, the zero vector included).
double GetLineAngle2(double x1, double y1, double x2, double y2);

// The open arrowhead at the tip p1 of the shaft p2 -> p1: pts[0] and pts[2]
// are the wings at 20 degrees either side, pts[1] the tip itself. The head is
// 2 long up to weight 90, else weight x 3 / 100, and never longer than 0.4 of
// the shaft. A weight whose triple passes 32767 throws overflow.
void CalcArrowPoints(const PointData& p1, const PointData& p2, int16_t intWeight, PointData pts[3]);

// Greatest common divisor by Euclid's rule with truncating remainders; b = 0
// throws a division error (11).
int32_t GetGCD(int32_t a, int32_t b);

// Crossing of the lines A-B and C-D, written to result (axis-parallel
// segments give their exact coordinate). Returns 0 for parallel or
// degenerate lines (result untouched), 1 when the crossing lies outside one of
// the segments, 3 when it lies strictly inside both, 2 when it is an end of
// at least one of them.
int16_t CalcCrossPoint(const PointData& a, const PointData& b, const PointData& c, const PointData& d,
                       PointData& result);

bool IsPointInRect(double x, double y, const RectData& rect);

// Clips a segment to a rectangle: 2 when both ends lie inside (result = the
// segment), 1 when only a part does (result = that part, the attached values
// carried), 0 when no part does (result untouched).
int16_t ClipLineByRect(const ClipLineData& line, const RectData& rect, ClipLineData& result);

// Foot of the perpendicular from p onto the whole line through a and b (it may
// lie beyond either); always true.
bool CalcPerpendicularPoint(double px, double py, double ax, double ay, double bx, double by, double& rx, double& ry);

// True when the rectangles overlap or touch.
bool IsRectOverlap(const RectData& r1, const RectData& r2);

// Angle-sum test: true when the polygon of the first n vertices winds around
// the point (either direction); false for n = 0.
bool IsPointInPolygon(const PointData& p, int16_t n, const std::vector<PointData>& vertices);
