// Dates of the heir table: comparing dates of unequal precision, the depth
// of sibling representation, and what choosing a kind does.
#include "inheritance/HeirTable.h"

#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

TEST(CompareDate, ComparesAtTheCoarsestPrecisionOfBoth) {
    struct Case {
        ADDate a, b;
        int16_t result;
    } cases[] = {
        {20000515, 20000514, 1}, {20000515, 20000516, 2},  {20000515, 20000515, 3}, // full dates
        {20000515, 20000500, 3}, {20000500, 20000515, 3},  {20000515, 20000400, 1}, // a day missing: the month
        {20000615, 20000500, 1}, {20000500, 20000600, 2},                           //
        {20000515, 20000000, 3}, {20000000, 20001231, 3},  {20000515, 19990000, 1}, // a month missing: the year
        {20000015, 20000516, 3}, {19990000, 20000101, 2},                           // a month without a day
        {0, 20000101, 0},        {20000101, 0, 0},         {0, 0, 0},               // no year
        {99, 20000101, 0},       {-20000101, 20000101, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(CompareDate(c.a, c.b), c.result);
    }
}

TEST(SiblingRepresentationDepth, ByThePeriodOfTheDate) {
    const std::pair<ADDate, int16_t> cases[] = {
        {-1, 1},       {0, 1},        {19470502, 1}, {19470503, 0}, {19471231, 0},
        {19480101, 9}, {19801231, 9}, {19810101, 1}, {20240101, 1},
    };
    for (const auto& [date, depth] : cases)
        EXPECT_EQ(SiblingRepresentationDepth(date), depth) << date;
}

// A woman who retired in 1930 and died in 1940, and her son who died in 1935.
HeirFamilyData RetiredMother() {
    HeirFamilyData given;
    given.persons = {{"D", F, 18900101, 19400101, 19300101}, {"C", M, 19100101, 19350101}};
    given.parents = {{"C", "", "D"}};
    given.decedent = "D";
    return given;
}

// Choosing a kind sets the date and the date button and marks the table
// again; a kind out of choice is refused, also when code chooses it.
TEST(KindChanged, DateButtonAndMarking) {
    struct Case {
        int kind;
        ADDate date;
        const char* text;
        const char* caption;
        bool enabled;
        const char* sonAlive;
        const char* sonBold;
    } cases[] = {
        {HeirKind::Current, 19400101, "1940年 1月 1日", "死亡日", true, "0", "0"},
        {HeirKind::HouseRetire, 19300101, "1930年 1月 1日", "隠居日", true, "1", "1"},
        {HeirKind::HouseDeath, 19400101, "1940年 1月 1日", "死亡日", true, "0", "0"},
        {HeirKind::HouseMarriage, 0, "", "死亡日", false, "0", "0"},
        {HeirKind::HouseOther, 0, "", "死亡日", false, "0", "0"},
        {HeirKind::Estate, 19400101, "1940年 1月 1日", "死亡日", true, "0", "0"},
        {HeirKind::HouseRetire, 19300101, "1930年 1月 1日", "隠居日", true, "1", "1"},
    };
    HeirFamily family(RetiredMother());
    HeirTable& table = family.Build();
    ASSERT_EQ(table.CurrentKindRow(), HeirKind::HouseRetire); // the default of a retired decedent
    table.SelectKindRow(HeirKind::Current);
    const int son = family.RowOf("C");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(table.SelectKindRow(c.kind));
        EXPECT_EQ(table.InhDate(), c.date);
        EXPECT_EQ(table.InhDateText(), c.text);
        EXPECT_EQ(table.DateButtonCaption(), c.caption);
        EXPECT_EQ(table.DateButtonEnabled(), c.enabled);
        EXPECT_EQ(table.TextMatrix(son, HeirCol::Alive), c.sonAlive);
        EXPECT_EQ(table.RowAt(son).bold[HeirCol::Name], QString(c.sonBold) == "1");
    }
    // Choosing the current kind again changes nothing, not even a date set since.
    table.SetInhDate(19350101, "x");
    EXPECT_TRUE(table.SelectKindRow(HeirKind::HouseRetire));
    EXPECT_EQ(table.InhDate(), 19350101);
    // A man born before the current law cannot take 入夫婚姻; a person born
    // after it takes no old-law kind. The refusal leaves kind, date and marking.
    HeirFamilyData man;
    man.persons = {{"D", M, 19470503, 20000101}, {"C", M, 19700101, 19990101}};
    man.parents = {{"C", "D", ""}};
    man.decedent = "D";
    HeirFamily after(man);
    HeirTable& young = after.Build();
    for (int kind = HeirKind::HouseDeath; kind <= HeirKind::Estate; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(young.SelectKindRow(kind));
        EXPECT_EQ(young.CurrentKindRow(), HeirKind::Current);
        EXPECT_EQ(young.InhDate(), 20000101);
        EXPECT_EQ(young.TextMatrix(1, HeirCol::Alive), "0");
    }
}

} // namespace
