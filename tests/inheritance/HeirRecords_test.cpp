// Stored records into the heir table and back out as records.
#include "inheritance/HeirTable.h"

#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = HeirFamily::Record;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// D with a wife, a son who died before D, his daughter (a grandchild), a
// brother through both his birth and his adoptive parents, and one person
// outside the family.
HeirFamilyData Family() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101, 19900101},
                    {"W", F},
                    {"C", M, 19550101, 19800101},
                    {"G", F, 19800505},
                    {"FA", M},
                    {"MO", F},
                    {"AF", M},
                    {"AM", F},
                    {"B", M, 19330101},
                    {"O", F}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"C", "D", "W"},   {"G", "C", ""},
                    {"D", "FA", "MO"}, {"D", "AF", "AM", FamilyType::Adopted},
                    {"B", "FA", "MO"}, {"B", "AF", "AM", FamilyType::Adopted}};
    given.decedent = "D";
    return given;
}

// Each record comes back with its id and fields; the share only for 承認 (1)
// and 分割 (17); the law, cause and date of the chosen kind for all.
TEST(HeirRecords, StoredRecordsComeBackWithTheirIdsAndFields) {
    HeirFamily family(Family());
    const int32_t w = family.StoreRecord({"D", "W", HeirCategory::Spouse, 11, 1, "1/2", "", 2, 1, 19900101});
    const int32_t g = family.StoreRecord({"D", "G", HeirCategory::Descendant, 13, 17, "1/2", "C", 2, 1, 19900101});
    const int32_t o = family.StoreRecord({"D", "O", HeirCategory::Other, 22, 11, "1/9", "", 2, 1, 19900101});
    HeirTable& table = family.Build();
    const QVector<InheritanceData> stored = family.RecordsOf("D");
    table.LoadInheritanceData(stored, int16_t(stored.size()));
    EXPECT_EQ(family.RecordRows(), (QStringList{QString("W|1|%1|11|1|1/2").arg(w), QString("G|2|%1|13|17|1/2").arg(g),
                                                QString("O|0|%1|22|11|1/9").arg(o)}));
    // The other person's row is shown once it holds a record.
    EXPECT_FALSE(table.RowHidden(table.Rows() - 1));

    const QVector<InheritanceData> back = table.BuildRecords();
    ASSERT_EQ(back.size(), 3);
    QVector<InheritanceData> expected = stored;
    expected[2].share.clear(); // 放棄 takes no share
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back[1].representedId, family.Id("C"));
    EXPECT_EQ(back[0].DataVersion, DataVersion::Current);
}

// Two records of one heir, category and represented person, stored when the
// brother had a row for each parent pair, open as they were: the second
// takes a copy of his one row at the end, and neither is lost. The heir
// procedure drops the copy, so that he is one heir again.
TEST(HeirRecords, TwoRecordsOfOneHeirTakeTwoRows) {
    HeirFamily family(Family());
    const int32_t first = family.StoreRecord({"D", "B", HeirCategory::Sibling, 11, 1, "1/4"});
    const int32_t second = family.StoreRecord({"D", "B", HeirCategory::Sibling, 11, 1, "1/8"});
    HeirTable& table = family.Build();
    const int built = table.Rows();
    const QVector<InheritanceData> stored = family.RecordsOf("D");
    table.LoadInheritanceData(stored, int16_t(stored.size()));
    EXPECT_EQ(family.RecordRows(),
              (QStringList{QString("B|4|%1|11|1|1/4").arg(first), QString("B|4|%1|11|1|1/8").arg(second)}));
    EXPECT_EQ(table.Rows(), built + 1);
    EXPECT_EQ(table.RepeatedHeirs(), std::vector<int32_t>{family.Id("B")});
    const QVector<InheritanceData> back = table.BuildRecords();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].id, first);
    EXPECT_EQ(back[1].id, second);

    table.SetInheritanceNow(false);
    EXPECT_EQ(table.Rows(), built);
    // The son's daughter and the wife inherit; the brother's one row keeps his record, emptied.
    EXPECT_EQ(family.RecordRows(), (QStringList{"W|1||11|1|", "G|2||13|1|", QString("B|4|%1|0||").arg(first)}));
}

// A record whose heir now stands in another category goes to the heir's
// first row without a record; one whose heir has no row at all is left out.
TEST(HeirRecords, SecondPassAndRecordsWithoutARow) {
    HeirFamily family(Family());
    const int32_t moved = family.StoreRecord({"D", "W", HeirCategory::Sibling, 11, 1, "1/2"});
    PersonData gone;
    gone.givenName = "Gone";
    InheritanceData orphan;
    orphan.decedentId = family.Id("D");
    orphan.heirId = family.Store().AddPersonData(gone);
    orphan.inheritanceKind = 11;
    family.Store().SetInheritanceData(orphan);
    family.Store().DeletePersonData(orphan.heirId);
    HeirTable& table = family.Build();
    const QVector<InheritanceData> stored = family.RecordsOf("D");
    ASSERT_EQ(stored.size(), 2);
    table.LoadInheritanceData(stored, int16_t(stored.size()));
    EXPECT_EQ(family.RecordRows(), (QStringList{QString("W|1|%1|11|1|1/2").arg(moved)}));
    const QVector<InheritanceData> back = table.BuildRecords();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].heirCategory, HeirCategory::Spouse); // the row's category now
}

// The first record chooses the kind (even one the decedent panel took out of
// choice) and the date.
TEST(HeirRecords, FirstRecordChoosesKindAndDate) {
    HeirFamilyData given = Family();
    given.persons[0].birth = 19500101; // born under the current law: old-law kinds out of choice
    HeirFamily family(given);
    family.StoreRecord({"D", "W", HeirCategory::Spouse, 15, 1, "1/1", "", CivilLawType::OldEstate, 1, 19450505});
    HeirTable& table = family.Build();
    EXPECT_EQ(table.CurrentKindRow(), HeirKind::Current); // the build cannot choose row 6
    const QVector<InheritanceData> stored = family.RecordsOf("D");
    table.LoadInheritanceData(stored, int16_t(stored.size()));
    EXPECT_EQ(table.CurrentKindRow(), HeirKind::Estate);
    EXPECT_TRUE(table.Kind(HeirKind::Estate).choosable);
    EXPECT_TRUE(table.Kind(HeirKind::Estate).grey);
    EXPECT_EQ(table.InhDate(), 19450505);
    EXPECT_EQ(table.InhDateText(), "昭和20年 5月 5日");
    const QVector<InheritanceData> back = table.BuildRecords();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].civilLawType, CivilLawType::OldEstate);
    EXPECT_EQ(back[0].inheritanceDate, 19450505);
}

// Other persons: shown on demand; one with an heir type stays shown.
TEST(HeirRecords, ShowUnknownKeepsOtherHeirsShown) {
    HeirFamilyData given = Family();
    given.persons.push_back({"P", M});
    HeirFamily family(given);
    HeirTable& table = family.Build();
    const int o = table.Rows() - 2;
    const int p = table.Rows() - 1;
    ASSERT_EQ(table.TextMatrix(o, HeirCol::Name), "O");
    table.SetTextMatrix(o, HeirCol::HeirType, "22");
    table.ShowUnknown(true);
    EXPECT_FALSE(table.RowHidden(o));
    EXPECT_FALSE(table.RowHidden(p));
    table.ShowUnknown(false);
    EXPECT_FALSE(table.RowHidden(o));
    EXPECT_TRUE(table.RowHidden(p));
    EXPECT_FALSE(table.RowHidden(1)); // rows of other categories untouched
    // A hidden row with an heir type is returned all the same.
    table.SetTextMatrix(p, HeirCol::HeirType, "21");
    EXPECT_EQ(table.BuildRecords().size(), 2);
}

} // namespace
