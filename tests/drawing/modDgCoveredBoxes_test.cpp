// Moving person boxes out from under boxes that grew: what a grown box
// covers moves, by whole grid units, in turn pushing what it then covers;
// the rest stays.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/support/FamilyCanvas.h"

#include <QHash>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// No two boxes share more than an edge.
void ExpectNoOverlap(const QHash<int32_t, CanvasBox>& boxes) {
    for (auto i = boxes.constBegin(); i != boxes.constEnd(); ++i)
        for (auto j = std::next(i); j != boxes.constEnd(); ++j) {
            const CanvasBox p = i.value(), q = j.value();
            EXPECT_FALSE(p.minX < q.maxX && q.minX < p.maxX && p.minY < q.maxY && q.minY < p.maxY)
                << i.key() << " and " << j.key();
        }
}

// Boxes that grew push out what they cover, and only that: a box beside the
// grown one (B) moves right, one below it (D) moves down, each by whole grid
// units to one unit clear; a box that B's move then covers (E) moves on in
// turn; the others (C) stay. A couple line to B is pulled into B's new place.
TEST(DgMoveCoveredBoxes, MovesOnlyWhatGrownBoxesCover) {
    FamilyCanvas f(1);
    const PersonData a = f.Draw(U("甲"), Sex::Male, 0, 0);
    const PersonData b = f.Draw(U("乙"), Sex::Female, 40, 0);
    const PersonData e = f.Draw(U("丙"), Sex::Male, 80, 0);
    const PersonData c = f.Draw(U("丁"), Sex::Male, 200, 0);
    const PersonData d = f.Draw(U("戊"), Sex::Male, 0, -20);
    for (const PersonData& p : {a, b, e, c, d}) {
        f.Frame(p.id)->setWidth(32);
        f.Frame(p.id)->setHeight(-9);
    }
    CanvasEntity* couple = f.CoupleLine(f.Couple(a.id, b.id));
    ASSERT_NE(couple, nullptr);
    const QHash<int32_t, CanvasBox> before = PersonBoxExtents(f.state());
    ASSERT_EQ(before.size(), 5);
    // A grows as a list's decedent box does: longer lines and more rows.
    f.Frame(a.id)->setWidth(60);
    f.Frame(a.id)->setHeight(-30);

    DgMoveCoveredBoxes(f.state(), before);
    struct Want {
        const PersonData& person;
        QPointF corner;
    } wants[] = {{a, {0, 0}}, {b, {64, 0}}, {e, {100, 0}}, {c, {200, 0}}, {d, {0, -36}}};
    for (const Want& want : wants) {
        SCOPED_TRACE(want.person.givenName.toStdString());
        EXPECT_EQ(f.Frame(want.person.id)->insertionPoint(), want.corner);
        // The texts went with the frame.
        for (const CanvasEntity* text : f.Texts(want.person.id))
            EXPECT_GE(text->insertionPoint().x(), want.corner.x());
    }
    const QHash<int32_t, CanvasBox> after = PersonBoxExtents(f.state());
    ExpectNoOverlap(after);
    const std::vector<QPointF> line = Vertices(*couple);
    ASSERT_FALSE(line.empty());
    const CanvasBox bBox = after.value(b.id);
    EXPECT_TRUE(bBox.contains(line.back()) || bBox.contains(line.front())) << "the line reaches B's new place";
}

// A box that stood above and to the right of its lower neighbour comes down
// onto it, grown taller or pushed down, while the neighbour grows wider into
// its column (a grandchild above a younger son whose address now shows): the
// lower box gives way downwards, whichever is met first, and the upper one
// keeps its place, so that the line coming down to it from the left stays
// clear of the lower box.
TEST(DgMoveCoveredBoxes, ABoxComingDownFromAbovePushesItsLowerNeighbourDown) {
    const struct {
        const char* name;
        bool pushedByTop; // else the upper box grows taller itself
        QPointF upperAfter, lowerAfter;
    } cases[] = {
        {"grown onto it", false, {40, 0}, {0, -28}},
        {"pushed onto it", true, {40, -16}, {0, -32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(1);
        // The top box is drawn first and the lower box before the upper one,
        // so the lower box's turn comes while the upper one covers it.
        const PersonData top = f.Draw(U("甲"), Sex::Male, 40, 10);
        const PersonData lower = f.Draw(U("乙"), Sex::Male, 0, -20);
        const PersonData upper = f.Draw(U("丙"), Sex::Female, 40, 0);
        for (const PersonData& p : {top, lower, upper}) {
            f.Frame(p.id)->setWidth(32);
            f.Frame(p.id)->setHeight(-9);
        }
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(f.state());
        f.Frame(lower.id)->setWidth(60);
        f.Frame(c.pushedByTop ? top.id : upper.id)->setHeight(c.pushedByTop ? -20 : -24);

        DgMoveCoveredBoxes(f.state(), before);
        EXPECT_EQ(f.Frame(top.id)->insertionPoint(), QPointF(40, 10));
        EXPECT_EQ(f.Frame(upper.id)->insertionPoint(), c.upperAfter);
        EXPECT_EQ(f.Frame(lower.id)->insertionPoint(), c.lowerAfter);
        ExpectNoOverlap(PersonBoxExtents(f.state()));
    }
}

// A wide field of boxes in rows, as a large family stands before it becomes
// a list, every box growing at once: the pushes chain along each row and
// down the rows, far beyond a single box's neighbours, and no two boxes may
// be left overlapping in either writing direction.
TEST(DgMoveCoveredBoxes, WholeFieldGrowingEndsClear) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction == 0 ? "vertical" : "horizontal");
        FamilyCanvas f(direction);
        std::vector<int32_t> ids;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 25; ++column) {
                const PersonData p = f.Draw(U("甲"), Sex::Male, -40.0 * column, -30.0 * row);
                f.Frame(p.id)->setWidth(32);
                f.Frame(p.id)->setHeight(-20);
                ids.push_back(p.id);
            }
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(f.state());
        for (const int32_t id : ids) {
            f.Frame(id)->setWidth(50);
            f.Frame(id)->setHeight(-34);
        }

        DgMoveCoveredBoxes(f.state(), before);
        const QHash<int32_t, CanvasBox> after = PersonBoxExtents(f.state());
        ASSERT_EQ(after.size(), int(ids.size()));
        ExpectNoOverlap(after);
        EXPECT_EQ(f.Frame(ids.front())->insertionPoint(), QPointF(0, 0)) << "the first grown box stays put";
    }
}

// A box that grew up to its neighbour's edge pushes it one grid unit clear
// as if it covered it; one that stopped short of it leaves it. The grown box
// and a box it never reached stay put.
TEST(DgMoveCoveredBoxes, TouchingCountsAsCovering) {
    const struct {
        const char* name;
        double grownWidth; // A from x 0; B stands at x 40
        QPointF bAfter;
    } cases[] = {
        {"edge to edge", 40, {44, 0}},
        {"a little apart", 39.5, {40, 0}},
        {"over it", 41, {48, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(1);
        const PersonData a = f.Draw(U("甲"), Sex::Male, 0, 0);
        const PersonData b = f.Draw(U("乙"), Sex::Female, 40, 0);
        const PersonData far = f.Draw(U("丙"), Sex::Male, 200, 0);
        for (const PersonData& p : {a, b, far}) {
            f.Frame(p.id)->setWidth(32);
            f.Frame(p.id)->setHeight(-9);
        }
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(f.state());
        f.Frame(a.id)->setWidth(c.grownWidth);

        DgMoveCoveredBoxes(f.state(), before);
        EXPECT_EQ(f.Frame(b.id)->insertionPoint(), c.bAfter);
        EXPECT_EQ(f.Frame(a.id)->insertionPoint(), QPointF(0, 0));
        EXPECT_EQ(f.Frame(far.id)->insertionPoint(), QPointF(200, 0));
    }
}

// 太郎's box grows (the address a list shows) over the bar of the couple
// line beside it, 一郎 and 恵子's, without reaching their boxes: printed,
// the bar and the line of their son 健太 hanging from it would be hidden
// under 太郎's fill. The couple, their son and both lines move right by the
// one move a covered box makes, every line keeping its shape, and no piece
// of them runs under 太郎's box. Grown short of the bar, 太郎's box moves
// nobody.
TEST(DgMoveCoveredBoxes, ACoupleLineUnderAGrownBoxMovesClearWithItsChildren) {
    const struct {
        const char* name;
        double grownWidth, grownHeight; // 太郎's box after it grew
        bool moves;
    } cases[] = {{"over the bar", 46, -9, true}, {"short of the bar", 38, -9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(WritingDirection::Horizontal);
        const PersonData taro = f.Draw(U("太郎"), Sex::Male, 0, 0);
        const PersonData ichiro = f.Draw(U("一郎"), Sex::Male, 52, 0);
        const PersonData keiko = f.Draw(U("恵子"), Sex::Female, 52, -20);
        const PersonData kenta = f.Draw(U("健太"), Sex::Male, 100, -4);
        for (const PersonData& p : {taro, ichiro, keiko, kenta}) {
            f.Frame(p.id)->setWidth(32);
            f.Frame(p.id)->setHeight(-9);
        }
        CanvasEntity* couple = f.CoupleLine(f.Couple(ichiro.id, keiko.id));
        ASSERT_NE(couple, nullptr);
        CanvasEntity* child = f.ChildLine(f.Child(kenta.id, ichiro.id, keiko.id));
        ASSERT_NE(child, nullptr);
        // The couple's bar two grid units left of their boxes, as a list
        // draws it, and 健太's line hanging from it.
        couple->setVertices({{60, -4}, {44, -4}, {44, -24}, {60, -24}});
        child->setVertices({{116, -8}, {96, -8}, {96, -16}, {44, -16}});
        const std::vector<QPointF> coupleWas = Vertices(*couple), childWas = Vertices(*child);
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(f.state());
        f.Frame(taro.id)->setWidth(c.grownWidth);
        f.Frame(taro.id)->setHeight(c.grownHeight);
        const CanvasBox grown = f.Edges(taro.id);
        bool barUnder = false;
        for (size_t i = 0; i + 1 < coupleWas.size(); ++i)
            barUnder = barUnder || DgPieceRunsInside(coupleWas[i], coupleWas[i + 1], grown);
        ASSERT_EQ(barUnder, c.moves) << "the case does not cover the bar as meant";

        DgMoveCoveredBoxes(f.state(), before);

        const QHash<int32_t, CanvasBox> after = PersonBoxExtents(f.state());
        ExpectNoOverlap(after);
        const QPointF by = c.moves ? QPointF(8, 0) : QPointF(0, 0);
        for (const PersonData& p : {ichiro, keiko, kenta}) {
            SCOPED_TRACE(p.givenName.toStdString());
            const CanvasBox was = before.value(p.id), now = after.value(p.id);
            EXPECT_EQ(QPointF(now.minX, now.minY), QPointF(was.minX, was.minY) + by);
        }
        EXPECT_EQ(after.value(taro.id), grown) << "the grown box moved";
        const std::vector<QPointF> coupleNow = Vertices(*couple), childNow = Vertices(*child);
        ASSERT_EQ(coupleNow.size(), coupleWas.size());
        for (size_t i = 0; i < coupleNow.size(); ++i)
            EXPECT_EQ(coupleNow[i], coupleWas[i] + by) << "the couple line's vertex " << i;
        for (size_t i = 0; c.moves && i + 1 < coupleNow.size(); ++i)
            EXPECT_FALSE(DgPieceRunsInside(coupleNow[i], coupleNow[i + 1], grown)) << "the bar is still under 太郎";
        for (size_t i = 0; c.moves && i + 1 < childNow.size(); ++i)
            EXPECT_FALSE(DgPieceRunsInside(childNow[i], childNow[i + 1], grown)) << "健太's line is still under 太郎";
        if (c.moves) {
            EXPECT_EQ(childNow.back(), childWas.back() + by) << "健太's line left the bar";
        }
    }
}

} // namespace
