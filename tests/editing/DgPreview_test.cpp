// Drag outlines and tool previews: the exact band and circle every mode
// writes from the pointer, the press point, the joint points and the grips,
// with snapping on and off.
#include "drawing/support/DrawingFixture.h"
#include "editing/DgPreview.h"

#include <gtest/gtest.h>

namespace {

using namespace CanvasModeCode;

// Puts the edit state into one canvas mode at a time, feeds a pointer position to DgDragPreview or
// DgToolPreview, and compares the band and circle left in that state as text. A row of a case
// table carries such a setup with its pointer, snap switch and expected strings. The state is
// shared by the rows of a test, so the setup is applied afresh before each row, and values that it
// clears, such as the circle radius, have to be written after it.
struct Arming {
    int16_t mode;
    PointData down;
    std::vector<PointData> joints;
    std::vector<PointData> grips;
    int16_t grip;
    int16_t direction;
};

class Previews : public ::testing::Test {
protected:
    DrawingFixture f;
    DiagramState& state = f.state();
    CanvasEditState& e = state.EditState;

    // Clears the results of the row before as well as arming the mode. Only the band's count is
    // reset, not its points; the count alone says how much of the band is valid.
    void set(const Arming& s) {
        e.Mode = s.mode;
        e.DownX = s.down.x;
        e.DownY = s.down.y;
        e.JointPoints = s.joints;
        e.JointPointCount = static_cast<int16_t>(s.joints.size());
        e.Grips = s.grips;
        e.GripCount = static_cast<int16_t>(s.grips.size());
        e.GripIndex = s.grip;
        state.Direction = s.direction;
        e.RubberBandCount = 0;
        e.RubberBandPen = 0;
        e.TempCircleRadius = 0;
    }
    QString band() const {
        QStringList points;
        for (int i = 0; i < e.RubberBandCount; ++i)
            points << QStringLiteral("%1,%2").arg(e.RubberBand[i].x).arg(e.RubberBand[i].y);
        return points.join(QLatin1Char(' '));
    }
    QString circle() const {
        // A null string compares equal to the empty one in the tables, so a row with "" expects no
        // circle.
        if (e.TempCircleRadius <= 0)
            return QString();
        return QStringLiteral("%1,%2 r%3").arg(e.TempCircleX).arg(e.TempCircleY).arg(e.TempCircleRadius);
    }
};

const int16_t H = WritingDirection::Horizontal;
const int16_t V = WritingDirection::Vertical;
// Ten wide and five high, with its corners off the multiples of 4, so that snapped and unsnapped
// results differ.
const std::vector<PointData> Box = {{1, 1}, {1, -4}, {11, -4}, {11, 1}};

// Snapping moves the first point to the nearest multiple of 4 and shifts the others by the same
// amount, so the shape keeps its size: a box moved by 0.5, 0.5 has its first corner at 1.5,1.5,
// which goes to 0,0, and 11.5,-3.5 becomes 10,-5. Person and creator boxes that have not moved
// stay unsnapped, while free lines and texts snap even then.
TEST_F(Previews, DragOutlines) {
    struct Case {
        const char* name;
        Arming setup;
        double circleRadius; // the picked circle's, kept by a circle move
        PointData pointer;
        bool snap;
        QString band;
        QString circle;
    } cases[] = {
        {"selection rectangle, never snapped", {SelectRect, {1, 1}, {}, {}, -1, H}, 0, {5.3, -3.7}, true,
         "1,1 1,-3.7 5.3,-3.7 5.3,1 1,1", ""},
        {"box not moved: where it is", {PersonDrag, {5, 0}, Box, {}, -1, H}, 0, {5, 0}, true,
         "1,1 1,-4 11,-4 11,1 1,1", ""},
        {"box moved: its first corner on the grid", {PersonDrag, {5, 0}, Box, {}, -1, H}, 0, {5.5, 0.5}, true,
         "0,0 0,-5 10,-5 10,0 0,0", ""},
        {"box moved, snap off", {PersonDrag, {5, 0}, Box, {}, -1, H}, 0, {5.5, 0.5}, false,
         "1.5,1.5 1.5,-3.5 11.5,-3.5 11.5,1.5 1.5,1.5", ""},
        {"area moved", {AreaDrag, {5, 0}, Box, {}, -1, H}, 0, {7, -1}, true, "4,0 4,-5 14,-5 14,0 4,0", ""},
        {"creator box not moved", {CreatorDrag, {5, 0}, Box, {}, -1, H}, 0, {5, 0}, true,
         "1,1 1,-4 11,-4 11,1 1,1", ""},
        {"free line not moved: snapped all the same", {MoveLine, {1, 1}, {{1, 1}, {9, 3}}, {}, -1, H}, 0, {1, 1},
         true, "0,0 8,2", ""},
        {"arrow moved, snap off", {MoveArrow, {1, 1}, {{1, 1}, {9, 3}}, {}, -1, H}, 0, {2, 2}, false, "2,2 10,4",
         ""},
        {"rectangle moved: closed", {MoveRect, {0, 0}, Box, {}, -1, H}, 0, {1, 0}, false,
         "2,1 2,-4 12,-4 12,1 2,1", ""},
        {"text moved: closed", {MoveText, {0, 0}, Box, {}, -1, H}, 0, {0, 0}, true, "0,0 0,-5 10,-5 10,0 0,0", ""},
        {"circle moved: the centre, radius kept", {MoveCircle, {1, 1}, {{1, 1}}, {}, -1, H}, 3, {3.1, 3.1}, true,
         "", "4,4 r3"},
        {"mark moved", {MoveMark, {0, 0}, {{0, 0}, {4, 4}}, {}, -1, H}, 0, {1, 1}, false,
         "5,5 5,1 1,1 1,5 5,5", ""},
        {"free-line first grip: one segment", {LineGripDrag, {}, {}, {{0, 0}, {10, 0}, {20, 0}}, 0, H}, 0,
         {1.2, 1.2}, true, "0,0 10,0", ""},
        {"free-line inner grip: two segments", {LineGripDrag, {}, {}, {{0, 0}, {10, 0}, {20, 0}}, 1, H}, 0,
         {11, 3}, false, "0,0 11,3 20,0", ""},
        {"arrow last grip", {ArrowGripDrag, {}, {}, {{0, 0}, {10, 0}, {20, 0}}, 2, H}, 0, {21, 3}, false,
         "21,3 10,0", ""},
        {"rectangle grip 1: x of the first corner", {RectGripDrag, {}, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, {}, 1, H},
         0, {3, 7}, false, "3,0 3,10 20,10 20,0 3,0", ""},
        {"rectangle grip 7: y of the first corner", {RectGripDrag, {}, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, {}, 7, H},
         0, {3, 7}, false, "0,7 0,10 20,10 20,7 0,7", ""},
        {"rectangle grip 4: the second corner, snapped", {RectGripDrag, {}, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, {},
                                                          4, H},
         0, {23, 7}, true, "0,0 0,8 24,8 24,0 0,0", ""},
        {"circle grip: the radius", {CircleGripDrag, {}, {{0, 0}}, {}, 1, H}, 2, {3, 4}, false, "", "0,0 r5"},
    };
    for (const Case& c : cases) {
        set(c.setup);
        // Has to follow set(), which clears the radius; a circle move reads it back from here,
        // whereas a grip drag replaces it by the distance to the pointer, 5 for 3,4.
        e.TempCircleRadius = c.circleRadius;
        DgDragPreview(state, c.pointer.x, c.pointer.y, c.snap);
        EXPECT_EQ(band(), c.band) << c.name;
        EXPECT_EQ(circle(), c.circle) << c.name;
        EXPECT_EQ(e.RubberBandPen, CanvasEditState::BandPen) << c.name;
    }
}

// Grips 0 and 5 drag an end of the line, and grips 1 to 4 the segment between vertices n - 1 and
// n. An inner segment moves across itself between its fixed neighbours, and the writing direction
// decides which pointer coordinate it takes: grip 2 puts it at x 7 for horizontal writing and at y
// -13 for vertical.
TEST_F(Previews, RelationLineGripsInBothDirections) {
    // An orthogonal line of five vertices: grips 0 .. 5.
    const std::vector<PointData> line = {{0, 0}, {0, -10}, {20, -10}, {20, -20}, {30, -20}};
    struct Case {
        int16_t grip;
        int16_t direction;
        QString band;
    } cases[] = {
        {0, H, "7,-13 0,-13 20,-10"},
        {5, H, "7,-13 20,-13 20,-20"},
        {1, H, "0,-13 0,-13 20,-10"},
        {4, H, "20,-10 20,-13 30,-13"},
        {2, H, "0,-10 7,-10 7,-20 20,-20"},
        {3, H, "20,-10 20,-13 30,-13 30,-20"},
        {0, V, "7,-13 7,-10 20,-10"},
        {1, V, "7,0 7,-10 20,-10"},
        {4, V, "20,-10 7,-20 7,-20"},
        {2, V, "0,-10 0,-13 20,-13 20,-20"},
        {3, V, "20,-10 7,-10 7,-20 30,-20"},
    };
    for (const Case& c : cases) {
        set({RelLineGripDrag, {}, line, {}, c.grip, c.direction});
        DgDragPreview(state, 7, -13, false);
        EXPECT_EQ(band(), c.band) << "grip " << c.grip << " direction " << c.direction;
    }
    // A line of two vertices has no preview: nothing is read past them.
    set({RelLineGripDrag, {}, {{0, 0}, {0, -10}}, {}, 0, H});
    // Written after set() has zeroed it, so the 0 expected below must come from the preview
    // itself.
    e.RubberBandCount = 3;
    DgDragPreview(state, 7, -13, false);
    EXPECT_EQ(e.RubberBandCount, 0);
}

// The band holds three points before the loop, so pass i writes index i + 3 and the last one kept,
// index 1998, has x 1995. Later points are dropped without an error.
TEST_F(Previews, LassoKeepsItsFirst1999PointsWithoutReallocating) {
    set({SelectFree, {0, 0}, {}, {}, -1, H});
    e.RubberBand = {{0, 0}, {1, 1}};
    e.RubberBandCount = 2;
    DgDragPreview(state, 2, 2, true);
    EXPECT_EQ(band(), QStringLiteral("0,0 1,1 2,2")) << "the lasso is never snapped";
    // Taken after the first preview, so that call may still size the buffer; from then on the
    // address must not change.
    const PointData* storage = e.RubberBand.data();
    for (int i = 0; i < 2100; ++i)
        DgDragPreview(state, i, -i, false);
    EXPECT_EQ(e.RubberBandCount, 1999);
    EXPECT_EQ(e.RubberBand[1998].x, 1995);
    EXPECT_EQ(e.RubberBand.data(), storage);
}

// A text's box is worked out from its characters: at height 2 a single-byte one takes 1 unit and a
// double-byte one 2, so "ab" is 2 wide and "あい" 4. The import area keeps its size of 10 x 6 and
// puts its first corner on the snapped pointer, 4.4,-1 becoming 4,0. The circle tool gives a band
// from centre to pointer as well as the circle.
TEST_F(Previews, ToolPreviews) {
    struct Case {
        const char* name;
        Arming setup;
        PreviewText text;
        PointData pointer;
        bool snap;
        QString band;
        QString circle;
    } cases[] = {
        {"line without a vertex: nothing", {AddLine, {}, {}, {}, -1, H}, {}, {3, 3}, true, "", ""},
        {"line after two vertices", {AddLine, {}, {{0, 0}, {8, 0}}, {}, -1, H}, {}, {9, 3}, true, "0,0 8,0 8,4", ""},
        {"arrow, snap off", {AddArrow, {}, {{0, 0}}, {}, -1, H}, {}, {9, 3}, false, "0,0 9,3", ""},
        {"rectangle's second corner", {AddRectSecond, {}, {{0, 0}}, {}, -1, H}, {}, {9, 3}, true,
         "0,0 0,4 8,4 8,0 0,0", ""},
        {"circle's radius", {AddCircleRadius, {}, {{0, 0}}, {}, -1, H}, {}, {3, 4}, false, "0,0 3,4", "0,0 r5"},
        {"text, two single-byte characters across", {AddText, {}, {}, {}, -1, H}, {"ab", 2, false}, {0.4, 0.4}, true,
         "0,0 0,2 2,2 2,0 0,0", ""},
        {"text, two double-byte characters across", {AddText, {}, {}, {}, -1, H}, {"あい", 2, false}, {0, 0}, true,
         "0,0 0,2 4,2 4,0 0,0", ""},
        {"text, vertical: left and down", {AddText, {}, {}, {}, -1, V}, {"あい", 2, true}, {1, 1}, false,
         "1,1 1,-3 -1,-3 -1,1 1,1", ""},
        {"text, empty: nothing", {AddText, {}, {}, {}, -1, H}, {"", 2, false}, {1, 1}, false, "", ""},
        {"mark: a square of 4 around the pointer", {AddMark, {}, {}, {}, -1, H}, {}, {4.4, 3.9}, true,
         "2,2 2,6 6,6 6,2 2,2", ""},
        {"import area on the pointer", {ImportPlace, {}, {{0, 0}, {10, -6}}, {}, -1, H}, {}, {4.4, -1}, true,
         "4,0 4,-6 14,-6 14,0 4,0", ""},
    };
    for (const Case& c : cases) {
        set(c.setup);
        // A tool with nothing to show, such as a line without a vertex or an empty text, must
        // bring this down to 0 itself.
        e.RubberBandCount = 7; // left from before
        DgToolPreview(state, c.pointer.x, c.pointer.y, c.snap, c.text);
        EXPECT_EQ(band(), c.band) << c.name;
        EXPECT_EQ(circle(), c.circle) << c.name;
    }
}

} // namespace
