// Grips and joint points of each figure kind: their order, counts, the
// relation-line rule against the free polyline, signed rectangle extents, a
// circle of radius 0 and a text's box corners.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFigurePoints.h"

#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Points = std::vector<PointData>;

struct FigureCase {
    const char* name;
    std::function<CanvasEntity*(CanvasDocument&)> make;
    Points grips;  // empty: 0 grips
    Points joints; // empty: 0 joint points
};

CanvasEntity* polyline(CanvasDocument& doc, const QString& layer, std::vector<QPointF> v) {
    CanvasEntity* e = doc.addPolyline(v);
    e->setLayer(layer);
    return e;
}

const std::vector<QPointF> SixVertices = {{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}};

TEST(FigurePoints, GripsAndJointPointsPerKind) {
    const FigureCase cases[] = {
        {"line",
         [](CanvasDocument& d) {
             return d.addLine({1, 2}, {5, 8});
         },
         {{1, 2}, {5, 8}},
         {{1, 2}, {5, 8}}},
        {"relation line of 2 vertices: ends and the one middle",
         [](CanvasDocument& d) {
             return polyline(d, DgLayer::RelationLine, {{0, 0}, {10, 0}});
         },
         {{0, 0}, {5, 0}, {10, 0}},
         {{0, 0}, {10, 0}}},
        {"double relation line of 6 vertices: 7 grips",
         [](CanvasDocument& d) { return polyline(d, DgLayer::RelationLineDbl, SixVertices); },
         {{0, 0}, {0, 5}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {40, 50}},
         {{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}}},
        {"free polyline with the same vertices: every vertex",
         [](CanvasDocument& d) { return polyline(d, DgLayer::FreeFigure, SixVertices); },
         {{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}},
         {{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}}},
        {"rectangle from the lower left",
         [](CanvasDocument& d) {
             return d.addRect({10, 20}, 40, 30);
         },
         {{10, 20}, {10, 35}, {10, 50}, {30, 50}, {50, 50}, {50, 35}, {50, 20}, {30, 20}},
         {{10, 20}, {10, 50}, {50, 50}, {50, 20}}},
        {"rectangle with negative extents keeps the stored corner as grip 0",
         [](CanvasDocument& d) {
             return d.addRect({10, 20}, -40, -30);
         },
         {{10, 20}, {10, 5}, {10, -10}, {-10, -10}, {-30, -10}, {-30, 5}, {-30, 20}, {-10, 20}},
         {{10, 20}, {10, -10}, {-30, -10}, {-30, 20}}},
        {"circle: top, right, bottom, left; no joint points",
         [](CanvasDocument& d) {
             return d.addCircle({5, 5}, 2);
         },
         {{5, 7}, {7, 5}, {5, 3}, {3, 5}},
         {}},
        {"circle of radius 0: four grips on the centre",
         [](CanvasDocument& d) {
             return d.addCircle({5, 5}, 0);
         },
         {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
         {}},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument doc;
        CanvasEntity* e = c.make(doc);
        Points grips{{99, 99}};
        Points joints{{99, 99}};
        EXPECT_EQ(GetFigureEditPoint(*e, grips), static_cast<int16_t>(c.grips.size()));
        EXPECT_EQ(GetFigureJointPoint(*e, joints), static_cast<int16_t>(c.joints.size()));
        // A kind without points leaves the caller's array as it was.
        const Points untouched{{99, 99}};
        EXPECT_EQ(grips, c.grips.empty() ? untouched : c.grips);
        EXPECT_EQ(joints, c.joints.empty() ? untouched : c.joints);
    }
}

// A text has no grips; its joint points go once around its box: the
// canvas's corners c0, c3, c2, c1.
TEST(FigurePoints, TextJointPointsGoAroundTheBox) {
    CanvasDocument doc;
    CanvasEntity* text = doc.addText(QStringLiteral("AB"), {10, 20}, 4);
    const auto c = text->corners();
    Points grips;
    Points joints;
    EXPECT_EQ(GetFigureEditPoint(*text, grips), 0);
    ASSERT_EQ(GetFigureJointPoint(*text, joints), 4);
    const Points expected = {{c[0].x(), c[0].y()}, {c[3].x(), c[3].y()}, {c[2].x(), c[2].y()}, {c[1].x(), c[1].y()}};
    EXPECT_EQ(joints, expected);
    // Horizontal text: bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(joints[0].y, 20);
    EXPECT_GT(joints[1].y, joints[0].y);
    EXPECT_GT(joints[2].x, joints[1].x);
}

// A relation line without vertices has no grips.
TEST(FigurePoints, EmptyRelationLineHasNoGrips) {
    CanvasDocument doc;
    CanvasEntity* e = polyline(doc, DgLayer::RelationLine, {});
    Points grips{{1, 1}};
    EXPECT_EQ(GetFigureEditPoint(*e, grips), 0);
    EXPECT_EQ(grips, (Points{{1, 1}}));
}

// A rectangle's grip dragged to a point: the grip lands there (a corner
// wholly, an edge middle across its edge) and the corners it does not touch
// stay. Checked on the rectangle the new corners make, through its own grips,
// so that the rule and the grip order cannot drift apart.
TEST(FigurePoints, RectangleGripFollowsThePointer) {
    const PointData base{10, 20};
    const PointData opposite{50, 50};
    const PointData to{4, 70};
    struct Case {
        int grip;
        PointData base;
        PointData opposite;
    } cases[] = {
        {0, {4, 70}, {50, 50}}, {1, {4, 20}, {50, 50}}, {2, {4, 20}, {50, 70}}, {3, {10, 20}, {50, 70}},
        {4, {10, 20}, {4, 70}}, {5, {10, 20}, {4, 50}}, {6, {10, 70}, {4, 50}}, {7, {10, 70}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip);
        PointData b = base;
        PointData o = opposite;
        MoveRectGrip(c.grip, to, b, o);
        EXPECT_EQ(b, c.base);
        EXPECT_EQ(o, c.opposite);

        CanvasDocument doc;
        CanvasEntity* rect = doc.addRect({b.x, b.y}, o.x - b.x, o.y - b.y);
        Points grips;
        ASSERT_EQ(GetFigureEditPoint(*rect, grips), 8);
        const bool corner = c.grip % 2 == 0;
        const bool sideways = c.grip == 1 || c.grip == 5;
        if (corner || sideways) {
            EXPECT_EQ(grips[c.grip].x, to.x);
        }
        if (corner || !sideways) {
            EXPECT_EQ(grips[c.grip].y, to.y);
        }
    }
}

// A grip index outside the rectangle's eight changes nothing.
TEST(FigurePoints, RectangleGripOutsideTheEightChangesNothing) {
    for (int grip : {-1, 8, 100}) {
        SCOPED_TRACE(grip);
        PointData b{10, 20};
        PointData o{50, 50};
        MoveRectGrip(grip, {4, 70}, b, o);
        EXPECT_EQ(b, (PointData{10, 20}));
        EXPECT_EQ(o, (PointData{50, 50}));
    }
}

} // namespace
