#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRelLineJoint.h"
#include "drawing/support/FamilyCanvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

// Readable failures for points.
void PrintTo(const QPointF& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

// Lines are written in vertical writing's frame; horizontal writing turns
// them a quarter turn (x, y) -> (-y, x), which keeps every segment's axis
// alternating the other way round.
QPointF Turn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(-p.y(), p.x());
}
std::vector<QPointF> Turn(const std::vector<QPointF>& points, bool vertical) {
    std::vector<QPointF> out;
    for (const QPointF& p : points)
        out.push_back(Turn(p, vertical));
    return out;
}
QPointF Unturn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(p.y(), -p.x());
}

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

// Exact vertices: a joint taken out must give the line back bit for bit.
void ExpectExactly(const CanvasEntity& line, const std::vector<QPointF>& expected) {
    const std::vector<QPointF> actual = Vertices(line);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].x(), expected[i].x());
        EXPECT_EQ(actual[i].y(), expected[i].y());
    }
}

void ExpectNear(const CanvasEntity& line, const std::vector<QPointF>& expected) {
    const std::vector<QPointF> actual = Vertices(line);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9);
    }
}

// A single relation line on the canvas, selected, with its grip list; one
// pixel is a quarter unit (4 pixels 1.0, 6 pixels 1.5).
struct SelectedLine {
    FamilyCanvas f;
    CanvasEntity* line = nullptr;
    SelectedLine(int16_t direction, const std::vector<QPointF>& vertical) : f(direction) {
        line = f.state().Document.addPolyline(Turn(vertical, f.vertical()));
        line->setLayer(DgLayer::RelationLine);
        f.state().Document.setPixelSize(0.25);
        f.state().Document.addSelectionSet("Selection").add(line);
        grips();
    }
    void grips() { MakeGripList(f.state().EditState, *line); }
    QPointF grip(int i) const {
        const PointData& p = const_cast<SelectedLine*>(this)->f.state().EditState.Grips[i];
        return {p.x, p.y};
    }
    bool add(const QPointF& verticalPoint) {
        const QPointF p = Turn(verticalPoint, f.vertical());
        return DgAddRelLineJoint(f.state(), p.x(), p.y());
    }
    bool deleteAt(int gripIndex) {
        const QPointF p = grip(gripIndex);
        return DgDeleteRelLineJoint(f.state(), p.x(), p.y());
    }
};

// A 4-vertex line: down (along y), across (along x), down again.
const std::vector<QPointF> FourVertices = {{0, -76}, {0, -56}, {-40, -56}, {-40, -16}};

} // namespace

// A joint clicked onto any of the three segments puts two vertices at the
// foot of the perpendicular from the click, as one undo step; a click on the
// zero-length segment's grip between them (grip 2, 3 or 4) gives the
// 4-vertex line back exactly, again as one undo step.
TEST(DgRelLineJoint, AddThenDeleteRestoresTheLine) {
    struct Case {
        const char* segment;
        QPointF click; // within 4 pixels of the segment
        std::vector<QPointF> withJoint;
        int jointGrip;
    } cases[] = {
        {"first", {0.4, -70}, {{0, -76}, {0, -70}, {0, -70}, {0, -56}, {-40, -56}, {-40, -16}}, 2},
        {"middle", {-13, -55.5}, {{0, -76}, {0, -56}, {-13, -56}, {-13, -56}, {-40, -56}, {-40, -16}}, 3},
        {"last", {-40.9, -30}, {{0, -76}, {0, -56}, {-40, -56}, {-40, -30}, {-40, -30}, {-40, -16}}, 4},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", " << c.segment << " segment");
            SelectedLine s(direction, FourVertices);
            DiagramState& state = s.f.state();
            const bool v = s.f.vertical();
            ASSERT_TRUE(s.add(c.click));
            ExpectNear(*s.line, Turn(c.withJoint, v));
            EXPECT_EQ(state.Document.undoHistory().undoStepCount(), 1);
            EXPECT_EQ(state.Document.undoHistory().undoGroupDepth(), 0);
            EXPECT_EQ(state.CanUndo, 1);
            EXPECT_FALSE(state.IsModified); // the caller's

            s.grips();
            ASSERT_EQ(state.EditState.GripCount, 7);
            state.CanUndo = 0;
            ASSERT_TRUE(s.deleteAt(c.jointGrip));
            ExpectExactly(*s.line, Turn(FourVertices, v));
            EXPECT_EQ(state.Document.undoHistory().undoStepCount(), 2);
            EXPECT_EQ(state.CanUndo, 1);

            ASSERT_TRUE(state.Document.undoHistory().undoLast());
            ExpectNear(*s.line, Turn(c.withJoint, v));
            ASSERT_TRUE(state.Document.undoHistory().undoLast());
            ExpectExactly(*s.line, Turn(FourVertices, v));
        }
    }
}

// Clicks that change nothing, open no undo group and show no box: nothing
// selected, a selected rectangle, a click more than 4 pixels off the line,
// and every grip of a 4-vertex line (its only candidate, the middle of the
// second-last segment, needs 6 grips).
TEST(DgRelLineJoint, RefusedClicksChangeNothing) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        SelectedLine s(direction, FourVertices);
        DiagramState& state = s.f.state();
        const bool v = s.f.vertical();
        auto expectUnchanged = [&] {
            ExpectExactly(*s.line, Turn(FourVertices, v));
            EXPECT_EQ(state.Document.undoHistory().undoStepCount(), 0);
            EXPECT_EQ(state.Document.undoHistory().undoGroupDepth(), 0);
            EXPECT_EQ(state.CanUndo, 0);
        };
        for (int grip = 0; grip < 5; ++grip) {
            SCOPED_TRACE(grip);
            EXPECT_FALSE(s.deleteAt(grip));
            expectUnchanged();
        }
        EXPECT_FALSE(s.add({1.1, -70}));                     // 4.4 pixels off
        EXPECT_FALSE(DgDeleteRelLineJoint(state, 500, 500)); // near no grip
        expectUnchanged();

        CanvasSelectionSet& selection = *state.Document.selectionSet("Selection");
        selection.clear();
        EXPECT_FALSE(s.add({0, -70}));
        EXPECT_FALSE(s.deleteAt(2));
        CanvasEntity* rect = state.Document.addRect(Turn({0, -70}, v), 4, 4);
        selection.add(rect);
        selection.add(s.line);
        EXPECT_FALSE(s.add({0, -70}));
        EXPECT_FALSE(s.deleteAt(2));
        expectUnchanged();
    }
}

// The tolerances are pixels: a click 1.5 units off the line is 6 pixels at a
// quarter unit per pixel (refused) and 3 pixels at half a unit (taken); a
// grip 2.5 units away likewise.
TEST(DgRelLineJoint, TolerancesFollowThePixelSize) {
    for (double pixel : {0.25, 0.5}) {
        SCOPED_TRACE(pixel);
        SelectedLine s(0, FourVertices);
        s.f.state().Document.setPixelSize(pixel);
        EXPECT_EQ(s.add({1.5, -70}), pixel == 0.5);
    }
    for (double pixel : {0.25, 0.5}) {
        SCOPED_TRACE(pixel);
        SelectedLine s(0, {{0, -80}, {0, -60}, {-20, -60}, {-20, -50}, {-40, -50}, {-40, -16}});
        s.f.state().Document.setPixelSize(pixel);
        const QPointF g = s.grip(3);
        EXPECT_EQ(DgDeleteRelLineJoint(s.f.state(), g.x() + 2.5, g.y() - 2.5), pixel == 0.5);
    }
}

// A 6-vertex stepped line (7 grips): grip 2 removes P2 and P3, grips 3 and 4
// remove P3 and P4, and the vertex before the gap lines up with the one after
// it; the ends and the end segments' middles are refused.
TEST(DgRelLineJoint, DeleteOnASixVertexLine) {
    const std::vector<QPointF> stepped = {{0, -80}, {0, -60}, {-20, -60}, {-20, -50}, {-40, -50}, {-40, -16}};
    const std::vector<QPointF> withoutP2P3 = {{0, -80}, {0, -50}, {-40, -50}, {-40, -16}};
    const std::vector<QPointF> withoutP3P4 = {{0, -80}, {0, -60}, {-40, -60}, {-40, -16}};
    struct Case {
        int grip;
        const std::vector<QPointF>* result; // nullptr: refused
    } cases[] = {{0, nullptr},      {1, nullptr}, {2, &withoutP2P3}, {3, &withoutP3P4},
                 {4, &withoutP3P4}, {5, nullptr}, {6, nullptr}};
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", grip " << c.grip);
            SelectedLine s(direction, stepped);
            EXPECT_EQ(s.deleteAt(c.grip), c.result != nullptr);
            ExpectExactly(*s.line, Turn(c.result ? *c.result : stepped, s.f.vertical()));
        }
    }
}

// Two grips within 6 pixels of the click: the lower-numbered one decides.
TEST(DgRelLineJoint, NearerOfTwoGripsIsTheLowerOne) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        // Grip 2 at (-5, -56) and grip 3 at (-10, -55.5), 6 pixels being 6 units.
        SelectedLine s(direction, {{0, -76}, {0, -56}, {-10, -56}, {-10, -55}, {-40, -55}, {-40, -16}});
        s.f.state().Document.setPixelSize(1.0);
        const QPointF click = Turn({-9, -56}, s.f.vertical()); // nearer to grip 3
        ASSERT_TRUE(DgDeleteRelLineJoint(s.f.state(), click.x(), click.y()));
        ExpectExactly(*s.line, Turn({{0, -76}, {0, -55}, {-40, -55}, {-40, -16}}, s.f.vertical()));
    }
}

// A double line's background takes every change of its front line along,
// and one undo takes both back.
TEST(DgRelLineJoint, DoubleLineBackgroundFollows) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        const PersonData husband = f.Draw(QStringLiteral("太郎"), Sex::Male, Turn({0, 0}, v).x(), Turn({0, 0}, v).y());
        const QPointF wifeAt = Turn({-40, 0}, v);
        const PersonData wife = f.Draw(QStringLiteral("花子"), Sex::Female, wifeAt.x(), wifeAt.y());
        CanvasEntity* line = f.CoupleLine(f.Couple(husband.id, wife.id, 1));
        ASSERT_NE(line, nullptr);
        CanvasEntity* back = f.state().Document.findByHandle(
            line->findExtData(DgXData::hLineBack) ? line->findExtData(DgXData::hLineBack)->text : QString());
        ASSERT_NE(back, nullptr);
        const std::vector<QPointF> drawn = Vertices(*line);
        f.state().Document.setPixelSize(0.25);
        f.state().Document.addSelectionSet("Selection").add(line);

        const QPointF click = Turn({-20, -16.5}, v);
        ASSERT_TRUE(DgAddRelLineJoint(f.state(), click.x(), click.y()));
        ASSERT_EQ(Vertices(*line).size(), 6u);
        EXPECT_EQ(Vertices(*back), Vertices(*line));

        MakeGripList(f.state().EditState, *line);
        const PointData& g = f.state().EditState.Grips[3];
        ASSERT_TRUE(DgDeleteRelLineJoint(f.state(), g.x, g.y));
        EXPECT_EQ(Vertices(*line), drawn);
        EXPECT_EQ(Vertices(*back), drawn);

        f.state().Document.undoHistory().undoLast();
        EXPECT_EQ(Vertices(*line).size(), 6u);
        EXPECT_EQ(Vertices(*back), Vertices(*line));
    }
}

// A run-time error half-way (the background named by the front line is no
// polyline) shows the error box and leaves the drawing, the undo history and
// CanUndo as they were, with no group left open.
TEST(DgRelLineJoint, ErrorHalfWayLeavesTheDrawingAsBefore) {
    SelectedLine s(0, FourVertices);
    DiagramState& state = s.f.state();
    CanvasEntity* notALine = state.Document.addRect({0, 0}, 4, 4);
    s.line->setLayer(DgLayer::RelationLineDbl);
    s.line->addExtData(DgXData::hLineBack, CanvasXDataCode::Text, notALine->handle());
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(s.add({-13, -56}));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("DgAddRelLineJoint"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("438 "))) << ui.boxes()[0].text.toStdString();
    ExpectExactly(*s.line, FourVertices);
    EXPECT_EQ(state.Document.undoHistory().undoStepCount(), 0);
    EXPECT_EQ(state.Document.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(state.CanUndo, 0);
}

namespace {
// A couple 40 apart with a child below, its line hanging on the couple line;
// a second couple's child hangs on that couple's line.
struct HangingFamily {
    FamilyCanvas f;
    bool v;
    CanvasEntity* couple = nullptr;
    CanvasEntity* child = nullptr;
    CanvasEntity* otherChild = nullptr;
    int32_t childRelation = 0;
    explicit HangingFamily(int16_t direction) : f(direction), v(f.vertical()) {
        auto draw = [&](const char* name, uint8_t sex, QPointF at) {
            at = Turn(at, v);
            return f.Draw(QString::fromUtf8(name), sex, at.x(), at.y()).id;
        };
        const int32_t father = draw("太郎", Sex::Male, {0, 0});
        const int32_t mother = draw("花子", Sex::Female, {-40, 0});
        const int32_t son = draw("一郎", Sex::Male, {-20, -100});
        couple = f.CoupleLine(f.Couple(father, mother, 3)); // a single line
        childRelation = f.Child(son, father, mother);
        child = f.ChildLine(childRelation);
        const int32_t father2 = draw("次郎", Sex::Male, {-200, 0});
        const int32_t mother2 = draw("良子", Sex::Female, {-240, 0});
        const int32_t son2 = draw("三郎", Sex::Male, {-220, -100});
        f.CoupleLine(f.Couple(father2, mother2, 3));
        otherChild = f.ChildLine(f.Child(son2, father2, mother2));
    }
    // Vertices in vertical writing's frame.
    std::vector<QPointF> unturned(const CanvasEntity& line) const {
        std::vector<QPointF> out;
        for (const QPointF& p : Vertices(line))
            out.push_back(Unturn(p, v));
        return out;
    }
};
} // namespace

// After the couple line moved: a hanging line whose end still lies on it is
// not touched (though the couple line's middle moved); one the probe through
// its second-last vertex meets gets its end there; one the probe misses gets
// its last two vertices onto the line through the couple line's middle. Lines
// hanging elsewhere stay, no undo group is opened, and a double hanging line's
// background stays where it was.
TEST(DgRenewJointLines, HangingLinesFollowTheCoupleLine) {
    struct Case {
        const char* name;
        std::vector<QPointF> coupleLine; // the couple line drawn at y -16 from x -4 to -44
        bool moved;
        bool middle;
        // The hanging line given before the move; empty: as drawn (straight
        // down onto the couple line at x -24).
        std::vector<QPointF> hanging;
    } cases[] = {
        // Its last segment runs along the couple line from beyond its reach:
        // both probes would move it.
        {"still on the line",
         {{-8, -16}, {-8, -16}, {-48, -16}, {-48, -16}},
         false,
         false,
         {{-24, -116}, {-24, -60}, {-60, -60}, {-60, -16}, {-24, -16}}},
        {"moved by the probe", {{-4, -24}, {-4, -24}, {-44, -24}, {-44, -24}}, true, false, {}},
        {"moved through the middle", {{-204, -24}, {-204, -24}, {-244, -24}, {-244, -24}}, true, true, {}},
    };
    for (int16_t direction : {0, 1}) {
        for (bool doubleChild : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << Name(direction) << ", " << c.name << (doubleChild ? ", double" : ""));
                HangingFamily h(direction);
                DiagramState& state = h.f.state();
                ASSERT_NE(h.couple, nullptr);
                ASSERT_NE(h.child, nullptr);
                ASSERT_EQ(h.child->findExtData(DgXData::HJointLine)->text, h.couple->handle());
                CanvasEntity* back = nullptr;
                if (doubleChild) {
                    ASSERT_TRUE(DgSetRelLineDouble(state, h.childRelation, RelLineStyle::Double));
                    back = state.Document.findByHandle(h.child->findExtData(DgXData::hLineBack)->text);
                    ASSERT_NE(back, nullptr);
                }
                if (!c.hanging.empty())
                    DgModifyRelLine(
                        h.child,
                        [&] {
                            std::vector<PointData> pts;
                            for (const QPointF& p : Turn(c.hanging, h.v))
                                pts.push_back({p.x(), p.y()});
                            return pts;
                        }(),
                        int16_t(c.hanging.size()));
                const std::vector<QPointF> before = h.unturned(*h.child);
                const size_t n = before.size();
                ASSERT_GE(n, 4u);
                ASSERT_EQ(before[n - 1].y(), -16); // on the drawn couple line
                ASSERT_EQ(before[n - 1].x(), -24);
                ASSERT_EQ(before[n - 2].x(), c.hanging.empty() ? -24 : -60);
                const std::vector<QPointF> drawnBack = back ? Vertices(*back) : std::vector<QPointF>();
                const std::vector<QPointF> otherBefore = Vertices(*h.otherChild);
                const int steps = state.Document.undoHistory().undoStepCount();

                h.couple->setVertices(Turn(c.coupleLine, h.v));
                DgRenewJointLines(state, *h.couple);

                std::vector<QPointF> expected = before;
                if (c.moved && !c.middle) {
                    expected[n - 1] = {-24, -24};
                } else if (c.middle) {
                    expected[n - 2] = {-224, before[n - 2].y()};
                    expected[n - 1] = {-224, -24};
                }
                EXPECT_EQ(h.unturned(*h.child), expected);
                EXPECT_EQ(Vertices(*h.otherChild), otherBefore);
                if (back) {
                    EXPECT_EQ(Vertices(*back), drawnBack);
                }
                EXPECT_EQ(state.Document.undoHistory().undoGroupDepth(), 0);
                EXPECT_EQ(state.Document.undoHistory().undoStepCount(), steps);
            }
        }
    }
}

// Run inside the caller's undo group, one undo takes the couple line's move
// and the hanging lines' changes back together.
TEST(DgRenewJointLines, RunsInsideTheCallersUndoStep) {
    HangingFamily h(0);
    DiagramState& state = h.f.state();
    const std::vector<QPointF> couple = Vertices(*h.couple);
    const std::vector<QPointF> child = Vertices(*h.child);
    state.Document.undoHistory().beginUndoGroup();
    h.couple->setVertices({{-4, -24}, {-4, -24}, {-44, -24}, {-44, -24}});
    DgRenewJointLines(state, *h.couple);
    state.Document.undoHistory().endUndoGroup();
    ASSERT_NE(Vertices(*h.child), child);
    ASSERT_TRUE(state.Document.undoHistory().undoLast());
    EXPECT_EQ(Vertices(*h.couple), couple);
    EXPECT_EQ(Vertices(*h.child), child);
}

// A statutory list prints no frames: a child's line is seen up to the edge of
// the box it enters. A child's line to a single parent whose bend falls inside
// the parent's box is routed, when the parent's box is re-joined, from the
// child's anchor to one bar a grid unit right of the parent's box and along it
// into the parent's anchor, where the lines of the other children enter too.
// A line entering from beyond that bar already, a child whose anchor is not
// beyond it, and every line of an explanation diagram (whose frames print)
// keep their route.
TEST(DgRejoinLinesOfBoxes, ListChildLinesEnterASingleParentFromItsBar) {
    enum class Child { BesideTheParent, FarRight, BelowTheParent };
    const struct {
        const char* name;
        int16_t kind;
        Child child;
        bool routed;
    } cases[] = {
        {"list, child beside the parent", DiagramKind::StatutoryList, Child::BesideTheParent, true},
        {"list, child far right", DiagramKind::StatutoryList, Child::FarRight, false},
        {"list, child below the parent", DiagramKind::StatutoryList, Child::BelowTheParent, false},
        {"explanation diagram, child beside the parent", DiagramKind::Explanation, Child::BesideTheParent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(WritingDirection::Horizontal);
        f.state().DiagramType = c.kind;
        const PersonData parent = f.Draw(QStringLiteral("親"), Sex::Male, 0, 0, true);
        const CanvasBox p = f.Edges(parent.id);
        // The plain route bends 4 left of the child's box: inside the
        // parent's box for the child beside it.
        const QPointF at = c.child == Child::BesideTheParent ? QPointF(p.maxX + 2, -20)
                           : c.child == Child::FarRight      ? QPointF(p.maxX + 40, -20)
                                                             : QPointF(0, p.minY - 8);
        const PersonData child = f.Draw(QStringLiteral("子"), Sex::Male, at.x(), at.y());
        CanvasEntity* line = f.ChildLine(f.Child(child.id, parent.id, 0));
        ASSERT_NE(line, nullptr);
        const std::vector<QPointF> drawn = Vertices(*line);
        ASSERT_EQ(drawn.size(), 4u);
        if (c.child == Child::BesideTheParent) {
            ASSERT_LT(drawn[1].x(), p.maxX) << "the drawn line bends outside the parent's box";
        }
        CanvasEntity* frame = f.state().Document.findByHandle(f.Handle(parent.id));
        ASSERT_NE(frame, nullptr);

        DgRejoinLinesOfBoxes(f.state(), {frame});

        if (!c.routed) {
            ExpectExactly(*line, drawn);
            continue;
        }
        const QPointF start = drawn.front(), anchor = drawn.back();
        const double bar = p.maxX + f.state().GridUnit;
        ExpectNear(*line, {start, {bar, start.y()}, {bar, anchor.y()}, anchor});
    }
}
