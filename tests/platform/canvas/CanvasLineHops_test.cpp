// Lines that carry hops: the pieces their gaps leave, the half ellipses over
// the gaps, and what the entity does with its hops (box, move, copy).
#include "platform/canvas/CanvasLineHops.h"

#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <tuple>

namespace {

std::shared_ptr<const CanvasLineHops> Hops(std::vector<QPointF> centres, double halfWidth = 1.0, double rise = 1.0) {
    auto hops = std::make_shared<CanvasLineHops>();
    hops->halfWidth = halfWidth;
    hops->rise = rise;
    hops->lineWeight = 20;
    hops->centres = std::move(centres);
    return hops;
}

} // namespace

// The gaps split the line in x wherever its centres lie and in whatever order
// they are given; each piece runs the way the line runs and keeps the y of
// the line's own ends.
TEST(CanvasLineHops, PiecesRunBetweenTheGapsInTheLinesDirection) {
    struct Case {
        const char* name;
        QPointF start, end;
        std::vector<QPointF> centres;
        double halfWidth;
        std::vector<std::pair<QPointF, QPointF>> pieces;
    } cases[] = {
        {"no hop", {10, 5}, {30, 5}, {}, 1.0, {{{10, 5}, {30, 5}}}},
        {"rightwards, centres out of order", {10, 5}, {40, 5}, {{30, 5}, {20, 5}}, 1.0,
         {{{10, 5}, {19, 5}}, {{21, 5}, {29, 5}}, {{31, 5}, {40, 5}}}},
        {"leftwards", {40, 5}, {10, 5}, {{20, 5}, {30, 5}}, 0.7,
         {{{40, 5}, {30.7, 5}}, {{29.3, 5}, {20.7, 5}}, {{19.3, 5}, {10, 5}}}},
        {"slanted: only x is cut", {0, 0}, {10, 4}, {{5, 2}}, 1.0, {{{0, 0}, {4, 4}}, {{6, 0}, {10, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CanvasLinePiece> pieces;
        CanvasHopPieces(c.start, c.end, *Hops(c.centres, c.halfWidth), pieces);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].from, c.pieces[i].first) << i;
            EXPECT_EQ(pieces[i].to, c.pieces[i].second) << i;
        }
    }
}

// The half ellipse starts and ends exactly on the gap's ends, rises to its
// height over the centre and never dips below the line; its box is the box
// of its vertices.
TEST(CanvasLineHops, ArcJoinsTheGapAndRisesOnPlusY) {
    struct Case {
        double halfWidth, rise;
    } cases[] = {{1.0, 1.0}, {1.0, 0.7}, {0.7, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfWidth * 10 + c.rise);
        const QPointF centre(30.3, 40.1);
        std::vector<QPointF> arc;
        CanvasHopArc(centre, c.halfWidth, c.rise, arc);
        ASSERT_EQ(arc.size(), size_t(CanvasHopChords + 1));
        EXPECT_EQ(arc.front(), QPointF(centre.x() - c.halfWidth, centre.y()));
        EXPECT_EQ(arc.back(), QPointF(centre.x() + c.halfWidth, centre.y()));
        CanvasBox box{arc[0].x(), arc[0].y(), arc[0].x(), arc[0].y()};
        for (size_t i = 1; i < arc.size(); ++i) {
            EXPECT_GT(arc[i].x(), arc[i - 1].x()) << "runs from the gap's start to its end";
            EXPECT_GE(arc[i].y(), centre.y());
            box = box.united({arc[i].x(), arc[i].y(), arc[i].x(), arc[i].y()});
        }
        EXPECT_NEAR(arc[CanvasHopChords / 2].y(), centre.y() + c.rise, 1e-12);
        EXPECT_NEAR(arc[CanvasHopChords / 2].x(), centre.x(), 1e-12);
        EXPECT_EQ(CanvasHopArcBox(centre, c.halfWidth, c.rise), box);
    }
}

// A hopped line's box is exactly the union of its own box and every half
// ellipse's box, wherever the hops lie (past the line's ends, off its y) and
// whichever way they rise.
TEST(CanvasLineHops, EntityBoxIsTheUnionOfTheHalfEllipses) {
    struct Case {
        const char* name;
        std::vector<QPointF> centres;
        double halfWidth, rise;
    } cases[] = {
        {"inside the line", {{20, 50}, {30, 50}}, 1.0, 0.7},
        {"past both ends, rising", {{38.3, 50}, {5.1, 50}, {22, 50}}, 3.0, 1.0},
        {"centres off the line's y", {{25, 51.5}, {12, 48.25}, {33, 50.1}}, 0.7, 1.0},
        {"falling, one hop", {{41.7, 49.9}}, 2.5, -1.3},
        {"falling, spread", {{9, 47}, {44, 53}, {20, 50}}, 0.2, -0.7},
    };
    for (const Case& c : cases) {
        CanvasDocument doc;
        CanvasEntity* line = doc.addLine({10, 50}, {40, 50});
        CanvasBox expected = line->boundingBox();
        for (const QPointF& centre : c.centres)
            expected = expected.united(CanvasHopArcBox(centre, c.halfWidth, c.rise));
        line->setHops(Hops(c.centres, c.halfWidth, c.rise));
        EXPECT_EQ(line->boundingBox(), expected) << c.name;
    }
}

// The box of a hopped line holds its half ellipses; a move carries the hops
// with the line, a copy keeps them, and taking them away leaves a plain line.
TEST(CanvasLineHops, EntityBoxMoveAndCopyFollowTheHops) {
    CanvasDocument doc;
    CanvasEntity* line = doc.addLine({10, 50}, {40, 50});
    const CanvasBox plain = line->boundingBox();
    line->setHops(Hops({{20, 50}, {30, 50}}, 1.0, 0.7));
    const CanvasBox withHops = line->boundingBox();
    EXPECT_EQ(withHops.minX, 10);
    EXPECT_EQ(withHops.maxX, 40);
    EXPECT_EQ(withHops.minY, 50);
    EXPECT_NEAR(withHops.maxY, 50.7, 1e-12);

    line->move({0, 0}, {5, -2});
    ASSERT_NE(line->hops(), nullptr);
    EXPECT_EQ(line->hops()->centres, (std::vector<QPointF>{{25, 48}, {35, 48}}));
    EXPECT_NEAR(line->boundingBox().maxY, 48.7, 1e-12);

    const std::unique_ptr<CanvasEntity> copy = line->clone();
    ASSERT_NE(copy->hops(), nullptr);
    EXPECT_EQ(copy->hops()->centres, line->hops()->centres);

    line->setHops(nullptr);
    EXPECT_EQ(line->hops(), nullptr);
    EXPECT_EQ(line->boundingBox(), (CanvasBox{plain.minX + 5, plain.minY - 2, plain.maxX + 5, plain.maxY - 2}));
    EXPECT_THROW(doc.addPolyline({{0, 0}, {1, 1}})->setHops(Hops({})), RuntimeError) << "lines only";
}

// A page's hops and the pieces between them are drawn once each until
// something else is drawn: the record of those drawn must answer as a plain
// set of them would, through thousands of hops met again, the same place
// with another shape, a piece whose ends read as a hop's place and shape,
// zeros of either sign, a new colour and a forgetting in between.
TEST(CanvasLineHops, DrawnHopsAnswerAsASetOfTheHopsDrawn) {
    using Key = std::tuple<double, double, double, double, int16_t>;
    CanvasDrawnHops drawn;
    std::set<Key> reference;
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
    QRgb colour = black;
    auto shapeOf = [](int i) {
        auto hops = std::make_shared<CanvasLineHops>();
        hops->halfWidth = i % 7 == 0 ? 0.7 : 1.0;
        hops->rise = i % 7 == 0 ? 0.7 : 1.0;
        hops->lineWeight = int16_t(i % 11 == 0 ? 9 : 20);
        return hops;
    };
    auto ask = [&](const QPointF& centre, const CanvasLineHops& hops) {
        // A negative zero is the same place as a positive one.
        const Key key{centre.x() + 0.0, centre.y() + 0.0, hops.halfWidth, hops.rise, hops.lineWeight};
        const bool expected = reference.insert(key).second;
        ASSERT_EQ(drawn.firstTime(centre, hops, colour), expected)
            << centre.x() << ", " << centre.y() << " shape " << hops.halfWidth << "/" << hops.lineWeight;
    };
    std::mt19937 rng(9);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3000; ++i) {
            // Few places, so that most hops come again, some with another shape.
            const double x = 0.5 * int(rng() % 400u) - 100, y = 2.0 * int(rng() % 30u);
            const auto shape = shapeOf(int(rng() % 40u));
            ask({x == 0 ? (i % 2 ? -0.0 : 0.0) : x, y}, *shape);
            if (i % 5 == 0) {
                // The piece from the hop's place to (its half-width, its rise).
                const CanvasLinePiece piece{{x, y}, {shape->halfWidth, shape->rise}};
                const bool expected = reference.insert({x + 0.0, y + 0.0, shape->halfWidth, shape->rise, -1}).second;
                ASSERT_EQ(drawn.firstTime(piece, colour), expected) << "piece from " << x << ", " << y;
            }
        }
        switch (round % 3) {
        case 0:
            drawn.before(true, colour); // a line of the same colour covers nothing
            break;
        case 1:
            drawn.before(false, 0); // anything else may cover them
            reference.clear();
            break;
        default:
            colour = colour == black ? red : black; // another colour forgets the hops of the one before
            reference.clear();
            break;
        }
    }
}
