/*
 * Table-driven checks of the paper presets and of the paper size lookup. The preset test starts
 * each case from a record filled with 77, so a 77 among the expected values means that the call
 * left that field alone. The size test passes -1 in for both sides, so a side that was not written
 * would show, and it checks the returned flag along with the sizes.
 */
#include "model/modQuorvane_paper.h"
#include "model/support/MarkedPaper.h"

#include <gtest/gtest.h>

namespace {

TEST(SetDefaultPaperSetting, PresetsOfEachType) {
    struct Case {
        int16_t type;
        int16_t code, orientation; // set before the call (type 2 keeps them)
        int16_t height, width, top, bottom, left, right, certify, title, footer;
        int legend;
        int16_t creator;
    } cases[] = {
        {0, 77, 77, 297, 210, 10, 10, 10, 10, 77, 15, 15, 1, 77},
        {1, 77, 77, 297, 210, 31, 20, 10, 10, 50, 25, 51, 0, 22},
        {2, 24, 2, 257, 364, 77, 77, 77, 77, 77, 77, 77, 77, 77},
        {2, 24, 1, 364, 257, 77, 77, 77, 77, 77, 77, 77, 77, 77},
        {2, 16, 1, 297, 210, 77, 77, 77, 77, 77, 77, 77, 77, 77},
        {2, 16, 2, 210, 297, 77, 77, 77, 77, 77, 77, 77, 77, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code << " orientation " << c.orientation);
        PaperSettingData d = markedPaper();
        d.paperCode = c.code;
        d.orientation = c.orientation;
        SetDefaultPaperSetting(c.type, d);
        // Types 0 and 1 must replace the 77s put in above. For type 2 both fields are input and
        // decide the size: code 24 gives 257 by 364 with orientation 2 and 364 by 257 with
        // orientation 1.
        if (c.type != 2) {
            EXPECT_EQ(d.paperCode, 14);
            EXPECT_EQ(d.orientation, 1);
        }
        EXPECT_EQ(d.paperHeight, c.height);
        EXPECT_EQ(d.paperWidth, c.width);
        EXPECT_EQ(d.topMargin, c.top);
        EXPECT_EQ(d.bottomMargin, c.bottom);
        EXPECT_EQ(d.leftMargin, c.left);
        EXPECT_EQ(d.rightMargin, c.right);
        EXPECT_EQ(d.certifyWidth, c.certify);
        EXPECT_EQ(d.titlePos, c.title);
        EXPECT_EQ(d.footerPos, c.footer);
        EXPECT_EQ(d.legendPos, c.legend);
        EXPECT_EQ(d.creatorHeight, c.creator);
    }
}

// Portrait puts the long side vertical; a scale divides both sides, halves
// going to the even neighbour (a half-up rounding would differ in the
// 148.5, 262.5 and 420.5 rows).
TEST(GetPaperExtents, SidesByOrientationAndScale) {
    // Code 14 with orientation 2 and scale 0.75 gives 210 / 0.75 = 280 high and 297 / 0.75 = 396
    // wide. Orientation 0 gives the same sides as 2, and a scale of zero or below leaves the sides
    // unscaled. An unknown code (99) returns false but still fills in the sides of code 14, turned
    // and scaled.
    struct Case {
        int16_t code, orientation;
        double scale;
        bool known;
        int16_t height, width;
    } cases[] = {
        {14, 1, 1.0, true, 297, 210},  {14, 2, 1.0, true, 210, 297},  {24, 2, 1.0, true, 257, 364},
        {14, 2, 0.75, true, 280, 396}, {24, 1, 0.75, true, 485, 343}, {14, 1, 2.0, true, 148, 105},
        {14, 2, 0.8, true, 262, 371},  {10, 2, 2.0, true, 420, 594},  {15, 1, 1.5, true, 140, 99},
        {14, 0, 1.0, true, 210, 297},  {14, 1, 0.0, true, 297, 210},  {14, 1, -2.0, true, 297, 210},
        {99, 1, 1.0, false, 297, 210}, {99, 2, 0.5, false, 420, 594},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " orientation " << c.orientation << " scale "
                                        << c.scale);
        int16_t height = -1;
        int16_t width = -1;
        EXPECT_EQ(GetPaperExtents(c.code, c.orientation, c.scale, height, width), c.known);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
    }
}

} // namespace
