// The zoom rules at their boundaries: the finest pixel size still zooms in,
// and zoom out turns into view all only when doubling passes the pages with
// 10 % to spare in both directions.
#include "drawing/ViewZoom.h"

#include <gtest/gtest.h>

TEST(ViewZoom, ZoomInStopsBelowTheFinestPixelSize) {
    EXPECT_TRUE(ViewZoom::CanZoomIn(0.02));
    EXPECT_TRUE(ViewZoom::CanZoomIn(1.0));
    EXPECT_FALSE(ViewZoom::CanZoomIn(0.0199));
}

TEST(ViewZoom, ZoomOutShowsAllOnlyPastBothSides) {
    const CanvasBox pages{0, 0, 200, 100}; // 1.1 x: 220 wide, 110 high; 1.2 x: 240 by 120
    const struct {
        double height, width, spare;
        bool showsAll;
    } cases[] = {
        {56, 111, 1.1, true},   // 112 > 110 and 222 > 220
        {55, 111, 1.1, false},  // 110 is not past 110
        {56, 110, 1.1, false},  // 220 is not past 220
        {100, 50, 1.1, false},  // tall enough, too narrow
        {300, 600, 1.1, true},
        {56, 111, 1.2, false},  // past 10 % to spare, not 20 %
        {60, 121, 1.2, false},  // 120 is not past 120
        {61, 121, 1.2, true},   // 122 > 120 and 242 > 240
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width << " spare " << c.spare);
        EXPECT_EQ(ViewZoom::ZoomOutShowsAll(c.height, c.width, pages, c.spare), c.showsAll);
    }
}
