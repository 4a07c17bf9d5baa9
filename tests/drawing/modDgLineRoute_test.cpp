// Relation lines after boxes grew or moved: a line hanging inside a grown box
// goes to the middle of the part of its couple line seen between the boxes, a
// line that a box now covers is routed round it, and the way round boxes
// itself.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/modDgRelLineJoint.h"
#include "drawing/support/FamilyCanvas.h"
#include "drawing/support/RelLineChecks.h"

#include <gtest/gtest.h>

namespace {

// A layout written in horizontal writing's frame, turned a quarter, (x, y)
// to (y, -x), for vertical writing, as a change of direction turns it.
struct Frame {
    bool vertical;
    QPointF at(double x, double y) const { return vertical ? QPointF(y, -x) : QPointF(x, y); }
    // A box from its corner, width and height in horizontal writing.
    void size(CanvasEntity& frame, double w, double h) const {
        frame.setWidth(vertical ? h : w);
        frame.setHeight(vertical ? -w : h);
        frame.update();
    }
};

// Every segment horizontal or vertical, and no piece inside a box.
void ExpectClearOrthogonalPath(const std::vector<QPointF>& path, const std::vector<CanvasBox>& boxes) {
    ASSERT_GE(path.size(), 2u);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(path[i].x() == path[i + 1].x() || path[i].y() == path[i + 1].y());
        for (const CanvasBox& box : boxes) {
            const auto part = DgSegmentPartWithin(path[i], path[i + 1], box, -1e-6);
            EXPECT_FALSE(part.has_value()) << "runs inside a box";
        }
    }
}

TEST(DgRouteAround, FindsAWayRoundOrNone) {
    const CanvasBox wall{40, -10, 60, 10};
    const struct {
        const char* name;
        QPointF from, to;
        std::vector<CanvasBox> boxes;
        bool found;
        size_t vertices; // when found
    } cases[] = {
        {"nothing in the way: straight", {0, 0}, {100, 0}, {}, true, 2},
        {"one bend where the axes differ", {0, 0}, {100, 50}, {}, true, 3},
        // Round the box in one sweep rather than hugging it with four bends.
        {"a box in the way", {0, 0}, {100, 0}, {wall}, true, 4},
        {"two boxes leaving a passage between them",
         {0, 0},
         {100, 0},
         {{40, -10, 60, 30}, {40, -30, 60, -20}},
         true,
         4},
        {"the start inside a box", {50, 0}, {100, 0}, {wall}, false, 0},
        {"the end walled in",
         {0, 0},
         {100, 0},
         {{88, 5, 112, 10}, {88, -10, 112, -5}, {85, -10, 91, 10}, {109, -10, 115, 10}},
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QPointF> path = DgRouteAround(c.from, c.to, c.boxes, 2);
        if (!c.found) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        ASSERT_EQ(path.size(), c.vertices);
        EXPECT_EQ(path.front(), c.from);
        EXPECT_EQ(path.back(), c.to);
        ExpectClearOrthogonalPath(path, c.boxes);
    }
}

// 太郎 over 花子 (horizontal writing) with their child to the right; 太郎's
// box grows down to 3 above 花子's, over the point where the child's line
// left the couple line. The line leaves it again in the middle of what is
// seen of the couple line between the two boxes, its last segment keeping
// its direction, and nothing runs under a box. In both writing directions.
TEST(DgRejoinLinesOfBoxes, HangingLineLeavesTheCoupleLineBetweenTheBoxes) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const Frame frame{vertical};
        FamilyCanvas f(vertical ? 0 : 1);
        const PersonData taro = f.Draw(U("太郎"), Sex::Male, frame.at(0, 0).x(), frame.at(0, 0).y());
        const PersonData hanako = f.Draw(U("花子"), Sex::Female, frame.at(0, -20).x(), frame.at(0, -20).y());
        const PersonData child = f.Draw(U("一郎"), Sex::Male, frame.at(48, -10).x(), frame.at(48, -10).y());
        for (const PersonData& p : {taro, hanako, child})
            frame.size(*f.Frame(p.id), 32, -9);
        ASSERT_NE(f.CoupleLine(f.Couple(taro.id, hanako.id)), nullptr);
        CanvasEntity* line = f.ChildLine(f.Child(child.id, taro.id, hanako.id));
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(RelLineFaults(f.state()), QStringList());
        const std::vector<QPointF> drawn = Vertices(*line);

        frame.size(*f.Frame(taro.id), 32, -17);
        DgRejoinLinesOfBoxes(f.state(), {f.Frame(taro.id)});

        const std::vector<QPointF> now = Vertices(*line);
        ASSERT_EQ(now.size(), drawn.size());
        EXPECT_EQ(now.back(), frame.at(16, -18.5)) << "the middle between the boxes on the couple line";
        // The segment onto the couple line runs as it did.
        const size_t n = now.size();
        EXPECT_EQ(now[n - 2].x() == now[n - 1].x(), drawn[n - 2].x() == drawn[n - 1].x());
        EXPECT_EQ(now.front(), drawn.front());
        EXPECT_EQ(RelLineFaults(f.state()), QStringList());
    }
}

// A whole drawing renewed (more boxes than are looked at one by one): the
// lines are found by their joints alone (either end), and re-joined as when
// only the boxes that changed are named: a line hanging inside a grown
// partner's box, and a single parent's line that a grown box now covers.
// Boxes of persons without lines stand far off.
TEST(DgRejoinLinesOfBoxes, ManyBoxesRejoinAsTheFewThatChanged) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const Frame frame{vertical};
        std::vector<QPointF> rejoined[2][2];
        for (const bool many : {false, true}) {
            SCOPED_TRACE(many ? "many boxes" : "few boxes");
            FamilyCanvas f(vertical ? 0 : 1);
            auto draw = [&](const char16_t* name, uint8_t sex, double x, double y, double w, double h) {
                const PersonData p = f.Draw(QString::fromStdU16String(name), sex, frame.at(x, y).x(),
                                            frame.at(x, y).y());
                frame.size(*f.Frame(p.id), w, h);
                return p.id;
            };
            const int32_t taro = draw(u"太郎", Sex::Male, 0, 0, 32, -9);
            const int32_t hanako = draw(u"花子", Sex::Female, 0, -20, 32, -9);
            const int32_t ichiro = draw(u"一郎", Sex::Male, 48, -10, 32, -9);
            const int32_t parent = draw(u"松吉", Sex::Male, 200, 0, 32, -9);
            const int32_t child = draw(u"三郎", Sex::Male, 280, -40, 32, -9);
            const int32_t other = draw(u"二郎", Sex::Male, 270, -30, 4, -4);
            f.CoupleLine(f.Couple(taro, hanako));
            CanvasEntity* hanging = f.ChildLine(f.Child(ichiro, taro, hanako));
            CanvasEntity* single = f.ChildLine(f.Child(child, parent, 0));
            ASSERT_NE(hanging, nullptr);
            ASSERT_NE(single, nullptr);
            ASSERT_EQ(RelLineFaults(f.state()), QStringList());
            const std::vector<QPointF> singleDrawn = Vertices(*single);
            // The single parent's line is joined to a changed box by its last
            // vertex only.
            std::vector<CanvasEntity*> frames{f.Frame(taro), f.Frame(other), f.Frame(parent)};
            if (many)
                for (int k = 0; k < 300; ++k)
                    frames.push_back(f.Frame(draw(u"他人", Sex::Male, 400 + 40 * (k % 20), -30 * (k / 20), 32, -9)));

            frame.size(*f.Frame(taro), 32, -17);
            frame.size(*f.Frame(other), 8, -4);
            DgRejoinLinesOfBoxes(f.state(), frames);

            EXPECT_EQ(RelLineFaults(f.state()), QStringList());
            EXPECT_EQ(Vertices(*hanging).back(), frame.at(16, -18.5)) << "the middle between the boxes";
            EXPECT_NE(Vertices(*single), singleDrawn) << "round the grown box";
            rejoined[many][0] = Vertices(*hanging);
            rejoined[many][1] = Vertices(*single);
        }
        EXPECT_EQ(rejoined[1][0], rejoined[0][0]);
        EXPECT_EQ(rejoined[1][1], rejoined[0][1]);
    }
}

// A box that grew over the plain way of a single parent's line to its child:
// the line is routed round it, leaving the child's box as a new line does
// and entering the parent's box from beyond its edge.
TEST(DgRejoinLinesOfBoxes, LineUnderAGrownBoxGoesRoundIt) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const Frame frame{vertical};
        FamilyCanvas f(vertical ? 0 : 1);
        const PersonData parent = f.Draw(U("松吉"), Sex::Male, frame.at(0, 0).x(), frame.at(0, 0).y());
        const PersonData child = f.Draw(U("一郎"), Sex::Male, frame.at(80, -40).x(), frame.at(80, -40).y());
        const PersonData other = f.Draw(U("二郎"), Sex::Male, frame.at(70, -30).x(), frame.at(70, -30).y());
        frame.size(*f.Frame(parent.id), 32, -9);
        frame.size(*f.Frame(child.id), 32, -9);
        frame.size(*f.Frame(other.id), 4, -4);
        CanvasEntity* line = f.ChildLine(f.Child(child.id, parent.id, 0));
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(RelLineFaults(f.state()), QStringList());
        const std::vector<QPointF> drawn = Vertices(*line);

        // 二郎's box grows wider, over the line's climb to its parent's row.
        frame.size(*f.Frame(other.id), 8, -4);
        ASSERT_NE(RelLineFaults(f.state()), QStringList());
        DgRejoinLinesOfBoxes(f.state(), {f.Frame(other.id)});

        EXPECT_EQ(RelLineFaults(f.state()), QStringList());
        const std::vector<QPointF> now = Vertices(*line);
        ASSERT_GE(now.size(), 4u);
        // Out of the child's box as a new line leaves it, into the parent's
        // box where and as it entered.
        const auto sameWay = [](QPointF a0, QPointF a1, QPointF b0, QPointF b1) {
            const QPointF a = a1 - a0, b = b1 - b0;
            return a.x() * b.y() - a.y() * b.x() == 0 && QPointF::dotProduct(a, b) > 0;
        };
        EXPECT_EQ(now.front(), drawn.front());
        EXPECT_TRUE(sameWay(drawn[0], drawn[1], now[0], now[1]));
        EXPECT_EQ(now.back(), drawn.back());
        const size_t n = now.size(), m = drawn.size();
        EXPECT_TRUE(sameWay(drawn[m - 2], drawn[m - 1], now[n - 2], now[n - 1]));
        for (size_t i = 0; i + 1 < now.size(); ++i)
            EXPECT_TRUE(now[i].x() == now[i + 1].x() || now[i].y() == now[i + 1].y()) << i;
    }
}

} // namespace
