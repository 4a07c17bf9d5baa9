#include "common/CStrList.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
QStringList contents(const CStrList& list) {
    QStringList out;
    for (int32_t i = 0; i < list.GetListCnt(); ++i)
        out.append(list.GetData(i));
    return out;
}

void fill(CStrList& list, const QStringList& texts) {
    for (const QString& t : texts)
        list.AddData(t, 0);
}
} // namespace

// The unique add compares exactly: a full-width or upper-case form is a new text.
TEST(CStrList, UniqueAddComparesExactly) {
    CStrList list;
    EXPECT_TRUE(list.AddData(u"山田"_qs, 1));
    EXPECT_FALSE(list.AddData(u"山田"_qs, 1));
    EXPECT_TRUE(list.AddData(u"ａｂ"_qs, 1));
    EXPECT_TRUE(list.AddData(u"ab"_qs, 1));
    EXPECT_TRUE(list.AddData(u"AB"_qs, 1));
    EXPECT_TRUE(list.AddData(u"山田"_qs, 0)); // no unique flag: stored again
    EXPECT_EQ(contents(list), (QStringList{u"山田"_qs, u"ａｂ"_qs, u"ab"_qs, u"AB"_qs, u"山田"_qs}));
    EXPECT_EQ(list.SearchData(u"山田"_qs), 0);
    EXPECT_EQ(list.SearchData(u"AB"_qs), 3);
    EXPECT_EQ(list.SearchData(u"Ab"_qs), -1);
}

TEST(CStrList, GetDataOutsideTheList) {
    CStrList list;
    fill(list, {u"a"_qs});
    EXPECT_EQ(list.GetData(list.GetListCnt()), QString());
    EXPECT_THROW(list.GetData(-1), RuntimeError);
    list.ClearData();
    EXPECT_EQ(list.GetListCnt(), 0);
    EXPECT_EQ(list.GetData(0), QString());
}

// Both modes on short and long lists: the text mode ignores case, width and
// kana kind (ties then go by code units); the binary mode is code-unit order.
TEST(CStrList, SortAscHonoursTheModeAtEverySize) {
    const QStringList input{u"b"_qs, u"き"_qs, u"A"_qs, u"カ"_qs, u"ａ"_qs, u"a"_qs, u"B"_qs, u"か"_qs};
    const QStringList text{u"A"_qs, u"a"_qs, u"ａ"_qs, u"B"_qs, u"b"_qs, u"か"_qs, u"カ"_qs, u"き"_qs};
    const QStringList binary{u"A"_qs, u"B"_qs, u"a"_qs, u"b"_qs, u"か"_qs, u"き"_qs, u"カ"_qs, u"ａ"_qs};
    // Repeated to lengths on both sides of 50, where a size-dependent sort
    // would change its order.
    for (int copies : {1, 6, 7, 60}) {
        SCOPED_TRACE(copies);
        QStringList in, expectText, expectBinary;
        for (int k = 0; k < copies; ++k)
            in += input;
        for (const QString& s : text)
            expectText += QStringList(copies, s);
        for (const QString& s : binary)
            expectBinary += QStringList(copies, s);
        CStrList list;
        fill(list, in);
        list.SortAsc(CStrList::TextCompare);
        EXPECT_EQ(contents(list), expectText);
        list.SortAsc(CStrList::BinaryCompare);
        EXPECT_EQ(contents(list), expectBinary);
    }
}

// A surname filter of 50 names sorted in text mode keeps lower-case and
// upper-case initials together, as a list of 49 does.
TEST(CStrList, FiftyNamesFollowTheTextOrder) {
    CStrList list;
    QStringList lower, upper;
    for (int i = 0; i < 25; ++i) {
        lower.append(QStringLiteral("a%1").arg(i, 2, 10, QChar(u'0')));
        upper.append(QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')));
    }
    for (int i = 24; i >= 0; --i) {
        list.AddData(upper[i], 1);
        list.AddData(lower[i], 1);
    }
    ASSERT_EQ(list.GetListCnt(), 50);
    list.SortAsc(CStrList::TextCompare);
    EXPECT_EQ(contents(list), lower + upper);
    list.SortAsc(CStrList::BinaryCompare);
    EXPECT_EQ(contents(list), upper + lower);
}

TEST(CStrList, SortOfOneTextChangesNothing) {
    CStrList list;
    list.SortAsc(CStrList::TextCompare);
    EXPECT_EQ(list.GetListCnt(), 0);
    fill(list, {u"z"_qs});
    list.SortAsc(CStrList::BinaryCompare);
    EXPECT_EQ(contents(list), QStringList{u"z"_qs});
}

// The quicksort on a part of an array, on ordered, reversed and equal runs
// (the shapes where a partition goes wrong at its ends).
TEST(CStrList, QuickSortSortsTheGivenRange) {
    struct Case {
        QStringList data;
        int16_t left, right;
        QStringList expected;
    } cases[] = {
        {{u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs}, 0, 3, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, 0, 3, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {{u"b"_qs, u"b"_qs, u"a"_qs, u"b"_qs}, 0, 3, {u"a"_qs, u"b"_qs, u"b"_qs, u"b"_qs}},
        {{u"z"_qs, u"c"_qs, u"a"_qs, u"b"_qs, u"y"_qs}, 1, 3, {u"z"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"y"_qs}},
        {{u"b"_qs, u"a"_qs}, 1, 0, {u"b"_qs, u"a"_qs}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.data.join(u',').toStdString());
        CStrList::QuickSort(c.data, c.left, c.right);
        EXPECT_EQ(c.data, c.expected);
    }
}

// The largest list the 16-bit sort positions allow; one more text overflows.
TEST(CStrList, LargestSortableList) {
    CStrList list;
    for (int i = 32767; i >= 0; --i)
        list.AddData(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), 0);
    list.SortAsc(CStrList::BinaryCompare);
    EXPECT_EQ(list.GetData(0), u"00000"_qs);
    EXPECT_EQ(list.GetData(32767), u"32767"_qs);
    list.AddData(u"0"_qs, 0);
    EXPECT_THROW(list.SortAsc(CStrList::BinaryCompare), RuntimeError);
    EXPECT_THROW(list.SortAsc(CStrList::TextCompare), RuntimeError);
}
