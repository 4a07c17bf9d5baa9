// Placement of a new person box: the proposal next to the related persons'
// boxes, the sweep of the test box (16.5 x 52) past crowded neighbourhoods,
// and the grid snap.
//
// Cases are written in vertical-writing coordinates; horizontal writing is
// their quarter turn (x, y) -> (-y, x), boxes drawn at the turned corners.
// Boxes drawn here are 5 across and 32 along the lines (a name only) unless
// a case says otherwise; g = 4 x the grid unit = 16.
#include "drawing/modDgPerson.h"
#include "drawing/modDgPlace.h"
#include "drawing/support/FamilyCanvas.h"

#include <gtest/gtest.h>

namespace {

QPointF Turn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(-p.y(), p.x());
}

struct Case {
    const char* name;
    std::vector<QPointF> boxes; // corner points; box 0 is the first related person, box 1 the second
    int related;                // how many of the boxes are related persons (0, 1 or 2)
    int16_t mode;
    uint8_t spouseRule; // 配偶者配置方法
    QPointF expected;
};

void RunCases(const std::vector<Case>& cases) {
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (direction == 0 ? "vertical, " : "horizontal, ") << c.name);
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            f.state().Config.配偶者配置方法 = c.spouseRule;
            f.state().Pages.Extents = v ? CanvasBox{-400, -300, 0, 0} : CanvasBox{0, -300, 400, 0};
            std::vector<int32_t> ids;
            for (const QPointF& corner : c.boxes) {
                const QPointF at = Turn(corner, v);
                ids.push_back(f.Draw(U("人"), Sex::Male, at.x(), at.y()).id);
            }
            const int32_t id1 = c.related > 0 ? ids[0] : 0;
            const int32_t id2 = c.related > 1 ? ids[1] : 0;
            double x = 1e9, y = 1e9;
            EXPECT_TRUE(GetNewPersonPos(f.state(), id1, id2, c.mode, x, y));
            const QPointF expected = Turn(c.expected, v);
            EXPECT_DOUBLE_EQ(x, expected.x());
            EXPECT_DOUBLE_EQ(y, expected.y());
        }
    }
}

// Without relatives: 55 in from the page grid's side and 20 down (vertical:
// (-55, -20), snapped to (-56, -20)); a box on that spot moves the new one on.
TEST(GetNewPersonPos, WithoutRelativesStartsAtThePageCorner) {
    RunCases({
        {"empty diagram", {}, 0, 0, 0, {-56, -20}},
        // Test box x -71.5..-55: the box at -60 (-65..-60) is met: -65 - 16 = -81 -> -80.
        {"start taken", {{-60, -10}}, 0, 0, 0, {-80, -20}},
    });
}

// A spouse goes left of the person (vertical); with 配偶者配置方法 0 a taken
// left side sends it right of the person, and both sides taken back left
// beyond the first box in the way. With 1 (or mode 4) it keeps moving left.
TEST(GetNewPersonPos, SpouseAndTheBothSidesRule) {
    RunCases({
        // -0 - 5 - 16 = -21, snapped to -20.
        {"free left side", {{0, 0}}, 1, NewPersonPlace::Spouse, 0, {-20, 0}},
        // The box at -24 (-29..-24) blocks; the right side: 0 + 16.5 + 16 = 32.5 -> 32.
        {"left taken, right free", {{0, 0}, {-24, 0}}, 1, NewPersonPlace::Spouse, 0, {32, 0}},
        // Right taken too (25..30): back left of the first blocker, -29 - 16 = -45 -> -44.
        {"both sides taken", {{0, 0}, {-24, 0}, {30, 0}}, 1, NewPersonPlace::Spouse, 0, {-44, 0}},
        // Then further left past whatever stands there: -69..-64 gives -85 -> -84.
        {"both sides taken, far side crowded", {{0, 0}, {-24, 0}, {30, 0}, {-48, 0}, {-64, 0}}, 1,
         NewPersonPlace::Spouse, 0, {-84, 0}},
        {"one side only", {{0, 0}, {-24, 0}}, 1, NewPersonPlace::Spouse, 1, {-44, 0}},
        {"mode 4 ignores the rule", {{0, 0}, {-24, 0}}, 1, NewPersonPlace::SpouseOneSide, 0, {-44, 0}},
        // The test box -37.5..-21 touches a box whose right edge is -37.5: moved.
        {"touching counts", {{0, 0}, {-37.5, 0}}, 1, NewPersonPlace::Spouse, 1, {-60, 0}},
        {"a hair apart does not", {{0, 0}, {-37.6, 0}}, 1, NewPersonPlace::Spouse, 1, {-20, 0}},
    });
}

// A parent goes 60 above the child (vertical); a child of one parent 48 + 12
// below it even when the parent's box is shorter than 48. Crowded rows are
// crossed box by box.
TEST(GetNewPersonPos, ParentAndChildOfOneParent) {
    RunCases({
        {"parent above the child", {{0, 0}}, 1, NewPersonPlace::Parent, 0, {0, 60}},
        {"child below a short box", {{0, 0}}, 1, NewPersonPlace::Child, 0, {0, -60}},
        {"row of children already there", {{0, 0}, {0, -60}, {-20, -60}, {-40, -60}}, 1, NewPersonPlace::Child, 0,
         {-60, -60}},
    });
}

// Related persons without a box: the placement reads only boxes that exist,
// so one of two parents boxed places the child by that one, and a parent
// whose child has no box starts from the origin.
TEST(GetNewPersonPos, OneOfTwoParentsWithoutBox) {
    for (int16_t direction : {0, 1}) {
        for (bool fatherBoxed : {true, false}) {
            SCOPED_TRACE(testing::Message() << direction << (fatherBoxed ? " father boxed" : " mother boxed"));
            FamilyCanvas f(direction);
            const bool v = f.vertical();
            const QPointF at = Turn({-40, 20}, v);
            const PersonData boxed = f.Draw(U("親"), Sex::Male, at.x(), at.y());
            const PersonData unboxed = f.Add(DrawingFixture::Person(U("山田"), U("無")));
            double x = 0, y = 0;
            EXPECT_TRUE(GetNewPersonPos(f.state(), fatherBoxed ? boxed.id : unboxed.id,
                                        fatherBoxed ? unboxed.id : boxed.id, NewPersonPlace::Child, x, y));
            EXPECT_EQ(QPointF(x, y), Turn({-40, -40}, v));
            EXPECT_TRUE(GetNewPersonPos(f.state(), unboxed.id, 0, NewPersonPlace::Parent, x, y));
            EXPECT_EQ(QPointF(x, y), QPointF(0, 0));
        }
    }
}

// Both parents boxed: between them across, beyond the deeper box along the
// lines (at least 48 + 12). In horizontal writing the parents stand in one
// column; the wider box (an address line makes it 65.5 wide) decides.
TEST(GetNewPersonPos, ChildOfTwoBoxedParents) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        FamilyCanvas f(direction);
        const bool v = f.vertical();
        f.state().Config.住所記載 = 3;
        const QPointF fatherAt = Turn({0, 0}, v), motherAt = Turn({-20, 0}, v);
        const PersonData father = f.Draw(U("太郎"), Sex::Male, fatherAt.x(), fatherAt.y());
        PersonData mother = DrawingFixture::Person(U("山田"), U("花子"), Sex::Female);
        mother.address = U("東京都千代田区千代田一番一号東京都千代田");
        mother = f.Add(mother);
        ASSERT_TRUE(DgAddPerson(f.state(), mother, motherAt.x(), motherAt.y()));
        const CanvasBox deep = f.Edges(mother.id);
        EXPECT_DOUBLE_EQ(v ? deep.maxY - deep.minY : deep.maxX - deep.minX, v ? 64.5 : 65.5);
        double x = 0, y = 0;
        EXPECT_TRUE(GetNewPersonPos(f.state(), father.id, mother.id, NewPersonPlace::Child, x, y));
        // Across: the mean -10 snaps to -12. Along: 0 - 64.5 - 12 = -76.5 -> -76
        // (vertical); 0 + 65.5 + 12 = 77.5 -> 76 (horizontal).
        EXPECT_EQ(QPointF(x, y), v ? QPointF(-12, -76) : QPointF(76, -12));
    }
}

} // namespace
