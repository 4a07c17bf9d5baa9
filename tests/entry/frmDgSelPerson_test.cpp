/*
 * Works the person picker through its own widgets: rows go in through AddPersonRow, filters come
 * from SetFilter, the sex buttons and the surname list, and the outcome is read from GetJob and
 * GetSelPersonID. The current row of the grid ties these together, since OK hands back that row's
 * id. The cases therefore check both which rows show and what a filter does to the current row. A
 * job of 1 goes with a chosen person, 0 with Cancel and -1 with Clear.
 */
#include "entry/frmDgSelPerson.h"

#include "entry/support/EntryDriver.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A birth of 0, the default, stands for no birth date; the grid then shows an empty cell for it.
PersonData person(int32_t id, const char16_t* surname, const char16_t* given, uint8_t sex, ADDate birth = 0) {
    PersonData p;
    p.id = id;
    p.surname = QString::fromUtf16(surname);
    p.givenName = QString::fromUtf16(given);
    p.sex = sex;
    p.birth.adDate = birth;
    return p;
}

// Men and women of two surnames, one person without a surname, one of
// unrecorded sex; in this order.
class frmDgSelPersonTest : public ::testing::Test {
protected:
    // Row 0 of the grid is the heading, so the person with id 10 + r lands in row r: id 13 is in
    // row 3. The tests count on this when they click or read a row by number. No filter has run
    // yet when a test starts.
    void SetUp() override {
        for (const PersonData& p : {person(11, u"山田", u"太郎", Sex::Male, 19500105),
                                    person(12, u"山田", u"花子", Sex::Female, 19520301),
                                    person(13, u"佐藤", u"次郎", Sex::Male), person(14, u"佐藤", u"良子", Sex::Female),
                                    person(15, u"", u"三郎", Sex::Male), person(16, u"山田", u"某", Sex::NotRecorded)})
            picker.AddPersonRow(p);
    }

    // Ids of the rows a user can see, top to bottom.
    std::vector<int> visibleIds() const {
        // Starts at row 1 to pass over the heading; a picker without persons gives an empty list.
        // The id is read as text from column 0, which is itself hidden.
        std::vector<int> ids;
        for (int r = 1; r < picker.vsfgPerson->rows(); ++r) {
            if (!picker.vsfgPerson->rowHidden(r))
                ids.push_back(picker.vsfgPerson->textMatrix(r, 0).toInt());
        }
        return ids;
    }
    QStringList surnameEntries() const {
        QStringList entries;
        for (int i = 0; i < picker.cmbFilterName->count(); ++i)
            entries << picker.cmbFilterName->itemText(i);
        return entries;
    }

    // Must stay above picker, which is constructed from it: members are built in the order of
    // declaration and destroyed in reverse.
    CCalendar calendar;
    frmDgSelPerson picker{calendar};
};

TEST_F(frmDgSelPersonTest, RowsKeepTheCallersOrderWithNameColourAndBirth) {
    GridControl* grid = picker.vsfgPerson;
    ASSERT_EQ(grid->rows(), 7);
    EXPECT_EQ(visibleIds(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("山田　太郎"));
    EXPECT_EQ(grid->textMatrix(5, 3), QStringLiteral("　三郎")) << "only half-width blanks are trimmed";
    // The expected text comes from the same calendar, so the check for a text that is not empty
    // has to follow: two empty strings would match as well.
    EXPECT_EQ(grid->textMatrix(1, 5), calendar.ConvDateDataStr(DateData{19500105, QString(), 0}, QStringLiteral("1")));
    EXPECT_FALSE(grid->textMatrix(1, 5).isEmpty());
    EXPECT_TRUE(grid->textMatrix(3, 5).isEmpty()) << "no birth date, no text";
    EXPECT_EQ(grid->cellForeColor(1, 3), QColor(0, 0, 192));
    EXPECT_EQ(grid->cellForeColor(2, 5), QColor(192, 0, 0));
    EXPECT_EQ(grid->cellForeColor(6, 3), QColor(0, 0, 0));
    for (int c : {0, 1, 2, 4})
        EXPECT_TRUE(grid->colHidden(c)) << c;
    EXPECT_TRUE(picker.optAll->isChecked());
    EXPECT_EQ(picker.cmbFilterName->count(), 0) << "the surname list waits for the first filter";
}

TEST_F(frmDgSelPersonTest, SexFilterHidesTheOtherSexAndRebuildsTheSurnames) {
    // Codes 0 and 7 both show all six and check optAll, so a code without a button of its own ends
    // as no filter. Person 16 shows only there, being recorded as neither man nor woman.
    struct Case {
        uint8_t sex;
        std::vector<int> visible;
        QStringList surnames;
        QRadioButton* frmDgSelPerson::*option;
    } cases[] = {
        {Sex::Male, {11, 13, 15}, {QStringLiteral("(全て)"), QStringLiteral("佐藤"), QStringLiteral("山田")},
         &frmDgSelPerson::optMale},
        {Sex::Female, {12, 14}, {QStringLiteral("(全て)"), QStringLiteral("佐藤"), QStringLiteral("山田")},
         &frmDgSelPerson::optFemale},
        {0, {11, 12, 13, 14, 15, 16}, {QStringLiteral("(全て)"), QStringLiteral("佐藤"), QStringLiteral("山田")},
         &frmDgSelPerson::optAll},
        {7, {11, 12, 13, 14, 15, 16}, {QStringLiteral("(全て)"), QStringLiteral("佐藤"), QStringLiteral("山田")},
         &frmDgSelPerson::optAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        picker.SetFilter(c.sex);
        EXPECT_EQ(visibleIds(), c.visible);
        EXPECT_EQ(surnameEntries(), c.surnames) << "each surname once, no empty one";
        EXPECT_EQ(picker.cmbFilterName->currentIndex(), 0);
        EXPECT_TRUE((picker.*c.option)->isChecked());
    }
}

TEST_F(frmDgSelPersonTest, SurnameFilterWithinTheChosenSex) {
    picker.SetFilter(0);
    picker.optMale->click();
    EXPECT_EQ(visibleIds(), (std::vector<int>{11, 13, 15}));
    // Both filters hold together: man and 山田 leaves 11 alone, while 山田 among all gives 11, 12 and
    // 16.
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("山田")));
    EXPECT_EQ(visibleIds(), (std::vector<int>{11}));
    picker.cmbFilterName->setCurrentIndex(0);
    EXPECT_EQ(visibleIds(), (std::vector<int>{11, 13, 15}));
    picker.optAll->click();
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("山田")));
    EXPECT_EQ(visibleIds(), (std::vector<int>{11, 12, 16}));
    // Were 山田 still in force, only 12 would show; 14 is there because the surname went back to
    // index 0.
    picker.optFemale->click();
    EXPECT_EQ(picker.cmbFilterName->currentIndex(), 0) << "another sex starts again from (全て)";
    EXPECT_EQ(visibleIds(), (std::vector<int>{12, 14}));
}

TEST_F(frmDgSelPersonTest, CurrentRowIsMarkedAndOkReturnsIt) {
    GridControl* grid = picker.vsfgPerson;
    checkLayout(picker, QStringLiteral("frmDgSelPerson"));
    clickCell(grid, 2, 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->cellBackColor(2, 3), QColor(255, 255, 128));
    // Column 0 is hidden and still coloured: the mark goes over the row, not just the clicked
    // cell.
    EXPECT_EQ(grid->cellBackColor(2, 0), QColor(255, 255, 128));
    clickCell(grid, 4, 3);
    EXPECT_EQ(grid->cellBackColor(4, 5), QColor(255, 255, 128));
    EXPECT_NE(grid->cellBackColor(2, 3), QColor(255, 255, 128)) << "the old row loses its mark";
    picker.cmdOK->click();
    EXPECT_EQ(picker.GetJob(), 1);
    EXPECT_EQ(picker.GetSelPersonID(), 14);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(frmDgSelPersonTest, DoubleClickActsAsOk) {
    picker.show();
    QApplication::processEvents();
    doubleClickCell(picker.vsfgPerson, 3, 3);
    EXPECT_EQ(picker.GetJob(), 1);
    EXPECT_EQ(picker.GetSelPersonID(), 13);
}

TEST_F(frmDgSelPersonTest, FilterThatHidesTheCurrentRowLeavesNoneAndOkWaits) {
    ASSERT_TRUE(picker.SetDefault(12));
    // Person 12 is a woman, so the men's filter hides the current row and row() falls to -1. OK
    // then picks nobody: the job stays 0 and the id -1.
    picker.SetFilter(Sex::Male);
    EXPECT_EQ(picker.vsfgPerson->row(), -1);
    picker.cmdOK->click();
    EXPECT_EQ(picker.GetJob(), 0);
    EXPECT_EQ(picker.GetSelPersonID(), -1);
}

// A preselected man stays reachable under the women's filter; a surname that
// hides the current row leaves it current and OK returns it.
TEST_F(frmDgSelPersonTest, PreselectionOutlivesFilters) {
    picker.SetFilter(Sex::Female);
    EXPECT_FALSE(picker.SetDefault(99));
    EXPECT_EQ(picker.vsfgPerson->row(), -1);
    // Person 13 is hidden by the women's filter; SetDefault brings his row back into view as well
    // as making it current, so three rows show.
    ASSERT_TRUE(picker.SetDefault(13));
    EXPECT_EQ(visibleIds(), (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(picker.vsfgPerson->row(), 3);
    EXPECT_EQ(picker.vsfgPerson->cellBackColor(3, 3), QColor(255, 255, 128));
    picker.optAll->click();
    picker.cmbFilterName->setCurrentIndex(picker.cmbFilterName->findText(QStringLiteral("山田")));
    EXPECT_TRUE(picker.vsfgPerson->rowHidden(3));
    picker.cmdOK->click();
    EXPECT_EQ(picker.GetJob(), 1);
    EXPECT_EQ(picker.GetSelPersonID(), 13);
}

TEST(frmDgSelPerson, EmptyPickerClearAndCancel) {
    CCalendar calendar;
    struct Case {
        QPushButton* frmDgSelPerson::*button;
        int job;
    } cases[] = {{&frmDgSelPerson::cmdOK, 0}, {&frmDgSelPerson::cmdClear, -1}, {&frmDgSelPerson::cmdCancel, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        frmDgSelPerson picker(calendar);
        picker.SetFilter(0);
        EXPECT_EQ(picker.vsfgPerson->rows(), 1);
        (picker.*c.button)->click();
        EXPECT_EQ(picker.GetJob(), c.job);
        EXPECT_EQ(picker.GetSelPersonID(), -1);
    }
    frmDgSelPerson picker(calendar);
    picker.AddPersonRow(person(5, u"山田", u"一", Sex::Male));
    // With a person preselected, the -1 after closing shows that Cancel drops a choice that was
    // there to return.
    picker.SetDefault(5);
    picker.show();
    QTest::keyClick(picker.vsfgPerson->table(), Qt::Key_Return);
    EXPECT_TRUE(picker.isVisible()) << "Enter presses nothing";
    picker.close();
    EXPECT_EQ(picker.GetJob(), 0) << "the close box is Cancel";
    EXPECT_EQ(picker.GetSelPersonID(), -1);
    picker.show();
    QTest::keyClick(picker.vsfgPerson->table(), Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible()) << "Esc is Cancel";
    EXPECT_EQ(picker.GetJob(), 0);
    EXPECT_EQ(picker.GetSelPersonID(), -1);
}

} // namespace
