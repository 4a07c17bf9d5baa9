// The test of one person against one search across the saved diagrams, by
// name, code and birth date, without the dialog.
#include "folders/PersonMapSearch.h"

#include <gtest/gtest.h>

namespace {

PersonData person(const char* surname, const char* surnameKana, const char* givenName = "",
                  const char* givenNameKana = "") {
    PersonData p;
    p.surname = QString::fromUtf8(surname);
    p.surnameKana = QString::fromUtf8(surnameKana);
    p.givenName = QString::fromUtf8(givenName);
    p.givenNameKana = QString::fromUtf8(givenNameKana);
    return p;
}

// Name parts: prefix or contains, the kanji field code for code, the kana
// field folded (width, hiragana/katakana, letter case), both parts ANDed, and
// the parts taken as typed.
TEST(PersonMapQuery, MatchesNameParts) {
    struct Case {
        const char* surnamePart;
        const char* givenPart;
        uint8_t method; // 0 先頭が同じ, 1 一部に含む
        PersonData person;
        bool hit;
    } cases[] = {
        {"山", "", 0, person("山田", ""), true},
        {"山", "", 0, person("山本", ""), true},
        {"山", "", 0, person("小山", ""), false},
        {"山", "", 1, person("小山", ""), true},
        {"山", "", 1, person("田中", ""), false},
        // Kana typed in hiragana or full-width katakana find the stored half-width kana.
        {"やま", "", 0, person("山田", "ﾔﾏﾀﾞ"), true},
        {"ヤマダ", "", 0, person("", "ﾔﾏﾀﾞ"), true},
        {"だ", "", 1, person("", "ﾔﾏﾀﾞ"), true},
        {"か", "", 1, person("", "ﾔﾏﾀﾞ"), false},
        {"", "john", 0, person("", "", "", "JOHN"), true},
        {"", "ｊｏｈｎ", 0, person("", "", "", "John"), true},
        // The kanji field is compared code for code: widths differ, nothing is found.
        {"山田2", "", 0, person("山田２", ""), false},
        {"山田２", "", 0, person("山田２", ""), true},
        {"ｙａｍａ", "", 0, person("yama", ""), false},
        {"ﾀﾛｳ２", "", 0, person("", "ﾀﾛｳ2"), true},
        // Both parts must match.
        {"山", "花", 0, person("山田", "", "花子"), true},
        {"山", "花", 0, person("山田", "", "太郎"), false},
        {"山", "花", 0, person("小山", "", "花子"), false},
        {"", "はな", 0, person("小山", "ｺﾔﾏ", "花子", "ﾊﾅｺ"), true},
        // One blank is searched as a blank.
        {" ", "", 1, person("山 田", ""), true},
        {" ", "", 1, person("山田", "ﾔﾏﾀﾞ"), false},
        {" ", "", 0, person(" 山田", ""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 (%3) against %4%5 %6 %7")
                         .arg(QString::fromUtf8(c.surnamePart), QString::fromUtf8(c.givenPart))
                         .arg(c.method)
                         .arg(c.person.surname, c.person.surnameKana, c.person.givenName, c.person.givenNameKana)
                         .toStdString());
        const PersonMapQuery query =
            PersonMapQuery::ByName(QString::fromUtf8(c.surnamePart), QString::fromUtf8(c.givenPart), c.method);
        EXPECT_EQ(query.Matches(c.person), c.hit);
    }
}

// The code is the whole text, letter case included.
TEST(PersonMapQuery, MatchesTheWholeCode) {
    const PersonMapQuery query = PersonMapQuery::ByCode(QStringLiteral("A001"));
    struct Case {
        const char* code;
        bool hit;
    } cases[] = {{"A001", true}, {"a001", false}, {"A0010", false}, {"A00", false}, {"", false}, {"Ａ００１", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PersonData p = person("山田", "ﾔﾏﾀﾞ");
        p.code = QString::fromUtf8(c.code);
        EXPECT_EQ(query.Matches(p), c.hit);
    }
}

// The asked parts of a birth date are alternatives; a part of 0 asks nothing.
TEST(PersonMapQuery, MatchesAnyAskedPartOfTheBirthDate) {
    struct Case {
        int32_t year, month, day;
        ADDate birth;
        bool hit;
    } cases[] = {
        {1950, 3, 0, 19500101, true},  // the year
        {1950, 3, 0, 19600315, true},  // the month of another year
        {1950, 3, 0, 19600415, false}, // neither
        {0, 0, 15, 19600415, true},    {0, 0, 15, 19600416, false},  {0, 0, 0, 19500315, false}, // all parts 0: nobody
        {1950, 0, 0, 0, false},                                                                  // no birth date
        {0, 3, 0, 0, false},           {1950, 0, 0, 19500000, true}, // a date without month or day: by its year alone
        {0, 1, 1, 19500000, false},    {1950, 1, 0, 19510100, true}, {0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1-%2-%3 against %4").arg(c.year).arg(c.month).arg(c.day).arg(c.birth).toStdString());
        PersonData p = person("山田", "ﾔﾏﾀﾞ");
        p.birth.adDate = c.birth;
        EXPECT_EQ(PersonMapQuery::ByBirthday(c.year, c.month, c.day).Matches(p), c.hit);
    }
}

// A year typed against an era counts from the era's first year.
TEST(PersonMapQuery, YearOfAnEra) {
    struct Case {
        int32_t year;
        ADDate eraStart;
        int32_t searched;
    } cases[] = {
        {3, 20190501, 2021},  // 令和 3
        {3, 0, 3},            // (西暦) 3
        {1, 19890108, 1989},  // 平成 1
        {64, 19261225, 1989}, // 昭和 64
        {0, 20190501, 0},     // no year
        {1950, 0, 1950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(BirthdaySearchYear(c.year, c.eraStart), c.searched);
    }
}

} // namespace
