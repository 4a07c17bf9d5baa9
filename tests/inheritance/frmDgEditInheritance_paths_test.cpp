// 相続設定 in the inheritance dialog over families where a person is related
// to the decedent along two paths: in one capacity he is one heir with one
// row and one share, in two capacities he keeps a row for each.
#include "inheritance/frmDgEditInheritance.h"

#include "inheritance/support/HeirFamily.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
constexpr int16_t Adopted = FamilyType::Adopted;

// Opens the dialog on the family, chooses the current law and presses
// 相続設定; "name cell|lineage|heir type|condition|share" of every row but
// the other persons', in table order.
QStringList AutoSetting(const HeirFamilyData& given) {
    HeirFamily family(given);
    frmDgEditInheritance dialog(family.Store(), family.Material(), family.Calendar());
    dialog.SetPersonData(family.Id(given.decedent));
    dialog.vsfgInhType->setRow(HeirKind::Current);
    ScriptedUi ui;
    dialog.cmdSetAuto->click();
    EXPECT_TRUE(ui.boxes().empty());
    const HeirTable& table = dialog.Table();
    QStringList rows;
    for (int row = 1; row < table.Rows(); ++row) {
        if (table.ValueMatrix(row, HeirCol::Category) == HeirCategory::Other)
            continue;
        QStringList cells;
        for (const int col : {HeirCol::Name, HeirCol::Lineage, HeirCol::HeirType, HeirCol::Condition, HeirCol::Share})
            cells << table.TextMatrix(row, col);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// D and his sister S were both adopted by their uncle U and aunt A; their
// brother B was not. All four parents are dead; D leaves no spouse or child.
HeirFamilyData SisterAdoptedWithTheDecedent() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101, 20180601}, {"P1", M, 19300101, 19900101}, {"P2", F, 19320101, 19950101},
                     {"U", M, 19280101, 20000101}, {"A", F, 19290101, 20050101},  {"S", F, 19620101},
                     {"B", M, 19580101}};
    given.parents = {{"D", "P1", "P2"}, {"S", "P1", "P2"}, {"B", "P1", "P2"},
                     {"D", "U", "A", Adopted}, {"S", "U", "A", Adopted}};
    given.couples = {{"P1", "P2", 1}, {"U", "A", 1}};
    given.decedent = "D";
    return given;
}

// D's father Fa married into the house of D's mother Mo as her parents'
// adopted son, so Mo's mother MM is also Fa's adoptive mother. Fa, Mo, Fa's
// mother FM and Mo's father MF are dead; Fa's father FF and MM are alive.
HeirFamilyData GrandmotherReachedTwice(bool widow) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101, 20150601},  {"W", F, 19620101, widow ? 0 : 20100101},
                     {"Fa", M, 19350101, 19900101}, {"Mo", F, 19370101, 20000101},
                     {"FF", M, 19100101},           {"FM", F, 19120101, 19800101},
                     {"MF", M, 19080101, 19850101}, {"MM", F, 19150101}};
    given.couples = {{"D", "W", 1}, {"Fa", "Mo", 1}};
    given.parents = {{"D", "Fa", "Mo"}, {"Fa", "FF", "FM"}, {"Fa", "MF", "MM", Adopted}, {"Mo", "MF", "MM"}};
    given.decedent = "D";
    return given;
}

// D's brother B is his mother Mo's son by her late first husband H, adopted
// by D's father Fa alone; S is a full sister. Both parents are dead.
HeirFamilyData BrotherByBirthAndByAdoption() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101, 20200601}, {"Fa", M, 19300101, 20050101}, {"Mo", F, 19320101, 20100101},
                     {"H", M, 19280101, 19560101}, {"B", M, 19550101},            {"S", F, 19630101}};
    given.couples = {{"H", "Mo", 2}, {"Fa", "Mo", 1}};
    given.parents = {{"D", "Fa", "Mo"}, {"S", "Fa", "Mo"}, {"B", "H", "Mo"}, {"B", "Fa", "", Adopted}};
    given.decedent = "D";
    return given;
}

// A person reached twice as a sibling or as an ascendant is one heir, with
// the share the statute gives him as one person: siblings and ascendants of
// one degree share per head.
TEST(AutoSettingOverTwoPaths, OneCapacityIsOneHeir) {
    struct Case {
        const char* what;
        HeirFamilyData family;
        QStringList rows;
    } cases[] = {
        {"a sister adopted with the decedent: one row, half each",
         SisterAdoptedWithTheDecedent(),
         {"(父)P1||0||", "(母)P2||0||", "(父)U|養親|0||", "(母)A|養親|0||", "(兄)B||11|1|1/2", "(妹)S||11|1|1/2"}},
        {"a grandmother reached through both parents, beside the widow: a sixth each",
         GrandmotherReachedTwice(true),
         {"(妻)W||11|1|2/3", "(父)Fa||0||", "(母)Mo||0||", "  (祖父)FF||11|1|1/6", "  (祖母)FM||0||",
          "  (祖父)MF||0||", "  (祖母)MM||11|1|1/6"}},
        {"the same grandmother without a spouse: half each",
         GrandmotherReachedTwice(false),
         {"(妻)W||0||", "(父)Fa||0||", "(母)Mo||0||", "  (祖父)FF||11|1|1/2", "  (祖母)FM||0||", "  (祖父)MF||0||",
          "  (祖母)MM||11|1|1/2"}},
        {"a brother by the mother's birth and the father's adoption: a full brother, half each",
         BrotherByBirthAndByAdoption(),
         {"(父)Fa||0||", "(母)Mo||0||", "(兄)B||11|1|1/2", "(妹)S||11|1|1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoSetting(c.family), c.rows);
    }
}

// Two capacities still add up, each row with its own caption: a grandchild
// adopted by the decedent is his child and his dead parent's representative;
// a nephew adopted by the decedent's parents is his sibling and his dead
// parent's representative.
TEST(AutoSettingOverTwoPaths, TwoCapacitiesStillAddUp) {
    HeirFamilyData grandchild;
    grandchild.persons = {{"D", M, 19300101, 20200601}, {"C1", M, 19500101, 20100101}, {"C2", F, 19520101},
                          {"G", M, 19750101}};
    grandchild.parents = {{"C1", "D", ""}, {"C2", "D", ""}, {"G", "C1", ""}, {"G", "D", "", Adopted}};
    grandchild.decedent = "D";
    HeirFamilyData nephew;
    nephew.persons = {{"D", M, 19580101, 20200601}, {"Fa", M, 19250101, 20000101}, {"Mo", F, 19270101, 20050101},
                      {"S1", M, 19500101, 20100101}, {"S2", F, 19550101}, {"N", M, 19750101}};
    nephew.parents = {{"D", "Fa", "Mo"}, {"S1", "Fa", "Mo"}, {"S2", "Fa", "Mo"}, {"N", "S1", ""},
                      {"N", "Fa", "Mo", Adopted}};
    nephew.decedent = "D";
    struct Case {
        const char* what;
        HeirFamilyData family;
        QStringList rows;
    } cases[] = {
        {"a grandchild adopted by the decedent",
         grandchild,
         {"(子)C1||0||", "  (孫)G||13|1|1/3", "(子)C2||11|1|1/3", "(子)G|養子|11|1|1/3"}},
        {"a nephew adopted by the decedent's parents",
         nephew,
         {"(父)Fa||0||", "(母)Mo||0||", "(兄)S1||0||", "  (甥)N||13|1|1/3", "(姉)S2||11|1|1/3", "(弟)N||11|1|1/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoSetting(c.family), c.rows);
    }
}

// Records stored when the sister had a row for each parent pair open as
// they were: her two thirds in two rows beside her brother's third, and OK
// hands all three back. 相続再設定 makes her one heir again: one row, half
// each, and OK leaves her second record out, so that the caller removes it.
TEST(AutoSettingOverTwoPaths, RecordsOfTwoPathsOpenAsStoredUntilReset) {
    HeirFamily family(SisterAdoptedWithTheDecedent());
    std::vector<int32_t> ids;
    for (const char* heir : {"S", "B", "S"})
        ids.push_back(family.StoreRecord({"D", heir, HeirCategory::Sibling, 11, 1, "1/3", "", CivilLawType::Current,
                                          InheritanceCause::Death, 20180601}));
    auto shares = [&family](const QVector<InheritanceData>& records) {
        QStringList out;
        for (const InheritanceData& r : records) {
            PersonData heir;
            family.Store().GetPersonData(r.heirId, heir);
            out << QStringLiteral("%1|%2|%3").arg(heir.givenName).arg(r.id).arg(r.share);
        }
        return out;
    };
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "相続再設定, then OK" : "OK at once");
        frmDgEditInheritance dialog(family.Store(), family.Material(), family.Calendar());
        dialog.SetPersonData(family.Id("D"));
        const QVector<InheritanceData> stored = family.RecordsOf("D");
        dialog.LoadInheritanceData(stored, int16_t(stored.size()));
        ScriptedUi ui;
        if (reset) {
            ui.answer(MsgResult::Yes); // keep the conditions entered
            dialog.cmdSetAuto2->click();
        }
        dialog.cmdOK->click();
        ASSERT_TRUE(dialog.IsOK());
        QVector<InheritanceData> back;
        dialog.GetInheritanceData(back);
        const QStringList expected =
            reset ? QStringList{QStringLiteral("B|%1|1/2").arg(ids[1]), QStringLiteral("S|%1|1/2").arg(ids[0])}
                  : QStringList{QStringLiteral("B|%1|1/3").arg(ids[1]), QStringLiteral("S|%1|1/3").arg(ids[0]),
                                QStringLiteral("S|%1|1/3").arg(ids[2])};
        EXPECT_EQ(shares(back), expected);
    }
}

} // namespace
