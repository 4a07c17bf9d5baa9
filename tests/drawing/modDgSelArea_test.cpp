// The lasso test: the crossing count answers as the angle sum off the
// outline, and an entity is inside when its characteristic points are.
#include "drawing/modDgSelArea.h"

#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<PointData> Poly(std::initializer_list<PointData> points) {
    return std::vector<PointData>(points);
}

// A long self-crossing outline around (5, 5): 240 points stepping 7/240 of
// a turn each, wobbling in radius, so that its edges fill many bands.
std::vector<PointData> Star() {
    std::vector<PointData> points;
    for (int i = 0; i < 240; ++i) {
        const double angle = 2 * 3.141592653589793 * 7 * i / 240.0;
        const double r = 4 + 2.5 * std::sin(i * 0.37);
        points.push_back({5 + r * std::cos(angle), 5 + r * std::sin(angle)});
    }
    return points;
}

TEST(SelectionArea, AgreesWithTheAngleSumOffTheOutline) {
    struct Case {
        const char* name;
        std::vector<PointData> polygon;
    } cases[] = {
        {"square", Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})},
        {"clockwise concave", Poly({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}})},
        {"figure eight", Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}})},
        {"pentagram (centre wound twice)", Poly({{5, 10}, {8, 0}, {0, 6}, {10, 6}, {2, 0}})},
        {"open lasso closed by its last edge", Poly({{1, 1}, {9, 2}, {8, 9}, {3, 8}, {2, 5}})},
        {"long self-crossing star", Star()},
    };
    for (const Case& c : cases) {
        const int16_t n = static_cast<int16_t>(c.polygon.size());
        const SelectionArea area(c.polygon, n);
        int inside = 0;
        // Points on an offset lattice never meet a vertex or an edge here.
        for (double x = -2.1234; x < 12; x += 0.7071)
            for (double y = -2.0567; y < 12; y += 0.6737) {
                const PointData p{x, y};
                const bool expected = IsPointInPolygon(p, n, c.polygon);
                EXPECT_EQ(area.contains(p), expected) << c.name << " at " << x << "," << y;
                inside += expected;
            }
        EXPECT_GT(inside, 0) << c.name;
    }
}

TEST(SelectionArea, UsesOnlyTheCountedPointsAndNothingWhenEmpty) {
    const std::vector<PointData> band = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {100, 100}};
    EXPECT_TRUE(SelectionArea(band, 4).contains({5, 5}));
    EXPECT_FALSE(SelectionArea(band, 4).contains({50, 40}));
    EXPECT_TRUE(SelectionArea(band, 0).isEmpty());
    EXPECT_FALSE(SelectionArea(band, 0).contains({5, 5}));
}

TEST(IsFigureInSelArea, TestsTheCharacteristicPointsOfEachType) {
    // A U-shaped lasso: its notch x 4..6 reaches down from the top to y 4.
    const std::vector<PointData> u = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};
    const SelectionArea area(u, static_cast<int16_t>(u.size()));
    CanvasDocument doc;
    struct Case {
        const char* name;
        CanvasEntity* entity;
        bool inside;
    } cases[] = {
        {"line inside", doc.addLine({1, 1}, {9, 1}), true},
        {"line with one end out", doc.addLine({1, 1}, {11, 1}), false},
        {"line with its start out", doc.addLine({-1, 1}, {9, 1}), false},
        {"rectangle cut by the notch, its corners in", doc.addRect({1, 5}, 8, 4), true},
        {"rectangle with a corner in the notch", doc.addRect({1, 1}, 4, 8), false},
        {"rectangle below the notch", doc.addRect({1, 1}, 8, 2), true},
        {"rectangle of negative extents on its real corners", doc.addRect({9, 3}, -8, -2), true},
        {"circle whose four points are in", doc.addCircle({5, 2}, 1.5), true},
        {"circle reaching out", doc.addCircle({5, 2}, 3), false},
        {"polyline with every vertex in", doc.addPolyline({{1, 1}, {2, 8}, {8, 8}}), true},
        {"polyline with a vertex in the notch", doc.addPolyline({{1, 1}, {5, 8}, {8, 8}}), false},
        {"polyline without vertices", doc.addPolyline({}), true},
        {"text inside", doc.addText(QStringLiteral("ab"), {1, 1}, 2), true},
        {"text into the notch", doc.addText(QStringLiteral("ab"), {4.5, 5}, 2), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFigureInSelArea(area, *c.entity), c.inside) << c.name;
    // An empty lasso takes nothing, not even an empty polyline.
    EXPECT_FALSE(IsFigureInSelArea(SelectionArea(u, 0), *cases[11].entity));
}

} // namespace
