// Current-law heirs (相続設定 and 相続再設定) over families given as data,
// checking the alive column, the heir type and the condition of every row.
#include "inheritance/HeirTable.h"

#include "inheritance/support/HeirFamily.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using AutoRun = HeirFamily::AutoRun;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
constexpr ADDate Dead = HeirFamilyData::Unknown;

void ExpectRows(const QStringList& actual, const QStringList& expected) {
    EXPECT_EQ(actual.size(), expected.size()) << actual.join("\n").toStdString();
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(actual[i], expected[i]);
    }
}

struct DateCase {
    ADDate date;
    QStringList rows;
};

void RunDates(const HeirFamilyData& given, const std::vector<DateCase>& cases) {
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.date);
        HeirFamily family(given);
        AutoRun run;
        run.date = c.date;
        ExpectRows(family.Heirs(run), c.rows);
    }
}

// Spouses of every couple code (two of them married), a living child with
// issue, a predeceased child whose line reaches a great-grandchild, an
// adopted and a non-marital child.
HeirFamilyData SpousesAndChildren() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19000101},
                     {"W1", F},
                     {"W2", F},
                     {"X2", F},
                     {"X3", F},
                     {"X4", F},
                     {"C1", M, 19250101},
                     {"G1", F, 19500101},
                     {"C2", M, 19270101, 19450101},
                     {"G3", M, 19430101, 19550101},
                     {"GG3", F, 19520101},
                     {"G2", F, 19440101},
                     {"A", M, 19300101},
                     {"I", F, 19350101}};
    given.couples = {{"D", "W1", 1}, {"D", "W2", 1}, {"D", "X2", 2}, {"D", "X3", 3}, {"D", "X4", 4}};
    given.parents = {{"C1", "D", "W1"},
                     {"G1", "C1", ""},
                     {"C2", "D", "W1"},
                     {"G3", "C2", ""},
                     {"GG3", "", "G3"},
                     {"G2", "C2", ""},
                     {"A", "D", "W1", FamilyType::Adopted},
                     {"I", "D", "X4", FamilyType::Illegitimate}};
    given.decedent = "D";
    return given;
}

TEST(SetInheritanceNow, SpousesAndDescendantsByDate) {
    const QStringList spouses = {"W1|1|11|1", "W2|1|0|", "X2|1|0|", "X3|1|0|", "X4|1|0|"};
    const QStringList lateLine = {"C1|1|11|1",  "G1|1|0|",   "C2|0|0|",  "G3|0|0|",
                                  "GG3|1|13|1", "G2|1|13|1", "A|1|11|1", "I|1|11|1"};
    RunDates(SpousesAndChildren(),
             {
                 {19400101, spouses + QStringList{"C1|1|11|1", "G1|0|0|", "C2|1|11|1", "G3|0|0|", "GG3|0|0|", "G2|0|0|",
                                                  "A|1|11|1", "I|1|11|1"}},
                 {19470601, spouses + QStringList{"C1|1|11|1", "G1|0|0|", "C2|0|0|", "G3|1|13|1", "GG3|0|0|",
                                                  "G2|1|13|1", "A|1|11|1", "I|1|11|1"}},
                 {19600101, spouses + lateLine},
                 {20000101, spouses + lateLine},
                 {0, spouses + lateLine},
             });
}

// Parents, one parent, then the grandparents of both sides; an adoptive
// parent inherits beside the birth parents.
HeirFamilyData Ascendants() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19500101},
                     {"P1", M, 19200101, 19950101},
                     {"P2", F, 19220101, 19700101},
                     {"AP", M, 19150101, 19900101},
                     {"FF", M, 18900101, 19600101},
                     {"FM", F, 18950101},
                     {"MF", M, 18930101},
                     {"MM", F, 18970101, 19500101}};
    given.parents = {{"D", "P1", "P2"}, {"D", "AP", "", FamilyType::Adopted}, {"P1", "FF", "FM"}, {"P2", "MF", "MM"}};
    given.decedent = "D";
    return given;
}

TEST(SetInheritanceNow, AscendantsByDate) {
    RunDates(Ascendants(),
             {
                 {19470601, {"P1|1|11|1", "P2|1|11|1", "AP|1|11|1", "FF|1|0|", "FM|1|0|", "MF|1|0|", "MM|1|0|"}},
                 {19800101, {"P1|1|11|1", "P2|0|0|", "AP|1|11|1", "FF|0|0|", "FM|1|0|", "MF|1|0|", "MM|0|0|"}},
                 {19920101, {"P1|1|11|1", "P2|0|0|", "AP|0|0|", "FF|0|0|", "FM|1|0|", "MF|1|0|", "MM|0|0|"}},
                 {20000101, {"P1|0|0|", "P2|0|0|", "AP|0|0|", "FF|0|0|", "FM|1|11|1", "MF|1|11|1", "MM|0|0|"}},
                 {0, {"P1|0|0|", "P2|0|0|", "AP|0|0|", "FF|0|0|", "FM|1|11|1", "MF|1|11|1", "MM|0|0|"}},
             });
}

// Full and half siblings, a predeceased sibling's line as deep as the date
// allows, and a sibling who is the decedent's husband: he inherits as
// spouse, and his children do not represent him.
HeirFamilyData Siblings() {
    HeirFamilyData given;
    given.persons = {{"D", F, 19400101},
                     {"P1", M, 19000101, 19410101},
                     {"P2", F, 19050101, 19420101},
                     {"Q", F, 19080101},
                     {"S1", F, 19300101},
                     {"S2", M, 19320101},
                     {"S3", M, 19340101, 19450101},
                     {"N1", M, 19440101, 19700101},
                     {"GN1", F, 19650101},
                     {"N2", F, 19450901},
                     {"S4", M, 19380101},
                     {"N4", M, 19600101}};
    given.couples = {{"S4", "D", 1}};
    given.parents = {{"D", "P1", "P2"}, {"S1", "P1", "P2"}, {"S2", "P1", "Q"},  {"S3", "P1", "P2"}, {"N1", "S3", ""},
                     {"GN1", "N1", ""}, {"N2", "S3", ""},   {"S4", "P1", "P2"}, {"N4", "S4", ""}};
    given.decedent = "D";
    return given;
}

TEST(SetInheritanceNow, SiblingsAndTheirLinesByDate) {
    const QStringList spouseAndDeadParents = {"S4|1|11|1", "P1|0|0|", "P2|0|0|"};
    RunDates(Siblings(),
             {
                 // Before the current law the living parents inherit.
                 {19400101,
                  {"S4|1|11|1", "P1|1|11|1", "P2|1|11|1", "S1|1|0|", "S2|1|0|", "S3|1|0|", "N1|0|0|", "GN1|0|0|",
                   "N2|0|0|", "S4|1|0|", "N4|0|0|"}},
                 // 1947 after the new constitution: no sibling line is represented.
                 {19470601, spouseAndDeadParents + QStringList{"S1|1|11|1", "S2|1|11|1", "S3|0|0|", "N1|1|0|",
                                                               "GN1|0|0|", "N2|1|0|", "S4|1|0|", "N4|0|0|"}},
                 {19600101, spouseAndDeadParents + QStringList{"S1|1|11|1", "S2|1|11|1", "S3|0|0|", "N1|1|13|1",
                                                               "GN1|0|0|", "N2|1|13|1", "S4|1|0|", "N4|1|0|"}},
                 // 1948 to 1980: a grand-nephew below a predeceased nephew.
                 {19750101, spouseAndDeadParents + QStringList{"S1|1|11|1", "S2|1|11|1", "S3|0|0|", "N1|0|0|",
                                                               "GN1|1|13|1", "N2|1|13|1", "S4|1|0|", "N4|1|0|"}},
                 {20000101, spouseAndDeadParents + QStringList{"S1|1|11|1", "S2|1|11|1", "S3|0|0|", "N1|0|0|",
                                                               "GN1|1|0|", "N2|1|13|1", "S4|1|0|", "N4|1|0|"}},
                 {0, spouseAndDeadParents + QStringList{"S1|1|11|1", "S2|1|11|1", "S3|0|0|", "N1|0|0|", "GN1|1|0|",
                                                        "N2|1|13|1", "S4|1|0|", "N4|1|0|"}},
             });
}

// Three children with a child each, a living mother with her father, a
// living brother: the conditions the user entered before 相続再設定.
HeirFamilyData Conditions() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101, 20100101}, {"W", F, 19320101},  {"C1", M, 19550101}, {"G1", F, 19800101},
                     {"C2", M, 19570101},          {"G2", M, 19820101}, {"C3", F, 19590101}, {"G3", F, 19850101},
                     {"P", F, 19050101},           {"PF", M, 18800101}, {"S", M, 19330101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"C1", "D", "W"}, {"G1", "C1", ""}, {"C2", "D", "W"}, {"G2", "C2", ""}, {"C3", "D", "W"},
                     {"G3", "", "C3"}, {"D", "", "P"},   {"P", "PF", ""},  {"S", "", "P"}};
    given.decedent = "D";
    return given;
}

TEST(SetInheritanceNow, ResetKeepsTheConditionsEntered) {
    struct Case {
        const char* what;
        std::vector<AutoRun::Edit> edits;
        QStringList rows;
    } cases[] = {
        {"nothing entered",
         {},
         {"W|1|11|1", "C1|1|11|1", "G1|1|0|", "C2|1|11|1", "G2|1|0|", "C3|1|11|1", "G3|1|0|", "P|1|0|", "PF|1|0|",
          "S|1|0|"}},
        {"放棄 opens no line; 分割 stays; 特別受益者 on a non-heir stays, on an heir gives way",
         {{"C1", 11, 11}, {"C2", 11, 17}, {"C3", 14, 1}, {"P", 14, 1}, {"S", 21, 1}},
         {"W|1|11|1", "C1|1|11|11", "G1|1|0|", "C2|1|11|17", "G2|1|0|", "C3|1|11|1", "G3|1|0|", "P|1|14|1", "PF|1|0|",
          "S|1|21|1"}},
        {"欠格 and 廃除 open the line",
         {{"C1", 11, 12}, {"C2", 11, 13}, {"G2", 22, 1}},
         {"W|1|11|1", "C1|1|11|12", "G1|1|13|1", "C2|1|11|13", "G2|1|13|1", "C3|1|11|1", "G3|1|0|", "P|1|0|", "PF|1|0|",
          "S|1|0|"}},
        {"every child renounces: the mother inherits",
         {{"C1", 11, 11}, {"C2", 11, 11}, {"C3", 11, 11}},
         {"W|1|11|1", "C1|1|11|11", "G1|1|0|", "C2|1|11|11", "G2|1|0|", "C3|1|11|11", "G3|1|0|", "P|1|11|1", "PF|1|0|",
          "S|1|0|"}},
        {"a condition of no meaning becomes 承認",
         {{"C1", 11, 0}, {"W", 11, 5}},
         {"W|1|11|1", "C1|1|11|1", "G1|1|0|", "C2|1|11|1", "G2|1|0|", "C3|1|11|1", "G3|1|0|", "P|1|0|", "PF|1|0|",
          "S|1|0|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeirFamily family(Conditions());
        AutoRun run;
        run.edits = c.edits;
        run.reset = true;
        ExpectRows(family.Heirs(run), c.rows);
    }
    // Fresh mode forgets them all.
    HeirFamily family(Conditions());
    AutoRun run;
    run.edits = {{"C1", 11, 11}, {"P", 14, 1}};
    family.Heirs(run);
    family.Table().SetInheritanceNow(true);
    EXPECT_EQ(family.Table().TextMatrix(family.RowOf("C1"), HeirCol::Condition), "1");
    EXPECT_EQ(family.Table().TextMatrix(family.RowOf("P"), HeirCol::HeirType), "0");
}

// A branch passed over leaves no open line behind: below a living
// grandchild who represents a predeceased child, a great-great-grandchild
// is never taken through the flag an earlier dead branch set.
TEST(SetInheritanceNow, OpenLinesOfAnEarlierBranchAreClosed) {
    HeirFamilyData given;
    given.persons = {{"D", M},  {"C", M, 0, Dead}, {"G1", M, 0, Dead}, {"GG1", M, 0, Dead},
                     {"G2", M}, {"GG2", M},        {"GGG2", M}};
    given.parents = {{"C", "D", ""},  {"G1", "C", ""},   {"GG1", "G1", ""},
                     {"G2", "C", ""}, {"GG2", "G2", ""}, {"GGG2", "GG2", ""}};
    given.decedent = "D";
    HeirFamily family(given);
    ExpectRows(family.Heirs({}), {"C|0|0|", "G1|0|0|", "GG1|0|0|", "G2|1|13|1", "GG2|1|0|", "GGG2|1|0|"});
    // The marking bolds the same rows.
    for (const char* name : {"G2", "GG2", "GGG2"})
        EXPECT_EQ(family.Table().RowAt(family.RowOf(name)).bold[HeirCol::Name], QString(name) == "G2") << name;
    // The rule itself is unchanged: a dead line is represented at every depth.
    HeirFamilyData deep;
    deep.persons = {{"D", M}, {"C", M, 0, Dead}, {"G", M, 0, Dead}, {"GG", M, 0, Dead}, {"GGG", F}, {"GGG2", F}};
    deep.parents = {{"C", "D", ""}, {"G", "C", ""}, {"GG", "G", ""}, {"GGG", "GG", ""}, {"GGG2", "GG", ""}};
    deep.decedent = "D";
    HeirFamily deepFamily(deep);
    ExpectRows(deepFamily.Heirs({}), {"C|0|0|", "G|0|0|", "GG|0|0|", "GGG|1|13|1", "GGG2|1|13|1"});
}

// Only the nearest degree of ascendants inherits, wherever its rows stand:
// the father's line (down to a great-grandfather) is listed before the
// mother's parents.
TEST(SetInheritanceNow, OnlyTheNearestAscendantsInherit) {
    HeirFamilyData given;
    given.persons = {{"D", M},           {"F", M, 0, Dead}, {"Mo", F, 0, Dead}, {"FF", M, 0, Dead},
                     {"FM", F, 0, Dead}, {"FFF", M},        {"MF", M},          {"MM", F, 0, Dead}};
    given.parents = {{"D", "F", "Mo"}, {"F", "FF", "FM"}, {"FF", "FFF", ""}, {"Mo", "MF", "MM"}};
    given.decedent = "D";
    HeirFamily family(given);
    ExpectRows(family.Heirs({}), {"F|0|0|", "Mo|0|0|", "FF|0|0|", "FM|0|0|", "FFF|1|0|", "MF|1|11|1", "MM|0|0|"});
    // A living mother listed after the father's line still excludes it all.
    given.persons[2] = {"Mo", F};
    HeirFamily withMother(given);
    ExpectRows(withMother.Heirs({}), {"F|0|0|", "Mo|1|11|1", "FF|0|0|", "FM|0|0|", "FFF|1|0|", "MF|1|0|", "MM|0|0|"});
}

// Renouncing parents are as if they never were heirs: the grandparents
// inherit, not the siblings; without a renouncer nothing changes.
TEST(SetInheritanceNow, RenouncingAscendantsLeaveTheNextDegree) {
    HeirFamilyData given;
    given.persons = {{"D", M}, {"F", M}, {"Mo", F}, {"FF", M}, {"S", F}};
    given.parents = {{"D", "F", "Mo"}, {"F", "FF", ""}, {"S", "F", "Mo"}};
    given.decedent = "D";
    {
        HeirFamily family(given);
        AutoRun run;
        run.edits = {{"F", 11, 11}, {"Mo", 11, 11}};
        run.reset = true;
        ExpectRows(family.Heirs(run), {"F|1|11|11", "Mo|1|11|11", "FF|1|11|1", "S|1|0|"});
    }
    {
        HeirFamily family(given);
        AutoRun run;
        run.edits = {{"F", 11, 11}};
        run.reset = true;
        ExpectRows(family.Heirs(run), {"F|1|11|11", "Mo|1|11|1", "FF|1|0|", "S|1|0|"});
    }
    {
        HeirFamily family(given);
        AutoRun run;
        run.edits = {{"F", 11, 12}, {"Mo", 11, 13}}; // lost the right: as before
        run.reset = true;
        ExpectRows(family.Heirs(run), {"F|1|11|12", "Mo|1|11|13", "FF|1|11|1", "S|1|0|"});
    }
    // With no grandparent, the siblings inherit after the parents renounced.
    given.persons.erase(given.persons.begin() + 3);
    given.parents = {{"D", "F", "Mo"}, {"S", "F", "Mo"}};
    HeirFamily family(given);
    AutoRun run;
    run.edits = {{"F", 11, 11}, {"Mo", 11, 11}};
    run.reset = true;
    ExpectRows(family.Heirs(run), {"F|1|11|11", "Mo|1|11|11", "S|1|11|1"});
}

// Before 1962 a renouncer keeps his place while any other heir is left, so
// nobody new comes in; with only renouncers left the heirs are found again
// without them, and a condition entered on a row of the next order stays.
// The rows holding an heir type, "name|alive|type|condition".
TEST(SetInheritanceNow, RenouncersBefore1962KeepTheirPlace) {
    HeirFamilyData given;
    given.persons = {{"D", M, 18900101}, {"W", F, 18950101}, {"C", F, 19240101}, {"G", M, 19450101},
                     {"Fa", M, 18600101}, {"Mo", F, 18650101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"C", "D", "W"}, {"G", "", "C"}, {"D", "Fa", "Mo"}};
    given.decedent = "D";
    struct Case {
        const char* what;
        ADDate date;
        std::vector<AutoRun::Edit> edits;
        QStringList heirs;
    } cases[] = {
        {"the only child renounces beside the wife: no grandchild, no parent comes in", 19550101, {{"C", 11, 11}},
         {"W|1|11|1", "C|1|11|11"}},
        {"the same from 1962-07-01: the parents come in", 19620701, {{"C", 11, 11}},
         {"W|1|11|1", "C|1|11|11", "Fa|1|11|1", "Mo|1|11|1"}},
        {"the wife and the child renounce: the grandchild in his own right", 19550101,
         {{"W", 11, 11}, {"C", 11, 11}}, {"W|1|11|11", "C|1|11|11", "G|1|11|1"}},
        {"the same from 1962-07-01: the parents", 19620701, {{"W", 11, 11}, {"C", 11, 11}},
         {"W|1|11|11", "C|1|11|11", "Fa|1|11|1", "Mo|1|11|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeirFamilyData data = given;
        data.persons[0].death = c.date;
        HeirFamily family(data);
        AutoRun run{HeirKind::Current, c.date, c.edits, true};
        QStringList heirs;
        for (const QString& row : family.Heirs(run))
            if (row.section('|', 2, 2) != "0")
                heirs << row;
        EXPECT_EQ(heirs, c.heirs);
    }
    // Without the grandchild: the parents, and the father's 放棄 entered on
    // his row survives the first search that passed over the parents.
    given.persons[3].death = 19300101;
    given.persons[0].death = 19550101;
    HeirFamily family(given);
    AutoRun run{HeirKind::Current, 19550101, {{"W", 11, 11}, {"C", 11, 11}, {"Fa", 11, 11}}, true};
    QStringList heirs;
    for (const QString& row : family.Heirs(run))
        if (row.section('|', 2, 2) != "0")
            heirs << row;
    EXPECT_EQ(heirs, QStringList({"W|1|11|11", "C|1|11|11", "Fa|1|11|11", "Mo|1|11|1"}));
}

// A random family: spouses, descendants, ascendants and siblings with their
// lines, each person alive or dead with or without dates.
HeirFamilyData RandomFamily(QRandomGenerator& random) {
    HeirFamilyData given;
    int next = 0;
    auto person = [&](uint8_t sex) {
        const QString name = QString("P%1").arg(next++);
        const ADDate birth = random.bounded(4) == 0 ? 0 : ADDate(1880 + random.bounded(120)) * 10000 + 101;
        ADDate death = 0;
        if (random.bounded(3) == 0)
            death = random.bounded(4) == 0 ? Dead : ADDate(1930 + random.bounded(90)) * 10000 + 601;
        given.persons.push_back({name, sex, birth, death});
        return name;
    };
    const QString d = person(M);
    given.decedent = d;
    for (int i = int(random.bounded(3)); i > 0; --i) {
        const int16_t code = int16_t(1 + random.bounded(4));
        given.couples.push_back({d, person(F), code});
    }
    std::function<void(const QString&, int)> line = [&](const QString& parent, int depth) {
        if (depth <= 0)
            return;
        for (int i = int(random.bounded(3)); i > 0; --i) {
            const QString child = person(random.bounded(2) ? M : F);
            given.parents.push_back({child, parent, "", int16_t(random.bounded(3))});
            line(child, depth - 1);
        }
    };
    if (random.bounded(2))
        line(d, 4);
    std::function<void(const QString&, int)> climb = [&](const QString& child, int depth) {
        if (depth <= 0 || random.bounded(4) == 0)
            return;
        const QString father = person(M), mother = person(F);
        given.parents.push_back({child, father, mother});
        climb(father, depth - 1);
        climb(mother, depth - 1);
    };
    climb(d, 3);
    if (!given.parents.empty() && given.parents.back().child != d) {
        // Siblings through the decedent's first parent pair, when there is one.
        for (const HeirFamilyData::Parents& p : std::vector<HeirFamilyData::Parents>(given.parents))
            if (p.child == d) {
                for (int i = int(random.bounded(4)); i > 0; --i) {
                    const QString sibling = person(random.bounded(2) ? M : F);
                    given.parents.push_back({sibling, p.father, random.bounded(4) ? p.mother : QString()});
                    line(sibling, 3);
                }
                break;
            }
    }
    return given;
}

// The presumed heirs the marking bolds are the heirs 相続設定 takes, for any
// family with at most one living married spouse, on any date.
TEST(SetInheritanceNow, BoldRowsAreTheHeirsOfAFreshRun) {
    QRandomGenerator random(26);
    const ADDate dates[] = {0, 19400101, 19470601, 19600101, 19750101, 20000101};
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        HeirFamily family(RandomFamily(random));
        HeirTable& table = family.Build();
        table.SelectKindRow(HeirKind::Current);
        table.SetInhDate(dates[round % 6], QString());
        table.SetHeirMark(CivilLawType::Current, InheritanceCause::Death);
        int married = 0;
        for (int row = 1; row < table.Rows(); ++row)
            if (table.ValueMatrix(row, HeirCol::Category) == 1 && table.ValueMatrix(row, HeirCol::CoupleCode) == 1 &&
                table.ValueMatrix(row, HeirCol::Alive) != 0)
                ++married;
        if (married > 1)
            continue;
        table.SetInheritanceNow(true);
        SCOPED_TRACE(round);
        for (int row = 1; row < table.Rows(); ++row)
            EXPECT_EQ(table.RowAt(row).bold[HeirCol::Name], table.ValueMatrix(row, HeirCol::HeirType) > 0)
                << row << " " << family.Rows({1, 0, 6, 10, 19}).join(" / ").toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

} // namespace
