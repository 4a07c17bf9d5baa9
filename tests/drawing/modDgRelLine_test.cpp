// Relation lines on small families drawn through DgAddPerson: each line's
// vertices, layer, look and extended data; the drop of a child's line on its
// parents' couple line; style switching, deletion and fitting to moved boxes.
//
// Cases are written in vertical-writing coordinates. Horizontal writing is a
// quarter turn of them, (x, y) -> (-y, x): a box drawn at the turned corner
// point has the turned anchor, so the same case checks both procedures.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgRelLine.h"
#include "drawing/support/FamilyCanvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

QPointF Turn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(-p.y(), p.x());
}

std::vector<QPointF> Turn(const std::vector<QPointF>& points, bool vertical) {
    std::vector<QPointF> out;
    for (const QPointF& p : points)
        out.push_back(Turn(p, vertical));
    return out;
}

void ExpectVertices(const CanvasEntity& line, const std::vector<QPointF>& expected) {
    const std::vector<QPointF> actual = Vertices(line);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9);
    }
}

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

// A couple side by side (vertical) or stacked (horizontal), tops level: the
// line runs straight between the anchors 16 inside the boxes. A double line
// is a background on RelationLineDblBG (DataType only) under the front line;
// couple codes 3 and 4 draw a single line.
TEST(DgAddRelLine, CoupleLineLooksAndTags) {
    struct Case {
        int16_t coupleCode;
        bool isDouble;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", couple code " << c.coupleCode);
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            const PersonData husband = f.Draw(U("太郎"), Sex::Male, Turn({0, 0}, v).x(), Turn({0, 0}, v).y());
            const QPointF wifeAt = Turn({-40, 0}, v);
            const PersonData wife = f.Draw(U("花子"), Sex::Female, wifeAt.x(), wifeAt.y());
            const int32_t id = f.Couple(husband.id, wife.id, c.coupleCode);
            const int before = f.state().Document.entityCount();
            CanvasEntity* line = f.CoupleLine(id);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(f.state().Document.entityCount(), before + (c.isDouble ? 2 : 1));
            ExpectVertices(*line, Turn({{-4, -16}, {-4, -16}, {-44, -16}, {-44, -16}}, v));

            QStringList tags = {"DataType:1070=101", "RelationID:1071=" + QString::number(id), "RelationType:1070=1",
                                "HJoint1:1000=" + f.Handle(husband.id), "HJoint2:1000=" + f.Handle(wife.id)};
            const std::vector<CanvasEntity*> lines = f.Lines();
            if (c.isDouble) {
                ASSERT_EQ(lines.size(), 2u);
                const CanvasEntity* back = lines[0];
                EXPECT_EQ(lines[1], line); // the front comes after its background
                EXPECT_EQ(back->layer(), DgLayer::RelationLineDblBG);
                EXPECT_EQ(back->colorIndex(), 7);
                EXPECT_EQ(back->lineWeight(), 80);
                EXPECT_EQ(back->lineType(), 0);
                EXPECT_EQ(XData(*back), QStringList{"DataType:1070=102"});
                EXPECT_EQ(Vertices(*back), Vertices(*line));
                EXPECT_EQ(line->layer(), DgLayer::RelationLineDbl);
                EXPECT_EQ(line->colorIndex(), 255);
                tags.insert(1, "hLineBack:1000=" + back->handle());
            } else {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(line->layer(), DgLayer::RelationLine);
                EXPECT_EQ(line->colorIndex(), 7);
            }
            EXPECT_EQ(line->lineWeight(), 20);
            EXPECT_EQ(line->lineType(), 0);
            EXPECT_EQ(XData(*line), tags);
        }
    }
}

// Style 2 draws an adoption line (line type 2); any style but 1 and 2 a
// plain single line.
TEST(DgAddRelLine, StylesOtherThanDouble) {
    struct Case {
        int16_t style, lineType;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        FamilyCanvas f(0);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, 0, 0);
        const PersonData child = f.Draw(U("一郎"), Sex::Male, 0, -60);
        CanvasEntity* line = DgAddRelLine(f.state(), 9, child.id, father.id, 0, 2, c.style);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(f.Lines().size(), 1u);
        EXPECT_EQ(line->layer(), DgLayer::RelationLine);
        EXPECT_EQ(line->lineType(), c.lineType);
        EXPECT_EQ(line->colorIndex(), 7);
        EXPECT_EQ(line->lineWeight(), 20);
    }
}

// A child with one recorded parent (father or mother) ends at that parent's
// anchor, inside its box, joined to it by HJoint2 and hanging on no line.
TEST(DgAddRelLine, ChildOfOneParentEndsInThatBox) {
    for (int16_t direction : {0, 1}) {
        for (bool byMother : {false, true}) {
            SCOPED_TRACE(testing::Message() << Name(direction) << (byMother ? ", mother" : ", father"));
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            const QPointF parentAt = Turn({0, 0}, v), childAt = Turn({0, -60}, v);
            const PersonData parent = f.Draw(U("親"), byMother ? Sex::Female : Sex::Male, parentAt.x(), parentAt.y());
            const PersonData child = f.Draw(U("子"), Sex::Male, childAt.x(), childAt.y());
            const int32_t id = byMother ? f.Child(child.id, 0, parent.id) : f.Child(child.id, parent.id, 0);
            CanvasEntity* line = f.ChildLine(id);
            ASSERT_NE(line, nullptr);
            ExpectVertices(*line, Turn({{-4, -76}, {-4, -56}, {-4, -56}, {-4, -16}}, v));
            EXPECT_EQ(XData(*line), (QStringList{"DataType:1070=101", "RelationID:1071=" + QString::number(id),
                                                 "RelationType:1070=2", "HJoint1:1000=" + f.Handle(child.id),
                                                 "HJoint2:1000=" + f.Handle(parent.id)}));
        }
    }
}

// Where the first child of a couple meets the couple line. The father's box
// (5 across) stands at x 0; the mother's (9 across, with a birth row) beside
// it; the child's anchor lies 4 in from its corner. Inside the gap the child
// drops straight; outside it drops 2G, G or half the gap beyond the base
// edge for gaps above 3G, above 1.5G, and the rest. When the first probe
// misses the couple line, a second one tries the middle of the gap (a wide
// gap) or beside the mother's box.
TEST(DgAddRelLine, FirstChildDropsOnCoupleLine) {
    struct Case {
        const char* name;
        QPointF mother;                 // corner point; the father's is (0, 0)
        QPointF child;                  // corner point
        std::vector<QPointF> coupleLine; // when not empty, the couple line is reshaped to this
        double dropX;                   // the expected end's x; its y is the couple line's -16
    } cases[] = {
        {"gap 20, child under the father", {-25, 0}, {0, -60}, {}, -17},
        {"gap 10", {-15, 0}, {0, -60}, {}, -11},
        {"gap 4", {-9, 0}, {0, -60}, {}, -7},
        {"gap 20, child anchor inside the gap", {-25, 0}, {-10, -60}, {}, -14},
        {"gap 20, child anchor on the gap's end", {-25, 0}, {-1, -60}, {}, -17},
        {"gap 20, mother on the right", {29, 0}, {0, -60}, {}, 8},
        {"second probe: middle of a wide gap", {-25, 0}, {0, -60}, {{-16, -16}, {-10, -16}}, -15},
        {"second probe: beside overlapping boxes", {2, 0}, {0, -60}, {{-30, -16}, {-20, -16}}, -22},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", " << c.name);
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            const QPointF fatherAt = Turn({0, 0}, v), motherAt = Turn(c.mother, v), childAt = Turn(c.child, v);
            const PersonData father = f.Draw(U("太郎"), Sex::Male, fatherAt.x(), fatherAt.y());
            const PersonData mother = f.Draw(U("花子"), Sex::Female, motherAt.x(), motherAt.y(), true);
            const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y());
            CanvasEntity* couple = f.CoupleLine(f.Couple(father.id, mother.id));
            ASSERT_NE(couple, nullptr);
            if (!c.coupleLine.empty()) {
                std::vector<PointData> pts;
                for (const QPointF& p : Turn(c.coupleLine, v))
                    pts.push_back({p.x(), p.y()});
                ASSERT_TRUE(DgModifyRelLine(couple, pts, int16_t(pts.size())));
            }
            const int32_t id = f.Child(child.id, father.id, mother.id);
            CanvasEntity* line = f.ChildLine(id);
            ASSERT_NE(line, nullptr);
            const double sx = c.child.x() - 4;
            ExpectVertices(*line, Turn({{sx, -76}, {sx, -56}, {c.dropX, -56}, {c.dropX, -16}}, v));
            EXPECT_EQ(XData(*line), (QStringList{"DataType:1070=101", "RelationID:1071=" + QString::number(id),
                                                 "RelationType:1070=2", "HJoint1:1000=" + f.Handle(child.id),
                                                 "HJoint2:1000=", "HJointLine:1000=" + couple->handle()}));
        }
    }
}

// Every later child of a couple ends exactly where the first child's line
// ends, wherever it stands; all hang on the couple line. An adopted child
// among them gets an adoption line.
TEST(DgAddRelLine, LaterChildrenShareTheFirstDrop) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        auto at = [v](double x, double y) { return Turn({x, y}, v); };
        const PersonData father = f.Draw(U("太郎"), Sex::Male, at(0, 0).x(), at(0, 0).y());
        const PersonData mother = f.Draw(U("花子"), Sex::Female, at(-40, 0).x(), at(-40, 0).y(), true);
        const CanvasEntity* couple = f.CoupleLine(f.Couple(father.id, mother.id));
        ASSERT_NE(couple, nullptr);
        const QPointF childCorners[] = {{0, -60}, {-20, -64}, {-60, -60}};
        const int16_t familyTypes[] = {0, 0, 1};
        QPointF drop;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QPointF corner = at(childCorners[i].x(), childCorners[i].y());
            const PersonData child = f.Draw(U("子"), Sex::Male, corner.x(), corner.y());
            const CanvasEntity* line = f.ChildLine(f.Child(child.id, father.id, mother.id, familyTypes[i]));
            ASSERT_NE(line, nullptr);
            if (i == 0)
                drop = Vertices(*line).back();
            const double sx = childCorners[i].x() - 4, sy = childCorners[i].y() - 16;
            const QPointF dv = v ? drop : QPointF(drop.y(), -drop.x()); // the drop in vertical terms
            ExpectVertices(*line, Turn({{sx, sy}, {sx, sy + 20}, {dv.x(), sy + 20}, dv}, v));
            EXPECT_EQ(TextItem(*line, DgXData::HJointLine), couple->handle());
            EXPECT_EQ(TextItem(*line, DgXData::HJoint2), QString());
            EXPECT_EQ(line->lineType(), familyTypes[i] == 1 ? 2 : 0);
        }
        EXPECT_EQ(Turn(QPointF(-32, -16), v), drop) << "the first child drops 2G beyond the mother's edge (-40)";
    }
}

// Of two lines joining the parents' boxes (either way round) the first in
// drawing order is their couple line, and of the lines hanging on it the
// first in drawing order gives a new child's end, wherever they were drawn.
TEST(DgAddRelLine, FirstCoupleAndHangingLinesInDrawingOrder) {
    FamilyCanvas f(0);
    DiagramState& state = f.state();
    CanvasDocument& doc = state.Document;
    const PersonData father = f.Draw(U("太郎"), Sex::Male, 0, 0);
    const PersonData mother = f.Draw(U("花子"), Sex::Female, -40, 0);
    CanvasEntity* wifeFirst = DgAddRelLine(state, 901, mother.id, father.id, 0, 1, 0);
    CanvasEntity* husbandFirst = DgAddRelLine(state, 902, father.id, mother.id, 0, 1, 0);
    ASSERT_NE(wifeFirst, nullptr);
    ASSERT_NE(husbandFirst, nullptr);
    int32_t nextId = 1000;
    auto childLine = [&] {
        const PersonData child = f.Draw(U("子"), Sex::Male, -20, -60);
        CanvasEntity* line = DgAddRelLine(state, ++nextId, child.id, father.id, mother.id, 2, 0);
        EXPECT_NE(line, nullptr);
        return line;
    };
    auto endAt = [](CanvasEntity* line, const QPointF& end) {
        std::vector<PointData> pts;
        const int16_t n = DgGetLinePoints(*line, pts);
        pts[n - 1] = {end.x(), end.y()};
        DgModifyRelLine(line, pts, n);
    };

    CanvasEntity* first = childLine();
    EXPECT_EQ(TextItem(*first, DgXData::HJointLine), wifeFirst->handle());
    doc.sendToBack(husbandFirst);
    CanvasEntity* second = childLine();
    EXPECT_EQ(TextItem(*second, DgXData::HJointLine), husbandFirst->handle());

    // Two lines hanging on the husband-first line, ending apart.
    endAt(second, {-20, -16});
    CanvasEntity* third = childLine();
    EXPECT_EQ(Vertices(*third).back(), QPointF(-20, -16));
    endAt(third, {-30, -16});
    doc.sendToBack(third);
    EXPECT_EQ(Vertices(*childLine()).back(), QPointF(-30, -16));
    doc.bringToFront(third);
    EXPECT_EQ(Vertices(*childLine()).back(), QPointF(-20, -16));
    second->deleteEntity();
    EXPECT_EQ(Vertices(*childLine()).back(), QPointF(-30, -16));
}

// Both parents boxed but no couple line yet: the line ends in the father's
// box (HJoint2) on his middle line, at the mean depth of the parents' anchors
// (the mean of their tops less 16, or of their left edges plus 16).
TEST(DgAddRelLine, ParentsWithoutCoupleLineEndInFathersBox) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        const QPointF fatherAt = Turn({0, 0}, v), motherAt = Turn({-40, 8}, v), childAt = Turn({0, -60}, v);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, fatherAt.x(), fatherAt.y());
        const PersonData mother = f.Draw(U("花子"), Sex::Female, motherAt.x(), motherAt.y());
        const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y());
        const CanvasEntity* line = f.ChildLine(f.Child(child.id, father.id, mother.id));
        ASSERT_NE(line, nullptr);
        ExpectVertices(*line, Turn({{-4, -76}, {-4, -56}, {-4, -56}, {-4, -12}}, v));
        EXPECT_EQ(TextItem(*line, DgXData::HJoint2), f.Handle(father.id));
        EXPECT_EQ(line->findExtData(DgXData::HJointLine), nullptr);
        EXPECT_TRUE(f.Edges(father.id).contains(Vertices(*line).back()));
    }
}

// A couple line that no probe along the sibling axis can meet (the spouses
// stand in one column, so the line runs only across): the child's line ends
// halfway along the couple line.
TEST(DgAddRelLine, CoupleLineNoProbeMeetsTakesItsMiddle) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        const QPointF fatherAt = Turn({0, 0}, v), motherAt = Turn({0, -40}, v), childAt = Turn({-40, -100}, v);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, fatherAt.x(), fatherAt.y());
        const PersonData mother = f.Draw(U("花子"), Sex::Female, motherAt.x(), motherAt.y());
        const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y());
        const CanvasEntity* couple = f.CoupleLine(f.Couple(father.id, mother.id));
        ASSERT_NE(couple, nullptr);
        ExpectVertices(*couple, Turn({{-4, -16}, {-4, -36}, {-4, -36}, {-4, -56}}, v));
        const CanvasEntity* line = f.ChildLine(f.Child(child.id, father.id, mother.id));
        ASSERT_NE(line, nullptr);
        ExpectVertices(*line, Turn({{-44, -116}, {-44, -96}, {-4, -96}, {-4, -36}}, v));
        EXPECT_EQ(TextItem(*line, DgXData::HJointLine), couple->handle());
    }
}

// Nothing is drawn, and no box is shown, when the first person has no box or
// neither parent has one; ids of 0 or below are never looked up.
TEST(DgAddRelLine, MissingBoxesDrawNothing) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, 0, 0);
        const PersonData unboxed = f.Add(DrawingFixture::Person(U("山田"), U("次郎")));
        auto draw = [&](int32_t p1, int32_t p2, int32_t p3) {
            return direction == 0 ? DgAddRelLine(f.state(), 5, p1, p2, p3, 2, 0)
                                  : DgAddRelLineH(f.state(), 5, p1, p2, p3, 2, 0);
        };
        const int before = f.state().Document.entityCount();
        EXPECT_EQ(draw(unboxed.id, father.id, 0), nullptr) << "the child has no box";
        EXPECT_EQ(draw(unboxed.id, 0, 0), nullptr);
        EXPECT_EQ(draw(father.id, unboxed.id, -3), nullptr) << "neither parent has a box";
        EXPECT_EQ(f.state().Document.entityCount(), before);
        // A negative mother id beside a boxed father: the father alone.
        const PersonData child = f.Draw(U("一郎"), Sex::Male, direction == 0 ? 0 : 60, direction == 0 ? -60 : 0);
        const CanvasEntity* line = draw(child.id, father.id, -1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(TextItem(*line, DgXData::HJoint2), f.Handle(father.id));
    }
}

// Switching a line's style back and forth leaves exactly one correct line:
// single and adoption lines on RelationLine, a double line as front and
// background; the vertices and the relation and joint items never change,
// so a child hanging on a couple line stays attached. A double line asked to
// become double, and an unknown style, change nothing.
TEST(DgSetRelLineDouble, SwitchingLeavesOneCorrectLine) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        const QPointF fatherAt = Turn({0, 0}, v), motherAt = Turn({-40, 0}, v), childAt = Turn({0, -60}, v);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, fatherAt.x(), fatherAt.y());
        const PersonData mother = f.Draw(U("花子"), Sex::Female, motherAt.x(), motherAt.y());
        const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y());
        const int32_t coupleId = f.Couple(father.id, mother.id);
        CanvasEntity* couple = f.CoupleLine(coupleId);
        ASSERT_NE(couple, nullptr);
        const CanvasEntity* childLine = f.ChildLine(f.Child(child.id, father.id, mother.id));
        ASSERT_NE(childLine, nullptr);
        const QString handle = couple->handle();
        const std::vector<QPointF> vertices = Vertices(*couple);
        const QStringList keys = {"RelationID:1071=" + QString::number(coupleId), "RelationType:1070=1",
                                  "HJoint1:1000=" + f.Handle(father.id), "HJoint2:1000=" + f.Handle(mother.id)};

        struct Step {
            int16_t style;
            bool result;
            int16_t shape; // 0 single, 1 double, 2 adoption
        } steps[] = {{1, false, 1}, {0, true, 0}, {2, true, 2}, {1, true, 1}, {2, true, 2},
                     {0, true, 0},  {1, true, 1}, {0, true, 0}, {5, false, 0}, {1, true, 1}, {7, false, 1}};
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "style " << s.style);
            EXPECT_EQ(DgSetRelLineDouble(f.state(), coupleId, s.style), s.result);
            std::vector<CanvasEntity*> lines;
            for (CanvasEntity* e : f.Lines())
                if (e != childLine)
                    lines.push_back(e);
            ASSERT_EQ(lines.size(), s.shape == 1 ? 2u : 1u);
            CanvasEntity* line = lines.back();
            EXPECT_EQ(line->handle(), handle);
            EXPECT_EQ(Vertices(*line), vertices);
            EXPECT_EQ(line->lineWeight(), 20);
            QStringList items = XData(*line);
            EXPECT_EQ(items.first(), "DataType:1070=101");
            if (s.shape == 1) {
                const CanvasEntity* back = lines.front();
                EXPECT_EQ(back->layer(), DgLayer::RelationLineDblBG);
                EXPECT_EQ(back->lineWeight(), 80);
                EXPECT_EQ(back->colorIndex(), 7);
                EXPECT_EQ(XData(*back), QStringList{"DataType:1070=102"});
                EXPECT_EQ(Vertices(*back), vertices);
                EXPECT_EQ(line->layer(), DgLayer::RelationLineDbl);
                EXPECT_EQ(line->colorIndex(), 255);
                EXPECT_EQ(line->lineType(), 0);
                EXPECT_EQ(TextItem(*line, DgXData::hLineBack), back->handle());
            } else {
                EXPECT_EQ(line->layer(), DgLayer::RelationLine);
                EXPECT_EQ(line->colorIndex(), 7);
                EXPECT_EQ(line->lineType(), s.shape == 2 ? 2 : 0);
                EXPECT_EQ(line->findExtData(DgXData::hLineBack), nullptr);
            }
            items.removeFirst();
            items.removeIf([](const QString& item) { return item.startsWith("hLineBack:"); });
            EXPECT_EQ(items, keys);
            EXPECT_EQ(TextItem(*childLine, DgXData::HJointLine), handle);
        }
        EXPECT_FALSE(DgSetRelLineDouble(f.state(), 999, 0)) << "no line";
    }
}

// Making a single line double restacks: the background lies under the front
// line, and both under the boxes.
TEST(DgSetRelLineDouble, DoubleLineIsRestackedUnderTheBoxes) {
    FamilyCanvas f(0);
    const PersonData husband = f.Draw(U("太郎"), Sex::Male, 0, 0);
    const PersonData wife = f.Draw(U("花子"), Sex::Female, -40, 0);
    const int32_t id = f.Couple(husband.id, wife.id, 3);
    ASSERT_NE(f.CoupleLine(id), nullptr);
    ASSERT_TRUE(DgSetRelLineDouble(f.state(), id, 1));
    QStringList layers;
    for (CanvasEntity* e : f.state().Document.entities())
        if (layers.isEmpty() || layers.last() != e->layer())
            layers << e->layer();
    EXPECT_EQ(layers, (QStringList{DgLayer::RelationLineDblBG, DgLayer::RelationLineDbl, DgLayer::AttrRect,
                                   DgLayer::AttrText}));
}

// Deleting a double line removes both its entities, a single line its one;
// an id without a line deletes nothing. Lines hanging on a deleted couple
// line stay.
TEST(DgDeleteRelLine, DeletesTheLineAndItsBackground) {
    FamilyCanvas f(0);
    const PersonData father = f.Draw(U("太郎"), Sex::Male, 0, 0);
    const PersonData mother = f.Draw(U("花子"), Sex::Female, -40, 0);
    const PersonData child = f.Draw(U("一郎"), Sex::Male, 0, -60);
    const int32_t coupleId = f.Couple(father.id, mother.id);
    ASSERT_NE(f.CoupleLine(coupleId), nullptr);
    const int32_t childId = f.Child(child.id, father.id, mother.id);
    const CanvasEntity* childLine = f.ChildLine(childId);
    ASSERT_NE(childLine, nullptr);
    ASSERT_EQ(f.Lines().size(), 3u);

    EXPECT_FALSE(DgDeleteRelLine(f.state(), 12345));
    EXPECT_EQ(f.Lines().size(), 3u);
    EXPECT_TRUE(DgDeleteRelLine(f.state(), coupleId));
    EXPECT_EQ(f.Lines(), std::vector<CanvasEntity*>{const_cast<CanvasEntity*>(childLine)});
    EXPECT_FALSE(DgDeleteRelLine(f.state(), coupleId));
    EXPECT_TRUE(DgDeleteRelLine(f.state(), childId));
    EXPECT_TRUE(f.Lines().empty());
}

// Fitting after a box moved or changed size. The child's line starts in its
// box (vertex 0, vertex 1 following along the sibling axis); the child's box
// (with a birth row) is 9 across and 37 along the lines at (0, -60).
TEST(DgFitRelLineToPerson, PullsEndsBackIntoTheBox) {
    struct Case {
        const char* name;
        QPointF move;       // the child's box moves by this
        double across;      // when not 0, the box's extent across the lines
        double along;       // when not 0, the box's extent along the lines
        QPointF first;      // expected vertex 0
    } cases[] = {
        // x -29..-20: the middle -24.5 snaps to -24.
        {"moved sideways", {-20, 0}, 0, 0, {-24, -76}},
        // y -67..-30: the end at -76 lies below; the middle -48.5 snaps to -48.
        {"moved up", {0, 30}, 0, 0, {-4, -48}},
        {"grew along the lines, end still inside", {0, 0}, 0, 77, {-4, -76}},
        // Narrower than 2G: half a unit inside the corner point's side.
        {"6 across, moved sideways", {-20, 0}, 6, 0, {-22, -76}},
        {"6 along, moved up", {0, 30}, 0, 6, {-4, -32}},
        // x -4..5: the end exactly on the edge counts as inside.
        {"end on the edge", {5, 0}, 0, 0, {-4, -76}},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", " << c.name);
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            const QPointF parentAt = Turn({0, 0}, v), childAt = Turn({0, -60}, v);
            const PersonData parent = f.Draw(U("太郎"), Sex::Male, parentAt.x(), parentAt.y());
            const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y(), true);
            const CanvasEntity* line = f.ChildLine(f.Child(child.id, parent.id, 0));
            ASSERT_NE(line, nullptr);
            CanvasEntity* frame = f.Frame(child.id);
            if (c.across != 0)
                v ? frame->setWidth(-c.across) : frame->setHeight(-c.across);
            if (c.along != 0)
                v ? frame->setHeight(-c.along) : frame->setWidth(c.along);
            frame->move(QPointF(0, 0), Turn(c.move, v));
            DgFitRelLineToPerson(f.state(), *frame);
            std::vector<QPointF> expected = {c.first, {c.first.x(), -56}, {-4, -56}, {-4, -16}};
            ExpectVertices(*line, Turn(expected, v));
        }
    }
}

// The wife's box moved: the couple line's last vertex and the one before it
// follow, and the background of the double line moves with the front line.
TEST(DgFitRelLineToPerson, MovesTheBackgroundOfADoubleLine) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        const QPointF husbandAt = Turn({0, 0}, v), wifeAt = Turn({-40, 0}, v);
        const PersonData husband = f.Draw(U("太郎"), Sex::Male, husbandAt.x(), husbandAt.y());
        const PersonData wife = f.Draw(U("花子"), Sex::Female, wifeAt.x(), wifeAt.y(), true);
        const CanvasEntity* line = f.CoupleLine(f.Couple(husband.id, wife.id));
        ASSERT_NE(line, nullptr);
        CanvasEntity* frame = f.Frame(wife.id);
        // Down by 40: the wife's box spans -77..-40 along the lines; the end
        // at -16 goes to its middle -58.5, snapped to -60. The end segment
        // keeps its direction: only the end vertex moves.
        frame->move(QPointF(0, 0), Turn({0, -40}, v));
        DgFitRelLineToPerson(f.state(), *frame);
        const std::vector<QPointF> expected = Turn({{-4, -16}, {-4, -16}, {-44, -16}, {-44, -60}}, v);
        ExpectVertices(*line, expected);
        const CanvasEntity* back = f.state().Document.findByHandle(TextItem(*line, DgXData::hLineBack));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Vertices(*back), Vertices(*line));
    }
}

} // namespace
