// Descendants by the nearest degree: before the amendment of 1962 (and
// under estate succession of the old law) grandchildren whose parents
// cannot inherit inherit in their own right, per head; from 1962-07-01 on
// they represent their parents, per stirpes.
#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

namespace {

using AutoRun = HeirFamily::AutoRun;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// The decedent D died in 1955; his sons S1 and S2 each have children: A1,
// A2, A3 from S1 and B1, B2 from S2. Each case says who else died before
// D, and the rows of every person but the other persons'.
HeirFamilyData Family(bool widowAlive, bool s2Alive, bool b2Died) {
    HeirFamilyData given;
    given.persons = {{"D", M, 18750101, 19550101},
                     {"W", F, 18800101, widowAlive ? ADDate(0) : ADDate(19400101)},
                     {"S1", M, 19000101, 19450101},
                     {"S2", M, 19020101, s2Alive ? ADDate(0) : ADDate(19460101)},
                     {"A1", M, 19200101},
                     {"A2", F, 19220101},
                     {"A3", M, 19240101},
                     {"B1", F, 19210101},
                     {"B2", M, 19230101, b2Died ? ADDate(19460601) : ADDate(0)},
                     {"C1", F, 19440101},
                     {"C2", M, 19450101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"S1", "D", "W"}, {"S2", "D", "W"}, {"A1", "S1", ""}, {"A2", "S1", ""}, {"A3", "S1", ""},
                     {"B1", "S2", ""}, {"B2", "S2", ""}, {"C1", "B2", ""}, {"C2", "B2", ""}};
    given.decedent = "D";
    return given;
}

// The family as the run dates it: D dies on the run's date; under the old
// law both sons died before him, in 1943.
HeirFamilyData DatedFor(HeirFamilyData given, const AutoRun& run) {
    given.persons[0].death = run.date;
    if (run.kind == HeirKind::Estate) {
        given.persons[2].death = 19430101;
        given.persons[3].death = 19430601;
    }
    return given;
}

TEST(HeirNearestDegree, GrandchildrenInTheirOwnRightBefore1962) {
    struct Case {
        const char* name;
        bool widowAlive, s2Alive, b2Died;
        AutoRun run;
        QStringList rows;
    } cases[] = {
        {"every child died first: per head, each in his own right",
         false, false, false, {HeirKind::Current, 19550101},
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|0||", "B1|11|1|1/5",
          "B2|11|1|1/5", "C1|0||", "C2|0||"}},
        {"one child alive: the other's children represent him",
         false, true, false, {HeirKind::Current, 19550101},
         {"W|0||", "S1|0||", "A1|13|1|1/6", "A2|13|1|1/6", "A3|13|1|1/6", "S2|11|1|1/2", "B1|0||", "B2|0||",
          "C1|0||", "C2|0||"}},
        {"with the widow: her third stays, the rest per head",
         true, false, false, {HeirKind::Current, 19550101},
         {"W|11|1|1/3", "S1|0||", "A1|11|1|2/15", "A2|11|1|2/15", "A3|11|1|2/15", "S2|0||", "B1|11|1|2/15",
          "B2|11|1|2/15", "C1|0||", "C2|0||"}},
        {"a grandchild who died first is represented by his children",
         false, false, true, {HeirKind::Current, 19550101},
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|0||", "B1|11|1|1/5", "B2|0||",
          "C1|13|1|1/10", "C2|13|1|1/10"}},
        {"the last day before the amendment",
         false, false, false, {HeirKind::Current, 19620630},
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|0||", "B1|11|1|1/5",
          "B2|11|1|1/5", "C1|0||", "C2|0||"}},
        {"from the amendment on: per stirpes, in place of the sons",
         false, false, false, {HeirKind::Current, 19620701},
         {"W|0||", "S1|0||", "A1|13|1|1/6", "A2|13|1|1/6", "A3|13|1|1/6", "S2|0||", "B1|13|1|1/4",
          "B2|13|1|1/4", "C1|0||", "C2|0||"}},
        {"the interim law of 1947 followed estate succession",
         false, false, false, {HeirKind::Current, 19471001},
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|0||", "B1|11|1|1/5",
          "B2|11|1|1/5", "C1|0||", "C2|0||"}},
        {"estate succession of the old law",
         false, false, false, {HeirKind::Estate, 19440101},
         {"W|0||", "S1|0||", "A1|15|1|1/5", "A2|15|1|1/5", "A3|15|1|1/5", "S2|0||", "B1|15|1|1/5",
          "B2|15|1|1/5", "C1|0||", "C2|0||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(DatedFor(Family(c.widowAlive, c.s2Alive, c.b2Died), c.run));
        EXPECT_EQ(family.Shares(c.run), c.rows);
    }
}

// A grandchild who is also the adopted son of his uncle is reached through
// both sons. Where the grandchildren inherit in their own right, per head,
// he is one heir with one share; where they represent their parents, he
// represents both and takes in both capacities.
TEST(HeirNearestDegree, AGrandchildReachedThroughTwoSons) {
    struct Case {
        const char* name;
        AutoRun run;
        QStringList rows;
    } cases[] = {
        {"before 1962: one head among five",
         {HeirKind::Current, 19550101},
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|0||", "A1|0||", "B1|11|1|1/5",
          "B2|11|1|1/5", "C1|0||", "C2|0||"}},
        {"from 1962 on: a sixth in place of each son",
         {HeirKind::Current, 19620701},
         {"W|0||", "S1|0||", "A1|13|1|1/6", "A2|13|1|1/6", "A3|13|1|1/6", "S2|0||", "A1|13|1|1/6", "B1|13|1|1/6",
          "B2|13|1|1/6", "C1|0||", "C2|0||"}},
        {"estate succession of the old law: one head among five",
         {HeirKind::Estate, 19440101},
         {"W|0||", "S1|0||", "A1|15|1|1/5", "A2|15|1|1/5", "A3|15|1|1/5", "S2|0||", "A1|0||", "B1|15|1|1/5",
          "B2|15|1|1/5", "C1|0||", "C2|0||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamilyData given = Family(false, false, false);
        given.parents.push_back({"A1", "S2", "", FamilyType::Adopted});
        HeirFamily family(DatedFor(given, c.run));
        EXPECT_EQ(family.Shares(c.run), c.rows);
    }
}

// A child who renounced is never represented. Before 1962 his share goes to
// the co-heirs, here the predeceased son's line, which keeps representing
// it: nobody new inherits. From 1962 on he counts as never an heir, and the
// same line takes the whole. One who lost the right leaves his place to his
// children: before 1962 every grandchild then inherits in his own right,
// per head; from 1962 on they represent the sons.
TEST(HeirNearestDegree, ChildrenWhoRenouncedOrLostTheRight) {
    struct Case {
        const char* name;
        ADDate date;
        int condition;
        QStringList rows;
    } cases[] = {
        {"renounced, 1955", 19550101, 11,
         {"W|0||", "S1|0||", "A1|13|1|1/3", "A2|13|1|1/3", "A3|13|1|1/3", "S2|11|11|", "B1|0||", "B2|0||",
          "C1|0||", "C2|0||"}},
        {"renounced, 1963", 19630101, 11,
         {"W|0||", "S1|0||", "A1|13|1|1/3", "A2|13|1|1/3", "A3|13|1|1/3", "S2|11|11|", "B1|0||", "B2|0||",
          "C1|0||", "C2|0||"}},
        {"disinherited, 1955", 19550101, 13,
         {"W|0||", "S1|0||", "A1|11|1|1/5", "A2|11|1|1/5", "A3|11|1|1/5", "S2|11|13|", "B1|11|1|1/5",
          "B2|11|1|1/5", "C1|0||", "C2|0||"}},
        {"disinherited, 1963", 19630101, 13,
         {"W|0||", "S1|0||", "A1|13|1|1/6", "A2|13|1|1/6", "A3|13|1|1/6", "S2|11|13|", "B1|13|1|1/4",
          "B2|13|1|1/4", "C1|0||", "C2|0||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRun run{HeirKind::Current, c.date, {{"S2", 11, c.condition}}, true};
        HeirFamily family(DatedFor(Family(false, true, false), run));
        EXPECT_EQ(family.Shares(run), c.rows);
        // A second 相続再設定 finds the same heirs.
        HeirTable& table = family.Table();
        table.SetInheritanceNow(false);
        table.CalcRate();
        EXPECT_EQ(family.Rows({HeirCol::PersonID, HeirCol::HeirType, HeirCol::Condition, HeirCol::Share}), c.rows);
    }
}

} // namespace
