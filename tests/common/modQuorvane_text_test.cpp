/*
 * Checks the text helpers against tables of inputs and exact expected outputs, run in loops under
 * SCOPED_TRACE so that a failure names its row. The age tests share a fixture that pins the
 * current date, because GetAgeText depends on it for living persons; the other tests keep no state
 * between them. Widths are counted in bytes, two for a full-width character and one for a
 * half-width one. Positions are limited to 16 bits, and the helpers that count them throw
 * RuntimeError beyond 32767.
 */
#include "common/modQuorvane_text.h"
#include "platform/core/Clock.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace, where QString is declared. It makes a failed comparison print readable text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// Fixes "today" for the living forms and restores the system clock after.
class FixedToday : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixedToday(QDate(2024, 6, 10)); }
    // A null QDate lifts the override. Clock holds the date statically, so leaving it set would
    // leak into the next test of the same process.
    void TearDown() override { Clock::setFixedToday(QDate()); }
};
} // namespace

// Ages at death: the day before and on the birthday, the wide form, missing
// parts of the birth date and the blank forms.
TEST_F(FixedToday, AgeTextDeceased) {
    struct Case {
        // Dates are packed as yyyymmdd; 00 stands for a missing month or day, and 0 for no date at
        // all.
        int32_t birth;
        int32_t death;
        // The wide form has full-width digits and no inner spaces. A blank age keeps the room of
        // two digits in either form.
        bool wide;
        const char16_t* text;
    } cases[] = {
        {19500315, 20200314, false, u"（享年 69 歳）"},
        {19500315, 20200315, false, u"（享年 70 歳）"},
        {19500315, 20200314, true, u"（享年６９歳）"},
        {19500000, 20200101, false, u"（享年 70 歳）"}, // month and day missing: whole years
        {19501200, 20201130, false, u"（享年 69 歳）"}, // day missing, month counted
        {19500315, 0, false, u"（享年    歳）"},
        {19500315, 0, true, u"（享年　　歳）"},
        {20200315, 20200314, false, u"（享年    歳）"}, // death before birth
        {0, 20200314, false, u""},
        {19500315, 19500315, false, u"（享年 0 歳）"},
    };
    for (const auto& c : cases) {
        // Joins both dates into one 16-digit number, such as 1950031520200314. The LL factor makes
        // the product 64-bit; in 32 bits it would overflow.
        SCOPED_TRACE(c.birth * 100000000LL + c.death);
        // 1950-03-15 to 2020-03-14 is 70 calendar years less one, as the birthday is a day away:
        // 69. The same birth date counted to 2020-03-15 gives 70.
        EXPECT_EQ(GetAgeText(c.birth, true, c.death, c.wide), QString::fromUtf16(c.text));
    }
}

// Living persons are aged to the injected today (2024-06-10); the end date
// passed in is ignored.
TEST_F(FixedToday, AgeTextLiving) {
    struct Case {
        int32_t birth;
        bool wide;
        const char16_t* text;
    } cases[] = {
        {19800610, false, u"（現在 44 歳）"}, {19800611, false, u"（現在 43 歳）"},
        {19800611, true, u"（４３歳）"},      {20240611, false, u"（現在    歳）"}, // born tomorrow
        {20240611, true, u"（　　歳）"},      {20240610, false, u"（現在 0 歳）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        // The end date 19000101 lies before every birth in the table, so counting to it could not
        // give the expected ages.
        EXPECT_EQ(GetAgeText(c.birth, false, 19000101, c.wide), QString::fromUtf16(c.text));
    }
    // Moving the date in mid-test shows that it is read at each call. 2030 less 1980 is 50, and
    // the birthday on 11 June is still to come, so 49.
    Clock::setFixedToday(QDate(2030, 1, 1));
    EXPECT_EQ(GetAgeText(19800611, false, 0, false), u"（現在 49 歳）"_qs);
}

TEST(modQuorvane_text, ConvKanjiNumber) {
    struct Case {
        const char16_t* text;
        // Digits are replaced one by one without place values, so 31 becomes 三一 and not 三十一. The
        // rows with 1 and 2 take the 壱弐参 forms, while 4 stays 四.
        int formal;
        const char16_t* expected;
    } cases[] = {
        {u"平成31年4月1日", 0, u"平成三一年四月一日"},
        {u"平成31年4月1日", 1, u"平成参壱年四月壱日"},
        {u"2020", 0, u"二〇二〇"},
        {u"１２３４５６７８９０", 0, u"一二三四五六七八九〇"},
        {u"１２３", 2, u"壱弐参"},
        {u"第1条ａ-", 0, u"第一条ａ-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ConvKanjiNumber(QString::fromUtf16(c.text), c.formal), QString::fromUtf16(c.expected));
    }
}

TEST(modQuorvane_text, ReplaceHyphenTouchesOnlyFullWidthHyphenMinus) {
    // Changing the long vowel mark ー would corrupt katakana words, so it has to come back as it
    // went in, like the other dashes.
    EXPECT_EQ(ReplaceHyphen(u"1－2－3 -ー―‐"_qs), u"1‐2‐3 -ー―‐"_qs);
}

// Wrapping by byte width: line breaks, dropped CR and TAB, and characters
// that move whole to the next line.
TEST(modQuorvane_text, SplitTextByByte) {
    struct Case {
        QString text;
        // Counted in bytes, not characters: with 4, "a山" takes 3 and 田 would make 5, so 田 starts
        // the next line. Half-width katakana and their voicing marks count one each, a surrogate
        // pair two.
        int16_t limit;
        QStringList lines;
    } cases[] = {
        {u""_qs, 10, {u""_qs}},
        {u"abc\n"_qs, 10, {u"abc"_qs, u""_qs}},
        {u"ab\r\ncd"_qs, 10, {u"ab"_qs, u"cd"_qs}},
        {u"a\n\nb"_qs, 10, {u"a"_qs, u""_qs, u"b"_qs}},
        {u"a\tb\rc"_qs, 10, {u"abc"_qs}},
        {u"ab\tcd"_qs, 3, {u"abc"_qs, u"d"_qs}}, // a dropped TAB inside a wrapped line
        {u"\rab\ncd"_qs, 1, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {u"山田太郎"_qs, 4, {u"山田"_qs, u"太郎"_qs}},
        {u"a山田"_qs, 4, {u"a山"_qs, u"田"_qs}},
        {u"abcde"_qs, 2, {u"ab"_qs, u"cd"_qs, u"e"_qs}},
        {u"ｶﾞｷﾞ"_qs, 3, {u"ｶﾞｷ"_qs, u"ﾞ"_qs}},
        {u"a𠮷b"_qs, 2, {u"a"_qs, u"𠮷"_qs, u"b"_qs}}, // the pair is never split
        {u"a𠮷b"_qs, 3, {u"a𠮷"_qs, u"b"_qs}},
        {u"山田"_qs, 1, {u"山"_qs, u"田"_qs}}, // too wide alone: no blank line first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.limit));
        // The stale entry proves that the call replaces the caller's list instead of appending to
        // it.
        QStringList lines{u"left over"_qs};
        // The result is the number of lines; an empty text still gives one, empty, line.
        EXPECT_EQ(SplitTextByByte(c.text, c.limit, lines), c.lines.size());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(modQuorvane_text, SixteenBitPositionsAreChecked) {
    // One character more than the largest 16-bit position, 32767, which limitText just reaches.
    const QString longText(32768, u'1');
    const QString limitText(32767, u'1');
    QStringList lines;
    EXPECT_THROW(SplitTextByByte(longText, 100, lines), RuntimeError);
    EXPECT_THROW(IsNumericText(longText), RuntimeError);
    EXPECT_THROW(CountLineFeeds(longText), RuntimeError);
    EXPECT_TRUE(IsNumericText(limitText));
    EXPECT_EQ(CountLineFeeds(limitText), 0);
    // The NUL's 1-based position must fit: 32767 does, 32768 does not.
    EXPECT_EQ(TrimNullChar(limitText.left(32766) + QChar(0) + u"x"_qs), limitText.left(32766));
    // Here the NUL follows 32767 characters, so its position is 32768.
    EXPECT_THROW(TrimNullChar(limitText + QChar(0)), RuntimeError);
    EXPECT_EQ(TrimNullChar(longText), longText); // no NUL: nothing to count
}

// An empty text counts as numeric, so a caller that needs a digit must check for that itself.
TEST(modQuorvane_text, IsNumericTextTakesHalfWidthDigitsOnly) {
    struct Case {
        QString text;
        bool numeric;
    } cases[] = {
        {u""_qs, true},    {u"0123456789"_qs, true}, {u"１"_qs, false},  {u"-1"_qs, false},
        {u"1 "_qs, false}, {u"1.5"_qs, false},       {u"1e3"_qs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsNumericText(c.text), c.numeric);
    }
}

// Values of texts: not numeric gives 0, numeric ones are rounded half-even.
TEST(modQuorvane_text, ValLongAndValDouble) {
    struct Case {
        QString text;
        // Half-even rounding takes 12.5 to 12 but 13.5 to 14. Digits followed by letters give 0,
        // not the leading number.
        int32_t lng;
        double dbl;
    } cases[] = {
        {u"12.4"_qs, 12, 12.4},      {u"12.5"_qs, 12, 12.5},  {u"13.5"_qs, 14, 13.5}, {u" -3 "_qs, -3, -3.0},
        {u"1,000"_qs, 1000, 1000.0}, {u"abc"_qs, 0, 0.0},     {u""_qs, 0, 0.0},       {u"１２"_qs, 0, 0.0},
        {u"12abc"_qs, 0, 0.0},       {u"2.5e1"_qs, 25, 25.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ValLong(c.text), c.lng);
        EXPECT_DOUBLE_EQ(ValDouble(c.text), c.dbl);
    }
    EXPECT_THROW(ValLong(u"2147483648"_qs), RuntimeError);
    // Written as a subtraction because 2147483648 does not fit an int, and negating it would give
    // a wider type.
    EXPECT_EQ(ValLong(u"-2147483648"_qs), -2147483647 - 1);
}

TEST(modQuorvane_text, LineFeedsAndNulls) {
    // Only LF counts, so CR LF is one break and the lone CR at the end none.
    EXPECT_EQ(CountLineFeeds(u"a\r\nb\nc\r"_qs), 2);
    EXPECT_EQ(CountLineFeeds(u""_qs), 0);
    // The explicit length of 7 carries the text past its NUL; without it the conversion would stop
    // there and leave nothing to trim.
    EXPECT_EQ(TrimNullChar(QString::fromUtf16(u"abc\0def", 7)), u"abc"_qs);
    EXPECT_EQ(TrimNullChar(u"abc"_qs), u"abc"_qs);
}

TEST(modQuorvane_text, CrLfTabRemovalAndTrimming) {
    struct Case {
        QString text;
        // Trimming works on the two ends only and keeps breaks inside the text. Spaces are not
        // trimmed, and they shield a TAB behind them.
        QString trimmed;
        QString removed;
    } cases[] = {
        {u"\r\n\tab\r\ncd\t\n\r\r"_qs, u"ab\r\ncd"_qs, u"abcd"_qs},
        {u"\n\n\n\r\tx"_qs, u"x"_qs, u"x"_qs},
        {u"\t\r\n"_qs, u""_qs, u""_qs},
        {u" a\tb "_qs, u" a\tb "_qs, u" ab "_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TrimCrLfTab(c.text), c.trimmed);
        EXPECT_EQ(RemoveCrLfTab(c.text), c.removed);
    }
}

TEST(modQuorvane_text, RemoveInvalidFileChar) {
    struct Case {
        QString text;
        // Outer spaces go as well, but a leading TAB stays. The result can be empty, which a
        // caller building a file name has to expect.
        QString cleaned;
    } cases[] = {
        {u"  山田/太郎  "_qs, u"山田太郎"_qs},
        {u"a\\b/c:d*e?f<g>h|i\"j"_qs, u"abcdefghij"_qs},
        {u"Ａ／Ｂ：＊？"_qs, u"Ａ／Ｂ：＊？"_qs}, // full-width forms are valid in names
        {u" / "_qs, u""_qs},
        {u"\ta "_qs, u"\ta"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RemoveInvalidFileChar(c.text), c.cleaned);
    }
}

TEST(modQuorvane_text, DiagramTypeNamesAndStatusMarks) {
    EXPECT_EQ(GetDiagramTypeName(1, 0), u"法定相続情報一覧図"_qs);
    EXPECT_EQ(GetDiagramTypeName(1, 1), u"一覧図"_qs);
    // Every type but 1 gets the other diagram's names, and a second argument other than 0 selects
    // the short form.
    for (int type : {0, 2, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(GetDiagramTypeName(type, 0), u"相続関係説明図"_qs);
        EXPECT_EQ(GetDiagramTypeName(type, 5), u"相続図"_qs);
    }
    const QString marks[] = {u""_qs, u"○"_qs, u"△"_qs, u"×"_qs, u"？"_qs, u"－"_qs, u""_qs};
    for (int code = -1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        // The condition keeps -1 from indexing the array. A null QString equals an empty one, so
        // either passes for "no mark".
        EXPECT_EQ(GetStatusMark(code), code < 0 ? QString() : marks[code]);
    }
}
