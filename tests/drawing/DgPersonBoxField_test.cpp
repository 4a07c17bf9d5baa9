// The grid of person boxes answers what a box covers exactly as a
// comparison with every box would, also once boxes have moved far outside
// the field they were filed in.
#include "drawing/DgPersonBoxField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <gtest/gtest.h>

namespace {

bool SharesMoreThanAnEdge(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX - 1e-6 && b.minX < a.maxX - 1e-6 && a.minY < b.maxY - 1e-6 && b.minY < a.maxY - 1e-6;
}

std::vector<int> EveryOverlap(const DgPersonBoxField& field, const CanvasBox& area, int except) {
    std::vector<int> found;
    for (int box = 0; box < int(field.size()); ++box)
        if (box != except && SharesMoreThanAnEdge(area, field.extent(box)))
            found.push_back(box);
    return found;
}

CanvasBox BoxAt(double x, double y, double width, double height) {
    return {x, y, x + width, y + height};
}

// Boxes of mixed sizes, some very long, moved again and again in steps that
// take many of them out of the field; after each move every box's overlaps
// match a comparison with all boxes.
TEST(DgPersonBoxField, FindsWhatEveryComparisonFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-300, 300);
    std::uniform_real_distribution<double> size(5, 40);
    DgPersonBoxField field;
    for (int32_t id = 400; id >= 1; --id) {
        const double width = id % 50 == 0 ? 900 : size(random);
        field.add(id * 3, nullptr, BoxAt(place(random), place(random), width, size(random)));
    }
    field.seal();
    ASSERT_EQ(field.size(), 400u);
    for (int box = 1; box < int(field.size()); ++box)
        ASSERT_LT(field.personId(box - 1), field.personId(box)) << "numbered in ascending id order";

    std::uniform_int_distribution<int> pick(0, int(field.size()) - 1);
    std::uniform_real_distribution<double> step(-250, 600);
    std::vector<int> found;
    for (int move = 0; move < 600; ++move) {
        const int box = pick(random);
        const CanvasBox e = field.extent(box);
        const double dx = step(random), dy = move % 3 == 0 ? step(random) : 0;
        field.moveTo(box, {e.minX + dx, e.minY + dy, e.maxX + dx, e.maxY + dy});
        for (const int probe : {box, pick(random)}) {
            field.overlapping(field.extent(probe), probe, found);
            ASSERT_EQ(found, EveryOverlap(field, field.extent(probe), probe)) << "move " << move;
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    field.overlapping({-inf, -inf, inf, inf}, -1, found);
    EXPECT_EQ(found.size(), field.size()) << "an unbounded area meets every box";
}

// The yes-or-no look-up answers as the comparison with every box does, for a
// test that takes any box and for one that takes a single box, among boxes
// moved far and often; sealed again, the field files every box where it now
// lies (a grid of another shape) and still finds what every comparison finds.
TEST(DgPersonBoxField, AnyOverlapAndSealingAgainAfterMoves) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-100, 100);
    std::uniform_real_distribution<double> size(5, 30);
    DgPersonBoxField field;
    for (int32_t id = 1; id <= 300; ++id)
        field.add(id, nullptr, BoxAt(place(random), place(random), size(random), size(random)));
    field.seal();
    std::uniform_int_distribution<int> pick(0, int(field.size()) - 1);
    std::uniform_real_distribution<double> step(-150, 400);
    std::vector<int> found;
    auto expectAsEveryComparison = [&](const CanvasBox& area, int wanted) {
        const std::vector<int> every = EveryOverlap(field, area, -1);
        EXPECT_EQ(field.anyOverlapping(area, [](const CanvasBox&) { return true; }), !every.empty());
        const CanvasBox target = field.extent(wanted);
        const bool wantedMet = std::find(every.begin(), every.end(), wanted) != every.end();
        EXPECT_EQ(field.anyOverlapping(area, [&](const CanvasBox& box) { return box == target; }), wantedMet);
        field.overlapping(area, -1, found);
        EXPECT_EQ(found, every);
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (int move = 0; move < 150; ++move) {
            const int box = pick(random);
            const CanvasBox e = field.extent(box);
            const double dx = step(random), dy = step(random) / 2;
            field.moveTo(box, {e.minX + dx, e.minY + dy, e.maxX + dx, e.maxY + dy});
            const int probe = pick(random);
            expectAsEveryComparison(field.extent(probe), box);
            expectAsEveryComparison(field.extent(box), probe);
        }
        std::vector<CanvasBox> extents;
        for (int box = 0; box < int(field.size()); ++box)
            extents.push_back(field.extent(box));
        field.seal();
        ASSERT_EQ(field.size(), extents.size());
        for (int box = 0; box < int(field.size()); ++box) {
            ASSERT_EQ(field.personId(box), box + 1) << "the same numbering";
            ASSERT_EQ(field.extent(box), extents[size_t(box)]);
        }
        for (int box = 0; box < int(field.size()); ++box)
            expectAsEveryComparison(field.extent(box), pick(random));
    }
}

// Several frames of one person: the last added is the person's; boxes that
// only touch along an edge do not overlap; a box with no extent meets nothing.
TEST(DgPersonBoxField, LastFrameOfAPersonAndEdges) {
    DgPersonBoxField field;
    int frames[3];
    field.add(5, reinterpret_cast<CanvasEntity*>(&frames[0]), BoxAt(0, 0, 10, 10));
    field.add(2, reinterpret_cast<CanvasEntity*>(&frames[1]), BoxAt(10, 0, 10, 10));
    field.add(5, reinterpret_cast<CanvasEntity*>(&frames[2]), BoxAt(100, 0, 10, 10));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    field.add(9, nullptr, {nan, nan, nan, nan});
    field.seal();
    ASSERT_EQ(field.size(), 3u);
    const int five = field.boxOf(5);
    ASSERT_GE(five, 0);
    EXPECT_EQ(field.frame(five), reinterpret_cast<CanvasEntity*>(&frames[2]));
    EXPECT_EQ(field.extent(five), BoxAt(100, 0, 10, 10));
    EXPECT_EQ(field.boxOf(3), -1);

    std::vector<int> found;
    field.overlapping(BoxAt(0, 0, 10, 10), -1, found);
    EXPECT_TRUE(found.empty()) << "box 2 only touches the edge";
    field.overlapping(BoxAt(0, 0, 10.5, 10), -1, found);
    EXPECT_EQ(found, std::vector<int>{field.boxOf(2)});
    field.overlapping(BoxAt(95, 5, 10, 10), -1, found);
    EXPECT_EQ(found, std::vector<int>{five});
}

} // namespace
