// The number list, the id map and the person box row list.
#include "common/CConvID.h"
#include "common/CNumList.h"
#include "common/CPersonAttrDrawList.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

// Both bounds are checked against the number of stored values, and a bad index is answered with 0
// instead of an error.
TEST(CNumList, ItemOutsideTheListIsZero) {
    CNumList list;
    // An empty list must not report 0 as present, although Item answers 0 for it. A caller
    // therefore needs ExistData or Count to tell a stored 0 from a missing item.
    EXPECT_FALSE(list.ExistData(0));
    EXPECT_EQ(list.Item(0), 0);
    list.AddData(-5);
    list.AddData(7);
    // With two values stored, 2 is the first index past the end, so an off-by-one in the bound
    // shows here.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.Item(index), 0);
    }
    EXPECT_EQ(list.Item(0), -5);
    EXPECT_EQ(list.Item(1), 7);
}

// Past the first block of slots every value stays in order, duplicates kept.
TEST(CNumList, GrowsKeepingOrderAndDuplicates) {
    CNumList list;
    // One add and a clear come first, so the adds below also prove that a cleared list starts
    // again at index 0.
    list.AddData(1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    for (int i = 0; i < 101; ++i)
        list.AddData(i * 3);
    // 300 is already stored at index 100 (100 * 3); the second copy must land at index 101 and
    // raise the count to 102.
    list.AddData(300);
    ASSERT_EQ(list.Count(), 102);
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ(list.Item(i), i * 3) << i;
    EXPECT_EQ(list.Item(101), 300);
    EXPECT_TRUE(list.ExistData(300));
    EXPECT_FALSE(list.ExistData(301));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // 0 was the first value stored, so a search running over slots left from before the clear
    // would still find it.
    EXPECT_FALSE(list.ExistData(0));
}

TEST(CConvID, FirstPairWinsAndDefaultOtherwise) {
    CConvID map;
    EXPECT_EQ(map.ConvertID(7, 0), 0);
    map.AddConvData(7, 20);
    map.AddConvData(8, 21);
    // The second pair for 7 is accepted without an error, but the lookup keeps answering 20 from
    // the first.
    map.AddConvData(7, 30);
    EXPECT_EQ(map.ConvertID(7, 0), 20);
    EXPECT_EQ(map.ConvertID(8, 0), 21);
    EXPECT_EQ(map.ConvertID(9, -1), -1);
    map.ClearData();
    EXPECT_EQ(map.ConvertID(7, 0), 0);
}

TEST(CConvID, MoreThan32767PairsIsAnOverflow) {
    CConvID map;
    // The last pair maps 32767 to 32768: the number of pairs is held to the 16-bit limit, the ids
    // themselves are not.
    for (int i = 1; i <= 32767; ++i)
        map.AddConvData(i, i + 1);
    EXPECT_EQ(map.ConvertID(32767, 0), 32768);
    try {
        map.AddConvData(40000, 1);
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    // The refused pair must leave nothing behind, so its id still gives the default.
    EXPECT_EQ(map.ConvertID(40000, 0), 0);
}

namespace {
// Joins the headings in row order. With one letter per heading the string shows the order, and its
// length equals the row count.
QString heads(const CPersonAttrDrawList& list) {
    QString out;
    for (const PersonAttrDrawData& row : list.GetAttrList())
        out += row.strHed;
    return out;
}
} // namespace

// Insertion at the edges and inside, into a list grown past its first slots.
TEST(CPersonAttrDrawList, InsertAttr2Positions) {
    struct Case {
        int16_t pos;
        const char* heads;
    } cases[] = {
        {-1, "abcdefghijklmnopqrst"},  {0, "Xabcdefghijklmnopqrst"},  {5, "abcdeXfghijklmnopqrst"},
        {20, "abcdefghijklmnopqrstX"}, {99, "abcdefghijklmnopqrstX"},
    };
    // The letters a to t make 20 rows. Position 20 is just past the last row and appends, as 99
    // does, while -1 inserts nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        CPersonAttrDrawList list;
        for (char h = 'a'; h <= 't'; ++h)
            list.AddAttr2(QString(QChar(h)), QStringLiteral("text"), 0, 0);
        list.InsertAttr2(c.pos, QStringLiteral("X"), QStringLiteral("new"), 3, 2);
        EXPECT_EQ(heads(list), QString::fromLatin1(c.heads));
        EXPECT_EQ(list.Count(), heads(list).size());
    }
}

TEST(CPersonAttrDrawList, RowsKeepTheirFields) {
    CPersonAttrDrawList list;
    EXPECT_TRUE(list.GetAttrList().empty());
    list.AddAttr2(QStringLiteral("出生"), QStringLiteral("昭和１０年"), 0, 1);
    list.AddAttrData({QString(), QStringLiteral("山田　太郎"), 1, 2});
    // This is a copy, so its rows can still be compared after TakeAttrList has emptied the list.
    const std::vector<PersonAttrDrawData> rows = list.GetAttrList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].strHed, QStringLiteral("出生"));
    EXPECT_EQ(rows[0].strAttr, QStringLiteral("昭和１０年"));
    EXPECT_EQ(rows[0].intType, 0);
    EXPECT_EQ(rows[0].intPrintType, 1);
    EXPECT_EQ(rows[1].strAttr, QStringLiteral("山田　太郎"));
    // Taken, the same rows leave the list behind empty.
    const std::vector<PersonAttrDrawData> taken = list.TakeAttrList();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].strHed, rows[0].strHed);
    EXPECT_EQ(taken[1].strAttr, rows[1].strAttr);
    EXPECT_EQ(taken[1].intPrintType, rows[1].intPrintType);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(rows[1].intType, 1);
    EXPECT_EQ(rows[1].intPrintType, 2);
}

TEST(CPersonAttrDrawList, MoreThan32767RowsIsAnOverflow) {
    CPersonAttrDrawList list;
    for (int i = 0; i < 32767; ++i)
        list.AddAttr2(QString(), QString(), 0, 0);
    EXPECT_EQ(list.Count(), 32767);
    EXPECT_THROW(list.AddAttr2(QString(), QString(), 0, 0), RuntimeError);
    EXPECT_THROW(list.InsertAttr2(0, QString(), QString(), 0, 0), RuntimeError);
    EXPECT_EQ(list.Count(), 32767);
}
