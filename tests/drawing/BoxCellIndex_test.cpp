// The cell index of boxes: whatever touches a query box is among its
// candidates, also for boxes spanning many cells, at negative coordinates,
// after moves, and for boxes too large or too strange to file by cells.
#include "drawing/BoxCellIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <gtest/gtest.h>

namespace {

CanvasBox At(double x, double y, double w, double h) {
    return {x, y, x + w, y + h};
}

// Every box of `boxes` that touches `query` is a candidate, and each
// candidate is reported once, in ascending order.
void ExpectFindsAllTouching(const BoxCellIndex& index, const QHash<int32_t, CanvasBox>& boxes,
                            const CanvasBox& query) {
    const std::vector<int32_t> found = index.candidates(query);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "an id reported twice";
    for (auto it = boxes.constBegin(); it != boxes.constEnd(); ++it) {
        if (it.value().intersects(query)) {
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), it.key()))
                << "box " << it.key() << " touches the query but was not found";
        }
    }
}

// A field of person-sized boxes around the origin, most at negative
// coordinates as a drawing's generations run down the page.
QHash<int32_t, CanvasBox> Field(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> x(-400, 100), y(-300, 50), w(10, 60), h(5, 40);
    QHash<int32_t, CanvasBox> boxes;
    for (int id = 1; id <= count; ++id)
        boxes.insert(id, At(x(random), y(random), w(random), h(random)));
    return boxes;
}

TEST(BoxCellIndex, FindsEveryTouchingBox) {
    struct Case {
        const char* name;
        QHash<int32_t, CanvasBox> extra; // beside the field of 300 boxes
    } cases[] = {
        {"the field alone", {}},
        {"a box wider than the whole field", {{1001, At(-5000, -100, 10000, 8)}}},
        {"a box with a huge coordinate", {{1002, At(1e15, 0, 10, 10)}}},
        {"a box of NaN", {{1003, CanvasBox{std::nan(""), 0, std::nan(""), 10}}}},
        {"boxes edge to edge on whole cell lines", {{1004, At(0, 0, 40, 20)}, {1005, At(40, 0, 40, 20)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        QHash<int32_t, CanvasBox> boxes = Field(random, 300);
        for (auto it = c.extra.constBegin(); it != c.extra.constEnd(); ++it)
            boxes.insert(it.key(), it.value());
        const BoxCellIndex index(boxes);
        for (const CanvasBox& query : boxes)
            ExpectFindsAllTouching(index, boxes, query);
        ExpectFindsAllTouching(index, boxes, At(-1e6, -1e6, 2e6, 2e6)); // a query over everything
    }
}

// Boxes moved by remove and insert are found at their new places and no
// longer at the old ones.
TEST(BoxCellIndex, FollowsMovedBoxes) {
    std::mt19937 random(11);
    QHash<int32_t, CanvasBox> boxes = Field(random, 200);
    BoxCellIndex index(boxes);
    for (int32_t id = 1; id <= 200; id += 3) {
        const CanvasBox old = boxes.value(id);
        const CanvasBox moved = At(old.minX + 2000, old.minY - 1500, old.maxX - old.minX, old.maxY - old.minY);
        index.remove(id, old);
        index.insert(id, moved);
        boxes.insert(id, moved);
    }
    for (const CanvasBox& query : boxes)
        ExpectFindsAllTouching(index, boxes, query);
    // The old field's area now holds only the boxes that stayed.
    for (const int32_t id : index.candidates(At(-400, -300, 560, 390)))
        EXPECT_NE(id % 3, 1) << "box " << id << " is still filed where it stood";
}

} // namespace
