#include "drawing/modDgPageGrid.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t Vertical = 0;
constexpr int16_t Horizontal = 1;

PageArea pageOf(const PageGrid& grid, int pageNo) {
    return grid.Areas.at(size_t(pageNo) - 1);
}

void expectPage(const PageArea& page, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(page.x1, x1);
    EXPECT_DOUBLE_EQ(page.y1, y1);
    EXPECT_DOUBLE_EQ(page.x2, x2);
    EXPECT_DOUBLE_EQ(page.y2, y2);
}

// Page rectangles and extents for both directions and 1-3 x 1-3 sheets: the
// grid grows from the origin rightwards (horizontal) or leftwards
// (vertical), always downwards, page numbers running across then down.
TEST(DgMakePageArea, PagesAndExtentsForEveryShape) {
    const int16_t w = 210, h = 297; // A4 portrait at scale 1
    const double px = 216, py = 300;
    for (int16_t direction : {Vertical, Horizontal}) {
        for (int16_t down = 1; down <= 3; ++down) {
            for (int16_t across = 1; across <= 3; ++across) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << ", " << down << " x " << across);
                PageGrid grid;
                DgMakePageArea(grid, direction, w, h, down, across);
                ASSERT_EQ(grid.Areas.size(), size_t(down * across));
                EXPECT_EQ(grid.SheetsDown, down);
                EXPECT_EQ(grid.SheetsAcross, across);
                for (int row = 0; row < down; ++row) {
                    for (int col = 0; col < across; ++col) {
                        const PageArea page = pageOf(grid, row * across + col + 1);
                        const double left = direction == Horizontal ? col * px : -col * px - w;
                        expectPage(page, left, -row * py - h, left + w, -row * py);
                    }
                }
                const double farX = (across - 1) * px + w;
                const double lowY = -((down - 1) * py + h);
                if (direction == Horizontal)
                    EXPECT_EQ(grid.Extents, (CanvasBox{0, lowY, farX, 0}));
                else
                    EXPECT_EQ(grid.Extents, (CanvasBox{-farX, lowY, 0, 0}));
            }
        }
    }
}

// The worked figures: single pages, the middle and last of 3 x 3, and the
// second page of a vertical row lying to the left of the first.
TEST(DgMakePageArea, KnownA4Figures) {
    PageGrid grid;
    DgMakePageArea(grid, Horizontal, 210, 297, 1, 1);
    expectPage(pageOf(grid, 1), 0, -297, 210, 0);
    DgMakePageArea(grid, Vertical, 210, 297, 1, 1);
    expectPage(pageOf(grid, 1), -210, -297, 0, 0);
    EXPECT_EQ(grid.Extents, (CanvasBox{-210, -297, 0, 0}));

    DgMakePageArea(grid, Horizontal, 210, 297, 3, 3);
    expectPage(pageOf(grid, 5), 216, -597, 426, -300);
    EXPECT_DOUBLE_EQ(pageOf(grid, 9).x2, 642);
    EXPECT_DOUBLE_EQ(pageOf(grid, 9).y1, -897);
    EXPECT_EQ(grid.Extents, (CanvasBox{0, -897, 642, 0}));

    DgMakePageArea(grid, Vertical, 210, 297, 1, 2);
    expectPage(pageOf(grid, 2), -426, -297, -216, 0);
}

// The pitch is the page plus 4, on the grid of 4: gaps of 2 to 6 units.
TEST(DgMakePageArea, PitchPutsPagePlusMarginOnTheGrid) {
    struct Case {
        int16_t size, pitch;
    } cases[] = {{210, 216}, {297, 300}, {420, 424}, {148, 152}, {211, 216}, {213, 216}, {214, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(PagePitch(c.size), c.pitch);
    }
}

// A rebuild replaces the rectangles and leaves what the callers own alone.
TEST(DgMakePageArea, RebuildKeepsFlagsAndPageNumbers) {
    PageGrid grid;
    grid.TitlePageNo = 2;
    grid.FooterPageNo = 4;
    grid.PrintFlags = {0, 1, 0, 0};
    DgMakePageArea(grid, Horizontal, 210, 297, 2, 2);
    DgMakePageArea(grid, Horizontal, 297, 210, 1, 3);
    EXPECT_EQ(grid.Areas.size(), 3u);
    EXPECT_EQ(grid.TitlePageNo, 2);
    EXPECT_EQ(grid.FooterPageNo, 4);
    EXPECT_EQ(grid.PrintFlags, (std::vector<PagePrintFlag>{0, 1, 0, 0}));
}

// Counts that give no page, and page arithmetic past 16 bits, are errors that
// leave the grid as it was.
TEST(DgMakePageArea, BadCountsAndOverflowThrowAndKeepTheGrid) {
    PageGrid grid;
    DgMakePageArea(grid, Horizontal, 210, 297, 1, 1);
    const std::vector<PageArea> before = grid.Areas;
    struct Case {
        int16_t width, down, across;
        int number;
    } cases[] = {{210, 0, 1, ErrorNumber::SubscriptOutOfRange},
                 {210, 1, 0, ErrorNumber::SubscriptOutOfRange},
                 {32765, 1, 1, ErrorNumber::Overflow},
                 {16400, 1, 3, ErrorNumber::Overflow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.down << " x " << c.across);
        try {
            DgMakePageArea(grid, Horizontal, c.width, 297, c.down, c.across);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(grid.Areas.size(), before.size());
        EXPECT_EQ(grid.SheetsDown, 1);
    }
}

class PagePickTest : public ::testing::Test {
protected:
    void SetUp() override {
        DgMakePageArea(grid, Horizontal, 210, 297, 2, 2);
        grid.PrintFlags.assign(4, 0);
        grid.TitlePageNo = 1;
        grid.FooterPageNo = 4;
    }
    // A point well inside page n.
    QPointF inside(int pageNo) const {
        const PageArea p = pageOf(grid, pageNo);
        return {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2};
    }
    PageGrid grid;
};

// Edges belong to the page; the gap between pages and the outside hit nothing.
TEST_F(PagePickTest, FindsPagesByPointEdgesIncluded) {
    struct Case {
        double x, y;
        int16_t pageNo;
    } cases[] = {
        {0, 0, 1},        {210, -297, 1},  {216, 0, 2},    {213, -10, 0}, {100, -298.5, 0},
        {426, -597, 4},   {100, -300, 3},  {-0.01, -5, 0}, {430, -5, 0},  {105, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(DgFindPage(grid, c.x, c.y), c.pageNo);
    }
}

// Title and last page picks set the number and print the page; a miss changes nothing.
TEST_F(PagePickTest, TitleAndLastPagePicks) {
    grid.PrintFlags = {0, 1, 1, 0};
    EXPECT_TRUE(DgAppointPage(grid, DiagramKind::Explanation, inside(2).x(), inside(2).y(), PagePick::TitlePage));
    EXPECT_EQ(grid.TitlePageNo, 2);
    EXPECT_EQ(grid.PrintFlags[1], 0);
    EXPECT_TRUE(DgAppointPage(grid, DiagramKind::Explanation, inside(3).x(), inside(3).y(), PagePick::LastPage));
    EXPECT_EQ(grid.FooterPageNo, 3);
    EXPECT_EQ(grid.PrintFlags[2], 0);

    EXPECT_FALSE(DgAppointPage(grid, DiagramKind::Explanation, 213, -10, PagePick::TitlePage));
    EXPECT_FALSE(DgAppointPage(grid, DiagramKind::Explanation, inside(1).x(), inside(1).y(), 7));
    EXPECT_EQ(grid.TitlePageNo, 2);
    EXPECT_EQ(grid.PrintFlags, (std::vector<PagePrintFlag>{0, 0, 0, 0}));
}

// The non-printing toggle: the last page is always refused, the title page
// only in an explanation diagram; a non-printing page always comes back.
TEST_F(PagePickTest, NonPrintingToggleByDiagramType) {
    struct Case {
        const char* name;
        int16_t diagramType;
        int pageNo;
        PagePrintFlag flagBefore;
        bool result;
        PagePrintFlag flagAfter;
    } cases[] = {
        {"plain page", DiagramKind::Explanation, 2, 0, true, 1},
        {"plain page back", DiagramKind::Explanation, 2, 1, true, 0},
        {"preview-only flag", DiagramKind::StatutoryList, 3, 2, true, 0},
        {"last page, explanation", DiagramKind::Explanation, 4, 0, false, 0},
        {"last page, statutory list", DiagramKind::StatutoryList, 4, 0, false, 0},
        {"title page, explanation", DiagramKind::Explanation, 1, 0, false, 0},
        {"title page, statutory list", DiagramKind::StatutoryList, 1, 0, true, 1},
        {"non-printing last page", DiagramKind::Explanation, 4, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.PrintFlags.assign(4, 0);
        grid.PrintFlags[size_t(c.pageNo) - 1] = c.flagBefore;
        const QPointF at = inside(c.pageNo);
        EXPECT_EQ(DgAppointPage(grid, c.diagramType, at.x(), at.y(), PagePick::NotPrinted), c.result);
        EXPECT_EQ(grid.PrintFlags[size_t(c.pageNo) - 1], c.flagAfter);
        EXPECT_EQ(grid.TitlePageNo, 1);
        EXPECT_EQ(grid.FooterPageNo, 4);
    }
}

// The creator box's default offset from the last page's left and top edges.
// Every page of a grid has the same size, so the offset is the same whichever
// page is taken; the rows with a last-page number outside the grid (0,
// negative, past the last page) must fall back to page 1, not read past the
// rectangles.
TEST(DgSetCreatorDefaultPos, OffsetFromTheLastPage) {
    PaperSettingData paper;
    paper.creatorHeight = 22;
    paper.footerPos = 51;
    struct Case {
        int16_t down, across, footerPageNo;
        double scale;
    } cases[] = {
        {1, 1, 1, 1.0}, {2, 2, 4, 1.0}, {2, 2, 5, 1.0}, {2, 2, 0, 1.0}, {2, 2, -3, 1.0}, {3, 3, 6, 1.0}, {1, 2, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.down << " x " << c.across << " last page " << c.footerPageNo);
        PageGrid grid;
        DgMakePageArea(grid, Horizontal, 210, 297, c.down, c.across);
        grid.FooterPageNo = c.footerPageNo;
        DgSetCreatorDefaultPos(grid, paper, c.scale);
        EXPECT_DOUBLE_EQ(grid.CreatorBoxOffset.x(), 210 - 123 / c.scale);
        EXPECT_DOUBLE_EQ(grid.CreatorBoxOffset.y(), 297 - 73 / c.scale);
    }
    PageGrid a4;
    DgMakePageArea(a4, Horizontal, 210, 297, 1, 1);
    a4.FooterPageNo = 1;
    DgSetCreatorDefaultPos(a4, paper, 1.0);
    EXPECT_DOUBLE_EQ(a4.CreatorBoxOffset.x(), 87);
    EXPECT_DOUBLE_EQ(a4.CreatorBoxOffset.y(), 224);
}

} // namespace
