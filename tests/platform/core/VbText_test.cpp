#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Byte widths: ASCII and half-width katakana 1, every other character 2, a
// surrogate pair one character of 2 (not two characters of 2).
TEST(VbText, AnsiByteLength) {
    struct Case {
        QString text;
        int bytes;
    } cases[] = {
        {u""_qs, 0},     {u"abc 12"_qs, 6}, {u"\t\n"_qs, 2},
        {u"山田"_qs, 4}, {u"ｶﾞ"_qs, 2},   // half-width kana and its voiced mark
        {u"｡ﾟ"_qs, 2},                    // both ends of the half-width range
        {u"｠"_qs, 2},                    // U+FF60, just below the half-width range
        {u"ﾠ"_qs, 2},                   // U+FFA0, just above it
        {u"é"_qs, 2},                     // Latin-1 is not in the Japanese code page's single bytes
        {u"ａ１"_qs, 4}, {u"𠮷野"_qs, 4}, // U+20BB7: one character of 2
        {u"a𠮷"_qs, 3},
        // A surrogate without its other half is one character of 2.
        {QString(QChar(0xD842)) + u"a"_qs, 3}, {u"a"_qs + QChar(0xDFB7), 3},
        {QString(QChar(0xD842)), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(VbText::ansiByteLength(c.text), c.bytes);
    }
}

// Wide and narrow forms: ASCII range, blank, kana with composed voiced and
// semi-voiced marks, and the characters that have no other form.
TEST(VbText, WideNarrowConversion) {
    struct Case {
        QString narrow;
        QString wide;
    } cases[] = {
        {u"AZaz09!~"_qs, u"ＡＺａｚ０９！～"_qs},       {u"1/2 x"_qs, u"１／２　ｘ"_qs},
        {u"ｶﾞｷﾞﾊﾟﾎﾟｳﾞ"_qs, u"ガギパポヴ"_qs},           {u"ﾜﾞ"_qs, u"ヷ"_qs},
        {u"ｱｲｳｴｵﾝｯｬｰｦ"_qs, u"アイウエオンッャーヲ"_qs}, {u"｡｢｣､･"_qs, u"。「」、・"_qs},
        {u"漢字ひらがな"_qs, u"漢字ひらがな"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.narrow.toStdString());
        EXPECT_EQ(VbText::toWide(c.narrow), c.wide);
        EXPECT_EQ(VbText::toNarrow(c.wide), c.narrow);
    }
}

// Marks that cannot compose stay as full-width marks of their own, and
// katakana without a half-width form stay full-width on narrowing.
TEST(VbText, MarksThatDoNotCompose) {
    EXPECT_EQ(VbText::toWide(u"ｱﾞﾏﾟﾞ"_qs), u"ア゛マ゜゛"_qs);
    EXPECT_EQ(VbText::toWide(u"ｶ ﾞ"_qs), u"カ　゛"_qs);
    EXPECT_EQ(VbText::toNarrow(u"ヵヶヮ"_qs), u"ヵヶヮ"_qs);
    EXPECT_EQ(VbText::toNarrow(u"ア゛"_qs), u"ｱﾞ"_qs);
    // A narrowed text widens back to the composed form.
    EXPECT_EQ(VbText::toWide(VbText::toNarrow(u"ア゛"_qs)), u"ア゛"_qs);
}

// The fold of the text comparison: width, kana type and letter case fall
// away on both sides; kanji and kana without a half-width form stay.
TEST(VbText, FoldForTextCompare) {
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {u"やまだ"_qs, u"ﾔﾏﾀﾞ"_qs},   {u"ヤマダ"_qs, u"ﾔﾏﾀﾞ"_qs}, {u"ﾔﾏﾀﾞ"_qs, u"ﾔﾏﾀﾞ"_qs},
        {u"ぱーく"_qs, u"ﾊﾟｰｸ"_qs},   {u"ＡｂC"_qs, u"abc"_qs},   {u"山田　１"_qs, u"山田 1"_qs},
        {u"ゕヶ"_qs, u"ヵヶ"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(VbText::foldForTextCompare(c.text), c.folded);
    }
}

// Trimming takes only U+0020; tabs and full-width blanks belong to the text.
TEST(VbText, TrimOnlyBlanks) {
    const QString text = u"  \t a　 "_qs;
    EXPECT_EQ(VbText::trim(text), u"\t a　"_qs);
    EXPECT_EQ(VbText::ltrim(text), u"\t a　 "_qs);
    EXPECT_EQ(VbText::rtrim(text), u"  \t a　"_qs);
    EXPECT_EQ(VbText::trim(u"   "_qs), QString());
}

// Halves go to the even neighbour; values past the width are overflow errors.
TEST(VbText, RoundHalfToEven) {
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {2147483647.4, 2147483647},
        {-2147483648.5, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VbText::roundToLong(c.value), c.expected);
    }
    for (double bad : {2147483647.5, -2147483649.0, std::nan(""), 1e300}) {
        SCOPED_TRACE(bad);
        try {
            VbText::roundToLong(bad);
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
    }
    EXPECT_EQ(VbText::roundToInteger(32766.5), 32766);
    EXPECT_EQ(VbText::roundToInteger(-32768.5), -32768);
    EXPECT_THROW(VbText::roundToInteger(32767.5), RuntimeError);
    EXPECT_THROW(VbText::roundToInteger(-32769), RuntimeError);
}

// The numeric test: what a number box accepts and what it refuses.
TEST(VbText, IsNumeric) {
    struct Case {
        QString text;
        bool numeric;
    } cases[] = {
        {u"12"_qs, true},     {u" 12 "_qs, true}, {u"\t-12"_qs, true},  {u"+ 7"_qs, true},  {u"1,234"_qs, true},
        {u"1,2,3"_qs, true},  {u"12.4"_qs, true}, {u".5"_qs, true},     {u"5."_qs, true},   {u"1e3"_qs, true},
        {u"1E-3"_qs, true},   {u"2d2"_qs, true},  {u"-.5e+2"_qs, true}, {u""_qs, false},    {u" "_qs, false},
        {u"."_qs, false},     {u"-"_qs, false},   {u",5"_qs, false},    {u"1e"_qs, false},  {u"e3"_qs, false},
        {u"12a"_qs, false},   {u"1 2"_qs, false}, {u"1.2.3"_qs, false}, {u"--1"_qs, false}, {u"１２"_qs, false},
        {u"1.5,0"_qs, false}, {u"12-"_qs, false}, {u"0x10"_qs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(VbText::isNumeric(c.text), c.numeric);
    }
}

// Conversions of numeric texts, with the group separator and exponent read
// correctly and halves rounded to even.
TEST(VbText, NumericConversions) {
    struct Case {
        QString text;
        double value;
        int32_t rounded;
    } cases[] = {
        {u" 1,234.5 "_qs, 1234.5, 1234}, {u"-2.5"_qs, -2.5, -2}, {u"3.5"_qs, 3.5, 4},
        {u"1e3"_qs, 1000.0, 1000},       {u"2D-1"_qs, 0.2, 0},   {u"- 7"_qs, -7.0, -7},
        {u"1e-400"_qs, 0.0, 0},          {u".5"_qs, 0.5, 0},     {u"+1.5"_qs, 1.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(VbText::toDouble(c.text), c.value);
        EXPECT_EQ(VbText::toLong(c.text), c.rounded);
    }
    try {
        VbText::toDouble(u"abc"_qs);
        ADD_FAILURE() << "no type mismatch";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
    }
    EXPECT_THROW(VbText::toDouble(u"1e400"_qs), RuntimeError);
    EXPECT_THROW(VbText::toLong(u"3000000000"_qs), RuntimeError);
}
