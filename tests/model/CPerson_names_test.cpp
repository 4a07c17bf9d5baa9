// Relation names in both diagram types over one wide family, the sibling
// names by birth dates and sexes, and the run without a decedent.
#include "model/support/CPersonTestPeer.h"
#include "model/support/FamilyBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString Old = QStringLiteral("旧");

// A male decedent with a wife (herself formerly married), a common-law
// partner, children of each kind, five generations of descendants on one
// line, his parents and an adoptive father with five generations above him,
// his father's former wife, parents who are cousins, siblings of every kind with a wife and a son,
// and relatives no pass reaches. Every person starts with the text "旧".
class NamedFamily : public ::testing::Test {
protected:
    void SetUp() override {
        f.decedent("D", Sex::Male, 19500101);
        for (const char* name : {"W", "CL", "S1W", "D2", "M", "GM", "OM", "Y", "BW"})
            f.person(name, Sex::Female);
        for (const char* name : {"FH", "S1", "GS", "g2", "g3", "g4", "g5", "NM", "F", "AF", "GF", "GGF",
                                 "G3", "G4", "G5", "NB", "WC", "WF", "X",  "SP", "T", "MF", "GF1"})
            f.person(name, Sex::Male);
        f.person("S0"); // no sex recorded
        f.person("B", Sex::Male, 19450101);
        PersonData y = f.get("Y");
        y.birth.adDate = 19550101;
        store.UpdatePersonData(y);
        PersonData t = f.get("T");
        t.birth.adDate = 19500101; // born the same day as the decedent
        store.UpdatePersonData(t);
        f.person("U", Sex::Female); // undated sister
        f.person("H", Sex::Male, 19400101);
        f.person("AS", Sex::Male, 19600101);

        f.couple("D", "W", 1);
        f.couple("FH", "W", 2);
        f.couple("D", "CL", 3);
        f.couple("S1", "S1W", 1);
        f.couple("SP", "S0", 1);
        f.couple("F", "OM", 2);
        f.couple("B", "BW", 1);

        f.child("S1", "D", "W", 31, FamilyType::Adopted);
        f.child("GS", "S1", "S1W", 31);
        f.child("g2", "GS", "", 31);
        f.child("g3", "g2", "", 31);
        f.child("g4", "g3", "", 31);
        f.child("g5", "g4", "", 31);
        f.child("D2", "D", "W", 52);
        f.child("NM", "D", "CL", 30, FamilyType::Illegitimate);
        f.child("S0", "D", "", 30);
        f.child("WC", "FH", "W", 31); // the wife's son by her former husband
        f.child("W", "WF", "", 51);

        f.child("D", "F", "M", 31);
        f.child("D", "AF", "", 31, FamilyType::Adopted);
        f.child("AF", "GF", "GM", 31);
        f.child("GF", "GGF", "", 31);
        f.child("GGF", "G3", "", 31);
        f.child("G3", "G4", "", 31);
        f.child("G4", "G5", "", 31);

        // The parents are cousins: the father's father is the mother's grandfather.
        f.child("F", "GF1", "", 31);
        f.child("MF", "GF1", "", 32);
        f.child("M", "MF", "", 51);

        f.child("B", "F", "M", 31);
        f.child("B", "AF", "", 35, FamilyType::Adopted); // met again through the adoptive father
        f.child("Y", "F", "M", 52);
        f.child("T", "F", "M", 32);
        f.child("U", "F", "M", 51);
        f.child("H", "F", "OM", 33);
        f.child("AS", "F", "M", 34, FamilyType::Adopted);
        f.child("NB", "B", "BW", 31);

        f.setAllRelationNames(Old);
    }
    CPerson store;
    FamilyBuilder f{store};
};

} // namespace

TEST_F(NamedFamily, NamesInBothDiagramTypes) {
    struct Case {
        const char* person;
        QString explanation; // diagram type 0
        QString statutory;   // diagram type 1
    } cases[] = {
        {"D", "", ""},
        {"W", "妻", "妻"},
        {"FH", "前夫", "男"},
        {"CL", "内縁妻", "女"},
        {"S1", "長男（養子）", "長男（養子）"},
        {"GS", "長男", "孫"},
        {"g2", "長男", "曾孫"},
        {"g3", "長男", "玄孫"},
        {"g4", "長男", "来孫"},
        {"g5", Old, Old},
        {"S1W", "妻", "女"},
        {"D2", "二女", "二女"},
        {"NM", "子", "子"},
        {"S0", "子", "子"},
        {"SP", Old, Old}, // partner of a person without sex
        {"F", "父", "父"},
        {"M", "母", "母"},
        {"AF", "養父", "養父"},
        {"GF", "父", "祖父"},
        {"GM", "母", "祖母"},
        {"GGF", "父", "曾祖父"},
        {"G3", "父", "高祖父"},
        {"G4", "父", "高祖父"},
        {"G5", Old, Old},
        {"MF", "父", "祖父"},
        {"GF1", "父", "曾祖父"}, // renamed through the longer line
        {"OM", "前妻", "女"},
        {"B", "五男（養子）", "兄"}, // the later of two namings stands
        {"Y", "二女", "妹"},
        {"T", "二男", "弟"},
        {"U", "長女", "兄弟"},
        {"H", "三男", "兄"},
        {"AS", "四男（養子）", "弟"},
        {"BW", "妻", "女"},
        {"NB", Old, Old},
        {"WC", Old, Old},
        {"WF", Old, Old},
        {"X", Old, Old},
    };
    for (int16_t type : {0, 1}) {
        SCOPED_TRACE(type);
        f.setAllRelationNames(Old);
        ASSERT_TRUE(store.SetRelationNameAll(type));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.person);
            EXPECT_EQ(f.get(c.person).relationName, type == 0 ? c.explanation : c.statutory);
        }
    }
}

// Siblings in a statutory list by the birth dates and sexes of the sibling
// and the decedent; a half-sibling through either parent is named alike.
TEST(RelationNames, SiblingsByBirthAndSex) {
    struct Case {
        uint8_t decedentSex;
        ADDate decedentBirth;
        uint8_t siblingSex;
        ADDate siblingBirth;
        bool halfThroughMother; // the sibling shares only the mother, else only the father
        const char* expected;
    } cases[] = {
        {Sex::Male, 19500101, Sex::Male, 19450101, false, "兄"},
        {Sex::Male, 19500101, Sex::Female, 19450101, true, "姉"},
        {Sex::Male, 19500101, Sex::NotRecorded, 19450101, false, "姉"},
        {Sex::Female, 19500101, Sex::Male, 19550101, true, "弟"},
        {Sex::Female, 19500101, Sex::Female, 19550101, false, "妹"},
        {Sex::Male, 19500101, Sex::Male, 19500101, false, "弟"},
        {Sex::Male, 19500101, Sex::Female, 0, false, "兄弟"},
        {Sex::Female, 19500101, Sex::Female, 0, true, "姉妹"},
        {Sex::Female, 0, Sex::Female, 19450101, false, "姉妹"},
        {Sex::Female, 0, Sex::Male, 19450101, false, "兄弟"},
        {Sex::NotRecorded, 0, Sex::Female, 0, false, "兄弟"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CPerson store;
        FamilyBuilder f(store);
        f.decedent("D", c.decedentSex, c.decedentBirth);
        f.person("S", c.siblingSex, c.siblingBirth);
        f.person("F", Sex::Male);
        f.person("M", Sex::Female);
        f.person("O");
        f.child("D", "F", "M", 31);
        if (c.halfThroughMother)
            f.child("S", "O", "M", 32);
        else
            f.child("S", "F", "O", 32);
        ASSERT_TRUE(store.SetRelationNameAll(1));
        EXPECT_EQ(f.get("S").relationName, QString::fromUtf8(c.expected));
        EXPECT_EQ(f.get("D").relationName, QString());
    }
}

TEST(RelationNames, WithoutADecedentNothingChanges) {
    CPerson store;
    FamilyBuilder f(store);
    f.person("A", Sex::Male);
    f.person("B", Sex::Female);
    f.couple("A", "B");
    f.child("B", "A", "", 51);
    f.setAllRelationNames(Old);
    CPersonTestPeer::markSaved(store);

    EXPECT_FALSE(store.SetRelationNameAll(1));
    EXPECT_FALSE(store.IsEdit());
    EXPECT_EQ(f.get("A").relationName, Old);
    EXPECT_EQ(f.get("B").relationName, Old);
}

// Naming anew where every name stays writes no record: a snapshot taken
// before (a command keeps one to put the store back) still shares the
// store's list instead of costing a copy of it, yet the store counts as
// edited, as after any naming; a name that does change reaches the store
// and leaves the snapshot as it was.
TEST(RelationNames, NamingAgainCopiesNothingUnlessANameChanges) {
    CPerson store;
    FamilyBuilder f(store);
    f.decedent("D", Sex::Male, 19500101);
    f.person("W", Sex::Female);
    f.person("S", Sex::Male);
    f.person("SW", Sex::Female);
    f.person("G", Sex::Female);
    f.person("F", Sex::Male);
    f.couple("D", "W", 1);
    f.couple("S", "SW", 1);
    f.child("S", "D", "W", 31);
    f.child("G", "S", "SW", 51);
    f.child("D", "F", "", 31);
    store.SetRelationNameAll(1);
    CPersonTestPeer::markSaved(store);
    QVector<PersonData> snapshot;
    store.GetPersonDataAll(snapshot);

    store.SetRelationNameAll(1);
    EXPECT_TRUE(store.IsEdit());
    QVector<PersonData> after;
    store.GetPersonDataAll(after);
    EXPECT_EQ(after.constData(), snapshot.constData()) << "the store's list was copied although no name changed";

    PersonData son = f.get("S");
    son.relationName = Old;
    store.UpdatePersonData(son);
    store.GetPersonDataAll(snapshot);
    store.SetRelationNameAll(1);
    EXPECT_NE(f.get("S").relationName, Old);
    const auto inSnapshot = std::find_if(snapshot.cbegin(), snapshot.cend(),
                                         [&](const PersonData& p) { return p.id == son.id; });
    ASSERT_NE(inSnapshot, snapshot.cend());
    EXPECT_EQ(inSnapshot->relationName, Old) << "the snapshot must keep the name it was taken with";
}
