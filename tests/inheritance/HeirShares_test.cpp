// The statutory shares over heir tables written row by row: the heir
// determination's result is given, the shares are what is checked.
#include "inheritance/HeirTable.h"

#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "support/ScriptedUi.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr int Sp = HeirCategory::Spouse;
constexpr int De = HeirCategory::Descendant;
constexpr int As = HeirCategory::Ascendant;
constexpr int Si = HeirCategory::Sibling;

// One row of a table: category, generation, heir type and condition (0:
// empty), the lineage columns 7 and 9, and the share the row holds before.
struct RowSpec {
    int category;
    int generation;
    int type = 0;
    int condition = 0;
    int familyType = 0;
    int halfSibling = 0;
    const char* typed = "";
};
constexpr RowSpec Heir(int category, int generation = 0, int type = InheritanceKind::LegalHeir) {
    return {category, generation, type, InheritanceCondition::Accepted};
}

class HeirSharesTest : public ::testing::Test {
protected:
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    HeirTable table{store, material, calendar};

    void Fill(const std::vector<RowSpec>& rows, ADDate date, bool illegitimateHalf = true) {
        table.SetRows(1);
        table.SetRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = int(i) + 1;
            const RowSpec& r = rows[i];
            table.SetTextMatrix(row, HeirCol::Category, QString::number(r.category));
            table.SetTextMatrix(row, HeirCol::Generation, QString::number(r.generation));
            table.SetTextMatrix(row, HeirCol::FamilyType, QString::number(r.familyType));
            table.SetTextMatrix(row, HeirCol::HalfSibling,
                                r.category == Si && r.generation == 0 ? QString::number(r.halfSibling) : QString());
            table.SetTextMatrix(row, HeirCol::HeirType, r.type ? QString::number(r.type) : QString());
            table.SetTextMatrix(row, HeirCol::Condition, r.condition ? QString::number(r.condition) : QString());
            table.SetTextMatrix(row, HeirCol::Share, QString::fromUtf8(r.typed));
        }
        table.SetInhDate(date, QString());
        table.SetIllegitimateHalf(illegitimateHalf);
    }
    QStringList Shares() const {
        QStringList shares;
        for (int row = 1; row < table.Rows(); ++row)
            shares << table.TextMatrix(row, HeirCol::Share);
        return shares;
    }
};

constexpr ADDate In1981 = 20200101;
constexpr ADDate In1948 = 19600101;
constexpr ADDate In1947 = 19471001;

// Current law, one family per case; the shares in row order.
TEST_F(HeirSharesTest, CurrentLaw) {
    const RowSpec spouse = Heir(Sp), child = Heir(De), none{De, 0};
    const RowSpec grandchild = Heir(De, 1, 13), nonMarital{De, 0, 11, 1, FamilyType::Illegitimate};
    struct Case {
        const char* name;
        ADDate date;
        std::vector<RowSpec> rows;
        QStringList shares;
        bool illegitimateHalf = true;
    } cases[] = {
        {"spouse and two children, 1981", In1981, {spouse, child, child}, {"1/2", "1/4", "1/4"}},
        {"spouse and two children, 1948", In1948, {spouse, child, child}, {"1/3", "2/6", "2/6"}},
        {"spouse and two children, 1947", In1947, {spouse, child, child}, {"1/3", "2/6", "2/6"}},
        {"a dead child represented by two",
         In1981,
         {spouse, child, none, grandchild, grandchild},
         {"1/2", "1/4", "", "1/8", "1/8"}},
        {"a non-marital child, box on", In1981, {spouse, child, nonMarital}, {"1/2", "2/6", "1/6"}},
        {"a non-marital child, box off", In1981, {spouse, child, nonMarital}, {"1/2", "1/4", "1/4"}, false},
        {"only non-marital children", In1981, {nonMarital, nonMarital}, {"1/2", "1/2"}},
        {"spouse and mother, 1981", In1981, {spouse, Heir(As)}, {"2/3", "1/3"}},
        {"spouse and mother, 1948", In1948, {spouse, Heir(As)}, {"1/2", "1/2"}},
        {"spouse and mother, 1947", In1947, {spouse, Heir(As)}, {"1/2", "1/2"}},
        {"spouse and both parents", In1981, {spouse, Heir(As), Heir(As)}, {"2/3", "1/6", "1/6"}},
        {"both parents alone", In1981, {Heir(As), Heir(As)}, {"1/2", "1/2"}},
        {"a grandparent counts beside a parent", In1981, {Heir(As), Heir(As, 1)}, {"1/2", "1/2"}},
        {"full brother and half sister, 1981",
         In1981,
         {spouse, Heir(Si), {Si, 0, 11, 1, 0, 1}},
         {"3/4", "2/12", "1/12"}},
        {"a sibling, 1948", In1948, {spouse, Heir(Si)}, {"2/3", "1/3"}},
        {"a sibling, 1947", In1947, {spouse, Heir(Si)}, {"2/3", "1/3"}},
        {"a nephew takes the line himself, 1948",
         In1948,
         {spouse, {Si, 0}, Heir(Si, 1, 13), Heir(Si, 2, 13)},
         {"2/3", "", "1/3", ""}},
        {"spouse only", In1981, {spouse}, {"1/1"}},
        {"nobody takes a share", In1981, {{Sp, 0}, none, {As, 0, 11, 11}}, {"", "", ""}},
        {"two levels of representation",
         In1981,
         {spouse, child, none, {De, 1}, Heir(De, 2, 13), Heir(De, 2, 13), grandchild},
         {"1/2", "1/4", "", "", "1/16", "1/16", "1/8"}},
        {"all children renounced",
         In1981,
         {spouse, {De, 0, 11, 11}, {De, 0, 11, 11}, Heir(As)},
         {"2/3", "", "", "1/3"}},
        {"the spouse renounced", In1981, {{Sp, 0, 11, 11}, child, child}, {"", "1/2", "1/2"}},
        {"a second spouse row", In1981, {spouse, spouse, child}, {"1/2", "", "1/2"}},
        {"a 分割 child with an heir below",
         In1981,
         {spouse, child, {De, 0, 11, 17}, grandchild},
         {"1/2", "1/2", "", ""}},
        {"a 分割 only child without heirs below", In1981, {spouse, {De, 0, 11, 17}, Heir(As)}, {"2/3", "", "1/3"}},
        {"a 分割 sibling counts and its line is descended",
         In1981,
         {spouse, {Si, 0, 11, 17}, Heir(Si, 1, 13), Heir(Si)},
         {"3/4", "", "1/8", "1/8"}},
        {"special beneficiaries take shares", In1981, {Heir(Sp, 0, 14), Heir(De, 0, 14)}, {"1/2", "1/2"}},
        {"a typed share is replaced", In1981, {{Sp, 0, 11, 1, 0, 0, "全部"}, {De, 0, 0, 0, 0, 0, "半分"}}, {"1/1", ""}},
        {"a late year without month and day is the 1948 period", 19810000, {spouse, child}, {"1/3", "2/3"}},
        {"an early year without month and day is the 1981 period", 19470000, {spouse, child}, {"1/2", "1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows, c.date, c.illegitimateHalf);
        table.CalcRate();
        EXPECT_EQ(Shares(), c.shares);
    }
}

// Before 1962, and under estate succession, the heirs who did not renounce
// share the whole in proportion to the shares all would have had, over one
// common denominator; a renouncer takes nothing. With nobody but renouncers
// the shares are those without them.
TEST_F(HeirSharesTest, RenouncedSharesGoToTheCoHeirs) {
    const RowSpec spouse = Heir(Sp), child = Heir(De), renounced{De, 0, 11, 11};
    const RowSpec nonMarital{De, 0, 11, 1, FamilyType::Illegitimate};
    struct Case {
        const char* name;
        bool estate;
        ADDate date;
        std::vector<RowSpec> rows;
        QStringList shares;
    } cases[] = {
        {"two of three daughters renounce, 1948 period", false, In1948, {spouse, child, renounced, renounced},
         {"3/5", "2/5", "", ""}},
        {"the same, 1947 period", false, In1947, {spouse, child, renounced, renounced}, {"3/5", "2/5", "", ""}},
        {"the same from 1962-07-01", false, 19620701, {spouse, child, renounced, renounced}, {"1/3", "2/3", "", ""}},
        {"the last day before", false, 19620630, {spouse, child, renounced, renounced}, {"3/5", "2/5", "", ""}},
        {"a non-marital child keeps half of a child's share", false, In1948, {spouse, child, nonMarital, renounced},
         {"5/11", "4/11", "2/11", ""}},
        {"a renouncing sibling", false, In1948, {spouse, Heir(Si), {Si, 0, 11, 11}}, {"4/5", "1/5", ""}},
        {"nobody but renouncers: the ascendant as if they never were heirs", false, In1948,
         {{Sp, 0, 11, 11}, renounced, Heir(As)}, {"", "", "1/1"}},
        {"estate succession: a representative renounces", true, 19300101,
         {Heir(De, 0, 15), {De, 0, 15, 11}, {De, 0}, Heir(De, 1, 13), {De, 1, 13, 11}}, {"2/3", "", "", "1/3", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows, c.date);
        c.estate ? table.CalcRateLegacy() : table.CalcRate();
        EXPECT_EQ(Shares(), c.shares);
    }
}

// An overflow while the shares are found as if the renouncers accepted
// leaves no share behind, not even one of those written before it.
TEST_F(HeirSharesTest, RenouncedSharesOverflowLeavesNoShare) {
    std::vector<RowSpec> rows = {Heir(Sp), {De, 0, 11, 11}};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < 13; ++i)
            rows.push_back(Heir(De, g, g == 0 ? 11 : 13));
        rows.push_back({De, g});
    }
    rows.push_back(Heir(De, 4, 13));
    Fill(rows, In1948);
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    table.CalcRate();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "CalcRate");
    EXPECT_EQ(Shares().join(QString()), "");
}

// A predeceased sibling's line: a nephew represents from 1981 on, deeper
// lines from 1948 to 1980, nobody in the 1947 period.
TEST_F(HeirSharesTest, SiblingRepresentationByPeriod) {
    // Spouse; dead sibling P; P's dead son Q with son R; P's daughter S.
    const std::vector<RowSpec> rows = {Heir(Sp), {Si, 0}, {Si, 1}, Heir(Si, 2, 13), Heir(Si, 1, 13)};
    struct Case {
        ADDate date;
        QStringList shares;
    } cases[] = {
        {In1981, {"3/4", "", "", "", "1/4"}},
        {In1948, {"2/3", "", "", "1/6", "1/6"}},
        {In1947, {"1/1", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Fill(rows, c.date);
        table.CalcRate();
        EXPECT_EQ(Shares(), c.shares);
    }
}

// Only a sibling who shares one parent is half a unit; a full sibling born
// outside marriage is a whole one, whatever the check box says.
TEST_F(HeirSharesTest, SiblingHalfUnitsFollowTheSharedParents) {
    const RowSpec full = Heir(Si), half{Si, 0, 11, 1, 0, 1};
    const RowSpec fullNonMarital{Si, 0, 11, 1, FamilyType::Illegitimate, 0};
    const RowSpec halfNonMarital{Si, 0, 11, 1, FamilyType::Illegitimate, 1};
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box);
        Fill({Heir(Sp), full, half, fullNonMarital}, In1981, box);
        table.CalcRate();
        EXPECT_EQ(Shares(), QStringList({"3/4", "2/20", "1/20", "2/20"}));
        Fill({full, halfNonMarital}, In1981, box);
        table.CalcRate();
        EXPECT_EQ(Shares(), QStringList({"2/3", "1/3"}));
        Fill({half, half}, In1981, box);
        table.CalcRate();
        EXPECT_EQ(Shares(), QStringList({"1/2", "1/2"}));
    }
}

// Past 32767 the computation stops with its error box: what was written
// stays, the rest and the spouse's share stay empty.
TEST_F(HeirSharesTest, OverflowStopsWithTheErrorBox) {
    // Four generations of 14 branches each; each generation's last branch
    // is a dead person whose line follows: 2 · 14^4 passes 32767.
    std::vector<RowSpec> rows = {Heir(Sp)};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < 13; ++i)
            rows.push_back(Heir(De, g, g == 0 ? 11 : 13));
        rows.push_back({De, g});
    }
    rows.push_back(Heir(De, 4, 13));
    for (const bool legacy : {false, true}) {
        SCOPED_TRACE(legacy);
        Fill(rows, In1981);
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        legacy ? table.CalcRateLegacy() : table.CalcRate();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, legacy ? "CalcRateLegacy" : "CalcRate");
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(ui.boxes()[0].text.startsWith("6 ")) << ui.boxes()[0].text.toStdString();
        const QStringList shares = Shares();
        EXPECT_EQ(shares[0], "") << "the spouse's share";
        EXPECT_EQ(shares[1], legacy ? "1/14" : "1/28") << "a child written before";
        EXPECT_EQ(shares[1 + 14 * 2], legacy ? "1/2744" : "1/5488") << "a great-grandchild written before";
        EXPECT_EQ(shares.back(), "") << "the generation that overflowed";
    }
}

// House succession: the first accepted house heir alone takes the whole.
TEST_F(HeirSharesTest, HouseSuccession) {
    Fill({{De, 0, 12, 11, 0, 0, "1/2"}, {De, 0, 12, 1}, {De, 0, 12, 1}, Heir(Sp)}, 19400101);
    table.CalcRateHouse();
    EXPECT_EQ(Shares(), QStringList({"", "1/1", "", ""}));
    Fill({Heir(De)}, 19400101);
    table.CalcRateHouse();
    EXPECT_EQ(Shares(), QStringList({""}));
}

// Estate succession: descendants per stirpes, else the spouse alone, else
// the ascendant heirs equally.
TEST_F(HeirSharesTest, EstateSuccession) {
    const RowSpec spouse = Heir(Sp, 0, 15), parent = Heir(As, 0, 15), grandparent = Heir(As, 1, 15);
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        QStringList shares;
    } cases[] = {
        {"descendants with a represented line and a non-marital child",
         {spouse, Heir(De, 0, 15), {De, 0}, Heir(De, 1, 13), Heir(De, 1, 13), {De, 0, 15, 1, FamilyType::Illegitimate}},
         {"", "2/5", "", "2/10", "2/10", "1/5"}},
        {"the spouse alone", {spouse, parent}, {"1/1", ""}},
        {"ascendants of two generations", {{Sp, 0, 15, 11}, parent, grandparent}, {"", "1/2", "1/2"}},
        {"nobody", {{Sp, 0, 11, 1}, {As, 0, 11, 1}}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows, 19300101);
        table.CalcRateLegacy();
        EXPECT_EQ(Shares(), c.shares);
    }
}

// The branch list of a generation ends at the first row of that category
// above it and passes over other categories; a renounced heir closes its line.
TEST_F(HeirSharesTest, HeirBranches) {
    Fill({Heir(De), {De, 0, 11, 11}, Heir(De, 1, 13), {De, 0, 0, 0}, {De, 1}, Heir(De, 2, 13), Heir(As), Heir(De, 0)},
         In1981);
    EXPECT_TRUE(table.IsHeirBranch(De, 1, 0, 10));
    EXPECT_FALSE(table.IsHeirBranch(De, 2, 0, 10)) << "renounced";
    EXPECT_TRUE(table.IsHeirBranch(De, 4, 0, 10));
    EXPECT_FALSE(table.IsHeirBranch(De, 4, 0, 1)) << "the heir is two generations below";
    std::vector<int> rows;
    EXPECT_EQ(table.GetHeirRowList(De, 0, 10, 1, rows), 3);
    EXPECT_EQ(rows, std::vector<int>({1, 4, 8}));
    std::vector<int> below;
    EXPECT_EQ(table.GetHeirRowList(De, 1, 9, 5, below), 1) << "ends at the next child";
    EXPECT_EQ(below, std::vector<int>({5}));
}

} // namespace
