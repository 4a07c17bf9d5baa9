#include "inheritance/HeirTable.h"

#include "inheritance/support/HeirFamily.h"
#include "model/support/CPersonTestPeer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using P = HeirFamilyData::Person;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
constexpr int16_t Adopted = FamilyType::Adopted;
constexpr int16_t Illegitimate = FamilyType::Illegitimate;

void ExpectRows(const QStringList& actual, const QStringList& expected) {
    EXPECT_EQ(actual.size(), expected.size()) << actual.join("\n").toStdString();
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(actual[i], expected[i]);
    }
}

// The procedure itself, pair by pair.
std::vector<int> PlainExchangeSort(const std::vector<int32_t>& keys) {
    std::vector<int> order(keys.size());
    std::vector<int32_t> k = keys;
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = int(i);
    for (size_t i = 0; i + 1 < k.size(); ++i)
        for (size_t j = i + 1; j < k.size(); ++j)
            if (k[j] < k[i]) {
                std::swap(k[i], k[j]);
                std::swap(order[i], order[j]);
            }
    return order;
}

// The fast sort leaves equal keys exactly where the pairwise procedure does,
// which is not where a stable sort would: few distinct keys make many ties,
// many make keys held by one entry alone among a few ties.
TEST(ExchangeSortOrder, MatchesThePairwiseProcedureIncludingTies) {
    EXPECT_EQ(ExchangeSortOrder({70, 70, 65}), (std::vector<int>{2, 1, 0})); // a stable sort gives 2, 0, 1
    QRandomGenerator random(25);
    for (int round = 0; round < 3000; ++round) {
        const int n = int(random.bounded(0, round < 2900 ? 40 : 400));
        // Mostly few distinct keys (long ties); every fourth round mostly distinct ones.
        const int distinct = int(random.bounded(1, round % 4 == 1 ? 4 * n + 2 : 8));
        std::vector<int32_t> keys(static_cast<size_t>(n), 0);
        for (int32_t& key : keys)
            key = int32_t(random.bounded(distinct)) * 10000;
        if (round % 3 == 0)
            std::sort(keys.begin(), keys.end(), std::greater<>()); // the longest falling chains
        SCOPED_TRACE(round);
        EXPECT_EQ(ExchangeSortOrder(keys), PlainExchangeSort(keys));
    }
}

// Entries of a key far apart, each followed by many smaller keys, turn their
// queue many times: the order is still the procedure's.
TEST(ExchangeSortOrder, TiesFarApartMatchThePairwiseProcedure) {
    struct Case {
        int entries;
        int smallerBetween;
    };
    for (const Case c : {Case{60, 100}, Case{40, 7}, Case{3, 500}}) {
        SCOPED_TRACE(c.entries);
        std::vector<int32_t> keys;
        for (int i = 0; i < c.entries; ++i) {
            keys.push_back(20);
            for (int k = 0; k < c.smallerBetween; ++k)
                keys.push_back(10 - k % 2);
        }
        EXPECT_EQ(ExchangeSortOrder(keys), PlainExchangeSort(keys));
    }
}

// Spouses by couple code, then each child (by birth, in the exchange sort's
// order) followed by its whole line.
TEST(HeirTableBuild, SpousesAndDescendants) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19400101, 20200101},
                    {"W1", F},
                    {"W2", F},
                    {"W4", F},
                    {"C2b", M, 19700505},
                    {"C2a", F, 19700505},
                    {"C1", M, 19650101},
                    {"A", M, 19750101},
                    {"I", F, 19680101, HeirFamilyData::Unknown},
                    {"C0", M},
                    {"G1", F, 19900101, 20000101},
                    {"GG1", M, 20150101},
                    {"G2", M, 19920101}};
    given.couples = {{"D", "W1", 2}, {"D", "W2", 1}, {"D", "W4", 4}};
    given.parents = {{"C2b", "D", "W2"},
                    {"C2a", "D", "W2"},
                    {"C1", "D", "W1"},
                    {"A", "D", "W2", Adopted},
                    {"I", "D", "W4", Illegitimate},
                    {"C0", "D", "W2"},
                    {"G1", "C1", ""},
                    {"GG1", "", "G1"},
                    {"G2", "C1", ""}};
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    ExpectRows(family.Rows(HeirFamily::BuildColumns()),
               {
                   "1|W2||1||0|0|0|配偶者|(妻)W2||不明|",
                   "1|W1||2||0|0|0|配偶者|(前妻)W1||不明|",
                   "1|W4||4||0|0|0|配偶者|(愛人)W4||不明|",
                   "2|C0|0|0||0|0|0|1.直系卑属(子)|(子)C0||不明|",
                   "2|C1|0|0||0|0|0|1.直系卑属(子)|(子)C1||1965年 1月 1日|",
                   "2|G1|0|0||1|0|C1|1.直系卑属(子)|  (孫)G1||1990年 1月 1日|2000年 1月 1日",
                   "2|GG1|0|0||2|0|G1|1.直系卑属(子)|    (孫)GG1||2015年 1月 1日|",
                   "2|G2|0|0||1|0|C1|1.直系卑属(子)|  (孫)G2||1992年 1月 1日|",
                   "2|I|2|0||0|0|0|1.直系卑属(子)|(子)I|非嫡出|1968年 1月 1日|不明",
                   // Equal birth dates: the exchange sort puts the later-stored child first here.
                   "2|C2a|0|0||0|0|0|1.直系卑属(子)|(子)C2a||1970年 5月 5日|",
                   "2|C2b|0|0||0|0|0|1.直系卑属(子)|(子)C2b||1970年 5月 5日|",
                   "2|A|1|0||0|0|0|1.直系卑属(子)|(子)A|養子|1975年 1月 1日|",
               });
    // Working cells of a row: sex, birth, deceased flag, death date only with a date.
    const HeirTable& table = family.Table();
    EXPECT_EQ(table.TextMatrix(6, HeirCol::Sex), "2");
    EXPECT_EQ(table.TextMatrix(6, HeirCol::Birth), "19900101");
    EXPECT_EQ(table.TextMatrix(6, HeirCol::Deceased), "1");
    EXPECT_EQ(table.TextMatrix(6, HeirCol::Death), "20000101");
    EXPECT_EQ(table.TextMatrix(9, HeirCol::Deceased), "1");
    EXPECT_EQ(table.TextMatrix(9, HeirCol::Death), "");
    EXPECT_EQ(table.TextMatrix(4, HeirCol::Deceased), "0");
    for (const int col : {HeirCol::RecordID, HeirCol::HeirType, HeirCol::Condition, HeirCol::Share})
        EXPECT_EQ(table.TextMatrix(5, col), "") << col;
    EXPECT_EQ(table.TextMatrix(5, HeirCol::Alive), "1"); // the build's marking writes it
    // Colours: grey group column, light yellow person columns, name by sex.
    EXPECT_EQ(table.RowAt(5).back[HeirCol::Group], QColor(216, 216, 216));
    EXPECT_EQ(table.RowAt(5).back[HeirCol::DeathText], QColor(255, 255, 224));
    EXPECT_FALSE(table.RowAt(5).back[HeirCol::HeirType].isValid());
    EXPECT_EQ(table.RowAt(5).fore[HeirCol::Name], QColor(0, 0, 192)); // male: dark blue
    EXPECT_EQ(table.RowAt(1).fore[HeirCol::Name], QColor(192, 0, 0)); // female: dark red
    EXPECT_EQ(table.RowAt(6).fore[HeirCol::Name], HeirColour::NotAlive); // died before the decedent
}

// Parents of both pairs (birth and adoptive), the father's line before the
// mother's; siblings by birth with their lines; a sibling who is also a
// spouse; other persons hidden at the end.
// Ascendants over four generations, full and half siblings with a line,
// siblings who are also spouses, and persons outside every line.
HeirFamilyData AscendantsAndSiblings() {
    HeirFamilyData given;
    given.persons = {{"D", F, 19500303, 20100101},
                    {"F", M},
                    {"M", F},
                    {"AF", M},
                    {"AM", F},
                    {"FF", M},
                    {"FM", F},
                    {"MF", M},
                    {"MM", F},
                    {"FFF", M},
                    {"FFFF", M},
                    {"S1", F, 19450101},
                    {"S2", M, 19550101},
                    {"X", M},
                    {"S3", M, 19500303},
                    {"S4", F},
                    {"S5", M, 19520101},
                    {"S6", M, 19530101},
                    {"N1", M, 19700101},
                    {"N2", F, 19950101},
                    {"O1", F}};
    given.parents = {
        {"D", "F", "M"},     {"D", "AF", "AM", Adopted}, {"F", "FF", "FM"}, {"M", "MF", "MM"}, {"FF", "FFF", ""},
        {"FFF", "FFFF", ""}, {"S1", "F", "M"},           {"S2", "X", "M"},  {"S3", "F", "M"},  {"S4", "F", "M"},
        {"S5", "F", "M"},    {"S6", "F", "M"},           {"N1", "", "S1"},  {"N2", "N1", ""}};
    given.couples = {{"S6", "D", 3}, {"S5", "D", 1}};
    given.decedent = "D";
    return given;
}

TEST(HeirTableBuild, AscendantsSiblingsAndOthers) {
    HeirFamily family(AscendantsAndSiblings());
    family.Build();
    ExpectRows(family.Rows(HeirFamily::BuildColumns()),
               {
                   "1|S5||1||0|0|0|配偶者|(夫)S5||1952年 1月 1日|",
                   "1|S6||3||0|0|0|配偶者|(内縁)S6||1953年 1月 1日|",
                   "3|F|0|0||0|0|0|2.直系尊属(親)|(父)F||不明|",
                   "3|M|0|0||0|0|0|2.直系尊属(親)|(母)M||不明|",
                   "3|AF|1|0||0|0|0|2.直系尊属(親)|(父)AF|養親|不明|",
                   "3|AM|1|0||0|0|0|2.直系尊属(親)|(母)AM|養親|不明|",
                   "3|FF|0|0||1|0|0|2.直系尊属(親)|  (祖父)FF||不明|",
                   "3|FM|0|0||1|0|0|2.直系尊属(親)|  (祖母)FM||不明|",
                   "3|FFF|0|0||2|0|0|2.直系尊属(親)|    (曾祖父)FFF||不明|",
                   "3|FFFF|0|0||3|0|0|2.直系尊属(親)|      (高祖父)FFFF||不明|",
                   "3|MF|0|0||1|0|0|2.直系尊属(親)|  (祖父)MF||不明|",
                   "3|MM|0|0||1|0|0|2.直系尊属(親)|  (祖母)MM||不明|",
                   "4|S4|0|0|0|0|0|0|3.兄弟姉妹|(姉妹)S4||不明|",
                   "4|S1|0|0|0|0|0|0|3.兄弟姉妹|(姉)S1||1945年 1月 1日|",
                   "4|N1|0|0||1|0|S1|3.兄弟姉妹|  (甥)N1||1970年 1月 1日|",
                   "4|N2|0|0||2|0|N1|3.兄弟姉妹|    (姪)N2||1995年 1月 1日|",
                   "4|S3|0|0|0|0|0|0|3.兄弟姉妹|(兄)S3||1950年 3月 3日|",
                   "4|S5|0|0|0|0|1|0|3.兄弟姉妹|(弟)S5||1952年 1月 1日|",
                   "4|S6|0|0|0|0|0|0|3.兄弟姉妹|(弟)S6||1953年 1月 1日|",
                   "4|S2|0|0|1|0|0|0|3.兄弟姉妹|(弟)S2|腹違い|1955年 1月 1日|",
                   "0|X||0||0|0|0|その他|X||不明|",
                   "0|O1||0||0|0|0|その他|O1||不明|",
               });
    const HeirTable& table = family.Table();
    for (int row = 1; row < table.Rows(); ++row)
        EXPECT_EQ(table.RowHidden(row), table.TextMatrix(row, HeirCol::Category) == "0") << row;
}

// Full and half siblings where a parent is unknown (id 0): an unknown
// father is shared with nobody, so children of one mother whose fathers are
// both unknown are half siblings; an unknown parent alone never makes a
// sibling.
TEST(HeirTableBuild, SiblingsWithAnUnknownFather) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101},  {"M", F},           {"Y", M}, {"Z", F}, {"S1", F, 19580101},
                    {"S2", M, 19620101}, {"S3", M, 19640101}};
    given.parents = {{"D", "", "M"}, {"S1", "", "M"}, {"S2", "Y", "M"}, {"S3", "", "Z"}};
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    ExpectRows(
        family.Rows({HeirCol::Category, HeirCol::PersonID, HeirCol::HalfSibling, HeirCol::Name, HeirCol::Lineage}),
        {"3|M||(母)M|", "4|S1|1|(姉)S1|腹違い", "4|S2|1|(弟)S2|腹違い", "0|Y||Y|", "0|Z||Z|", "0|S3||S3|"});
}

// A sibling reached through several relations stands once, and his blood is
// judged over all of them: full when he has both parents of one of the
// decedent's parent pairs, by birth or by adoption, half when he shares one
// parent only (also when he shares the father of one pair and the mother of
// another); his lineage follows his fullest link.
TEST(HeirTableBuild, SiblingsOnceJudgedOverAllTheirLinks) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101}, {"Fa", M},           {"Mo", F},           {"AF", M},
                     {"AM", F},          {"H", M},            {"S1", F, 19550101}, {"S2", M, 19560101},
                     {"S3", F, 19570101}, {"S4", M, 19580101}, {"S5", F, 19620101}, {"N", M, 19800101}};
    given.parents = {
        {"D", "Fa", "Mo"},
        {"D", "AF", "AM", Adopted},
        // adopted by the father alone, born to the mother
        {"S1", "H", "Mo"},
        {"S1", "Fa", "", Adopted},
        // adopted with the decedent
        {"S2", "Fa", "Mo"},
        {"S2", "AF", "AM", Adopted},
        // the father of one pair and the mother of the other
        {"S3", "Fa", "", Illegitimate},
        {"S3", "", "AM", Adopted},
        // born outside marriage to both parents, then adopted by the father
        {"S4", "Fa", "Mo", Illegitimate},
        {"S4", "Fa", "", Adopted},
        // born outside marriage to the father only
        {"S5", "Fa", "", Illegitimate},
        {"N", "S2", ""},
    };
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    ExpectRows(family.Rows({HeirCol::Category, HeirCol::PersonID, HeirCol::FamilyType, HeirCol::HalfSibling,
                            HeirCol::RepresentedID, HeirCol::Lineage}),
               {"3|Fa|0||0|", "3|Mo|0||0|", "3|AF|1||0|養親", "3|AM|1||0|養親", "4|S1|0|0|0|", "4|S2|0|0|0|",
                "4|N|0||S2|", "4|S3|1|1|0|腹違い", "4|S4|1|0|0|", "4|S5|2|1|0|腹違い", "0|H|||0|"});
}

// A child born to the decedent and adopted by him, and a grandchild born to
// and adopted by the same child, stand once below their parent, under their
// fullest link; a grandchild adopted by the decedent stands as his child and
// below his own parent.
TEST(HeirTableBuild, ChildrenOnceBelowEachParent) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19300101}, {"W", F},           {"X", F},
                     {"C1", M, 19550101}, {"C2", F, 19570101}, {"G", M, 19800101}, {"GG", F, 20050101}};
    given.parents = {{"C1", "D", "X", Illegitimate}, {"C1", "D", "W", Adopted}, {"C2", "D", "W"},
                     {"G", "C1", ""},                {"G", "C1", "X", Adopted}, {"G", "D", "", Adopted},
                     {"GG", "", "G"}};
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    ExpectRows(family.Rows({HeirCol::Category, HeirCol::PersonID, HeirCol::FamilyType, HeirCol::Generation,
                            HeirCol::RepresentedID, HeirCol::Lineage}),
               {"2|C1|1|0|0|養子", "2|G|0|1|C1|", "2|GG|0|2|G|", "2|C2|0|0|0|", "2|G|1|0|0|養子", "2|GG|0|1|G|",
                "0|W||0|0|", "0|X||0|0|"});
}

// A sibling's line ends 9 generations below the sibling; the decedent's
// line goes on to 100 generations below each child.
TEST(HeirTableBuild, LinesEndAtTheirDepth) {
    HeirFamilyData given;
    given.persons = {{"D", M}, {"P", M}, {"S", M}};
    given.parents = {{"D", "P", ""}, {"S", "P", ""}};
    QString above = "S";
    for (int g = 1; g <= 10; ++g) {
        const QString name = QString("L%1").arg(g);
        given.persons.push_back({name, M});
        given.parents.push_back({name, above, ""});
        above = name;
    }
    above = "D";
    for (int g = 0; g <= 101; ++g) {
        const QString name = QString("K%1").arg(g);
        given.persons.push_back({name, F});
        given.parents.push_back({name, "", above});
        above = name;
    }
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    const QStringList rows = family.Rows({HeirCol::Category, HeirCol::PersonID, HeirCol::Generation});
    EXPECT_TRUE(rows.contains("4|L9|9"));
    EXPECT_TRUE(rows.contains("0|L10|0")); // beyond the sibling's line: an other person
    EXPECT_TRUE(rows.contains("2|K100|100"));
    EXPECT_TRUE(rows.contains("0|K101|0"));
    EXPECT_EQ(family.Table().TextMatrix(1 + 100, HeirCol::Name), QString(200, ' ') + "(孫)K100");
}

// A parent-child loop longer than the loop check looks ends the climb
// instead of the program; a loop-free family's rows are unchanged by that guard.
TEST(HeirTableBuild, AncestorLoopEndsTheClimb) {
    HeirFamilyData given;
    given.persons = {{"D", M}};
    QString below = "D";
    for (int g = 1; g <= 60; ++g) {
        const QString name = QString("A%1").arg(g);
        given.persons.push_back({name, M});
        given.parents.push_back({below, name, ""});
        below = name;
    }
    given.parents.push_back({below, "D", ""}); // A60's father is the decedent
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    const QStringList rows = family.Rows({HeirCol::Category, HeirCol::PersonID, HeirCol::Generation});
    EXPECT_TRUE(rows.contains("3|A60|59"));
    EXPECT_TRUE(rows.contains("3|D|60")); // A60's father is listed, and the climb ends there
    EXPECT_EQ(rows.filter(QRegularExpression("^3\\|")).size(), 61);
}

// A store holding only the decedent: no rows at all.
TEST(HeirTableBuild, OnlyTheDecedent) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19400101, 20000101}};
    given.decedent = "D";
    HeirFamily family(given);
    family.Build();
    EXPECT_EQ(family.Table().Rows(), 1);
    EXPECT_EQ(family.Table().DecedentPanel().condition2, "死亡：2000年 1月 1日");
}

// The default kind and date follow the first stored record, else the
// retirement, a death before the current law, or the current law; the kinds
// that cannot apply to the decedent are out of choice.
TEST(HeirTableDefaults, KindDateAndCheckBox) {
    struct Case {
        const char* what;
        uint8_t sex;
        ADDate birth;
        ADDate death;
        ADDate retirement;
        int law; // of a stored record; 0 none
        int cause;
        ADDate recordDate;
        int kind;
        ADDate date;
        bool half;
    } cases[] = {
        {"died before the current law", M, 0, 19470502, 0, 0, 0, 0, 2, 19470502, true},
        {"died on its first day", M, 0, 19470503, 0, 0, 0, 0, 1, 19470503, true},
        {"retired, then died", M, 0, 19400101, 19300101, 0, 0, 0, 3, 19300101, true},
        {"living", M, 0, 0, 0, 0, 0, 0, 1, 0, false},
        {"record: current law", M, 0, 19900101, 0, 2, 1, 20130904, 1, 20130904, true},
        {"record: house, other cause", M, 0, 19400101, 0, 1, 9, 19400105, 5, 19400105, true},
        {"record: house, retirement", F, 0, 19400101, 0, 1, 2, 19400105, 3, 19400105, true},
        {"record: estate, any cause", M, 0, 19400101, 0, 3, 2, 19400105, 6, 19400105, true},
        {"record after the illegitimate-share change", M, 0, 20130905, 0, 2, 1, 20130905, 1, 20130905, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeirFamilyData given;
        given.persons = {{"D", c.sex, c.birth, c.death, c.retirement}, {"H", M}};
        given.couples = {{"H", "D", 1}};
        given.decedent = "D";
        HeirFamily family(given);
        if (c.law != 0) {
            InheritanceData record;
            record.decedentId = family.Id("D");
            record.heirId = family.Id("H");
            record.civilLawType = uint8_t(c.law);
            record.inheritanceCause = uint8_t(c.cause);
            record.inheritanceDate = c.recordDate;
            family.Store().SetInheritanceData(record);
        }
        const HeirTable& table = family.Build();
        EXPECT_EQ(table.CurrentKindRow(), c.kind);
        EXPECT_EQ(table.InhDate(), c.date);
        EXPECT_EQ(table.IllegitimateHalf(), c.half);
        EXPECT_EQ(table.InhDateText().isEmpty(), c.date == 0);
    }
}

TEST(HeirTableDefaults, KindsOutOfChoiceByBirthAndSex) {
    struct Case {
        uint8_t sex;
        ADDate birth;
        const char* choosable; // kind rows 1 to 6
    } cases[] = {
        {M, 19470502, "111011"}, {F, 19470502, "111111"}, {M, 0, "111011"},
        {F, 19470503, "100000"}, {M, 19800101, "100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choosable);
        HeirFamilyData given;
        given.persons = {{"D", c.sex, c.birth}, {"E", c.sex == M ? F : M, 19300101}};
        given.decedent = "D";
        HeirFamily family(given);
        // A build for an earlier decedent leaves no limits behind.
        family.Build("E");
        const HeirTable& table = family.Build("D");
        QString flags;
        for (int row = 1; row <= HeirKind::Count; ++row) {
            flags += table.Kind(row).choosable ? '1' : '0';
            EXPECT_EQ(table.Kind(row).grey, !table.Kind(row).choosable);
        }
        EXPECT_EQ(flags, c.choosable);
    }
}

// The law type and cause of each kind row.
TEST(HeirTableDefaults, LawTypeOfEachKind) {
    HeirFamilyData given;
    given.persons = {{"D", F}};
    given.decedent = "D";
    HeirFamily family(given);
    HeirTable& table = family.Build();
    const int expected[][2] = {{2, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 9}, {3, 1}};
    for (int row = 1; row <= HeirKind::Count; ++row) {
        ASSERT_TRUE(table.SelectKindRow(row));
        int16_t law = 0, cause = 0;
        table.GetLawType(law, cause);
        EXPECT_EQ(law, expected[row - 1][0]) << row;
        EXPECT_EQ(cause, expected[row - 1][1]) << row;
    }
}

// The decedent panel: names, sex, the birth line and the death and retirement line.
TEST(HeirTableDefaults, DecedentPanel) {
    CPerson store;
    PersonData d;
    d.surname = " 山田";
    d.givenName = "太郎 ";
    d.surnameKana = "ﾔﾏﾀﾞ";
    d.givenNameKana = "ﾀﾛｳ";
    d.sex = Sex::Male;
    d.deceased = 1;
    d.death.adDate = 19400105;
    d.retired = 1;
    d.isDecedent = 1;
    const int32_t id = store.AddPersonData(d);
    CMaterial material;
    CCalendar calendar;
    HeirTable table(store, material, calendar);
    table.SetPersonData(id);
    const HeirTable::Panel& panel = table.DecedentPanel();
    EXPECT_EQ(panel.personName, "山田　太郎");
    EXPECT_EQ(panel.personKana, "ﾔﾏﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(panel.sex, "男");
    EXPECT_EQ(panel.condition, "出生： -- ");
    EXPECT_EQ(panel.condition2, "死亡：1940年 1月 5日  隠居： --");
    // A decedent id the store does not know keeps the panel.
    table.SetPersonData(999);
    EXPECT_EQ(table.DecedentPanel().personName, "山田　太郎");
}

// A cell reads as the number its text holds, whichever way it was written:
// the table's own digits, a user's entry with spaces or a sign, a fraction,
// and text that is no number (0).
TEST(HeirTableCells, ValueMatrixReadsTheNumberOfTheText) {
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    HeirTable table(store, material, calendar);
    table.SetRows(2);
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"19500601", 19500601},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {" 12 ", 12},
        {"-3", -3},
        {"+4", 4},
        {"1.5", 1.5},
        {"2/6", 0},
        {"", 0},
        {"abc", 0},
        {"12a", 0},
        {"１２", 0},
        {"\u3000"
         "5",
         5}, // full-width digits are no number; an ideographic space is a space
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        table.SetTextMatrix(1, HeirCol::HeirType, text);
        EXPECT_EQ(table.ValueMatrix(1, HeirCol::HeirType), c.value);
    }
}

// A cell's colour gives back the colour it was given, and no colour stays
// apart from every colour, black and transparent black included.
TEST(HeirTableCells, CellColourKeepsTheColour) {
    for (const QColor& colour :
         {HeirColour::Group, HeirColour::OutsideDate, QColor(0, 0, 0), QColor(0, 0, 0, 0), QColor(1, 2, 3, 4)}) {
        SCOPED_TRACE(colour.name(QColor::HexArgb).toStdString());
        const CellColour cell(colour);
        EXPECT_TRUE(cell.isValid());
        EXPECT_EQ(QColor(cell), colour);
        EXPECT_TRUE(cell == colour && colour == cell);
        EXPECT_NE(cell, CellColour());
    }
    EXPECT_FALSE(CellColour().isValid());
    EXPECT_FALSE(QColor(CellColour()).isValid());
    EXPECT_EQ(CellColour(QColor()), CellColour());
    EXPECT_TRUE(CellColour(QColor(1, 2, 3)) != CellColour(QColor(1, 2, 4)));
}

// A name cell is the relation label, set in by its generation, and the
// surname and given name with the half-width spaces at either end taken
// off; a full-width space is part of the name.
TEST(HeirTableCells, NameCellTrimsTheJoinedName) {
    const struct {
        const char* surname;
        const char* given;
        const char* cell; // of the grandchild below the child
    } cases[] = {
        {"山田", "太郎", "  (孫)山田 太郎"}, {" 山田 ", " 太郎 ", "  (孫)山田   太郎"},
        {"", "", "  (孫)"},                  {"   ", "", "  (孫)"},
        {"山田", "", "  (孫)山田"},          {"", "太郎", "  (孫)太郎"},
        {"山田　", "", "  (孫)山田　"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        CPerson store;
        PersonData person;
        person.surname = "山田";
        person.givenName = "一郎";
        const int32_t decedent = store.AddPersonData(person);
        const int32_t child = store.AddPersonData(person);
        person.surname = QString::fromUtf8(c.surname);
        person.givenName = QString::fromUtf8(c.given);
        const int32_t grandchild = store.AddPersonData(person);
        RelationData relation;
        relation.childId = child;
        relation.fatherId = decedent;
        store.AddRelationData(relation);
        relation.childId = grandchild;
        relation.fatherId = child;
        store.AddRelationData(relation);
        CMaterial material;
        CCalendar calendar;
        HeirTable table(store, material, calendar);
        table.SetPersonData(decedent);
        ASSERT_EQ(table.Rows(), 3);
        EXPECT_EQ(table.TextMatrix(1, HeirCol::Name), "(子)山田 一郎");
        EXPECT_EQ(table.TextMatrix(2, HeirCol::Name), QString::fromUtf8(c.cell));
    }
}

} // namespace

namespace {

// Every cell, colour, bold name and hidden flag of two tables, row by row.
void ExpectSameTable(const HeirTable& actual, const HeirTable& expected) {
    ASSERT_EQ(actual.Rows(), expected.Rows());
    for (int row = 1; row < actual.Rows(); ++row) {
        SCOPED_TRACE(row);
        const HeirTable::Row& a = actual.RowAt(row);
        const HeirTable::Row& e = expected.RowAt(row);
        EXPECT_EQ(a.cells, e.cells);
        EXPECT_EQ(a.hidden, e.hidden);
        for (size_t col = HeirCol::FirstShown; col < size_t(HeirCol::Count); ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(a.back[col], e.back[col]);
            EXPECT_EQ(a.fore[col], e.fore[col]);
            EXPECT_EQ(a.bold[col], e.bold[col]);
        }
    }
}

// Three generations with a spouse, an adopted child and an outsider: tables
// of several sizes for the rebuild tests.
HeirFamilyData RebuiltFamily() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19400101, 20200101}, {"W", F, 19420101}, {"C1", M, 19650101, 19990101},
                     {"C2", F, 19670101},          {"G1", F, 19900101}, {"G2", M, 19920101, 20100101},
                     {"X", M, 19300101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"C1", "D", "W"}, {"C2", "D", "W", Adopted}, {"G1", "C1", ""}, {"G2", "C1", ""}};
    given.decedent = "D";
    return given;
}

} // namespace

// A table built again for another decedent, larger or smaller than the one
// before, holds nothing of the earlier build: it equals a table built for
// that decedent alone.
TEST(HeirTableBuild, ARebuildEqualsAFreshBuild) {
    HeirFamily family(RebuiltFamily());
    for (const char* name : {"D", "G1", "C1", "D"}) {
        SCOPED_TRACE(name);
        const HeirTable& rebuilt = family.Build(name);
        HeirTable fresh(family.Store(), family.Material(), family.Calendar());
        fresh.SetPersonData(family.Id(name));
        ExpectSameTable(rebuilt, fresh);
    }
}

// A table kept from one build to the next, as a check keeps it, reads the
// family afresh after each change: it equals a table built after the change
// alone, whether the change touches the relations, the persons' places, a
// child's birth (the order of siblings) or only a person's own data.
TEST(HeirTableBuild, AKeptTableFollowsEachChangeOfTheFamily) {
    HeirFamily family(RebuiltFamily());
    CPerson& store = family.Store();
    const auto edit = [&store, &family](const char* name, auto change) {
        PersonData person;
        ASSERT_TRUE(store.GetPersonData(family.Id(name), person));
        change(person);
        ASSERT_TRUE(store.UpdatePersonData(person));
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing changed", [] {}},
        {"a grandchild born before her brother now", [&] { edit("G2", [](PersonData& p) { p.birth.adDate = 19850101; }); }},
        {"a child's name", [&] { edit("C2", [](PersonData& p) { p.givenName = QStringLiteral("二子"); }); }},
        {"a child's death", [&] { edit("C2", [](PersonData& p) { p.deceased = 1; p.death.adDate = 20000101; }); }},
        {"a child of X added to D",
         [&] {
             RelationData relation;
             relation.childId = family.Id("X");
             relation.fatherId = family.Id("D");
             store.AddRelationData(relation);
         }},
        {"a grandchild deleted", [&] { store.DeletePersonData(family.Id("G1")); }},
        {"persons squeezed into new places",
         [&] {
             QVector<PersonData> all;
             store.GetPersonDataAll(all);
         }},
    };
    family.Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const HeirTable& kept = family.Build();
        HeirTable fresh(store, family.Material(), family.Calendar());
        fresh.SetPersonData(family.Id("D"));
        ExpectSameTable(kept, fresh);
    }
}

// A store loaded from a database may number its persons far apart, so that
// the build finds persons and relations by searching sorted ids instead of
// through arrays indexed by the id: the rows are the same, ids aside.
TEST(HeirTableBuild, PersonsNumberedFarApartGiveTheSameRows) {
    HeirFamily family(AscendantsAndSiblings());
    const HeirTable& near = family.Build();
    auto far = [](int32_t id) { return id == 0 ? 0 : id * 1000003; };
    CPerson spread;
    QVector<PersonData> persons;
    family.Store().GetPersonDataAll(persons);
    for (PersonData p : std::as_const(persons)) {
        p.id = far(p.id);
        CPersonTestPeer::appendPerson(spread, p);
    }
    QVector<RelationData> relations;
    family.Store().GetRelationDataAll(relations);
    for (RelationData r : std::as_const(relations)) {
        r.childId = far(r.childId);
        r.fatherId = far(r.fatherId);
        r.motherId = far(r.motherId);
        CPersonTestPeer::appendRelation(spread, r);
    }
    QVector<CoupleRelData> couples;
    family.Store().GetCoupleRelDataAll(couples);
    for (const CoupleRelData& c : std::as_const(couples))
        CPersonTestPeer::appendCouple(spread, makeCouple(c.id, far(c.husbandId), far(c.wifeId), c.coupleRelCode));

    HeirTable table(spread, family.Material(), family.Calendar());
    table.SetPersonData(far(family.Id("D")));
    ASSERT_EQ(table.Rows(), near.Rows());
    for (int row = 1; row < table.Rows(); ++row) {
        SCOPED_TRACE(row);
        for (int col = 0; col < HeirCol::Count; ++col) {
            SCOPED_TRACE(col);
            const QString expected = near.TextMatrix(row, col);
            if (col == HeirCol::PersonID || col == HeirCol::RepresentedID)
                EXPECT_EQ(table.TextMatrix(row, col), QString::number(far(expected.toInt())));
            else
                EXPECT_EQ(table.TextMatrix(row, col), expected);
        }
    }
}

// A number's cell text reads as QString::number writes it, for one- and
// two-digit codes and at their edges alike.
TEST(HeirTableCells, CellTextWritesAsQStringNumber) {
    for (const int64_t value : {int64_t(-100), int64_t(-10), int64_t(-1), int64_t(0), int64_t(9), int64_t(10),
                                int64_t(11), int64_t(13), int64_t(99), int64_t(100), int64_t(19700505),
                                std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CellText(value), QString::number(value));
    }
}

// The deepest generation is kept as the rows change rather than found by a
// pass each time: it must follow a rebuild, a written generation cell (up
// and back down) and a cut of the rows as a fresh count over the rows would.
TEST(HeirTableCells, DeepestGenerationFollowsTheRows) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19400101, 20200101}, {"C", M, 19650101, 19990101}, {"G", F, 19900101, 20000101},
                     {"GG", M, 20150101},          {"S", F, 19420101}};
    given.parents = {{"C", "D", ""}, {"G", "C", ""}, {"GG", "", "G"}};
    given.decedent = "D";
    HeirFamily family(given);
    HeirTable& table = family.Build();
    auto counted = [&table] {
        int deepest = 0;
        for (int row = 1; row < table.Rows(); ++row)
            deepest = std::max(deepest, CellInt(table.TextMatrix(row, HeirCol::Generation)));
        return deepest;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"built", [] {}},
        {"deeper written", [&] { table.SetTextMatrix(1, HeirCol::Generation, QStringLiteral("7")); }},
        {"written back", [&] { table.SetTextMatrix(1, HeirCol::Generation, QStringLiteral("0")); }},
        {"rows cut", [&] { table.SetRows(2); }},
        {"built for another", [&] { family.Build("C"); }},
        {"rebuilt", [&] { family.Build(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(table.DeepestGeneration(), counted());
    }
    EXPECT_EQ(table.DeepestGeneration(), 2); // the great-grandchild's row
}
