#include "model/modQuorvane_paper.h"

#include <gtest/gtest.h>

namespace {

// A record whose every field is 77, so that a field a preset must leave alone shows it.
PaperSettingData marked() {
    PaperSettingData d;
    d.paperCode = d.orientation = d.paperHeight = d.paperWidth = 77;
    d.topMargin = d.bottomMargin = d.leftMargin = d.rightMargin = 77;
    d.certifyWidth = d.titlePos = d.footerPos = d.creatorHeight = 77;
    d.legendPos = 77;
    return d;
}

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
        PaperSettingData d = marked();
        d.paperCode = c.code;
        d.orientation = c.orientation;
        SetDefaultPaperSetting(c.type, d);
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

} // namespace
