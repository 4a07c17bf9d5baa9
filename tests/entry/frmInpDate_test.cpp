/*
 * Fills the date dialog by typing, by a date code, by clicks on its digit pickers or from a stored
 * date, then presses OK and checks the date handed back. A date is one number built from year,
 * month and day, in which a missing part is 0. The chosen era limits the range accepted without a
 * question, and the calendar in force in the entered year limits the days. Today's date is fixed
 * first because the running era reaches as far as today. Message boxes go to a ScriptedUi, which
 * gets its answer before the click on OK.
 */
#include "entry/frmInpDate.h"

#include "entry/support/EntryDriver.h"
#include "model/CCalendar.h"
#include "platform/core/Clock.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QColor Grey(192, 192, 192);

class frmInpDateTest : public ::testing::Test {
protected:
    // The running era has no end of its own, so its possible years depend on today; with a fixed
    // day the expected digits do not change with the day of the run. TearDown puts a null date in
    // its place so that the fixed day does not stay set for other tests.
    void SetUp() override { Clock::setFixedToday(QDate(2026, 12, 12)); }
    void TearDown() override { Clock::setFixedToday(QDate()); }

    // The era-year tens digits shown in the normal colour.
    static QString normalTens(const frmInpDate& dialog) {
        // Row r of the picker stands for digit r and column 0 for the tens, so the string lists
        // the digits that are not grey: "0123" for an era whose years reach into the thirties.
        QString digits;
        for (int r = 0; r < 10; ++r) {
            if (dialog.vsfgYear->cellForeColor(r, 0) != Grey)
                digits += QString::number(r);
        }
        return digits;
    }
    static void selectEra(frmInpDate& dialog, const char16_t* era) {
        dialog.vsfgCal->setRow(eraRow(dialog, QString::fromUtf16(era)));
    }

    CCalendar m_calendar;
    // Answers are queued here before the click that opens the box, and the box is read back from
    // it afterwards.
    ScriptedUi m_ui;
};

// A fresh dialog: 15 eras newest first with 平成 chosen, its era years 1-39
// possible, era entry, no result; the code box only with the setting on.
TEST_F(frmInpDateTest, StartsInEraEntryOnHeisei) {
    frmInpDate dialog(m_calendar, false);
    ASSERT_EQ(dialog.vsfgCal->rows(), 15);
    EXPECT_EQ(dialog.vsfgCal->textMatrix(0, 0), QStringLiteral("令和"));
    EXPECT_EQ(dialog.vsfgCal->textMatrix(14, 0), QStringLiteral("文化"));
    EXPECT_EQ(dialog.vsfgCal->row(), 1);
    EXPECT_EQ(normalTens(dialog), QStringLiteral("0123"));
    EXPECT_TRUE(dialog.optJYear->isChecked());
    EXPECT_FALSE(dialog.fraJYear->isHidden());
    EXPECT_TRUE(dialog.fraAD->isHidden());
    EXPECT_TRUE(dialog.txtDateCode->isHidden());
    EXPECT_EQ(dialog.GetJob(), 0);
    EXPECT_EQ(dialog.GetDate(), 0);

    frmInpDate withCode(m_calendar, true);
    withCode.show();
    EXPECT_FALSE(withCode.txtDateCode->isHidden());
    EXPECT_EQ(withCode.focusWidget(), withCode.txtDateCode) << "the code box takes the first focus";
    EXPECT_FALSE(withCode.lblCode[0]->isHidden() || withCode.lblCode[1]->isHidden()) << "help shown with the focus";
    // The focus events are sent straight to the box, so the check does not depend on whether the
    // window is active in the test run.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(withCode.txtDateCode, &out);
    EXPECT_TRUE(withCode.lblCode[0]->isHidden() && withCode.lblCode[1]->isHidden());
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(withCode.txtDateCode, &in);
    EXPECT_FALSE(withCode.lblCode[0]->isHidden() || withCode.lblCode[1]->isHidden());
}

// The era-year tens that can occur: the running era's by today's date, the
// others by the start of the next era.
TEST_F(frmInpDateTest, EraYearTensFollowTheEraAndToday) {
    // The last year of an era gives the highest tens digit: 昭和 ended in year 64, hence 0 to 6, and
    // 明治 in 45, hence 0 to 4. 令和 counts 2019 as year 1, so 2026 is year 8 with only 0, 2028 is
    // year 10 and adds 1, and 2118 is year 100, which opens all ten digits.
    struct Case {
        const char16_t* era;
        QDate today;
        const char* tens;
    } cases[] = {
        {u"令和", QDate(2026, 12, 12), "0"},        {u"令和", QDate(2028, 1, 1), "01"},
        {u"令和", QDate(2118, 1, 1), "0123456789"}, {u"平成", QDate(2026, 12, 12), "0123"},
        {u"昭和", QDate(2026, 12, 12), "0123456"},  {u"大正", QDate(2026, 12, 12), "01"},
        {u"明治", QDate(2026, 12, 12), "01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.era).toStdString() + " " + c.today.toString().toStdString());
        Clock::setFixedToday(c.today);
        frmInpDate dialog(m_calendar, false);
        // A fresh dialog already stands on 平成, so another era is chosen first to make the next
        // selection a real change.
        selectEra(dialog, u"文化");
        selectEra(dialog, c.era);
        EXPECT_EQ(normalTens(dialog), QString::fromLatin1(c.tens));
    }
}

// OK: the checks in order, the question of a date outside the chosen era,
// and the date handed back.
TEST_F(frmInpDateTest, OkChecksAndBuildsTheDate) {
    // Each row types one entry and says whether a box appears, how it is answered and what is
    // stored. Year 3 of 平成 alone gives 19910000, and month 3 with day 5 but no year gives 305.
    struct Case {
        const char* name;
        bool western;
        // The range question depends on the built number and the era's first and last day. 平成 1
        // alone becomes 19890000, below 19890108, and asks; the same number from 昭和 64 lies inside
        // that era and does not. 19261225 is the last day of 大正 and the first of 昭和, and both take
        // it without asking.
        const char16_t* era;
        const char* year;
        // A fraction is rounded, and a half goes to the even neighbour: 2.5 becomes month 2.
        const char* month;
        // The upper limit depends on the year. Up to 明治 5, which is 1872, a month may have 30
        // days, so 慶応 2 takes 30 February; from 明治 6 on solar lengths hold and 29 February needs a
        // leap year, which 2000 is and 1900 is not. Without a year the longest form of the month
        // counts: 30 for February and for April. A day without a month is stored as 0, so 1957
        // with day 31 gives 19570000.
        const char* day;
        // Empty where no box is expected. OK stands for a plain message with one button, Yes or No
        // for the range question, and the expected buttons are derived from it.
        std::optional<MsgResult> answer; // to the one box expected
        const char16_t* box;             // its text; nullptr: no box
        bool taken;
        ADDate adDate;
        // An empty text means the date is stored without an era, as with western entry or a
        // missing year; the null of refused rows is not read.
        const char16_t* storedEra;
        int16_t eraYear;
    } cases[] = {
        {"all empty", false, u"平成", "", "", "", MsgResult::OK, u"日付を入力して下さい。", false, 0, nullptr, 0},
        {"day without month dropped", false, u"平成", "3", "", "5", {}, nullptr, true, 19910000, u"平成", 3},
        {"partial year before the era start asks", false, u"平成", "1", "", "", MsgResult::Yes,
         u"平成は、1年1月8日～31年4月30日です。\r\n\r\nよろしいですか？", true, 19890000, u"平成", 1},
        {"partial year inside the era", false, u"昭和", "64", "", "", {}, nullptr, true, 19890000, u"昭和", 64},
        {"unknown year asks, then month and day only", false, u"平成", "", "3", "5", MsgResult::Yes,
         u"平成は、1年1月8日～31年4月30日です。\r\n\r\nよろしいですか？", true, 305, u"", 0},
        {"shared day in the older era", false, u"大正", "15", "12", "25", {}, nullptr, true, 19261225, u"大正", 15},
        {"shared day in the newer era", false, u"昭和", "1", "12", "25", {}, nullptr, true, 19261225, u"昭和", 1},
        {"after the era's last day", false, u"大正", "16", "1", "1", MsgResult::Yes,
         u"大正は、1年7月30日～15年12月25日です。\r\n\r\nよろしいですか？", true, 19270101, u"大正", 16},
        {"No keeps the dialog open", false, u"平成", "31", "5", "1", MsgResult::No,
         u"平成は、1年1月8日～31年4月30日です。\r\n\r\nよろしいですか？", false, 0, nullptr, 0},
        {"before the running era", false, u"令和", "1", "4", "30", MsgResult::Yes,
         u"令和は、1年5月1日～ です。\r\n\r\nよろしいですか？", true, 20190430, u"令和", 1},
        {"era year not a number", false, u"平成", "x", "1", "1", MsgResult::OK, u"年は数値で入力して下さい。", false, 0,
         nullptr, 0},
        {"era year 0", false, u"平成", "0", "1", "1", MsgResult::OK, u"年は1以上を入力して下さい。", false, 0, nullptr,
         0},
        {"western day past the month's end", true, nullptr, "1999", "2", "31", MsgResult::OK,
         u"1999年2月は28日までです。", false, 0, nullptr, 0},
        {"western 29 February of a common year", true, nullptr, "1957", "2", "29", MsgResult::OK,
         u"1957年2月は28日までです。", false, 0, nullptr, 0},
        {"western century not leap", true, nullptr, "1900", "2", "29", MsgResult::OK, u"1900年2月は28日までです。",
         false, 0, nullptr, 0},
        {"western fourth century leap", true, nullptr, "2000", "2", "29", {}, nullptr, true, 20000229, u"", 0},
        {"western 31 in a month of 30", true, nullptr, "2024", "11", "31", MsgResult::OK, u"2024年11月は30日までです。",
         false, 0, nullptr, 0},
        {"era 30 February", false, u"令和", "2", "2", "30", MsgResult::OK, u"令和2年2月は29日までです。", false, 0,
         nullptr, 0},
        {"era 29 February of a leap year", false, u"令和", "2", "2", "29", {}, nullptr, true, 20200229, u"令和", 2},
        {"era 29 February of a common year", false, u"令和", "3", "2", "29", MsgResult::OK,
         u"令和3年2月は28日までです。", false, 0, nullptr, 0},
        {"first solar year", false, u"明治", "6", "2", "29", MsgResult::OK, u"明治6年2月は28日までです。", false, 0,
         nullptr, 0},
        {"first solar day", false, u"明治", "6", "1", "1", {}, nullptr, true, 18730101, u"明治", 6},
        {"lunisolar 30 February", false, u"慶応", "2", "2", "30", {}, nullptr, true, 18660230, u"慶応", 2},
        {"lunisolar last year", false, u"明治", "5", "11", "30", {}, nullptr, true, 18721130, u"明治", 5},
        {"lunisolar 31", false, u"慶応", "2", "1", "31", MsgResult::OK, u"慶応2年1月は30日までです。", false, 0,
         nullptr, 0},
        {"western lunisolar year", true, nullptr, "1866", "2", "30", {}, nullptr, true, 18660230, u"", 0},
        {"no year: 30 February of some lunisolar year", true, nullptr, "", "2", "30", {}, nullptr, true, 230, u"", 0},
        {"no year: never 31 February", true, nullptr, "", "2", "31", MsgResult::OK, u"2月は30日までです。", false, 0,
         nullptr, 0},
        {"no era year: never 31 April", false, u"平成", "", "4", "31", MsgResult::OK, u"4月は30日までです。", false, 0,
         nullptr, 0},
        {"day without month stays dropped", true, nullptr, "1957", "", "31", {}, nullptr, true, 19570000, u"", 0},
        {"western without year", true, nullptr, "", "3", "5", {}, nullptr, true, 305, u"", 0},
        {"western half rounds to even", true, nullptr, "2000", "2.5", "", {}, nullptr, true, 20000200, u"", 0},
        {"western 0", true, nullptr, "0", "1", "1", MsgResult::OK, u"年は1以上を入力して下さい。", false, 0, nullptr,
         0},
        {"western exponent", true, nullptr, "9e99", "1", "1", MsgResult::OK, u"年は数値で入力して下さい。", false, 0,
         nullptr, 0},
        {"month 13", true, nullptr, "1999", "13", "1", MsgResult::OK, u"月は1～12の間で入力して下さい。", false, 0,
         nullptr, 0},
        {"month a letter", true, nullptr, "1999", "a", "1", MsgResult::OK, u"月は数値で入力して下さい。", false, 0,
         nullptr, 0},
        {"day 0", true, nullptr, "1999", "1", "0", MsgResult::OK, u"日は1～31の間で入力して下さい。", false, 0, nullptr,
         0},
        {"day a letter", true, nullptr, "1999", "1", "x", MsgResult::OK, u"日は数値で入力して下さい。", false, 0,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmInpDate dialog(m_calendar, false);
        // A new one for each case, so that the box count starts from zero.
        ScriptedUi ui;
        if (c.western) {
            dialog.optAD->setChecked(true);
            dialog.txtADYear->setText(QString::fromLatin1(c.year));
        } else {
            selectEra(dialog, c.era);
            dialog.txtYear->setText(QString::fromLatin1(c.year));
        }
        dialog.txtMonth->setText(QString::fromLatin1(c.month));
        dialog.txtDay->setText(QString::fromLatin1(c.day));
        if (c.answer)
            ui.answer(*c.answer);
        // Needed for the later check that a refused entry leaves the dialog open, since a dialog
        // that was not shown is not visible in either case.
        dialog.show();
        dialog.cmdOk->click();
        if (c.box) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QString::fromUtf16(c.box));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("日付入力"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(ui.boxes()[0].buttons, c.answer == MsgResult::OK ? MsgButtons::OK : MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(ui.boxes().empty());
        }
        EXPECT_EQ(dialog.isVisible(), !c.taken);
        EXPECT_EQ(dialog.GetJob(), c.taken ? 1 : 0);
        // A refused entry has no stored era to compare, so the case ends here.
        if (!c.taken) {
            EXPECT_EQ(dialog.GetDate(), 0);
            continue;
        }
        DateData date;
        dialog.GetDateData(date);
        EXPECT_EQ(date.adDate, c.adDate);
        EXPECT_EQ(dialog.GetDate(), c.adDate);
        EXPECT_EQ(date.era, QString::fromUtf16(c.storedEra));
        EXPECT_EQ(date.eraYear, c.eraYear);
    }
}

// A stored date comes back unchanged from OK without an edit, whether it was
// entered with an era, with a western year or without a year.
TEST_F(frmInpDateTest, StoredDateSurvivesOkUnchanged) {
    // The era text decides the mode on loading: 19990101 without an era opens as western although
    // the day lies in 平成, while 305 has neither era nor year and opens in era entry. The two rows
    // for 19261225 show that the stored era is kept rather than worked out again from the day.
    struct Case {
        DateData date;
        bool asks; // a partial date the range question accompanies
        bool western;
    } cases[] = {
        {{19990101, "", 0}, false, true},      {{19910305, "平成", 3}, false, false},
        {{20190501, "令和", 1}, false, false}, {{19261225, "大正", 15}, false, false},
        {{19261225, "昭和", 1}, false, false}, {{19890000, "平成", 1}, true, false},
        {{18000000, "", 0}, false, true},      {{305, "", 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.adDate);
        frmInpDate dialog(m_calendar, false);
        ScriptedUi ui;
        dialog.SetDateData(c.date);
        EXPECT_EQ(dialog.optAD->isChecked(), c.western);
        // 305 has no year and 19890000 lies before the first day of 平成, so for both OK asks and
        // needs Yes to finish.
        if (c.asks)
            ui.answer(MsgResult::Yes);
        dialog.cmdOk->click();
        ASSERT_EQ(dialog.GetJob(), 1);
        DateData back;
        dialog.GetDateData(back);
        EXPECT_EQ(back.adDate, c.date.adDate);
        EXPECT_EQ(back.era, c.date.era);
        EXPECT_EQ(back.eraYear, c.date.eraYear);
    }
}

TEST_F(frmInpDateTest, SetDateDataFillsTheBoxes) {
    frmInpDate dialog(m_calendar, false);
    // An era date fills both year boxes, 3 and 1988 + 3 = 1991, so the year is there in either
    // mode; a western one leaves the era year empty.
    dialog.SetDateData(DateData{19910305, QStringLiteral("平成"), 3});
    EXPECT_EQ(dialog.vsfgCal->row(), eraRow(dialog, QStringLiteral("平成")));
    EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("1991"));
    EXPECT_EQ(dialog.txtMonth->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("5"));

    frmInpDate western(m_calendar, false);
    western.SetDateData(DateData{19990101, QString(), 0});
    EXPECT_TRUE(western.optAD->isChecked());
    EXPECT_FALSE(western.fraAD->isHidden());
    EXPECT_TRUE(western.txtYear->text().isEmpty());
    EXPECT_EQ(western.txtADYear->text(), QStringLiteral("1999"));
    EXPECT_EQ(western.txtMonth->text(), QStringLiteral("1"));

    frmInpDate empty(m_calendar, false);
    empty.SetDateData(DateData());
    EXPECT_TRUE(empty.optJYear->isChecked());
    EXPECT_EQ(empty.vsfgCal->row(), 1);
    for (QLineEdit* box : {empty.txtYear, empty.txtADYear, empty.txtMonth, empty.txtDay})
        EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(frmInpDateTest, SetDefaultPlacesTheDateInItsEra) {
    frmInpDate dialog(m_calendar, false);
    // SetDefault gets a bare number and has to find the era itself: 19890107 is the last day of
    // 昭和, and 1989 - 1925 gives year 64.
    dialog.SetDefault(19890107);
    EXPECT_EQ(dialog.vsfgCal->row(), eraRow(dialog, QStringLiteral("昭和")));
    EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("64"));
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("1989"));
    EXPECT_EQ(dialog.txtMonth->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("7"));

    dialog.SetDefault(19890000); // before 平成 began on 1989-01-08
    EXPECT_EQ(dialog.vsfgCal->row(), eraRow(dialog, QStringLiteral("昭和")));
    // The earlier call left 1 here; a date without a month has to clear it.
    EXPECT_TRUE(dialog.txtMonth->text().isEmpty());

    frmInpDate none(m_calendar, false);
    none.txtYear->setText(QStringLiteral("12"));
    none.txtADYear->setText(QStringLiteral("2000"));
    none.txtMonth->setText(QStringLiteral("4"));
    // With 0 the typed years and the chosen era stay, while the month typed above is emptied.
    none.SetDefault(0);
    EXPECT_EQ(none.vsfgCal->row(), 1);
    EXPECT_EQ(none.txtYear->text(), QStringLiteral("12"));
    EXPECT_EQ(none.txtADYear->text(), QStringLiteral("2000"));
    EXPECT_TRUE(none.txtMonth->text().isEmpty());
    EXPECT_TRUE(none.txtDay->text().isEmpty());
}

// A date code is taken only whole and valid; it switches to era entry.
TEST_F(frmInpDateTest, DateCodeIsTakenOnlyWhenValid) {
    frmInpDate dialog(m_calendar, true);
    // Starts from western entry with a year typed, to show that a code switches the mode yet
    // leaves the western year alone.
    dialog.optAD->setChecked(true);
    dialog.txtADYear->setText(QStringLiteral("2001"));
    // An era letter, then two digits each for year, month and day: S640107 is 7 January of 昭和 64.
    // Dark red text marks a code that was taken.
    dialog.txtDateCode->setText(QStringLiteral("S640107"));
    EXPECT_EQ(dialog.vsfgCal->row(), eraRow(dialog, QStringLiteral("昭和")));
    EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("64"));
    EXPECT_EQ(dialog.txtMonth->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.txtDateCode->palette().color(QPalette::Text), QColor(160, 0, 0));
    EXPECT_TRUE(dialog.optJYear->isChecked());
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("2001"));

    // Refused in turn for being too short, an unknown letter, year 0, month 13 and day 0. The
    // boxes keep the values of the last good code and the text loses its red.
    for (const char* code : {"S6401", "X640107", "S000107", "s641301", "s640100"}) {
        SCOPED_TRACE(code);
        dialog.txtDateCode->setText(QString::fromLatin1(code));
        EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("64"));
        EXPECT_EQ(dialog.txtMonth->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("7"));
        EXPECT_NE(dialog.txtDateCode->palette().color(QPalette::Text), QColor(160, 0, 0));
    }

    // Small letters count too, as this code shows. It names the day after 平成 ended: the code
    // itself is accepted, and the question about the era comes only with OK.
    dialog.txtDateCode->setText(QStringLiteral("h310501"));
    EXPECT_EQ(dialog.vsfgCal->row(), eraRow(dialog, QStringLiteral("平成")));
    m_ui.answer(MsgResult::Yes);
    dialog.cmdOk->click();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("平成は、1年1月8日～31年4月30日です。")));
    EXPECT_EQ(dialog.GetDate(), 20190501);
}

// The pickers set one digit a click, mark the clicked cell and grey what
// cannot follow; the year pickers leave the check to OK, the day picker
// takes no greyed digit.
TEST_F(frmInpDateTest, PickersBuildNumbersDigitByDigit) {
    frmInpDate dialog(m_calendar, false);
    dialog.show();
    dialog.txtYear->clear();
    // In the year picker the row is the digit and the column its place, so rows 2 and 5 give 25.
    clickCell(dialog.vsfgYear, 2, 0);
    clickCell(dialog.vsfgYear, 5, 1);
    EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("25"));
    clickCell(dialog.vsfgYear, 7, 1, Qt::RightButton);
    EXPECT_EQ(dialog.txtYear->text(), QStringLiteral("25")) << "the era-year picker takes the left button only";

    // Row 0 is January here, so row 11 gives 12.
    clickCell(dialog.vsfgMonth, 11, 0);
    EXPECT_EQ(dialog.txtMonth->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.vsfgMonth->cellBackColor(11, 0), QColor(255, 255, 192));

    // With no units entered yet, a tens click writes 0 for them: 3 gives 30. December has 31 days,
    // so only 0 and 1 stay offered after it.
    clickCell(dialog.vsfgDay, 3, 0);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(dialog.vsfgDay->cellForeColor(r, 1) == Grey, r >= 2);
    }
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("30"));
    clickCell(dialog.vsfgDay, 9, 1);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("30")) << "a greyed digit gives no day";
    clickCell(dialog.vsfgDay, 1, 1);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("31"));
    clickCell(dialog.vsfgDay, 6, 0); // an empty tens cell
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("31"));
    // A tens click keeps the units while the day stays possible: 31 becomes 11, but 19 with tens 3
    // would be 39 and becomes 30.
    clickCell(dialog.vsfgDay, 1, 0);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("11"));
    EXPECT_NE(dialog.vsfgDay->cellForeColor(9, 1), Grey);
    clickCell(dialog.vsfgDay, 9, 1);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("19"));
    clickCell(dialog.vsfgDay, 3, 0);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("30")) << "39 is no day: the units digit goes";
    // Era year 25 from the first clicks is 1988 + 25 = 2013.
    dialog.cmdOk->click();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(dialog.GetDate(), 20131230);
    // OK closed the dialog; it has to be open again for the clicks that follow.
    dialog.show();

    dialog.optAD->setChecked(true);
    // The western picker fills the places not yet chosen with 0, going from 1900 over 1950 to
    // 1957. The first column gives the two leading digits, 19 in row 1 and 20 in row 2. The right
    // button works here, unlike in the era-year picker.
    clickCell(dialog.vsfgAdYear, 1, 0);
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("1900"));
    clickCell(dialog.vsfgAdYear, 5, 1);
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("1950"));
    clickCell(dialog.vsfgAdYear, 7, 2, Qt::RightButton);
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("1957"));
    EXPECT_EQ(dialog.vsfgAdYear->cellBackColor(5, 1), QColor(240, 255, 208));
    EXPECT_EQ(dialog.vsfgAdYear->cellBackColor(4, 1), QColor(208, 224, 176));
    EXPECT_EQ(dialog.vsfgAdYear->cellBackColor(1, 0), QColor(255, 240, 208));
    clickCell(dialog.vsfgAdYear, 2, 0);
    EXPECT_EQ(dialog.vsfgAdYear->cellBackColor(1, 0), QColor(224, 208, 176)) << "one mark per column";
    EXPECT_EQ(dialog.txtADYear->text(), QStringLiteral("2057"));
}

// The day picker offers the days the entered year and month can have: the
// tens that begin one, and the units that make one with the tens entered.
TEST_F(frmInpDateTest, DayPickerOffersOnlyDaysOfTheMonth) {
    struct Case {
        bool western;
        const char16_t* era;
        const char* year;
        const char* month;
        const char* day;
        // A tens digit is offered if at least one day of the month begins with it. A February of
        // 28 days still gives 012, and 3 joins once the month can have a 30th, as in a lunisolar
        // February or one without a year.
        const char* tens;  // offered tens digits
        // The units depend on the tens in the day box. With 20 entered, February 2020 offers 0 to
        // 9 and February 2021 stops at 8; with 30, April offers just 0 and January 0 and 1. An
        // empty, unreadable or one-digit day counts as tens 0, where 0 is left out because there
        // is no day 0.
        const char* units; // offered units digits
    } cases[] = {
        {false, u"令和", "2", "2", "", "012", "123456789"},
        {false, u"令和", "2", "2", "20", "012", "0123456789"},
        {false, u"令和", "3", "2", "20", "012", "012345678"},
        {false, u"令和", "2", "4", "30", "0123", "0"},
        {false, u"令和", "2", "1", "30", "0123", "01"},
        {false, u"令和", "2", "1", "3", "0123", "123456789"},
        {false, u"慶応", "2", "2", "30", "0123", "0"},
        {false, u"明治", "5", "12", "30", "0123", "0"},
        {false, u"明治", "6", "2", "20", "012", "012345678"},
        {true, nullptr, "1957", "2", "20", "012", "012345678"},
        {true, nullptr, "2000", "2", "20", "012", "0123456789"},
        {true, nullptr, "1900", "2", "10", "012", "0123456789"},
        {true, nullptr, "", "2", "30", "0123", "0"},
        {true, nullptr, "", "", "30", "0123", "01"},
        {false, u"平成", "", "", "", "0123", "123456789"},
        {true, nullptr, "1957", "x", "", "0123", "123456789"},
        {true, nullptr, "1957", "2", "x", "012", "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        frmInpDate dialog(m_calendar, false);
        if (c.western) {
            dialog.optAD->setChecked(true);
            dialog.txtADYear->setText(QString::fromLatin1(c.year));
        } else {
            selectEra(dialog, c.era);
            dialog.txtYear->setText(QString::fromLatin1(c.year));
        }
        dialog.txtMonth->setText(QString::fromLatin1(c.month));
        dialog.txtDay->setText(QString::fromLatin1(c.day));
        QString tens;
        QString units;
        for (int r = 0; r < 10; ++r) {
            // Tens rows from 4 on are empty cells, so their colour says nothing.
            if (r < 4 && dialog.vsfgDay->cellForeColor(r, 0) != Grey)
                tens += QString::number(r);
            if (dialog.vsfgDay->cellForeColor(r, 1) != Grey)
                units += QString::number(r);
        }
        EXPECT_EQ(tens, QString::fromLatin1(c.tens));
        EXPECT_EQ(units, QString::fromLatin1(c.units));
    }
}

// A click follows what is offered when the year changes under it; a tens
// digit whose day the month lacks keeps the tens and drops the units.
TEST_F(frmInpDateTest, DayPickerClicksFollowTheYear) {
    frmInpDate dialog(m_calendar, false);
    dialog.show();
    selectEra(dialog, u"令和");
    dialog.txtYear->setText(QStringLiteral("2"));
    dialog.txtMonth->setText(QStringLiteral("2"));
    clickCell(dialog.vsfgDay, 0, 1);
    EXPECT_TRUE(dialog.txtDay->text().isEmpty()) << "day 0 is no day";
    clickCell(dialog.vsfgDay, 3, 0);
    EXPECT_TRUE(dialog.txtDay->text().isEmpty()) << "February has no 30";
    clickCell(dialog.vsfgDay, 2, 0);
    clickCell(dialog.vsfgDay, 9, 1);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("29"));
    // Year 3 is 2021, without a 29 February: 9 turns grey, yet it stays in the day box, which is
    // why the next tens click gives 19.
    dialog.txtYear->setText(QStringLiteral("3"));
    EXPECT_EQ(dialog.vsfgDay->cellForeColor(9, 1), Grey);
    clickCell(dialog.vsfgDay, 1, 0);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("19"));
    clickCell(dialog.vsfgDay, 2, 0);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("20"));
    // Year 3 is still in its box, and 慶応 lies before the solar calendar, so tens 3 is offered
    // again.
    selectEra(dialog, u"慶応");
    clickCell(dialog.vsfgDay, 3, 0);
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("30")) << "a lunisolar February may have 30 days";
}

// Tab goes the way the form is read: entry mode, code box, year, month,
// day, then the buttons; it passes the pickers by and stays off what the
// entry mode hides.
TEST_F(frmInpDateTest, TabFollowsYearMonthDay) {
    // The first name is repeated at the end to prove that the chain closes. The era list is a stop
    // in era entry, while the year, month and day pickers are not.
    struct Case {
        bool western;
        bool code;
        std::vector<const char*> chain;
    } cases[] = {
        {false,
         false,
         {"optJYear", "vsfgCal", "txtYear", "txtMonth", "txtDay", "cmdOk", "cmdClear", "cmdCancel", "optJYear"}},
        {false,
         true,
         {"optJYear", "txtDateCode", "vsfgCal", "txtYear", "txtMonth", "txtDay", "cmdOk", "cmdClear", "cmdCancel",
          "optJYear"}},
        {true, false, {"optAD", "txtADYear", "txtMonth", "txtDay", "cmdOk", "cmdClear", "cmdCancel", "optAD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.western ? "western" : "era") + (c.code ? " with code" : ""));
        frmInpDate dialog(m_calendar, c.code);
        if (c.western)
            dialog.optAD->setChecked(true);
        const std::vector<QString> names =
            tabChain(dialog, c.western ? dialog.optAD : dialog.optJYear, int(c.chain.size()) - 1);
        std::vector<QString> expected;
        for (const char* name : c.chain)
            expected.push_back(QString::fromLatin1(name));
        EXPECT_EQ(names, expected);
    }
}

// Clear and Cancel hand back no date; the close box and Esc are Cancel.
TEST_F(frmInpDateTest, ClearCancelAndClose) {
    // Clear gives a job of its own, 2, so a caller can tell it from Cancel's 0; the date is 0 in
    // both.
    struct Case {
        const char* how;
        int16_t job;
    } cases[] = {{"clear", 2}, {"cancel", 0}, {"close", 0}, {"Esc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmInpDate dialog(m_calendar, false);
        // A date is loaded so that 0 afterwards shows it was dropped rather than never there.
        dialog.SetDateData(DateData{19910305, QStringLiteral("平成"), 3});
        dialog.show();
        // QByteArray compares the text; == on the bare pointers would compare addresses.
        if (QByteArray(c.how) == "clear")
            dialog.cmdClear->click();
        else if (QByteArray(c.how) == "cancel")
            dialog.cmdCancel->click();
        else if (QByteArray(c.how) == "Esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.GetJob(), c.job);
        EXPECT_EQ(dialog.GetDate(), 0);
    }
}

// What the user sees: every control in its place, in both entry modes.
TEST_F(frmInpDateTest, LooksComplete) {
    frmInpDate dialog(m_calendar, true);
    // Loading an era date fills the western year as well, so both views have a year to show.
    dialog.SetDateData(DateData{19910305, QStringLiteral("平成"), 3});
    checkLayout(dialog, QStringLiteral("frmInpDate_era"));
    dialog.optAD->setChecked(true);
    checkLayout(dialog, QStringLiteral("frmInpDate_western"));
}

} // namespace
