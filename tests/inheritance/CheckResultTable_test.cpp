// The check results on the model: one numbered row per finding, the row
// height by the hint, and the window's layout as its size changes.
#include "inheritance/CheckResultTable.h"

#include <gtest/gtest.h>

namespace {

CheckResultData Finding(const char* category, int32_t id, const char* name, const char* message, QString hint) {
    CheckResultData f;
    f.category = QString::fromUtf8(category);
    f.personId = id;
    f.personName = QString::fromUtf8(name);
    f.message = QString::fromUtf8(message);
    f.hint = std::move(hint);
    return f;
}

// Rows numbered in the order of the array, the cells of each finding, the
// id hidden; only the first count findings.
TEST(CheckResultTable, RowsInArrayOrder) {
    const QVector<CheckResultData> findings = {
        Finding("家族関係", 7, "山田　孤", "家族関係が入力されていません", QStringLiteral("関係を入力してください")),
        Finding("相続情報", 0, "", "相続分の合計が１になりません", QString()),
        Finding("相続情報", 3, "山田　三", "not listed", QString()),
    };
    CheckResultTable table;
    table.SetCheckResult(2, findings);
    const ListRows& list = table.List();
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.RowAt(1).cells, (QStringList{"1", "家族関係", "7", "山田　孤", "家族関係が入力されていません",
                                                "関係を入力してください"}));
    EXPECT_EQ(list.RowAt(2).cells, (QStringList{"2", "相続情報", "0", "", "相続分の合計が１になりません", ""}));
    EXPECT_FALSE(list.ColumnAt(CheckResultCol::ID).shown);
    const char* headers[] = {"", "種別", "ID", "対象人物", "内容", "詳細"};
    const int widths[] = {600, 1200, 1080, 2400, 4200, 1080};
    for (int c = 0; c < CheckResultCol::Count; ++c) {
        EXPECT_EQ(list.ColumnAt(c).header, QString::fromUtf8(headers[c]));
        EXPECT_EQ(list.ColumnAt(c).width, widths[c]);
    }

    // A new set replaces the old; a count past the findings stops at their
    // end; none leaves the header alone.
    table.SetCheckResult(5, findings.mid(2));
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(list.TextMatrix(1, CheckResultCol::No), QStringLiteral("1"));
    EXPECT_EQ(list.TextMatrix(1, CheckResultCol::Message), QStringLiteral("not listed"));
    table.SetCheckResult(0, findings);
    EXPECT_EQ(list.Rows(), 1);
}

// The hint alone decides the row's height: 51 characters or more, 660 twips.
TEST(CheckResultTable, TallRowsForLongHints) {
    struct Case {
        int hintLength;
        int message;
        int height;
    } cases[] = {{0, 0, 480}, {50, 0, 480}, {51, 0, 660}, {120, 0, 660}, {10, 80, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hintLength);
        CheckResultData f;
        f.hint = QString(c.hintLength, QChar(u'詳'));
        f.message = QString(c.message, QChar(u'内'));
        CheckResultTable table;
        table.SetCheckResult(1, {f});
        EXPECT_EQ(table.List().RowAt(1).height, c.height);
    }
}

// Above 3000 twips the grid follows the window and the button keeps to its
// corner; at 3000 and below nothing moves in that direction.
TEST(CheckResultLayout, FollowsTheWindowAbove3000) {
    CheckResultLayout layout;
    layout.Resize(CheckResultLayout::StartWidth, CheckResultLayout::StartHeight);
    const CheckResultLayout start = layout;
    EXPECT_EQ(layout.gridLeft + layout.gridWidth + 120, CheckResultLayout::StartWidth)
        << "the start values are the layout of the start size";
    EXPECT_EQ(layout.buttonTop + layout.buttonHeight + 240, CheckResultLayout::StartHeight);
    EXPECT_GT(layout.buttonTop, layout.gridTop + layout.gridHeight) << "the button below the grid";

    layout.Resize(12000, 9000);
    EXPECT_EQ(layout.gridWidth, 12000 - 120 - 120);
    EXPECT_EQ(layout.buttonLeft, 12000 - layout.buttonWidth - 240);
    EXPECT_EQ(layout.gridHeight, 9000 - 120 - 840);
    EXPECT_EQ(layout.buttonTop, 9000 - layout.buttonHeight - 240);

    struct Case {
        int width, height;
        bool widthFollows, heightFollows;
    } cases[] = {
        {3000, 8000, false, true}, {2000, 3001, false, true}, {3001, 3000, true, false}, {1000, 500, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CheckResultLayout before = start;
        before.Resize(5000, 5000);
        CheckResultLayout after = before;
        after.Resize(c.width, c.height);
        EXPECT_EQ(after.gridWidth, c.widthFollows ? c.width - 240 : before.gridWidth);
        EXPECT_EQ(after.buttonLeft, c.widthFollows ? c.width - after.buttonWidth - 240 : before.buttonLeft);
        EXPECT_EQ(after.gridHeight, c.heightFollows ? c.height - 960 : before.gridHeight);
        EXPECT_EQ(after.buttonTop, c.heightFollows ? c.height - after.buttonHeight - 240 : before.buttonTop);
        EXPECT_EQ(after.gridLeft, start.gridLeft);
        EXPECT_EQ(after.gridTop, start.gridTop);
    }
}

} // namespace
