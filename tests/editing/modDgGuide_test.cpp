// The inheritance guide lines: one segment per heir box in drawing order,
// solid for an accepted first record and dotted otherwise, ends by writing
// direction, and nothing for a person without records or without a box.
#include "drawing/DgCanvasNames.h"
#include "drawing/support/DrawingFixture.h"
#include "editing/modDgGuide.h"

#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

namespace {

class GuideTest : public ::testing::Test {
public:
    DrawingFixture f;
    DiagramState& state = f.state();

    // A person box w x h with its corner point at (x, y).
    CanvasEntity* box(int32_t id, double x, double y, double w = 20, double h = 10) {
        CanvasEntity* frame = state.Document.addRect({x, y}, w, h);
        frame->setLayer(DgLayer::AttrRect);
        frame->addExtData(DgXData::DataType, 1070, DgDataType::PersonFrame);
        frame->addExtData(DgXData::PersonID, 1071, id);
        return frame;
    }
    int32_t person(const char* given) { return f.Add(DrawingFixture::Person(U("山田"), U(given))).id; }
};

struct Segment {
    double x1, y1, x2, y2;
    int16_t kind;
};

void expectSegments(const std::vector<GuideLine>& guides, int16_t count, const std::vector<Segment>& expected) {
    ASSERT_EQ(count, static_cast<int16_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(guides[i].x1, expected[i].x1);
        EXPECT_DOUBLE_EQ(guides[i].y1, expected[i].y1);
        EXPECT_DOUBLE_EQ(guides[i].x2, expected[i].x2);
        EXPECT_DOUBLE_EQ(guides[i].y2, expected[i].y2);
        EXPECT_EQ(guides[i].Kind, expected[i].kind);
    }
}

// Three heirs, the second renounced, boxes drawn in another order than the
// records: two solid and one dotted segment, in the boxes' drawing order,
// from the decedent's box centre; the ends follow the writing direction.
TEST_F(GuideTest, OneSegmentPerHeirBoxInDrawingOrder) {
    const int32_t father = person("太郎");
    const int32_t a = person("一郎");
    const int32_t b = person("二郎");
    const int32_t c = person("三郎");
    f.AddInheritance(father, a, 1, 1);
    f.AddInheritance(father, b, 1, 3); // renounced
    f.AddInheritance(father, c, 1, 1);
    box(father, 0, 100, 20, 40);
    box(c, 100, 0, 30, 60);
    box(a, 200, 0, 20, 10);
    box(b, 300, 0, 20, 50);

    std::vector<GuideLine> guides;
    const int16_t horizontal = DgGetInheritanceGuide(state, WritingDirection::Horizontal, father, guides);
    expectSegments(guides, horizontal,
                   {{10, 120, 110, 30, 0}, {10, 120, 210, 5, 0}, {10, 120, 310, 25, 2}});
    const int16_t vertical = DgGetInheritanceGuide(state, WritingDirection::Vertical, father, guides);
    expectSegments(guides, vertical, {{10, 120, 115, -10, 0}, {10, 120, 210, -10, 0}, {10, 120, 310, -10, 2}});
}

// An heir named by several records gets one segment whose kind is that of
// the first record in store order; a deleted heir box is skipped, the others
// still drawn; a frame on another layer is no box.
TEST_F(GuideTest, FirstRecordDecidesAndMissingBoxesAreSkipped) {
    const int32_t father = person("太郎");
    const int32_t a = person("一郎");
    const int32_t b = person("二郎");
    const int32_t gone = person("三郎");
    f.AddInheritance(father, a, 1, 3);
    f.AddInheritance(father, a, 1, 1);
    f.AddInheritance(father, b, 1, 1);
    f.AddInheritance(father, b, 1, 3);
    f.AddInheritance(father, gone, 1, 1);
    box(father, 0, 0);
    box(a, 100, 0);
    CanvasEntity* removed = box(gone, 200, 0);
    box(b, 300, 0);
    removed->deleteEntity();
    CanvasEntity* stray = state.Document.addRect({400, 0}, 20, 10);
    stray->setLayer(DgLayer::FreeFigure);
    stray->addExtData(DgXData::PersonID, 1071, gone);

    std::vector<GuideLine> guides;
    const int16_t n = DgGetInheritanceGuide(state, WritingDirection::Horizontal, father, guides);
    expectSegments(guides, n, {{10, 5, 110, 5, 2}, {10, 5, 310, 5, 0}});
}

// No segments: a person who passed nothing on, a decedent without a box of
// his own, an id below 1 (which must not read every record of the diagram).
// The array's old entries stay; the edit state's count says they are void.
TEST_F(GuideTest, NothingToDraw) {
    const int32_t father = person("太郎");
    const int32_t a = person("一郎");
    const int32_t boxless = person("次郎");
    f.AddInheritance(father, a, 1, 1);
    f.AddInheritance(boxless, a, 1, 1);
    box(father, 0, 0);
    box(a, 100, 0);

    std::vector<GuideLine> guides(1);
    guides[0].x2 = 42;
    for (int32_t id : {a, boxless, 0, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DgGetInheritanceGuide(state, WritingDirection::Horizontal, id, guides), 0);
        EXPECT_EQ(guides.size(), 1u);
        EXPECT_EQ(guides[0].x2, 42);
    }

    DgShowInheritanceGuide(state, father);
    EXPECT_EQ(state.EditState.GuideLineCount, 1);
    DgShowInheritanceGuide(state, a);
    EXPECT_EQ(state.EditState.GuideLineCount, 0);
}

} // namespace
