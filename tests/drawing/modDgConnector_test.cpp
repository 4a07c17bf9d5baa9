// Connector geometry: the four-vertex connector of a new relation line and
// the probe that finds where a line parallel to an axis meets a polyline.
#include "drawing/modDgConnector.h"
#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>

namespace {

// The kind-2 stub leaves by 16 + G towards the parents (upwards, or to the
// left); other kinds bend halfway.
TEST(GetRelLinePoints, StubOrHalfwayBend) {
    struct Case {
        int16_t axis;
        PointData from, to;
        int16_t kind;
        double grid;
        PointData expected[4];
    } cases[] = {
        {0, {10, 20}, {30, 100}, 2, 4, {{10, 20}, {10, 40}, {30, 40}, {30, 100}}},
        {0, {10, 20}, {30, 100}, 1, 4, {{10, 20}, {10, 60}, {30, 60}, {30, 100}}},
        {0, {10, 20}, {30, 100}, 2, 8, {{10, 20}, {10, 44}, {30, 44}, {30, 100}}},
        {1, {50, 10}, {0, 30}, 2, 4, {{50, 10}, {30, 10}, {30, 30}, {0, 30}}},
        {1, {50, 10}, {0, 30}, 1, 4, {{50, 10}, {25, 10}, {25, 30}, {0, 30}}},
        {7, {50, 10}, {0, 30}, 3, 4, {{50, 10}, {25, 10}, {25, 30}, {0, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " kind " << c.kind << " grid " << c.grid);
        PointData pts[4];
        EXPECT_TRUE(GetRelLinePoints(c.axis, c.from.x, c.from.y, c.to.x, c.to.y, c.kind, c.grid, pts));
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(pts[i].x, c.expected[i].x) << i;
            EXPECT_DOUBLE_EQ(pts[i].y, c.expected[i].y) << i;
        }
    }
}

// The probe prefers a crossing at or above (at or right of) the point, the
// nearest on that side, to any crossing on the other side; segments along
// the probe are skipped; a shared vertex gives one answer.
TEST(GetLineCrossPoint, PrefersTheUpperSideThenTheNearest) {
    struct Case {
        const char* name;
        int16_t axis;
        std::vector<QPointF> line;
        QPointF point;
        bool found;
        QPointF expected;
    } cases[] = {
        {"upper far beats lower near", 0, {{0, 40}, {10, 40}, {10, -2}, {0, -2}}, {5, 0}, true, {5, 40}},
        {"nearest of two upper crossings", 0, {{0, 40}, {10, 40}, {10, 20}, {0, 20}}, {5, 0}, true, {5, 20}},
        {"only lower crossings: the nearest", 0, {{0, -40}, {10, -40}, {10, -2}, {0, -2}}, {5, 0}, true, {5, -2}},
        {"crossing at the point's height counts as upper", 0, {{0, -9}, {10, -9}, {10, 0}, {0, 0}}, {5, 0}, true,
         {5, 0}},
        {"only a segment along the probe", 0, {{5, 10}, {5, 50}}, {5, 0}, false, {}},
        {"probe beside the line", 0, {{0, 10}, {4, 10}}, {5, 0}, false, {}},
        {"through a shared vertex", 0, {{0, 10}, {5, 20}, {10, 10}}, {5, 0}, true, {5, 20}},
        {"one vertex", 0, {{5, 10}}, {5, 0}, false, {}},
        {"horizontal: right far beats left near", 1, {{40, 0}, {40, 10}, {-2, 10}, {-2, 0}}, {0, 5}, true, {40, 5}},
        {"horizontal: only left", 1, {{-30, 0}, {-30, 10}}, {0, 5}, true, {-30, 5}},
        {"horizontal: at the point's abscissa counts as right", 1, {{0, 0}, {0, 10}}, {0, 5}, true, {0, 5}},
        {"horizontal: segment along the probe", 1, {{-30, 5}, {30, 5}}, {0, 5}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument document;
        const CanvasEntity* line = document.addPolyline(c.line);
        double x = 123, y = 456;
        EXPECT_EQ(GetLineCrossPoint(c.axis, *line, c.point.x(), c.point.y(), x, y), c.found);
        if (c.found) {
            EXPECT_DOUBLE_EQ(x, c.expected.x());
            EXPECT_DOUBLE_EQ(y, c.expected.y());
        } else {
            EXPECT_EQ(x, 123);
            EXPECT_EQ(y, 456);
        }
    }
}

} // namespace
