// The inheritance dialog with renunciations before and after the amendment
// of 1962: the user sets 放棄 in the heir grid, then 相続再設定 or 相続分計算,
// and the grid shows each heir's share; and the same from stored records.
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

// The decedent D, his wife W, their daughters A, B and C, C's children G1
// and G2, D's parents Fa and Mo, Fa's father FF, D's brother Br and sister
// Si. Those named in dead died in 1930; D dies on the date.
HeirFamilyData Family(ADDate date, const QStringList& dead) {
    HeirFamilyData given;
    given.persons = {{"D", M, 18900101, date}, {"W", F, 18950101}, {"A", F, 19200101},   {"B", F, 19220101},
                     {"C", F, 19240101},       {"G1", M, 19450101}, {"G2", F, 19470101}, {"Fa", M, 18600101},
                     {"Mo", F, 18650101},      {"FF", M, 18350101}, {"Br", M, 18920101}, {"Si", F, 18940101}};
    for (HeirFamilyData::Person& person : given.persons)
        if (dead.contains(person.name))
            person.death = 19300101;
    given.couples = {{"D", "W", 1}};
    given.parents = {{"A", "D", "W"},   {"B", "D", "W"},  {"C", "D", "W"},   {"G1", "", "C"},  {"G2", "", "C"},
                     {"D", "Fa", "Mo"}, {"Fa", "FF", ""}, {"Br", "Fa", "Mo"}, {"Si", "Fa", "Mo"}};
    given.decedent = "D";
    return given;
}

class RenounceTest : public ::testing::Test {
protected:
    std::unique_ptr<HeirFamily> family;
    std::unique_ptr<frmDgEditInheritance> dialog;
    ScriptedUi ui;

    // Opens the dialog on the family, chooses the kind and runs 相続設定.
    void Open(ADDate date, const QStringList& dead, int kind = HeirKind::Current) {
        family = std::make_unique<HeirFamily>(Family(date, dead));
        dialog = std::make_unique<frmDgEditInheritance>(family->Store(), family->Material(), family->Calendar());
        dialog->SetPersonData(family->Id("D"));
        dialog->vsfgInhType->setRow(kind);
        ASSERT_EQ(dialog->Table().CurrentKindRow(), kind);
        ASSERT_EQ(dialog->Table().InhDate(), date);
        dialog->cmdSetAuto->click();
        ASSERT_TRUE(ui.boxes().empty());
    }
    int RowOf(const QString& name) const {
        for (int row = 1; row < dialog->Table().Rows(); ++row)
            if (dialog->Table().TextMatrix(row, HeirCol::PersonID).toInt() == family->Id(name))
                return row;
        return -1;
    }
    // The user picks 放棄 in the condition cell of each person's row.
    void Renounce(const QStringList& names) {
        GridControl& grid = *dialog->vsfgInheritance;
        for (const QString& name : names) {
            const int row = RowOf(name);
            bool cancel = false;
            emit grid.beforeEdit(row, HeirCol::Condition, cancel);
            ASSERT_FALSE(cancel) << name.toStdString() << " holds no heir type";
            grid.setTextMatrix(row, HeirCol::Condition, QStringLiteral("11"));
            emit grid.afterEdit(row, HeirCol::Condition);
        }
    }
    // What the heir grid shows of every row with an heir type:
    // "name|heir type|condition|share".
    QStringList Shown() const {
        const GridControl& grid = *dialog->vsfgInheritance;
        QStringList rows;
        for (int row = 1; row < dialog->Table().Rows(); ++row) {
            if (dialog->Table().ValueMatrix(row, HeirCol::HeirType) <= 0)
                continue;
            QString name;
            for (const HeirFamilyData::Person& p : Family(0, {}).persons)
                if (family->Id(p.name) == dialog->Table().TextMatrix(row, HeirCol::PersonID).toInt())
                    name = p.name;
            rows << QStringList{name, grid.textMatrix(row, HeirCol::HeirType),
                                grid.textMatrix(row, HeirCol::Condition), grid.textMatrix(row, HeirCol::Share)}
                        .join('|');
        }
        return rows;
    }
};

const QStringList NoChildren = {"A", "B", "C", "G1", "G2"};
const QStringList NoKin = {"A", "B", "C", "G1", "G2", "Fa", "Mo", "FF"};

// 相続再設定 after the user set 放棄: before 1962 the renounced share goes
// to every other heir in proportion to the shares, and nobody new comes in
// while one is left; from 1962-07-01 the renouncer is as if never an heir.
TEST_F(RenounceTest, ResetAfterRenouncingInTheGrid) {
    struct Case {
        const char* what;
        ADDate date;
        QStringList dead;
        QStringList renouncers;
        QStringList shown;
    } cases[] = {
        {"the Court's family in 1952", 19520101, {}, {"B", "C"},
         {"W|法定相続人|○承認|3/5", "A|法定相続人|○承認|2/5", "B|法定相続人|×放棄|", "C|法定相続人|×放棄|"}},
        {"the Court's family on 1962-07-01", 19620701, {}, {"B", "C"},
         {"W|法定相続人|○承認|1/3", "A|法定相続人|○承認|2/3", "B|法定相続人|×放棄|", "C|法定相続人|×放棄|"}},
        {"a wife and two children in 1955", 19550101, {"C", "G1", "G2"}, {"B"},
         {"W|法定相続人|○承認|1/2", "A|法定相続人|○承認|1/2", "B|法定相続人|×放棄|"}},
        {"the same on 1962-07-01", 19620701, {"C", "G1", "G2"}, {"B"},
         {"W|法定相続人|○承認|1/3", "A|法定相続人|○承認|2/3", "B|法定相続人|×放棄|"}},
        {"the sole heir renounces: her children in their own right", 19550101, {"W", "A", "B"}, {"C"},
         {"C|法定相続人|×放棄|", "G1|法定相続人|○承認|1/2", "G2|法定相続人|○承認|1/2"}},
        {"the wife renounces", 19550101, {"C", "G1", "G2"}, {"W"},
         {"W|法定相続人|×放棄|", "A|法定相続人|○承認|1/2", "B|法定相続人|○承認|1/2"}},
        {"the father renounces", 19550101, NoChildren, {"Fa"},
         {"W|法定相続人|○承認|2/3", "Fa|法定相続人|×放棄|", "Mo|法定相続人|○承認|1/3"}},
        {"both parents renounce: no grandfather beside the wife", 19550101, NoChildren, {"Fa", "Mo"},
         {"W|法定相続人|○承認|1/1", "Fa|法定相続人|×放棄|", "Mo|法定相続人|×放棄|"}},
        {"the sister renounces", 19550101, NoKin, {"Si"},
         {"W|法定相続人|○承認|4/5", "Br|法定相続人|○承認|1/5", "Si|法定相続人|×放棄|"}},
        {"a representing grandchild renounces", 19550101, {"C"}, {"G2"},
         {"W|法定相続人|○承認|3/8", "A|法定相続人|○承認|2/8", "B|法定相続人|○承認|2/8", "G1|代襲相続人|○承認|1/8",
          "G2|代襲相続人|×放棄|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.date, c.dead);
        Renounce(c.renouncers);
        ui.answer(MsgResult::Yes);
        dialog->cmdSetAuto2->click();
        EXPECT_EQ(Shown(), c.shown);
        ui.clearRecord();
    }
}

// 相続分計算 after the user set 放棄, without 相続再設定: the current law
// before 1962 and estate succession of the old law give the renounced share
// to the co-heirs; the current law from 1962 on leaves it out.
TEST_F(RenounceTest, ShareCommandAfterRenouncingInTheGrid) {
    struct Case {
        const char* what;
        int kind;
        ADDate date;
        QStringList dead;
        QStringList renouncers;
        QStringList shown;
    } cases[] = {
        {"the Court's family in 1952", HeirKind::Current, 19520101, {}, {"B", "C"},
         {"W|法定相続人|○承認|3/5", "A|法定相続人|○承認|2/5", "B|法定相続人|×放棄|", "C|法定相続人|×放棄|"}},
        {"the Court's family on 1962-07-01", HeirKind::Current, 19620701, {}, {"B", "C"},
         {"W|法定相続人|○承認|1/3", "A|法定相続人|○承認|2/3", "B|法定相続人|×放棄|", "C|法定相続人|×放棄|"}},
        {"estate succession: a representing grandchild renounces", HeirKind::Estate, 19470401, {"C"}, {"G2"},
         {"A|遺産相続人|○承認|2/5", "B|遺産相続人|○承認|2/5", "G1|代襲相続人|○承認|1/5", "G2|代襲相続人|×放棄|"}},
        {"estate succession: a child renounces", HeirKind::Estate, 19470401, {"C", "G1", "G2"}, {"B"},
         {"A|遺産相続人|○承認|1/1", "B|遺産相続人|×放棄|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.date, c.dead, c.kind);
        Renounce(c.renouncers);
        ui.answer(MsgResult::Yes); // the shares entered are replaced
        dialog->cmdCalcInhRate->click();
        EXPECT_EQ(Shown(), c.shown);
        ui.clearRecord();
    }
}

// Stored records of 1952 with two renunciations, opened in the dialog: both
// 相続分計算 and 相続再設定 give the widow and the remaining daughter their
// shares; 相続設定 starts afresh and forgets the renunciations.
TEST_F(RenounceTest, StoredRenunciations) {
    const QStringList accrued = {"W|法定相続人|○承認|3/5", "A|法定相続人|○承認|2/5", "B|法定相続人|×放棄|",
                                 "C|法定相続人|×放棄|"};
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "相続再設定" : "相続分計算");
        family = std::make_unique<HeirFamily>(Family(19520101, {}));
        for (const auto& [heir, category, condition, share] :
             {std::tuple{"W", HeirCategory::Spouse, 1, "1/3"}, std::tuple{"A", HeirCategory::Descendant, 1, "2/3"},
              std::tuple{"B", HeirCategory::Descendant, 11, ""}, std::tuple{"C", HeirCategory::Descendant, 11, ""}})
            family->StoreRecord({"D", heir, int16_t(category), 11, int16_t(condition), share, "",
                                 CivilLawType::Current, InheritanceCause::Death, 19520101});
        dialog = std::make_unique<frmDgEditInheritance>(family->Store(), family->Material(), family->Calendar());
        dialog->SetPersonData(family->Id("D"));
        const QVector<InheritanceData> records = family->RecordsOf("D");
        dialog->LoadInheritanceData(records, int16_t(records.size()));
        EXPECT_EQ(Shown(), QStringList({"W|法定相続人|○承認|1/3", "A|法定相続人|○承認|2/3", "B|法定相続人|×放棄|",
                                        "C|法定相続人|×放棄|"}))
            << "as stored";
        ui.answer(MsgResult::Yes);
        reset ? dialog->cmdSetAuto2->click() : dialog->cmdCalcInhRate->click();
        EXPECT_EQ(Shown(), accrued);
        ui.clearRecord();
    }
    ui.answer(MsgResult::Yes);
    dialog->cmdSetAuto->click();
    EXPECT_EQ(Shown(), QStringList({"W|法定相続人|○承認|1/3", "A|法定相続人|○承認|2/9", "B|法定相続人|○承認|2/9",
                                    "C|法定相続人|○承認|2/9"}));
}

} // namespace
