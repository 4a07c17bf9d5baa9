/*
 * Checks the picker that offers stored couples as father and mother pairs, running it against a
 * real CPerson store. The fixture enters six people and four couples and then deletes one wife;
 * each test builds its picker afterwards and reads the visible rows back as id pairs. From there
 * the tests follow sorting, removal of a person, the surname filter and preselection through to
 * the job and ids the picker reports. The expected pairs are literal ids, so they depend on the
 * order in which the fixture enters people. The last test uses an empty store instead.
 */
#include "entry/frmDgSelParent.h"

#include "entry/support/EntryDriver.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Pair = std::pair<int, int>;

// Couples entered out of husband order: a husband with two wives, a former
// couple, a couple whose wife record is gone.
class frmDgSelParentTest : public ::testing::Test {
protected:
    // The order of the person calls fixes the ids used in all expected pairs, so a new person
    // belongs at the end. 松子 is deleted last, because her couple has to be stored first. 梅子 gets
    // no surname, which lets the filter test reach her pair through her husband's name only.
    void SetUp() override {
        family.person(QStringLiteral("次郎"), Sex::Male);   // 1
        family.person(QStringLiteral("太郎"), Sex::Male);   // 2
        family.person(QStringLiteral("花子"), Sex::Female); // 3
        family.person(QStringLiteral("良子"), Sex::Female); // 4
        family.person(QStringLiteral("梅子"), Sex::Female); // 5
        family.person(QStringLiteral("松子"), Sex::Female); // 6
        surname(QStringLiteral("太郎"), QStringLiteral("山田"));
        surname(QStringLiteral("花子"), QStringLiteral("山田"));
        surname(QStringLiteral("次郎"), QStringLiteral("佐藤"));
        surname(QStringLiteral("良子"), QStringLiteral("鈴木"));
        family.couple(QStringLiteral("太郎"), QStringLiteral("花子"));
        family.couple(QStringLiteral("次郎"), QStringLiteral("良子"), 2);
        family.couple(QStringLiteral("太郎"), QStringLiteral("梅子"), 3);
        family.couple(QStringLiteral("次郎"), QStringLiteral("松子"));
        store.DeletePersonData(family.id(QStringLiteral("松子")));
    }
    // Reads the whole record back and changes just the surname, so the other stored fields survive
    // the update. The person must have been entered before.
    void surname(const QString& name, const QString& text) {
        PersonData p = family.get(name);
        p.surname = text;
        store.UpdatePersonData(p);
    }
    // Row 0 is the header, so reading starts at 1. Columns 0 and 1 hold the father's and mother's
    // ids, and hidden rows are skipped, which is how a filtered pair drops out of the result.
    std::vector<Pair> visiblePairs(const frmDgSelParent& picker) const {
        std::vector<Pair> pairs;
        for (int r = 1; r < picker.vsfgPerson->rows(); ++r) {
            if (!picker.vsfgPerson->rowHidden(r))
                pairs.emplace_back(picker.vsfgPerson->textMatrix(r, 0).toInt(),
                                   picker.vsfgPerson->textMatrix(r, 1).toInt());
        }
        return pairs;
    }

    // Must stay declared before family, whose initializer takes it, since members are constructed
    // in declaration order.
    CPerson store;
    FamilyBuilder family{store};
};

TEST_F(frmDgSelParentTest, EveryCoupleSortedByHusbandWithNamesInSexColours) {
    QVector<CoupleRelData> couples;
    ASSERT_EQ(store.GetCoupleRelDataAll(couples), 4) << "the fixture keeps the couple of a deleted wife";
    frmDgSelParent picker(store);
    // The couples were entered as 2-3, 1-4, 2-5, 1-6, so this order shows sorting by husband. The
    // pairs entered with kind 2 or 3 are listed like the others.
    EXPECT_EQ(visiblePairs(picker), (std::vector<Pair>{{1, 4}, {1, 6}, {2, 3}, {2, 5}}));
    GridControl* grid = picker.vsfgPerson;
    EXPECT_EQ(grid->textMatrix(3, 6), QStringLiteral("山田　太郎"));
    EXPECT_EQ(grid->textMatrix(3, 7), QStringLiteral("山田　花子"));
    EXPECT_TRUE(grid->textMatrix(2, 7).isEmpty()) << "a missing wife leaves her cell empty";
    EXPECT_EQ(grid->cellForeColor(1, 6), QColor(0, 0, 192));
    EXPECT_EQ(grid->cellForeColor(1, 7), QColor(192, 0, 0));
    QStringList entries;
    for (int i = 0; i < picker.cmbFilterName->count(); ++i)
        entries << picker.cmbFilterName->itemText(i);
    // 山田 is borne by both spouses but listed once, and people without a surname add no entry. Row
    // order would have put 鈴木 before 山田, so the names are sorted on their own.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("(全て)"), QStringLiteral("佐藤"), QStringLiteral("山田"),
                                    QStringLiteral("鈴木")}));

    checkLayout(picker, QStringLiteral("frmDgSelParent"));
    // The click lands on the father's cell and the colour is read from the mother's, so the
    // highlight covers the pair. Row 2 is the pair 1-6, whose wife record is gone.
    clickCell(grid, 2, 6);
    EXPECT_EQ(grid->cellBackColor(2, 7), QColor(255, 255, 128));
    picker.cmdOK->click();
    int32_t father = 0, mother = 0;
    picker.GetSelPersonID(father, mother);
    EXPECT_EQ(picker.GetJob(), 1);
    EXPECT_EQ(Pair(father, mother), Pair(1, 6)) << "the missing wife's id as stored";
}

TEST_F(frmDgSelParentTest, RemoveParentDropsExactlyThatPersonsPairs) {
    // Person 2 is a husband and loses both his pairs. Person 4 is a wife, and her husband's other
    // pair 1-6 stays. Id 99 belongs to nobody and changes nothing.
    struct Case {
        int32_t removed;
        std::vector<Pair> left;
    } cases[] = {
        {2, {{1, 4}, {1, 6}}},
        {4, {{1, 6}, {2, 3}, {2, 5}}},
        {99, {{1, 4}, {1, 6}, {2, 3}, {2, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        frmDgSelParent picker(store);
        picker.RemoveParent(c.removed);
        EXPECT_EQ(visiblePairs(picker), c.left);
    }
}

TEST_F(frmDgSelParentTest, SurnameFilterShowsEitherSpouseAndKeepsTheCurrentPair) {
    frmDgSelParent picker(store);
    // Persons 2 and 4 both exist but are not a couple with each other, so the pair is refused and
    // no row becomes current.
    EXPECT_FALSE(picker.SetDefault(2, 4));
    EXPECT_FALSE(picker.SetDefault(2, 0)) << "a single parent is no pair";
    EXPECT_EQ(picker.vsfgPerson->row(), -1);
    ASSERT_TRUE(picker.SetDefault(2, 5));
    // 鈴木 is only the wife's surname in 1-4, so this match comes from the mother's side.
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("鈴木")));
    EXPECT_EQ(visiblePairs(picker), (std::vector<Pair>{{1, 4}}));
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("山田")));
    EXPECT_EQ(visiblePairs(picker), (std::vector<Pair>{{2, 3}, {2, 5}}));
    // 佐藤 leaves just the pairs of husband 1 showing, so the current pair 2-5 is hidden when OK is
    // pressed.
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("佐藤")));
    picker.cmdOK->click();
    int32_t father = 0, mother = 0;
    picker.GetSelPersonID(father, mother);
    EXPECT_EQ(Pair(father, mother), Pair(2, 5)) << "the hidden current pair is still the choice";
}

// GoogleTest does not allow TEST and TEST_F in one suite, so this test without the fixture's
// couples has a suite name of its own.
TEST(frmDgSelParent, WithoutCouplesOkWaitsAndClearAndCancelReport) {
    CPerson store;
    // Pointers to members let each case press its button on a new picker. OK with no pair chosen
    // reports 0, the same as Cancel, while Clear reports -1.
    struct Case {
        QPushButton* frmDgSelParent::*button;
        int job;
    } cases[] = {{&frmDgSelParent::cmdOK, 0}, {&frmDgSelParent::cmdClear, -1}, {&frmDgSelParent::cmdCancel, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        frmDgSelParent picker(store);
        EXPECT_EQ(picker.vsfgPerson->rows(), 1);
        EXPECT_EQ(picker.cmbFilterName->count(), 1);
        (picker.*c.button)->click();
        // Starting from 0 shows that GetSelPersonID itself writes the -1 that stands for no
        // selection.
        int32_t father = 0, mother = 0;
        picker.GetSelPersonID(father, mother);
        EXPECT_EQ(picker.GetJob(), c.job);
        EXPECT_EQ(Pair(father, mother), Pair(-1, -1));
    }
}

} // namespace
