// The marking of presumed heirs: who was alive on the inheritance date, the
// colours that say why, and the bold heirs of each law.
#include "inheritance/HeirTable.h"

#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
constexpr ADDate Dead = HeirFamilyData::Unknown;
const QColor Blue(0, 0, 192);
const QColor Red(192, 0, 0);
const QColor Black(0, 0, 0);

// Children of a man who died on 2000-01-01, born and dead around that day.
TEST(SetHeirMark, AliveColoursAndDaysAfter) {
    struct Case {
        const char* name;
        uint8_t sex;
        ADDate birth, death;
        const char* alive;
        QColor name_, birth_, death_; // invalid: the grid's own
        const char* suffix;           // of the birth text
    } cases[] = {
        {"born on the date", M, 20000101, 0, "1", Blue, HeirColour::OnDate, {}, ""},
        {"born 200 days after", F, 20000719, 0, "0", HeirColour::NotAlive, HeirColour::OutsideDate, {}, "(200日後)"},
        {"born 280 days after", M, 20001007, 0, "0", HeirColour::NotAlive, HeirColour::OutsideDate, {}, "(280日後)"},
        {"born 281 days after", M, 20001008, 0, "0", HeirColour::NotAlive, HeirColour::OutsideDate, {}, ""},
        {"born in a month, day unknown", F, 20000900, 0, "0", HeirColour::NotAlive, HeirColour::OutsideDate, {},
         "(243日後)"},
        {"born two years after", M, 20020101, 0, "0", HeirColour::NotAlive, HeirColour::OutsideDate, {}, ""},
        {"born the day before", Sex::NotRecorded, 19991231, 0, "1", Black, {}, {}, ""},
        {"died on the date", M, 19500101, 20000101, "0", HeirColour::NotAlive, {}, HeirColour::OnDate, ""},
        {"died the day after", F, 19500101, 20000102, "1", Red, {}, {}, ""},
        {"died the day before", F, 19500101, 19991231, "0", HeirColour::NotAlive, {}, HeirColour::OutsideDate, ""},
        {"died in the month of the date", M, 19500101, 20000100, "0", HeirColour::NotAlive, {}, HeirColour::OnDate, ""},
        {"died, no date", M, 19500101, Dead, "0", HeirColour::NotAlive, {}, {}, ""},
        {"no birth date", F, 0, 0, "1", Red, {}, {}, ""},
    };
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101, 20000101}};
    for (const Case& c : cases) {
        given.persons.push_back({c.name, c.sex, c.birth, c.death});
        given.parents.push_back({c.name, "D", ""});
    }
    given.decedent = "D";
    HeirFamily family(given);
    HeirTable& table = family.Build();
    table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death); // twice: one suffix
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = family.RowOf(c.name);
        const HeirTable::Row& r = table.RowAt(row);
        EXPECT_EQ(r.cells[HeirCol::Alive], c.alive);
        EXPECT_EQ(r.fore[HeirCol::Name], c.name_);
        EXPECT_EQ(r.fore[HeirCol::BirthText], c.birth_);
        EXPECT_EQ(r.fore[HeirCol::DeathText], c.death_);
        const QString text = r.cells[HeirCol::BirthText];
        EXPECT_TRUE(text.endsWith(c.suffix)) << text.toStdString();
        EXPECT_EQ(text.count('('), QString(c.suffix).isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(table.BirthTextWidth(), 2790);

    // Without a date: the deceased are not alive, nothing is coloured, the
    // suffix written earlier stays.
    table.SetInhDate(0, QString());
    table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeirTable::Row& r = table.RowAt(family.RowOf(c.name));
        EXPECT_EQ(r.cells[HeirCol::Alive], c.death == 0 ? "1" : "0");
        EXPECT_FALSE(r.fore[HeirCol::BirthText].isValid());
        EXPECT_FALSE(r.fore[HeirCol::DeathText].isValid());
        EXPECT_TRUE(r.cells[HeirCol::BirthText].endsWith(c.suffix));
    }
}

// A date at the end of a year: a birth early in the next year is still
// within the days after it, one in the year after that never is.
TEST(SetHeirMark, DaysAfterAcrossTheYearEnd) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101, 20001231}, {"next year", F, 20010910}, {"year after", M, 20020101}};
    given.parents = {{"next year", "D", ""}, {"year after", "D", ""}};
    given.decedent = "D";
    HeirFamily family(given);
    const HeirTable& table = family.Build();
    EXPECT_TRUE(table.TextMatrix(family.RowOf("next year"), HeirCol::BirthText).endsWith("(253日後)"));
    EXPECT_FALSE(table.TextMatrix(family.RowOf("year after"), HeirCol::BirthText).contains('('));
}

// A brother born after the date is not alive but gets no days written, and
// a table without such a child keeps its birth column width.
TEST(SetHeirMark, DaysAfterOnlyForDescendants) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101, 20000101}, {"P", M}, {"S", M, 20000201}};
    given.parents = {{"D", "P", ""}, {"S", "P", ""}};
    given.decedent = "D";
    HeirFamily family(given);
    const HeirTable& table = family.Build();
    const HeirTable::Row& s = table.RowAt(family.RowOf("S"));
    EXPECT_EQ(s.cells[HeirCol::Alive], "0");
    EXPECT_EQ(s.fore[HeirCol::BirthText], HeirColour::OutsideDate);
    EXPECT_FALSE(s.cells[HeirCol::BirthText].contains('('));
    EXPECT_EQ(table.BirthTextWidth(), 0);
}

QString BoldNames(HeirFamily& family) {
    const HeirTable& table = family.Table();
    QStringList names;
    for (int row = 1; row < table.Rows(); ++row)
        if (table.RowAt(row).bold[HeirCol::Name])
            names << family.Rows({HeirCol::PersonID})[row - 1];
    return names.join(' ');
}

struct BoldCase {
    const char* what;
    int kind;
    ADDate date; // HeirFamily::AutoRun::KindDate: the kind's own
    const char* bold;
};

void ExpectBold(const HeirFamilyData& given, const std::vector<BoldCase>& cases) {
    for (const BoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeirFamily family(given);
        HeirTable& table = family.Build();
        ASSERT_TRUE(table.SelectKindRow(c.kind));
        if (c.date != HeirFamily::KindDate) {
            table.SetInhDate(c.date, QString());
            int16_t law = 0, cause = 0;
            table.GetLawType(law, cause);
            table.SetHeirMark(law, cause);
        }
        EXPECT_EQ(BoldNames(family), c.bold);
    }
}

// A woman head of house who died in 1940: a dead and a living husband, a
// living former husband, a predeceased son with a son, a daughter and two
// sons, her mother and a brother.
TEST(SetHeirMark, BoldByLaw) {
    HeirFamilyData given;
    given.persons = {
        {"D", F, 18900101, 19400101}, {"H1", M, 18850101, 19200101}, {"H2", M, 18880101}, {"X", M, 18860101},
        {"C2", F, 19150101},          {"C1", M, 19200101, 19300101}, {"G1", M, 19280101}, {"C4", M, 19220101},
        {"C3", M, 19250101},          {"Mo", F, 18700101},           {"S", M, 18920101}};
    given.couples = {{"H1", "D", 1}, {"H2", "D", 1}, {"X", "D", 2}};
    given.parents = {{"C2", "H1", "D"}, {"C1", "H1", "D"}, {"G1", "C1", ""}, {"C4", "H2", "D"},
                     {"C3", "H2", "D"}, {"D", "", "Mo"},   {"S", "", "Mo"}};
    given.decedent = "D";
    ExpectBold(given, {
                          {"current law: every living married spouse and the descendants' lines", HeirKind::Current,
                           HeirFamily::KindDate, "H2 C2 G1 C4 C3"},
                          // The candidate is the eldest living male descendant, a grandson included.
                          {"house succession", HeirKind::HouseDeath, HeirFamily::KindDate, "C4"},
                          {"house succession, other cause, no date", HeirKind::HouseOther, HeirFamily::KindDate, "C4"},
                          {"入夫婚姻: the living husband only", HeirKind::HouseMarriage, HeirFamily::KindDate, "H2"},
                          {"estate succession: the descendants", HeirKind::Estate, HeirFamily::KindDate, "C2 G1 C4 C3"},
                          {"house succession before any son was born", HeirKind::HouseDeath, 19160101, "C2"},
                          {"current law before any child: spouse and mother", HeirKind::Current, 19100101, "H1 H2 Mo"},
                      });
}

// Without descendants: the nearest living ascendants, else the siblings as
// deep as the date allows; estate succession takes the spouse first.
TEST(SetHeirMark, BoldWithoutDescendants) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19000101},
                     {"W", F, 19050101, 19600101},
                     {"F", M, 18700101, 19550101},
                     {"Mo", F, 18750101, 19500101},
                     {"FF", M, 18400101, 19520101},
                     {"FFF", M, 18100101},
                     {"MF", M, 18450101, 19580101},
                     {"S", M, 18980101, 19490101},
                     {"N", F, 19300101, 19580101},
                     {"GN", F, 19500101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"D", "F", "Mo"}, {"F", "FF", ""}, {"FF", "FFF", ""}, {"Mo", "MF", ""},
                     {"S", "F", "Mo"}, {"N", "S", ""},  {"GN", "N", ""}};
    given.decedent = "D";
    ExpectBold(given, {
                          {"current law: both parents", HeirKind::Current, 19450101, "W F Mo"},
                          {"current law: the nearest living parent", HeirKind::Current, 19500601, "W F"},
                          // The father's grandfather is listed before the mother's father.
                          {"current law: the nearest degree, wherever listed", HeirKind::Current, 19560101, "W MF"},
                          {"estate: the spouse before the ascendants", HeirKind::Estate, 19560101, "W"},
                          {"estate without spouse: the nearest living ascendant", HeirKind::Estate, 19610101, "FFF"},
                      });
    // No ascendant alive: siblings and their lines by the period.
    for (HeirFamilyData::Person& p : given.persons)
        if (p.name == "FF" || p.name == "FFF" || p.name == "MF")
            p.death = 19000101;
    ExpectBold(given, {
                          {"a predeceased brother's daughter, 1957", HeirKind::Current, 19570101, "W N"},
                          {"her daughter in 1960, while the line is deep", HeirKind::Current, 19600601, "GN"},
                          {"not since 1981", HeirKind::Current, 19810101, ""},
                      });
}

} // namespace
