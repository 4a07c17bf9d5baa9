#include "inheritance/ReusedRows.h"

#include <QString>
#include <array>
#include <gtest/gtest.h>

namespace {

using Row = std::array<QString, 3>;

// A text kept in a row stays shared with the caller's copy while its row is
// alive, which shows when the list lets go of it.
bool HeldByList(const QString& text) {
    return !text.isDetached();
}

// After a clear (a rebuild) or a pop (a smaller row count), every append
// gives an empty row: nothing of the row that was there before shows, and
// the old row's texts are let go as the row is taken again.
TEST(ReusedRows, AnAppendAfterAClearOrPopIsEmpty) {
    const QString name = QStringLiteral("山田 太郎").repeated(2);
    ReusedRows<Row> rows;
    for (int i = 0; i < 3; ++i)
        rows.emplace_back() = {name, QString::number(i), name};
    rows.pop_back();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.emplace_back(), Row{});
    rows.clear();
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.begin(), rows.end());
    EXPECT_THROW(rows.at(0), std::out_of_range);
    EXPECT_TRUE(HeldByList(name)); // kept rows still hold it
    EXPECT_EQ(rows.emplace_back(), Row{});
    EXPECT_EQ(rows.emplace_back(), Row{});
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_FALSE(HeldByList(name)); // both rows that held it were taken again
}

// Rows kept beyond the end are freed by ReleaseKept, and only those.
TEST(ReusedRows, ReleaseKeptFreesOnlyTheRowsBeyondTheEnd) {
    const QString kept = QStringLiteral("前の表").repeated(2);
    const QString live = QStringLiteral("今の表").repeated(2);
    ReusedRows<Row> rows;
    rows.emplace_back() = {live, live, live};
    rows.emplace_back() = {kept, kept, kept};
    rows.pop_back();
    EXPECT_TRUE(HeldByList(kept));
    rows.ReleaseKept();
    EXPECT_FALSE(HeldByList(kept));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0)[1], live);
    EXPECT_EQ(rows.emplace_back(), Row{});
}

} // namespace
