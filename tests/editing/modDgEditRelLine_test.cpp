// Reshaping a relation line by its grips, in both writing directions: every
// case is written in vertical writing's coordinates and turned for
// horizontal writing, so one table checks that the ends stay on their
// frames and couple lines and that the line stays orthogonal either way.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFigurePoints.h"
#include "editing/modDgEditRelLine.h"
#include "editing/support/MoveFamily.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

void PrintTo(const QPointF& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

void ExpectNear(const std::vector<QPointF>& actual, const std::vector<QPointF>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9);
    }
}

// The family with one of its lines selected as a pick leaves it.
struct GripDrag : MoveFamily {
    using MoveFamily::MoveFamily;
    CanvasEntity* selected = nullptr;

    void select(CanvasEntity* line) {
        selected = line;
        CanvasEditState& e = state().EditState;
        CanvasSelectionSet* selection = state().Document.selectionSet(QStringLiteral("Selection"));
        selection->clear();
        selection->add(line);
        e.JointPointCount = GetFigureJointPoint(*line, e.JointPoints);
        e.GripCount = GetFigureEditPoint(*line, e.Grips);
        e.SelKind = DgDataType::RelationLine;
    }
    // Presses on the grip and releases at the vertical-writing point.
    bool drag(int grip, const QPointF& to, bool snap = false) {
        CanvasEditState& e = state().EditState;
        e.GripIndex = int16_t(grip);
        e.DownX = e.Grips[grip].x;
        e.DownY = e.Grips[grip].y;
        const QPointF p = Turn(to, v);
        return DgEditRelLine(state(), p.x(), p.y(), snap);
    }
    QPointF grip(int i) { return Unturn({state().EditState.Grips[i].x, state().EditState.Grips[i].y}, v); }
};

// The son's line as drawn: up from his box, across and down onto the couple
// line at y -16, which runs from x -4 to -44.
TEST(DgEditRelLine, DrawnFamilyAsTheCasesAssumeIt) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        GripDrag g(direction);
        ExpectNear(g.unturned(*g.couple), {{-4, -16}, {-4, -16}, {-44, -16}, {-44, -16}});
        const std::vector<QPointF> child = g.unturned(*g.child);
        ASSERT_EQ(child.size(), 4u);
        EXPECT_EQ(child[3], QPointF(-24, -16));
        EXPECT_TRUE(g.unturnedBox(g.son).contains(child[0]));
        ExpectLinesAttached(g.state());
    }
}

using Pts = std::vector<QPointF>;
// One grip of the son's line dragged, in vertical writing's coordinates.
struct GripCase {
    const char* name;
    Pts reshaped; // the line before the drag; empty: as drawn
    int grip;
    std::function<QPointF(const Pts& line, const CanvasBox& son)> to;
    std::function<Pts(Pts line, const CanvasBox& son)> expected;
    // The couple line before the drag; empty: as drawn. A couple line
    // standing upright has no segment a probe across it can meet (and
    // no longer reaches 花子's box).
    Pts couple = {};
};

const GripCase gripCases[] = {
    {"first end far outside its frame lands on the nearest corner",
     {},
     0,
     [](const Pts& l, const CanvasBox&) { return l[0] + QPointF(-1000, -1000); },
     [](Pts l, const CanvasBox& son) {
         l[0] = {son.minX, son.minY};
         l[1].setX(son.minX);
         return l;
     }},
    {"first end dragged across beyond one edge only: that coordinate held",
     {},
     0,
     [](const Pts& l, const CanvasBox&) { return QPointF(1000, l[0].y() - 2); },
     [](Pts l, const CanvasBox& son) {
         l[0] = {son.maxX, l[0].y() - 2};
         l[1].setX(son.maxX);
         return l;
     }},
    {"first end within its frame goes where released",
     {},
     0,
     [](const Pts& l, const CanvasBox&) { return l[0] + QPointF(1.5, -2.25); },
     [](Pts l, const CanvasBox&) {
         l[0] += QPointF(1.5, -2.25);
         l[1].setX(l[0].x());
         return l;
     }},
    {"last end slides along the couple line",
     {},
     4,
     [](const Pts&, const CanvasBox&) { return QPointF(-31, 30); },
     [](Pts l, const CanvasBox&) {
         l[3] = {-31, -16};
         l[2].setX(-31);
         return l;
     }},
    {"last end stops at the couple line's far end",
     {},
     4,
     [](const Pts&, const CanvasBox&) { return QPointF(-100, -50); },
     [](Pts l, const CanvasBox&) {
         l[3] = {-44, -16};
         l[2].setX(-44);
         return l;
     }},
    {"last end keeps the dragged coordinate where the probe meets nothing",
     {},
     4,
     [](const Pts&, const CanvasBox&) { return QPointF(-30, -31); },
     [](Pts l, const CanvasBox&) {
         l[3] = {-4, -31};
         l[2].setX(-4);
         return l;
     },
     {{-4, -16}, {-4, -16}, {-4, -40}, {-4, -40}}},
    {"middle of the first segment moves across within the frame's width",
     {},
     1,
     [](const Pts& l, const CanvasBox&) { return QPointF(500, l[1].y()); },
     [](Pts l, const CanvasBox& son) {
         l[0].setX(son.maxX);
         l[1].setX(son.maxX);
         return l;
     }},
    {"middle of the first segment within the frame's width",
     {},
     1,
     [](const Pts& l, const CanvasBox&) { return QPointF(l[0].x() - 1, 0); },
     [](Pts l, const CanvasBox&) {
         l[0].setX(l[0].x() - 1);
         l[1].setX(l[0].x());
         return l;
     }},
    {"middle of an inner segment moves its segment along, across unchanged",
     {},
     2,
     [](const Pts&, const CanvasBox&) { return QPointF(-500, -50); },
     [](Pts l, const CanvasBox&) {
         l[1].setY(-50);
         l[2].setY(-50);
         return l;
     }},
    {"middle of the last segment stays within the couple line, its end on it",
     {},
     3,
     [](const Pts&, const CanvasBox&) { return QPointF(-500, -70); },
     [](Pts l, const CanvasBox&) {
         l[2].setX(-44);
         l[3] = {-44, -16};
         return l;
     }},
    {"middle of an inner segment across the writing is not limited",
     {{-24, -116}, {-24, -96}, {-60, -96}, {-60, -60}, {-24, -60}, {-24, -16}},
     3,
     [](const Pts&, const CanvasBox&) { return QPointF(-700, 300); },
     [](Pts l, const CanvasBox&) {
         l[2].setX(-700);
         l[3].setX(-700);
         return l;
     }},
    {"a line of two vertices: its one middle takes the frame and the couple line",
     {{-24, -116}, {-24, -16}},
     1,
     [](const Pts&, const CanvasBox&) { return QPointF(-1000, 0); },
     [](Pts, const CanvasBox& son) {
         const double x = std::max(son.minX, -44.0);
         return Pts{{x, -116}, {x, -16}};
     }},
};

// Each grip of the son's hanging line (grips 0 .. 4 of four vertices, or of
// six after two joints) dragged to a point: where the vertices end up, as a
// function of the line as drawn and the son's frame.
TEST(DgEditRelLine, GripsKeepTheLineOnItsFrameAndCoupleLine) {
    for (int16_t direction : {0, 1}) {
        for (const GripCase& c : gripCases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ": " << c.name);
            GripDrag g(direction);
            if (!c.reshaped.empty()) {
                // The son's line keeps its end inside his box.
                Pts l = c.reshaped;
                l.front().setX(g.unturned(*g.child).front().x());
                if (l.size() == 2 || l[1].x() == -24)
                    l[1].setX(l.front().x());
                if (l.size() == 2)
                    l.back().setX(l.front().x());
                g.reshape(*g.child, l);
            }
            if (!c.couple.empty())
                g.reshape(*g.couple, c.couple);
            g.select(g.child);
            const Pts before = g.unturned(*g.child);
            const CanvasBox son = g.unturnedBox(g.son);
            const int steps = g.state().Document.undoHistory().undoStepCount();
            ASSERT_TRUE(g.drag(c.grip, c.to(before, son)));
            ExpectNear(g.unturned(*g.child), c.expected(before, son));
            EXPECT_EQ(g.state().CanUndo, 1);
            EXPECT_EQ(g.state().Document.undoHistory().undoStepCount(), steps + 1);
            EXPECT_EQ(g.state().Document.undoHistory().undoGroupDepth(), 0);
            if (c.couple.empty())
                ExpectLinesAttached(g.state());
        }
    }
}

// The middle of a couple line's last segment moves it across within the
// wife's box; the son's line stays on the middle segment, which now reaches
// that far.
TEST(DgEditRelLine, LastSegmentMiddleStaysWithinTheLastFrame) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        GripDrag g(direction);
        const CanvasBox wife = g.unturnedBox(g.mother);
        g.select(g.couple);
        ASSERT_TRUE(g.drag(3, {-1000, -20}));
        ExpectNear(g.unturned(*g.couple), {{-4, -16}, {-4, -16}, {wife.minX, -16}, {wife.minX, -16}});
        g.select(g.couple); // as the release rebuilds the grips
        ASSERT_TRUE(g.drag(3, {1000, -20}));
        ExpectNear(g.unturned(*g.couple), {{-4, -16}, {-4, -16}, {wife.maxX, -16}, {wife.maxX, -16}});
        ExpectLinesAttached(g.state());
    }
}

// A release on the press point changes nothing, even where snapping would
// move it; so does an empty selection or a selected box. A frame handle
// naming nothing limits nothing.
TEST(DgEditRelLine, RefusalsAndStaleFrames) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        GripDrag g(direction);
        DiagramState& s = g.state();
        g.select(g.child);
        const std::vector<QPointF> before = Vertices(*g.child);
        s.CanUndo = 0;
        CanvasEditState& e = s.EditState;
        e.GripIndex = 0;
        e.DownX = e.Grips[0].x + 0.7; // off the grid: snapping would move it
        e.DownY = e.Grips[0].y - 0.3;
        EXPECT_FALSE(DgEditRelLine(s, e.DownX, e.DownY, true));
        s.Document.selectionSet(QStringLiteral("Selection"))->clear();
        EXPECT_FALSE(DgEditRelLine(s, e.DownX + 4, e.DownY, false));
        s.Document.selectionSet(QStringLiteral("Selection"))->add(g.f.Frame(g.son));
        EXPECT_FALSE(DgEditRelLine(s, e.DownX + 4, e.DownY, false));
        EXPECT_EQ(Vertices(*g.child), before);
        EXPECT_EQ(s.CanUndo, 0);
        EXPECT_EQ(s.Document.undoHistory().undoStepCount(), 0);

        g.child->setExtData(DgXData::HJoint1, QStringLiteral("FFFFFF"));
        g.select(g.child);
        const QPointF far = g.unturned(*g.child)[0] + QPointF(-300, -300);
        ASSERT_TRUE(g.drag(0, far));
        EXPECT_EQ(g.unturned(*g.child)[0], far);
        EXPECT_EQ(g.unturned(*g.child)[1].x(), far.x());
    }
}

// With snapping the release point goes to the nearest grid point before the
// frame limits it.
TEST(DgEditRelLine, SnapsTheReleasePoint) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        GripDrag g(direction);
        g.select(g.child);
        ASSERT_TRUE(g.drag(2, {-13.9, -57.7}, true));
        const std::vector<QPointF> after = g.unturned(*g.child);
        EXPECT_EQ(after[1].y(), -56);
        EXPECT_EQ(after[2].y(), -56);
    }
}

// Moving the couple line's middle segment puts the son's line back onto it,
// and one undo takes both back.
TEST(DgEditRelLine, HangingLinesFollowAndOneUndoTakesAllBack) {
    for (int16_t direction : {0, 1}) {
        for (int16_t code : {3, 1}) {
            SCOPED_TRACE(testing::Message() << Name(direction) << (code == 1 ? ", double" : ", single"));
            GripDrag g(direction, code);
            DiagramState& s = g.state();
            const auto before = DrawingGeometry(s.Document);
            g.select(g.couple);
            ASSERT_TRUE(g.drag(2, {-30, -28}));
            ExpectNear(g.unturned(*g.couple), {{-4, -16}, {-4, -28}, {-44, -28}, {-44, -16}});
            EXPECT_EQ(g.unturned(*g.child).back(), QPointF(-24, -28));
            ExpectLinesAttached(s);
            ASSERT_TRUE(s.Document.undoHistory().undoLast());
            EXPECT_EQ(DrawingGeometry(s.Document), before);
        }
    }
}

// A grip list that does not fit the line is a run-time error: the error box,
// false, and the drawing as it was.
TEST(DgEditRelLine, RunTimeErrorShowsItsBox) {
    ScriptedUi ui;
    GripDrag g(0);
    g.select(g.child);
    const std::vector<QPointF> before = Vertices(*g.child);
    ui.answer(MsgResult::OK);
    CanvasEditState& e = g.state().EditState;
    e.GripCount = 9; // grip 5 now reads as the middle of a sixth segment
    e.Grips.resize(9);
    EXPECT_FALSE(g.drag(5, {-30, -50}));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("DgEditRelLine"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Vertices(*g.child), before);
    EXPECT_EQ(g.state().Document.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(g.state().Document.undoHistory().undoStepCount(), 0);
}

} // namespace
