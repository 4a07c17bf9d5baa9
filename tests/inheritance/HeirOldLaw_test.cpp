// The old-law heirs over heir tables written row by row, with the alive
// column as the marking leaves it.
#include "inheritance/HeirTable.h"

#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr int Sp = HeirCategory::Spouse;
constexpr int De = HeirCategory::Descendant;
constexpr int As = HeirCategory::Ascendant;
constexpr int Si = HeirCategory::Sibling;
constexpr int M = Sex::Male;
constexpr int F = Sex::Female;

// One row: category, generation, sex, birth, alive, couple code.
struct RowSpec {
    int category;
    int generation = 0;
    int sex = 0;
    ADDate birth = 0;
    bool alive = true;
    int couple = 0;
};

class HeirOldLawTest : public ::testing::Test {
protected:
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    HeirTable table{store, material, calendar};

    // Rows holding an earlier proposal (特別受益者 with a share) that every
    // procedure must empty.
    void Fill(const std::vector<RowSpec>& rows) {
        table.SetRows(1);
        table.SetRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = int(i) + 1;
            const RowSpec& r = rows[i];
            table.SetTextMatrix(row, HeirCol::Category, QString::number(r.category));
            table.SetTextMatrix(row, HeirCol::Generation, QString::number(r.generation));
            table.SetTextMatrix(row, HeirCol::Sex, QString::number(r.sex));
            table.SetTextMatrix(row, HeirCol::Birth, QString::number(r.birth));
            table.SetTextMatrix(row, HeirCol::Alive, r.alive ? "1" : "0");
            table.SetTextMatrix(row, HeirCol::CoupleCode, QString::number(r.couple));
            table.SetTextMatrix(row, HeirCol::HeirType, "14");
            table.SetTextMatrix(row, HeirCol::Condition, "1");
            table.SetTextMatrix(row, HeirCol::Share, "1/9");
        }
    }
    // "type/condition" of every row; "" for an emptied row.
    QStringList Heirs() const {
        QStringList heirs;
        for (int row = 1; row < table.Rows(); ++row) {
            EXPECT_EQ(table.TextMatrix(row, HeirCol::Share), "") << row;
            const QString type = table.TextMatrix(row, HeirCol::HeirType);
            EXPECT_FALSE(type.isEmpty()) << "an emptied heir type reads \"0\"";
            heirs << (type == "0" ? QString() : type + "/" + table.TextMatrix(row, HeirCol::Condition));
        }
        return heirs;
    }
};

// House succession proposes the eldest living son of any generation, else
// the eldest living daughter; ties and an undated first candidate keep the
// row found first.
TEST_F(HeirOldLawTest, HouseSuccession) {
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        QStringList heirs;
    } cases[] = {
        {"younger son listed first",
         {{Sp, 0, F, 18900101}, {De, 0, M, 19150101}, {De, 0, M, 19100101}},
         {"", "", "12/1"}},
        {"daughters only, the sons dead",
         {{De, 0, M, 19080101, false}, {De, 0, F, 19120101}, {De, 0, F, 19110101}, {De, 0, M, 19050101, false}},
         {"", "", "12/1", ""}},
        {"equal birth dates", {{De, 0, M, 19100101}, {De, 0, M, 19100101}}, {"12/1", ""}},
        {"an undated first candidate", {{De, 0, M, 0}, {De, 0, M, 19100101}}, {"12/1", ""}},
        {"a grandson born before the sons",
         {{De, 0, F, 18950101, false}, {De, 1, M, 19080101}, {De, 0, M, 19100101}},
         {"", "12/1", ""}},
        {"no living descendant",
         {{Sp, 0, F, 18900101, true, 1}, {De, 0, M, 19100101, false}, {As, 0, M}},
         {"", "", ""}},
        {"siblings never", {{Si, 0, M, 19000101}}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        table.SetInheritanceHouse();
        EXPECT_EQ(Heirs(), c.heirs);
    }
}

// 入夫婚姻: the first living husband of a marriage; a common-law partner
// listed before him does not count.
TEST_F(HeirOldLawTest, MarriageIntoTheHouse) {
    Fill({{Sp, 0, M, 0, true, 2},
          {Sp, 0, M, 0, true, 3},
          {Sp, 0, M, 0, false, 1},
          {Sp, 0, M, 0, true, 1},
          {Sp, 0, M, 0, true, 1},
          {De, 0, M, 19100101}});
    table.SetInheritanceMarriage();
    EXPECT_EQ(Heirs(), QStringList({"", "", "", "12/1", "", ""}));
    Fill({{Sp, 0, M, 0, true, 3}, {De, 0, M}});
    table.SetInheritanceMarriage();
    EXPECT_EQ(Heirs(), QStringList({"", ""}));
}

// Estate succession: descendants with representation, else the married
// spouse alone, else the living ascendants of the nearest generation.
TEST_F(HeirOldLawTest, EstateSuccession) {
    const RowSpec dead{De, 0, M, 0, false};
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        QStringList heirs;
    } cases[] = {
        {"a predeceased child's children represent it",
         {{Sp, 0, F, 0, true, 1}, dead, {De, 1}, {De, 1}, {De, 0}, {As}},
         {"", "", "13/1", "13/1", "15/1", ""}},
        {"a living child's children do not", {{De, 0}, {De, 1}, dead, {De, 1}}, {"15/1", "", "", "13/1"}},
        // The only child died first: the grandchildren are the nearest
        // degree and inherit in their own right; a predeceased grandchild's
        // children represent it.
        {"a predeceased grandchild's children represent in turn",
         {dead, {De, 1, M, 0, false}, {De, 2}, {De, 1}},
         {"", "", "13/1", "15/1"}},
        // A passed-over grandchild below a living one: the line its
        // predeceased cousin left open is no longer open for its children.
        {"below a passed-over row",
         {dead, {De, 1, M, 0, false}, {De, 2, M, 0, false}, {De, 1}, {De, 2}, {De, 3}},
         {"", "", "", "15/1", "", ""}},
        {"no child nor grandchild alive: the great-grandchildren in their own right",
         {dead, {De, 1, M, 0, false}, {De, 2}, {De, 2}, {De, 1, M, 0, false}, {De, 2}},
         {"", "", "15/1", "15/1", "", "15/1"}},
        {"the spouse alone",
         {{Sp, 0, F, 0, true, 3}, {Sp, 0, F, 0, true, 1}, {Sp, 0, F, 0, true, 1}, {As}, dead},
         {"", "15/1", "", "", ""}},
        {"ascendants in one generation",
         {{As, 0, M}, {As, 1, M, 0, false}, {As, 0, F}, {Si}},
         {"15/1", "", "15/1", ""}},
        {"only the nearest of two generations",
         {{As, 0, M, 0, false}, {As, 1, M}, {As, 0, F}, {As, 1, F}},
         {"", "", "15/1", ""}},
        {"a grandparent when no parent lives",
         {{As, 0, M, 0, false}, {As, 1, M}, {As, 0, F, 0, false}, {As, 1, F}, {As, 2, F}},
         {"", "15/1", "", "15/1", ""}},
        {"nobody", {{Sp, 0, F, 0, false, 1}, dead, {Si}}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        table.SetInheritanceLegacy();
        EXPECT_EQ(Heirs(), c.heirs);
    }
}

} // namespace
