// The room a statutory list's title takes: as many lines as it wraps onto on
// paper, with the page's ordinal when two or more pages print, and the
// title the list prints (the user's own, else the default naming the
// decedent).
#include "drawing/PageMargins.h"

#include "drawing/support/ListFamily.h"

#include <gtest/gtest.h>

namespace {

// sheets A4 portrait pages stacked as the page grid lays them at the scale
// (drawing units are paper millimetres divided by it).
PageGrid Sheets(int sheets, double scale) {
    PageGrid grid;
    const double w = 210 / scale, h = 297 / scale;
    for (int i = 0; i < sheets; ++i)
        grid.Areas.push_back({0, -i * (h + 3) - h, w, -i * (h + 3)});
    grid.PrintFlags.assign(grid.Areas.size(), 0);
    return grid;
}

QString FullWidth(int count) {
    return QString(count, QChar(0x6F22)); // 漢
}

} // namespace

// An A4 title line holds 72 bytes, 36 full-width characters.
TEST(PageMargins, TitleLinesAsTheTitleWrapsOnPaper) {
    const struct {
        const char* name;
        int characters;
        int sheets;
        int leftOut; // pages set not to print
        double scale;
        int lines;
    } cases[] = {
        {"fits one line", 35, 1, 0, 1.0, 1},
        {"wraps", 37, 1, 0, 1.0, 2},
        {"the ordinal makes it wrap", 32, 2, 0, 1.0, 2},
        {"a page left out prints no ordinal", 32, 2, 1, 1.0, 1},
        {"wider pages in drawing units, the same paper", 37, 1, 0, 0.5, 2},
        {"no title", 0, 2, 0, 1.0, 1},
    };
    PaperSettingData paper;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, paper);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageGrid grid = Sheets(c.sheets, c.scale);
        for (int i = 0; i < c.leftOut; ++i)
            grid.PrintFlags[size_t(i)] = 1;
        const PageMargins m = ListMarginsOf(paper, grid, c.scale, FullWidth(c.characters));
        EXPECT_EQ(m.titleLines, c.lines);
        EXPECT_EQ(m.top, paper.topMargin);
        EXPECT_EQ(m.titlePosition, paper.titlePos);
        // Each further line takes its 6 mm of paper below the first line's 5.
        const CanvasBox band = ListTitleBand(grid.Areas.back(), m, c.scale);
        EXPECT_NEAR((band.maxY - band.minY) * c.scale, 5 + 6 * (c.lines - 1), 1e-9);
    }
}

TEST(PageMargins, TheTitleTheListPrints) {
    ListFamily f(1);
    f.Children(1);
    EXPECT_EQ(ListPrintTitle(f.state()), QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
    f.state().PrintSettingInfo.Title = QStringLiteral("一覧図");
    EXPECT_EQ(ListPrintTitle(f.state()), QStringLiteral("被相続人　山田　太郎　　法定相続情報"))
        << "a title shown but not the user's own follows the decedent";
    f.state().PrintSettingInfo.TitleEdited = 1;
    EXPECT_EQ(ListPrintTitle(f.state()), QStringLiteral("一覧図"));
}
