/*
 * Drives the extra-data dialog through its own widgets and checks what the grid shows and what
 * GetExData hands back. The fixture loads three items with SetExData; the tests then click
 * buttons, fill the edit area and read the result into a fresh array. The dialog is either
 * browsing, with the list and buttons enabled, or editing, with fraEdit shown and the list locked,
 * and most tests check the change between the two. Answers to message boxes and steps for the date
 * dialog have to be queued before the click that opens them, because the click runs them to the
 * end.
 */
#include "entry/frmDgEditPersonExData.h"

#include "entry/frmInpDate.h"
#include "entry/support/EntryDriver.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Items = std::array<PersonExtraData, MaxExtraItems>;

// The dialog with its date dialog answered by the test.
class ExDataDialog : public frmDgEditPersonExData {
public:
    using frmDgEditPersonExData::frmDgEditPersonExData;
    NestedDialogs nested;

protected:
    // The date dialog arrives here instead of blocking in a modal loop, so the step queued in
    // nested plays the user's part and the click on cmdInpDate returns with the answer already
    // taken.
    void RunModal(QDialog& dialog) override { nested.run(dialog); }
};

// The flag is stored as the raw number, not as a bool, so that values other than 0 and 1 can be
// passed in.
PersonExtraData item(uint8_t print, const char16_t* heading, DateData date, const char16_t* content) {
    PersonExtraData x;
    x.printFlag = print;
    x.heading = QString::fromUtf16(heading);
    x.date = date;
    x.content = QString::fromUtf16(content);
    return x;
}

class frmDgEditPersonExDataTest : public ::testing::Test {
protected:
    // The three items cover different cases: a complete one with an era date, an undated one with
    // a line break and no print mark, and one with only a date, no era name and the flag 5.
    void SetUp() override {
        // The number packs the Western date as year * 10000 + month * 100 + day, so 19910305 is 5
        // March 1991, and the 3 is the same year counted in the era (Heisei 1 is 1989).
        m_items[0] = item(1, u"婚姻", DateData{19910305, QStringLiteral("平成"), 3}, u"山田花子と婚姻");
        m_items[1] = item(0, u"転居", DateData{}, u"東京都千代田区へ\r\n転居");
        m_items[2] = item(5, u"", DateData{19990101, QString(), 0}, u"");
        m_dialog.SetExData(m_items, 3);
    }
    // Row 0 holds the column titles, so the items start at row 1; column 5 is the heading.
    QStringList headings() const {
        QStringList list;
        for (int r = 1; r < m_dialog.vsfgExData->rows(); ++r)
            list << m_dialog.vsfgExData->textMatrix(r, 5);
        return list;
    }
    // isHidden tells whether the frame itself was hidden, so it also works in tests that never
    // show the dialog, where isVisible would be false for every widget.
    bool browsing() const {
        return m_dialog.fraEdit->isHidden() && m_dialog.vsfgExData->isEnabled() && m_dialog.cmdAdd->isEnabled() &&
               m_dialog.cmdOK->isEnabled() && m_dialog.cmdCancel->isEnabled();
    }
    // Enters a new item through the edit area.
    void addItem(const QString& heading, const QString& content, bool printed = true) {
        // If the dialog refuses the item, the edit area is still open on return, so callers check
        // the state themselves.
        m_dialog.cmdAdd->click();
        m_dialog.txtHeader->setText(heading);
        m_dialog.txtContents->setPlainText(content);
        m_dialog.chkMention->setChecked(printed);
        m_dialog.cmdEditOK->click();
    }

    // Members are built in this order and destroyed in reverse, so the calendar must stay above
    // the dialog that receives it.
    CCalendar m_calendar;
    ScriptedUi m_ui;
    ExDataDialog m_dialog{m_calendar, false};
    Items m_items;
};

// The items are listed in order with their date texts and marks, and come
// back unchanged, a handed-in print flag included.
TEST_F(frmDgEditPersonExDataTest, ListsAndHandsBackTheItems) {
    ASSERT_EQ(m_dialog.vsfgExData->rows(), 4);
    for (int c = 0; c <= 4; ++c)
        EXPECT_TRUE(m_dialog.vsfgExData->colHidden(c));
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(0, 6), QStringLiteral("日付"));
    // One-digit years of the era, months and days are padded with a blank, so the texts line up in
    // the column.
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(1, 6), QStringLiteral("平成 3年 3月 5日"));
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(2, 6), QString());
    // Without an era name the Western year is shown.
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(3, 6), QStringLiteral("1999年 1月 1日"));
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(1, 8), QStringLiteral("○"));
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(2, 8), QString());
    // Any mark here comes from the flag 5, so a nonzero flag counts as printed, and the comparison
    // below expects the 5 back rather than a 1.
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(3, 8), QStringLiteral("○"));
    EXPECT_TRUE(browsing());

    Items back;
    // Marks an element past the three items, to see that GetExData writes only as many as it
    // counts.
    back[3] = item(1, u"残り", DateData{}, u"");
    EXPECT_EQ(m_dialog.GetExData(back), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i], m_items[i]);
    }
    EXPECT_EQ(back[3].heading, QStringLiteral("残り")) << "elements past the count stay as they were";
}

// Adding: the edit area opens with the list locked; the date comes from the
// date dialog; the new row goes to the bottom without becoming current.
TEST_F(frmDgEditPersonExDataTest, AddsAnItemAtTheBottom) {
    // Gives the list a current row, so that the check after adding can tell whether it moved.
    m_dialog.vsfgExData->setRow(1);
    m_dialog.cmdAdd->click();
    EXPECT_FALSE(m_dialog.fraEdit->isHidden());
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_dialog.vsfgExData, m_dialog.cmdAdd, m_dialog.cmdEdit, m_dialog.cmdDel,
                                         m_dialog.cmdUp, m_dialog.cmdDown, m_dialog.cmdOK, m_dialog.cmdCancel})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(m_dialog.chkMention->isChecked());
    EXPECT_TRUE(m_dialog.txtHeader->text().isEmpty());

    // The year typed is the era year: Showa 40 is 1925 + 40 = 1965, which is why the item comes
    // back with 19651001.
    m_dialog.nested.thenDate([](frmInpDate& date) {
        date.vsfgCal->setRow(eraRow(date, QStringLiteral("昭和")));
        date.txtYear->setText(QStringLiteral("40"));
        date.txtMonth->setText(QStringLiteral("10"));
        date.txtDay->setText(QStringLiteral("1"));
        date.cmdOk->click();
    });
    m_dialog.cmdInpDate->click();
    EXPECT_EQ(m_dialog.txtDate->text(), QStringLiteral("昭和40年10月 1日"));
    m_dialog.txtHeader->setText(QStringLiteral("養子縁組"));
    m_dialog.txtContents->setPlainText(QStringLiteral("一行目\n二行目"));
    m_dialog.cmdEditOK->click();

    EXPECT_TRUE(browsing());
    EXPECT_EQ(m_dialog.vsfgExData->rows(), 5);
    EXPECT_EQ(m_dialog.vsfgExData->row(), 1) << "the new row must not become current";
    Items back;
    ASSERT_EQ(m_dialog.GetExData(back), 4);
    // The box separates lines with \n, while the stored content uses \r\n.
    EXPECT_EQ(back[3], item(1, u"養子縁組", DateData{19651001, QStringLiteral("昭和"), 40}, u"一行目\r\n二行目"));
}

// An item needs a date or a content; a heading alone is refused.
TEST_F(frmDgEditPersonExDataTest, ItemNeedsDateOrContent) {
    m_ui.answer(MsgResult::OK);
    addItem(QStringLiteral("見出しだけ"), QString());
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("日付または内容を入力してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("追加データ"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    // The refusal leaves the edit area open with its input, so the steps below complete the same
    // item by adding a date.
    EXPECT_FALSE(m_dialog.fraEdit->isHidden());
    EXPECT_EQ(m_dialog.txtHeader->text(), QStringLiteral("見出しだけ"));
    EXPECT_EQ(m_dialog.vsfgExData->rows(), 4);

    m_dialog.nested.thenDate([](frmInpDate& date) {
        date.optAD->setChecked(true);
        date.txtADYear->setText(QStringLiteral("2001"));
        date.cmdOk->click();
    });
    m_dialog.cmdInpDate->click();
    m_dialog.cmdEditOK->click();
    EXPECT_TRUE(browsing());
    addItem(QString(), QStringLiteral("内容だけ"), false);
    EXPECT_TRUE(browsing());
    Items back;
    ASSERT_EQ(m_dialog.GetExData(back), 5);
    // Only the year was entered, so month and day stay zero: 2001 * 10000 = 20010000.
    EXPECT_EQ(back[3].date.adDate, 20010000);
    EXPECT_EQ(back[3].heading, QStringLiteral("見出しだけ"));
    EXPECT_EQ(back[4].content, QStringLiteral("内容だけ"));
    EXPECT_EQ(back[4].printFlag, 0);
}

TEST_F(frmDgEditPersonExDataTest, TwentyItemsAtMost) {
    Items many;
    for (int i = 0; i < 19; ++i)
        many[i] = item(0, u"", DateData{}, u"x");
    // Replaces the fixture's three items; with 19 loaded, one more fits, which gives 20 items and
    // the title row, 21 rows.
    m_dialog.SetExData(many, 19);
    addItem(QString(), QStringLiteral("二十番目"));
    EXPECT_EQ(m_dialog.vsfgExData->rows(), 21);
    m_ui.answer(MsgResult::OK);
    // The limit is checked when Add is clicked, before the edit area opens, so the dialog is still
    // browsing after the message.
    m_dialog.cmdAdd->click();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("これ以上追加できません。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("追加"));
    EXPECT_TRUE(browsing());
    Items back;
    EXPECT_EQ(m_dialog.GetExData(back), 20);
    EXPECT_EQ(back[19].content, QStringLiteral("二十番目"));
}

// Editing a row loads it into the edit area and stores it back in place;
// clearing the mark hands the item back as not printed.
TEST_F(frmDgEditPersonExDataTest, EditsTheCurrentRow) {
    m_dialog.show();
    doubleClickCell(m_dialog.vsfgExData, 2, 5);
    ASSERT_FALSE(m_dialog.fraEdit->isHidden()) << "a double-click edits the row";
    EXPECT_EQ(m_dialog.txtHeader->text(), QStringLiteral("転居"));
    EXPECT_EQ(m_dialog.txtContents->toPlainText(), QStringLiteral("東京都千代田区へ\n転居"));
    EXPECT_FALSE(m_dialog.chkMention->isChecked());
    // Leaves row 2 as it was; the comparison of back[1] at the end of the test confirms it.
    m_dialog.cmdEditCancel->click();
    EXPECT_TRUE(browsing());

    m_dialog.vsfgExData->setRow(1);
    m_dialog.cmdEdit->click();
    EXPECT_TRUE(m_dialog.chkMention->isChecked());
    EXPECT_EQ(m_dialog.txtDate->text(), QStringLiteral("平成 3年 3月 5日"));
    m_dialog.chkMention->setChecked(false);
    m_dialog.txtHeader->setText(QStringLiteral("結婚"));
    m_dialog.cmdEditOK->click();
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(1, 8), QString());
    Items back;
    ASSERT_EQ(m_dialog.GetExData(back), 3);
    // Comparing the whole item shows that the date and content, which were not touched, survive
    // the edit.
    EXPECT_EQ(back[0], item(0, u"結婚", m_items[0].date, u"山田花子と婚姻"));
    EXPECT_EQ(back[1], m_items[1]);
}

// In the edit area Clear in the date dialog empties the date, Cancel keeps it.
TEST_F(frmDgEditPersonExDataTest, DateDialogClearAndCancel) {
    m_dialog.vsfgExData->setRow(1);
    m_dialog.cmdEdit->click();
    m_dialog.nested.thenDate([](frmInpDate& date) { date.cmdCancel->click(); });
    m_dialog.cmdInpDate->click();
    EXPECT_EQ(m_dialog.txtDate->text(), QStringLiteral("平成 3年 3月 5日"));
    m_dialog.nested.thenDate([](frmInpDate& date) {
        EXPECT_EQ(date.txtYear->text(), QStringLiteral("3")) << "the date dialog opens on the item's date";
        date.cmdClear->click();
    });
    m_dialog.cmdInpDate->click();
    EXPECT_TRUE(m_dialog.txtDate->text().isEmpty());
    m_dialog.cmdEditOK->click();
    Items back;
    m_dialog.GetExData(back);
    // The era name and era year must be emptied along with the number, since the whole DateData is
    // compared.
    EXPECT_EQ(back[0].date, DateData());
    EXPECT_EQ(m_dialog.vsfgExData->textMatrix(1, 6), QString());
}

TEST_F(frmDgEditPersonExDataTest, DeletesAndMovesRows) {
    using L = QStringList;
    // Loading the items leaves no row current, so these four clicks have nothing to act on.
    m_dialog.cmdDel->click();
    m_dialog.cmdUp->click();
    m_dialog.cmdDown->click();
    m_dialog.cmdEdit->click();
    EXPECT_EQ(headings(), L({"婚姻", "転居", ""})) << "nothing happens without a current row";
    EXPECT_TRUE(browsing());

    m_dialog.vsfgExData->setRow(1);
    // Row 1 is already the top, so Up changes nothing.
    m_dialog.cmdUp->click();
    EXPECT_EQ(headings(), L({"婚姻", "転居", ""}));
    m_dialog.cmdDown->click();
    EXPECT_EQ(headings(), L({"転居", "婚姻", ""}));
    EXPECT_EQ(m_dialog.vsfgExData->row(), 2) << "the moved row stays current";
    // The first click moves the item from row 2 to row 3; the second finds it at the bottom and
    // changes nothing.
    m_dialog.cmdDown->click();
    m_dialog.cmdDown->click();
    EXPECT_EQ(headings(), L({"転居", "", "婚姻"}));
    m_dialog.cmdUp->click();
    EXPECT_EQ(headings(), L({"転居", "婚姻", ""}));

    m_dialog.cmdDel->click();
    EXPECT_EQ(headings(), L({"転居", ""}));
    EXPECT_EQ(m_dialog.vsfgExData->row(), -1) << "no row is current after a delete";
    // A delete leaves no current row, so it has to be set before each click; the next item has
    // always moved up to row 1.
    for (int i = 0; i < 2; ++i) {
        m_dialog.vsfgExData->setRow(1);
        m_dialog.cmdDel->click();
    }
    Items back;
    back[0] = m_items[0];
    EXPECT_EQ(m_dialog.GetExData(back), 0);
    // An empty list can be accepted too.
    m_dialog.cmdOK->click();
    EXPECT_TRUE(m_dialog.IsOK());
}

// OK, Cancel, Esc and the close box.
TEST_F(frmDgEditPersonExDataTest, Closing) {
    m_dialog.show();
    m_dialog.cmdOK->click();
    EXPECT_TRUE(m_dialog.IsOK());
    EXPECT_FALSE(m_dialog.isVisible());
    m_dialog.show();
    m_dialog.cmdCancel->click();
    EXPECT_FALSE(m_dialog.IsOK());
    m_dialog.show();
    // OK first sets IsOK to true, so the false after closing shows that the close box resets it;
    // the Esc case below is built the same way.
    m_dialog.cmdOK->click();
    m_dialog.show();
    m_dialog.close();
    EXPECT_FALSE(m_dialog.IsOK());
    m_dialog.show();
    m_dialog.cmdOK->click();
    m_dialog.show();
    QTest::keyClick(&m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog.isVisible()) << "Esc is Cancel";
    EXPECT_FALSE(m_dialog.IsOK());
}

// Heading and content take 40 and 240 bytes of user input.
TEST_F(frmDgEditPersonExDataTest, InputLimits) {
    m_dialog.cmdAdd->click();
    // A committed input-method text takes the path of typed input, which setText would bypass.
    // Each of these characters counts as two bytes, so 40 bytes hold 20 of the 25 and 240 bytes
    // hold 120 of the 130; the excess is cut off and the rest kept.
    QInputMethodEvent heading;
    heading.setCommitString(QString(25, QChar(0x5C71))); // 山 × 25
    QApplication::sendEvent(m_dialog.txtHeader, &heading);
    EXPECT_EQ(m_dialog.txtHeader->text(), QString(20, QChar(0x5C71)));
    QInputMethodEvent content;
    content.setCommitString(QString(130, QChar(0x5C71)));
    QApplication::sendEvent(m_dialog.txtContents, &content);
    EXPECT_EQ(m_dialog.txtContents->toPlainText(), QString(120, QChar(0x5C71)));
}

// The dialog is checked in both states, since the edit area is hidden while browsing; editing
// needs a current row first.
TEST_F(frmDgEditPersonExDataTest, LooksComplete) {
    checkLayout(m_dialog, QStringLiteral("frmDgEditPersonExData_list"));
    m_dialog.vsfgExData->setRow(1);
    m_dialog.cmdEdit->click();
    checkLayout(m_dialog, QStringLiteral("frmDgEditPersonExData_edit"));
}

} // namespace
