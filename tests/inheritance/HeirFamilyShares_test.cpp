// Families given as data, through the marking, the heir procedure and the
// shares of a kind, as the automatic setting runs them.
#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

namespace {

using AutoRun = HeirFamily::AutoRun;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// Estate succession below a passed-over row: the only child died first, so
// the nearest degree with a living descendant, the grandchildren, inherits:
// C alone, in his own right; C's grandson I, below the passed-over H, is no
// representative although a cousin's line (B, E) died before.
TEST(HeirFamilyShares, EstateSuccessionClosesEarlierLines) {
    HeirFamilyData given;
    given.persons = {{"D", M, 18500101, 19400101},
                     {"A", M, 18750101, 19300101},
                     {"B", M, 18950101, 19350101},
                     {"C", M, 18970101},
                     {"E", M, 19150101, 19360101},
                     {"H", M, 19170101},
                     {"I", M, 19370101}};
    given.parents = {{"A", "D", ""}, {"B", "A", ""}, {"C", "A", ""}, {"E", "B", ""}, {"H", "C", ""}, {"I", "H", ""}};
    given.decedent = "D";
    HeirFamily family(given);
    AutoRun run;
    run.kind = HeirKind::Estate;
    EXPECT_EQ(family.Shares(run), QStringList({"A|0||", "B|0||", "E|0||", "C|15|1|1/1", "H|0||", "I|0||"}));
}

// The old-law kinds and the current law over one family: a widow, a son
// who died first with two children, a living daughter, a father and a
// maternal grandmother.
TEST(HeirFamilyShares, KindsOverOneFamily) {
    HeirFamilyData given;
    given.persons = {
        {"D", M, 18800101, 19400101}, {"W", F, 18850101},  {"S", M, 19050101, 19300101}, {"G1", M, 19250101},
        {"G2", F, 19270101},          {"Da", F, 19070101}, {"Fa", M, 18500101},          {"Mo", F, 18550101, 19000101},
        {"GM", F, 18300101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"S", "D", "W"},  {"G1", "S", ""},   {"G2", "S", ""},
                     {"Da", "D", "W"}, {"D", "Fa", "Mo"}, {"Mo", "", "GM"}};
    given.decedent = "D";
    struct Case {
        const char* name;
        AutoRun run;
        QStringList rows;
    } cases[] = {
        {"house succession: the eldest living son of any generation",
         {HeirKind::HouseDeath},
         {"W|0||", "S|0||", "G1|12|1|1/1", "G2|0||", "Da|0||", "Fa|0||", "Mo|0||", "GM|0||"}},
        {"estate succession: the daughter and the son's line",
         {HeirKind::Estate},
         {"W|0||", "S|0||", "G1|13|1|1/4", "G2|13|1|1/4", "Da|15|1|1/2", "Fa|0||", "Mo|0||", "GM|0||"}},
        {"current law, 1981 period",
         {HeirKind::Current, 19900101},
         {"W|11|1|1/2", "S|0||", "G1|13|1|1/8", "G2|13|1|1/8", "Da|11|1|1/4", "Fa|0||", "Mo|0||", "GM|0||"}},
        {"current law before 1962, the daughter renounces: her share goes to the widow and the son's line",
         {HeirKind::Current, 19600101, {{"Da", 11, 11}}, true},
         {"W|11|1|2/4", "S|0||", "G1|13|1|1/4", "G2|13|1|1/4", "Da|11|11|", "Fa|0||", "Mo|0||", "GM|0||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(given);
        EXPECT_EQ(family.Shares(c.run), c.rows);
    }
}

// Without descendants: under estate succession the widow alone, else only
// the nearest living ascendants; the current law shares with the father.
TEST(HeirFamilyShares, AscendantsOfTheNearestGeneration) {
    HeirFamilyData given;
    given.persons = {{"D", M, 18800101, 19400101},
                     {"W", F, 18850101},
                     {"Fa", M, 18500101},
                     {"Mo", F, 18550101, 19000101},
                     {"GM", F, 18300101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"D", "Fa", "Mo"}, {"Mo", "", "GM"}};
    given.decedent = "D";
    struct Case {
        const char* name;
        bool widow;
        AutoRun run;
        QStringList rows;
    } cases[] = {
        {"estate, the widow alone", true, {HeirKind::Estate}, {"W|15|1|1/1", "Fa|0||", "Mo|0||", "GM|0||"}},
        {"estate, the father before the grandmother",
         false,
         {HeirKind::Estate},
         {"W|0||", "Fa|15|1|1/1", "Mo|0||", "GM|0||"}},
        {"current law, the widow and the father",
         true,
         {HeirKind::Current, 19900101},
         {"W|11|1|2/3", "Fa|11|1|1/3", "Mo|0||", "GM|0||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamilyData data = given;
        if (!c.widow)
            data.persons[1].death = 19300101;
        HeirFamily family(data);
        EXPECT_EQ(family.Shares(c.run), c.rows);
    }
}

// Siblings are full siblings only through the same two recorded parents: a
// daughter of an unknown father shares only the mother with her sister of
// an unknown father and with her mother's son by a later husband (half each,
// one unit each); a sister born outside marriage to both recorded parents
// is a full sibling beside a half brother.
TEST(HeirFamilyShares, FullSiblingsShareBothRecordedParents) {
    constexpr int16_t Illegitimate = FamilyType::Illegitimate;
    struct Case {
        const char* name;
        HeirFamilyData family;
        QStringList rows;
    } cases[] = {
        {"unknown father: the sister and the half brother take one half each",
         {{{"D", F, 19800101, 20190601},
           {"Mo", F, 19550101, 20100101},
           {"H", M, 19500101, 20150101},
           {"Si", F, 19780101},
           {"Br", M, 19850101}},
          {{"D", "", "Mo", Illegitimate}, {"Si", "", "Mo", Illegitimate}, {"Br", "H", "Mo"}},
          {{"H", "Mo", 1}},
          "D"},
         {"Mo|0||", "Si|11|1|1/2", "Br|11|1|1/2"}},
        {"both parents recorded: the sister born outside marriage is whole",
         {{{"D", F, 19800101, 20190601},
           {"Fa", M, 19500101, 20100101},
           {"Mo", F, 19550101, 20150101},
           {"W2", F, 19600101},
           {"Si", F, 19780101},
           {"HB", M, 19850101}},
          {{"D", "Fa", "Mo"}, {"Si", "Fa", "Mo", Illegitimate}, {"HB", "Fa", "W2"}},
          {{"Fa", "Mo", 1}},
          "D"},
         {"Fa|0||", "Mo|0||", "Si|11|1|2/3", "HB|11|1|1/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(c.family);
        EXPECT_EQ(family.Shares({HeirKind::Current}), c.rows);
    }
}

} // namespace

