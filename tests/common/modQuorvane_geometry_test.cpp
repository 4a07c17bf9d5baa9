/*
 * Checks the plane geometry helpers: line angles, arrow heads, the greatest common divisor,
 * segment crossings, rectangle tests, clipping, perpendicular feet and points in polygons. Most
 * tests run a table of cases, and SCOPED_TRACE names the failing row. Functions that return a code
 * beside an output argument get that argument filled with marker values first, which shows whether
 * a result of 0 left it alone. Comparisons are exact where the result must be a given constant or
 * coordinate, and use a tolerance elsewhere.
 */
#include "common/modQuorvane_geometry.h"
#include "platform/core/RuntimeError.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Tolerance for results that pass through divisions, roots or sines, where the last digits may
// differ.
constexpr double Eps = 1e-9;
}

TEST(modQuorvane_geometry, LineAngles) {
    // Angles run counter-clockwise from the positive x axis and stay between 0 and a full turn, so
    // the direction (1, -1) gives 2 pi minus atan(1), not a negative angle.
    struct Case { double x1, y1, x2, y2, angle; const char* what; } cases[] = {
        {0, 0, 1, 1, std::atan(1.0), "first quadrant"},
        {0, 0, -1, 0, 3.14159265358979, "left"},
        {0, 0, 0, -1, 4.712388980384685, "down"},
        {0, 0, 0, 0, 0, "zero vector"},
        {0, 0, 1, -1, 6.28318530717958 - std::atan(1.0), "fourth quadrant"},
        {0, 0, -1, 1, 3.14159265358979 - std::atan(1.0), "second quadrant"},
        {0, 0, -1, -1, std::atan(1.0) + 3.14159265358979, "third quadrant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison is exact and the expected values use pi cut to 15 digits, so a more
        // precise pi in the function would fail here.
        EXPECT_EQ(GetLineAngle(c.x1, c.y1, c.x2, c.y2), c.angle);
    }
    // GetLineAngle2 differs in two ways. An x difference of 0.00005 over a height of 3 already
    // counts as vertical and gives exactly a quarter turn, and the zero vector gives three
    // quarters of a turn, where GetLineAngle gives 0.
    struct Case2 { double x1, y1, x2, y2, angle; const char* what; } cases2[] = {
        {0, 0, 0.00005, 3, 1.570796326794895, "nearly vertical up"},
        {0, 0, 0, 0, 4.712388980384685, "zero vector"},
        {0, 0, -2, 0, 3.14159265358979, "horizontal left"},
        {0, 0, 2, 0, 0, "horizontal right"},
        {0, 0, 1, -1, 6.28318530717958 - std::atan(1.0), "down right"},
    };
    for (const Case2& c : cases2) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetLineAngle2(c.x1, c.y1, c.x2, c.y2), c.angle);
    }
}

// The head length by weight and shaft, the tip returned exactly, the wings
// 20 degrees either side of the shaft.
TEST(modQuorvane_geometry, ArrowPoints) {
    // At a shaft of 10 the weights 0 and 90 both give a head of 2.0 and weight 100 gives 3.0. The
    // shaft of 4 gets a shorter head, 1.6, which is 0.4 of its length.
    struct Case { int16_t weight; double shaft; double length; } cases[] = {
        {90, 10, 2.0}, {100, 10, 3.0}, {50, 4, 1.6}, {0, 10, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const PointData tip{1.25, 2.5};
        PointData pts[3];
        CalcArrowPoints(tip, {tip.x - c.shaft, tip.y}, c.weight, pts); // shaft runs to the left of the tip
        // The tip sits in the middle of the three points and is compared exactly, since it must be
        // passed through without any calculation.
        EXPECT_EQ(pts[1], tip);
        for (int k : {0, 2})
            EXPECT_NEAR(std::hypot(pts[k].x - tip.x, pts[k].y - tip.y), c.length, Eps);
        // The first wing lies below the shaft and the last above it. For a length of 3.0 each is
        // about 1.026 away from the shaft line.
        EXPECT_NEAR(pts[0].y - tip.y, -c.length * std::sin(20 * 3.14159265358979 / 180), Eps);
        EXPECT_NEAR(pts[2].y - tip.y, c.length * std::sin(20 * 3.14159265358979 / 180), Eps);
        EXPECT_LT(pts[0].x, tip.x);
    }
    PointData pts[3];
    // A weight this large must raise an error and not return points.
    EXPECT_THROW(CalcArrowPoints({0, 0}, {10, 0}, 11000, pts), RuntimeError);
}

TEST(modQuorvane_geometry, GreatestCommonDivisor) {
    EXPECT_EQ(GetGCD(12, 18), 6);
    EXPECT_EQ(GetGCD(7, 1), 1);
    EXPECT_EQ(GetGCD(18, 12), 6);
    try {
        // A zero second argument is an error, not an answer of 5; the number 11 is part of what is
        // checked.
        GetGCD(5, 0);
        FAIL() << "no division error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

TEST(modQuorvane_geometry, CrossingCodes) {
    // Code 3 is a crossing inside both segments, 2 one at an end, 1 one where only the extended
    // lines meet, and 0 none. In the code 1 row the lines meet at (6, 0), past the first segment's
    // end at x = 4.
    struct Case { PointData a, b, c, d; int16_t code; PointData at; const char* what; } cases[] = {
        {{0, 0}, {4, 0}, {0, 1}, {4, 1}, 0, {-99, -99}, "parallel: result untouched"},
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, 3, {2, 2}, "X crossing"},
        {{0, 0}, {4, 0}, {2, 0}, {2, 3}, 2, {2, 0}, "T: one segment ends on the other"},
        {{0, 0}, {4, 0}, {6, -1}, {6, 1}, 1, {6, 0}, "lines cross beyond an end"},
        {{0.1, 0.3}, {0.1, 7.7}, {-3.3, 2.9}, {5.1, 2.9}, 3, {0.1, 2.9}, "vertical and horizontal: exact"},
        {{0, 0}, {0, 0}, {0, 1}, {1, 1}, 0, {-99, -99}, "zero-length segment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker values prove that code 0 leaves the result as the caller had it.
        PointData r{-99, -99};
        EXPECT_EQ(CalcCrossPoint(c.a, c.b, c.c, c.d, r), c.code);
        EXPECT_NEAR(r.x, c.at.x, Eps);
        EXPECT_NEAR(r.y, c.at.y, Eps);
    }
    // Axis-parallel crossings take the exact coordinate, not a rounded one.
    PointData r;
    CalcCrossPoint({0.1, 0.3}, {0.1, 7.7}, {-3.3, 2.9}, {5.1, 2.9}, r);
    EXPECT_EQ(r.x, 0.1);
    EXPECT_EQ(r.y, 2.9);
}

TEST(modQuorvane_geometry, PointInRectAndOverlapCountEdges) {
    const RectData r{0, 0, 10, 5};
    EXPECT_TRUE(IsPointInRect(10, 5, r));
    EXPECT_TRUE(IsPointInRect(0, 2, r));
    // A point 0.001 outside is already out, so the edge test has no tolerance of that size.
    EXPECT_FALSE(IsPointInRect(10.001, 2, r));
    EXPECT_TRUE(IsRectOverlap(r, {10, 5, 12, 7}));  // sharing a corner
    EXPECT_TRUE(IsRectOverlap(r, {2, 1, 3, 2}));    // inside
    EXPECT_FALSE(IsRectOverlap(r, {10.5, 0, 12, 5}));
    EXPECT_FALSE(IsRectOverlap(r, {0, -3, 10, -0.1}));
}

TEST(modQuorvane_geometry, Clipping) {
    const RectData r{0, 0, 10, 10};
    // Code 2 means wholly inside, 1 clipped and 0 nothing left. The diagonal from (-2, 3) to (4,
    // 6) rises by 0.5 per unit and so enters at (0, 4). The line that just touches the corner
    // still gives code 1, with both ends at (0, 10).
    struct Case { ClipLineData s; int16_t code; ClipLineData out; const char* what; } cases[] = {
        {{1, 1, 9, 9, 2, 117}, 2, {1, 1, 9, 9, 2, 117}, "inside: unchanged"},
        {{-5, 4, 15, 4, 1, 0}, 1, {0, 4, 10, 4, 1, 0}, "horizontal through"},
        {{5, -5, 5, 20, 0, 2}, 1, {5, 0, 5, 10, 0, 2}, "vertical through"},
        {{-2, 3, 4, 6, 1, 2}, 1, {0, 4, 4, 6, 1, 2}, "diagonal from left into the rectangle"},
        {{-3, 8, 3, 14, 0, 0}, 0, {}, "passing beside the top-left corner"},
        {{-5, -1, -1, 5, 0, 0}, 0, {}, "wholly left"},
        {{-5, 5, 5, 15, 3, 4}, 1, {0, 10, 0, 10, 3, 4}, "touching the top-left corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipLineData out{-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(ClipLineByRect(c.s, r, out), c.code);
        if (c.code == 0) {
            EXPECT_EQ(out.x1, -1); // not written
            continue;
        }
        EXPECT_NEAR(out.x1, c.out.x1, Eps);
        EXPECT_NEAR(out.y1, c.out.y1, Eps);
        EXPECT_NEAR(out.x2, c.out.x2, Eps);
        EXPECT_NEAR(out.y2, c.out.y2, Eps);
        // The two extra values travel with the line unchanged, even when its ends are moved.
        EXPECT_EQ(out.value1, c.out.value1);
        EXPECT_EQ(out.value2, c.out.value2);
    }
}

TEST(modQuorvane_geometry, PerpendicularFoot) {
    // The foot is taken on the endless line through A and B, not on the segment: for (20, 0) and
    // the line through (0, 0) and (1, 1) it is (10, 10).
    struct Case { double px, py, ax, ay, bx, by, rx, ry; const char* what; } cases[] = {
        {3, 7, 0, 2, 10, 2, 3, 2, "horizontal line keeps x"},
        {3, 7, 5, 0, 5, 10, 5, 7, "vertical line keeps y"},
        {0, 2, 0, 0, 1, 1, 1, 1, "diagonal"},
        {20, 0, 0, 0, 1, 1, 10, 10, "beyond B"},
        {3, 7, 0, 2, 1, 2, 3, 2, "beyond B on a horizontal line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double rx = 0, ry = 0;
        EXPECT_TRUE(CalcPerpendicularPoint(c.px, c.py, c.ax, c.ay, c.bx, c.by, rx, ry));
        EXPECT_NEAR(rx, c.rx, Eps);
        EXPECT_NEAR(ry, c.ry, Eps);
    }
}

TEST(modQuorvane_geometry, PointInPolygon) {
    // The same square in both directions, because the answer must not depend on the order in which
    // the corners run.
    const std::vector<PointData> ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<PointData> cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<PointData> ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}; // an L shape
    EXPECT_TRUE(IsPointInPolygon({5, 5}, 4, ccw));
    EXPECT_TRUE(IsPointInPolygon({5, 5}, 4, cw));
    EXPECT_FALSE(IsPointInPolygon({15, 5}, 4, ccw));
    EXPECT_FALSE(IsPointInPolygon({5, 5}, 0, ccw));
    EXPECT_TRUE(IsPointInPolygon({2, 8}, 6, ell));
    EXPECT_FALSE(IsPointInPolygon({8, 8}, 6, ell)); // in the notch
    // A count larger than the number of points raises an error; a count of 0 simply means not
    // inside.
    EXPECT_THROW(IsPointInPolygon({5, 5}, 5, ccw), RuntimeError);
}
