/*
 * Checks the lookups and list copies of CMaterial against literal rows for relations, couple
 * relations, inheritance kinds, conditions and paper sizes. Each test builds its own CMaterial and
 * queries it with no loading step, so the tests share no state and can run in any order. Codes
 * beside or between the known ones are tried too, and must give an empty name, a zero kind or
 * group, or a false result. The last test pins the row order of the copies, so adding a row to a
 * table means changing the code list there as well.
 */
#include "model/CMaterial.h"

#include <gtest/gtest.h>

namespace {

// Works for any row type with a code member. The order of the rows is kept, so comparing the
// result with a literal list checks content and order at once.
template <typename Row> std::vector<int16_t> codesOf(const std::vector<Row>& rows) {
    std::vector<int16_t> codes;
    for (const Row& row : rows)
        codes.push_back(row.code);
    return codes;
}

} // namespace

// Relation names and kinds, including code 0 (a real row) and codes between rows.
TEST(CMaterial, RelationLookups) {
    const CMaterial material;
    // A name does not identify a row: 愛人 is both 14 (sex 1) and 24 (sex 2), and 子 is both 30 and
    // 50, so the cases are keyed by code.
    struct Case {
        int16_t code;
        const char* name;
        uint8_t sex;
        uint8_t kind;
    } cases[] = {
        {0, "不明", 0, RelationKind::None},       {11, "夫", 1, RelationKind::Spouse},
        {24, "愛人", 2, RelationKind::Spouse},    {14, "愛人", 1, RelationKind::Spouse},
        {30, "子", 1, RelationKind::Child},       {50, "子", 2, RelationKind::Child},
        {39, "九男以降", 1, RelationKind::Child}, {52, "二女", 2, RelationKind::Child},
        {61, "父", 1, RelationKind::Parent},      {71, "母", 2, RelationKind::Parent},
        {80, "兄弟", 1, RelationKind::Sibling},   {92, "妹", 2, RelationKind::Sibling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(material.GetRelationNameByCode(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(material.GetRelationTypeByCode(c.code), c.kind);
        RelationMaster row;
        // Stops the test if the row is not found, because the checks below would then read a row
        // that was never filled.
        ASSERT_TRUE(material.GetRelationMasterByCode(c.code, row));
        EXPECT_EQ(row.code, c.code);
        EXPECT_EQ(row.name, QString::fromUtf8(c.name));
        EXPECT_EQ(row.sex, c.sex);
        EXPECT_EQ(row.kind, c.kind);
    }
}

TEST(CMaterial, UnknownRelationCodesGiveEmptyValues) {
    const CMaterial material;
    // The codes probe the edges of the table: -1 lies below it, 1, 40 and 60 fall in gaps between
    // rows, 93 follows the last code 92, and 32767 is the largest int16_t.
    for (int16_t code : {int16_t(-1), int16_t(1), int16_t(40), int16_t(60), int16_t(93), int16_t(32767)}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(material.GetRelationNameByCode(code), QString());
        // None is also the kind of the real row 0, so this value alone does not tell an unknown
        // code; the bool from GetRelationMasterByCode does.
        EXPECT_EQ(material.GetRelationTypeByCode(code), RelationKind::None);
        // Filled beforehand to show that a failed lookup leaves the caller's row as it was instead
        // of clearing it.
        RelationMaster row{7, QStringLiteral("keep"), 1, 3};
        EXPECT_FALSE(material.GetRelationMasterByCode(code, row));
        EXPECT_EQ(row.code, 7);
        EXPECT_EQ(row.name, QStringLiteral("keep"));
    }
}

TEST(CMaterial, CoupleRelationNamesAndLabelsBySex) {
    const CMaterial material;
    // Code and sex pick the label together: code 1 gives 夫 for sex 1 and 妻 for sex 2, while code 4
    // reads the same for both. A known code with sex 0 or 3 gives an empty label, as do codes 0
    // and 5 on either side of the table.
    struct Case {
        int16_t code;
        uint8_t sex;
        const char* label;
    } cases[] = {
        {1, 1, "夫"},   {1, 2, "妻"},   {2, 1, "前夫"}, {2, 2, "前妻"}, {3, 1, "内縁夫"}, {3, 2, "内縁妻"},
        {4, 1, "愛人"}, {4, 2, "愛人"}, {1, 0, ""},     {1, 3, ""},     {0, 1, ""},       {5, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("code %1 sex %2").arg(c.code).arg(c.sex).toStdString());
        EXPECT_EQ(material.GetCoupleRelSexName(c.code, c.sex), QString::fromUtf8(c.label));
    }
    // The name of the couple as a whole takes no sex, so code 1 is 夫婦 here.
    struct NameCase {
        int16_t code;
        const char* name;
    } names[] = {{1, "夫婦"}, {2, "前夫婦"}, {3, "内縁"}, {4, "愛人"}, {0, ""}, {5, ""}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(material.GetCoupleRelNameByCode(c.code), QString::fromUtf8(c.name));
    }
}

// The printed name differs from the name for 11 and 0; the group decides old or current law.
TEST(CMaterial, InheritanceKindLookups) {
    const CMaterial material;
    // Group 0 covers known kinds such as 1 and 2 as well as the unknown codes 3, 23 and -1, so it
    // cannot serve as a test for existence. Code 0 is a real row whose printed name is empty, so
    // an empty printed name does not mean an unknown code either.
    struct Case {
        int16_t code;
        const char* name;
        const char* printName;
        int16_t group;
    } cases[] = {
        {1, "所有者", "所有者", 0},
        {2, "被相続人", "被相続人", 0},
        {11, "法定相続人", "相続人", 1},
        {13, "代襲相続人", "代襲相続人", 1},
        {14, "特別受益者", "特別受益者", 1},
        {12, "家督相続人", "家督相続人", 2},
        {15, "遺産相続人", "遺産相続人", 2},
        {22, "遺贈", "遺贈", 2},
        {0, "その他関係者", "", 0},
        {3, "", "", 0},
        {23, "", "", 0},
        {-1, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(material.GetInheritanceNameByCode(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(material.GetInhPrintNameByCode(c.code), QString::fromUtf8(c.printName));
        EXPECT_EQ(material.GetInheritanceTypeByCode(c.code), c.group);
    }
}

TEST(CMaterial, ConditionLookups) {
    const CMaterial material;
    // Unlike relations and inheritance kinds, conditions have no row 0, so 0 gives an empty name
    // just as the gaps 2 and 14 do.
    struct Case {
        int16_t code;
        const char* name;
    } cases[] = {{1, "承認"}, {17, "分割"}, {11, "放棄"}, {12, "欠格"}, {13, "廃除"}, {0, ""}, {2, ""}, {14, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(material.GetInhConditionNameByCode(c.code), QString::fromUtf8(c.name));
    }
    // The share flag is read from the list copy because the name lookup does not return it.
    std::vector<InhConditionMaster> rows;
    material.GetInhConditionMaster(rows);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Code 1 must carry 1 and the other conditions 0, including 17 (分割).
        EXPECT_EQ(row.takesShare, row.code == 1 ? 1 : 0) << "only an accepting heir receives a share";
    }
}

// B sizes are JIS (B4 257 x 364), not ISO (250 x 353); the long side comes first.
TEST(CMaterial, PaperSizes) {
    const CMaterial material;
    // Within a series the short side of one size is the long side of the next: B3 is 515 x 364, B4
    // 364 x 257 and B5 257 x 182. Swapped sides or a mixed-up series would break this chain.
    struct Case {
        int16_t code;
        const char* name;
        int16_t longSide;
        int16_t shortSide;
    } cases[] = {
        {10, "A0", 1189, 841}, {14, "A4", 297, 210}, {15, "A5", 210, 148}, {20, "B0", 1456, 1030},
        {23, "B3", 515, 364},  {24, "B4", 364, 257}, {25, "B5", 257, 182},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        int16_t longSide = 0, shortSide = 0;
        ASSERT_TRUE(material.GetPaperSizeByCode(c.code, longSide, shortSide));
        EXPECT_EQ(longSide, c.longSide);
        EXPECT_EQ(shortSide, c.shortSide);
        EXPECT_EQ(material.GetPaperSizeNameByCode(c.code), QString::fromUtf8(c.name));
    }
    // 16 and 26 come just after A5 and B5, and 19 just before B0, so running on from one series
    // into the other would show up here.
    for (int16_t code : {int16_t(0), int16_t(16), int16_t(19), int16_t(26)}) {
        SCOPED_TRACE(code);
        // Two different negative values, which no paper has, reveal a failed lookup that writes to
        // or swaps either output.
        int16_t longSide = -5, shortSide = -6;
        EXPECT_FALSE(material.GetPaperSizeByCode(code, longSide, shortSide));
        EXPECT_EQ(longSide, -5);
        EXPECT_EQ(shortSide, -6);
        EXPECT_EQ(material.GetPaperSizeNameByCode(code), QString());
    }
}

// The dialogs offer the copies as they come, so the table order is the order the user sees.
TEST(CMaterial, ListCopiesKeepTableOrderAndReplaceTheList) {
    const CMaterial material;

    // Starts with three rows so that appending would show: the copy must hold 37 rows, not 40. The
    // returned count equals the new size.
    std::vector<RelationMaster> relations(3);
    EXPECT_EQ(material.GetRelationMaster(relations), 37);
    ASSERT_EQ(relations.size(), 37u);
    EXPECT_EQ(relations.front().code, 0);
    EXPECT_EQ(relations.back().code, 92);
    EXPECT_EQ(codesOf(relations),
              (std::vector<int16_t>{0,  11, 12, 13, 14, 21, 22, 23, 24, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 71, 80, 81, 82, 90, 91, 92}));

    // Here the list starts longer than the table, so the copy must also shrink it, from nine rows
    // to four.
    std::vector<CoupleRelMaster> couples(9);
    EXPECT_EQ(material.GetCoupleRelMaster(couples), 4);
    EXPECT_EQ(codesOf(couples), (std::vector<int16_t>{1, 2, 3, 4}));

    std::vector<InheritanceMaster> kinds;
    EXPECT_EQ(material.GetInheritanceMaster(kinds), 10);
    // This order is not by code: 14 stands before 13, and 0 comes last. Sorting the table by code
    // would change what the dialogs show.
    EXPECT_EQ(codesOf(kinds), (std::vector<int16_t>{1, 2, 11, 14, 13, 12, 15, 21, 22, 0}));

    std::vector<InhConditionMaster> conditions;
    EXPECT_EQ(material.GetInhConditionMaster(conditions), 5);
    // 17 stands second, ahead of 11, so this table is not in code order either.
    EXPECT_EQ(codesOf(conditions), (std::vector<int16_t>{1, 17, 11, 12, 13}));

    std::vector<PaperSizeMaster> papers;
    EXPECT_EQ(material.GetPaperSizeMaster(papers), 12);
    EXPECT_EQ(codesOf(papers), (std::vector<int16_t>{10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25}));
}
