// The person list: CalcAge, the rows of a small family, the decedent moved to
// the top, the clipboard text of a range. With QUORVANE_SCREENSHOTS set to a
// folder, a picture of the window goes there.
#include "output/BirthOrder.h"
#include "output/CalcAge.h"
#include "output/PersonListRows.h"
#include "output/frmDgPersonList.h"

#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"
#include "platform/core/Clock.h"
#include "platform/grid/GridControl.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Dates are integers of the form yyyymmdd, with 0 for no date. The ages of valid pairs fit the
// difference divided by 10000 and cut: 20000314 - 19500315 = 499999 gives 49, a day later 500000
// gives 50. A month or day of 00 comes before any real one, so 19500000 has already reached its
// birthday on 20000101. The two -1 rows need a rule of their own: a missing birth, and an end one
// day before the birth, where the division alone would give 0.
TEST(CalcAge, Table) {
    const struct {
        int32_t birth, end, age;
    } cases[] = {
        {19500315, 20000314, 49}, {19500315, 20000315, 50}, {0, 20000315, -1},       {19500315, 19500314, -1},
        {19500000, 20000101, 50}, {19500315, 19500315, 0},  {19501231, 19511230, 0}, {19500300, 20000301, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcAge(c.birth, c.end), c.age) << c.birth << " " << c.end;
}

// The result holds indexes into the vector passed in, earliest birth first. A missing date is 0
// and therefore sorts before every real one.
TEST(BirthOrder, ExchangeSortTiesAndMissingDates) {
    QVector<PersonData> persons(5);
    const ADDate births[] = {19500101, 19500101, 19400101, 0, 19600101};
    for (int i = 0; i < 5; ++i)
        persons[i].birth.adDate = births[i];
    // Store order A 1950, B 1950, C 1940 reads C, B, A; with D (none) and
    // E 1960 behind them, D, C, A, B, E: ties end where the exchanges leave them.
    EXPECT_EQ(BirthOrder(persons.mid(0, 3)), (QVector<int>{2, 1, 0}));
    // The exchanges run A B C D E, C B A D E, D B A C E, D C A B E. A stable sort would give this
    // same order, so it is the three-person case above, where stable would be 2, 0, 1, that pins
    // the tie behaviour.
    EXPECT_EQ(BirthOrder(persons), (QVector<int>{3, 2, 0, 1, 4}));
    EXPECT_TRUE(BirthOrder({}).isEmpty());
}

class PersonListTest : public ::testing::Test {
protected:
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    // Built from store, so it has to stay declared after it: members are constructed in the order
    // of their declaration.
    FamilyBuilder family{store};

    // Reads the whole record, changes it and writes it back, so what the builder put there is
    // kept. The person must already exist under this name. The given name doubles as its own kana,
    // which is why the kana cells read like "ヤマダ 春子".
    void set(const QString& name, const QString& surname, ADDate birth, ADDate death, bool deceased) {
        PersonData d = family.get(name);
        d.surname = surname;
        d.surnameKana = QStringLiteral("ヤマダ");
        d.givenNameKana = name;
        calendar.ConvADDateToEra(birth, d.birth);
        d.deceased = deceased ? 1 : 0;
        calendar.ConvADDateToEra(death, d.death);
        store.UpdatePersonData(d);
    }

    void SetUp() override {
        // The window is built without a date, so the clock itself is fixed. Keep this day equal to
        // today(), or the ages in the window and in the rows passed today() would differ.
        Clock::setFixedToday(QDate(2020, 6, 1));
        // 花子 is both stored and born before the decedent 太郎, so neither store order nor birth
        // order puts him first and the move to the top is really tested.
        family.person(QStringLiteral("花子"), Sex::Female);
        family.decedent(QStringLiteral("太郎"), Sex::Male);
        family.person(QStringLiteral("一郎"), Sex::Male);
        family.person(QStringLiteral("春子"), Sex::Female);
        // Gets no set() call below: without surname or birth date this person covers the empty
        // cells and the sorting of a missing date.
        family.person(QStringLiteral("無名"));
        set(QStringLiteral("花子"), QStringLiteral("山田"), 19250707, 0, false);
        set(QStringLiteral("太郎"), QStringLiteral("山田"), 19300405, 20150101, true);
        set(QStringLiteral("一郎"), QStringLiteral("山田"), 19500505, 0, true); // deceased, no death date
        set(QStringLiteral("春子"), QStringLiteral("山田"), 19750202, 0, false);
        family.couple(QStringLiteral("太郎"), QStringLiteral("花子"));
        family.child(QStringLiteral("一郎"), QStringLiteral("太郎"), QStringLiteral("花子"), 31);
        family.child(QStringLiteral("春子"), QStringLiteral("一郎"), QString(), 51);
        family.inherit(QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("1/2"), 1, 11);
        // 春子 inherits from 太郎 here and from 一郎 in the next call, so two of her cells must each
        // join two entries with a space.
        family.inherit(QStringLiteral("太郎"), QStringLiteral("春子"), QStringLiteral("1/4"), 17, 13);
        family.inherit(QStringLiteral("一郎"), QStringLiteral("春子"), QStringLiteral("1/1"), 1, 11);

        // Fetched only now, after set() and the family calls, because the update below writes the
        // whole record back.
        PersonData haruko = family.get(QStringLiteral("春子"));
        haruko.address = QStringLiteral("東京都\r\n千代田区");
        haruko.extraCount = 2;
        haruko.extra[0].heading = QStringLiteral("勤務先");
        // The line break and the tab would split a copied cell into further rows and columns, so
        // the list has to drop them.
        haruko.extra[0].content = QStringLiteral("本社\r\n営業部\t二課");
        haruko.extra[1].content = QStringLiteral("メモ");
        calendar.ConvADDateToEra(20010401, haruko.extra[1].date);
        store.UpdatePersonData(haruko);
    }
    // The fixed day is static state that outlives the fixture; it is taken back so that later
    // tests do not run on it.
    void TearDown() override { Clock::setFixedToday(QDate()); }

    ADDate today() const { return 20200601; }
};

// Rows ordered by birth (無名 without a date first), then 太郎 moved to the
// top and the numbers written after the move.
TEST_F(PersonListTest, RowsOfASmallFamily) {
    const QVector<PersonListRow> rows = PersonListRows(store, material, calendar, today());
    ASSERT_EQ(rows.size(), 5);
    QStringList names, numbers;
    for (const PersonListRow& r : rows) {
        names << r.cells[3];
        numbers << r.cells[PersonListCol::No];
        ASSERT_EQ(r.cells.size(), PersonListCol::Count);
    }
    // By birth the order is 無名, 花子, 太郎, 一郎, 春子. 太郎 goes from third to first and the others keep
    // their order; numbered before the move, he would carry 3.
    EXPECT_EQ(names, (QStringList{"山田　太郎", "　無名", "山田　花子", "山田　一郎", "山田　春子"}));
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5"}));

    const QStringList& taro = rows[0].cells;
    EXPECT_EQ(taro[1], QStringLiteral("被相続人"));
    EXPECT_EQ(taro[2], QString());
    EXPECT_EQ(taro[PersonListCol::Sex], QStringLiteral("男"));
    EXPECT_EQ(taro[8], QStringLiteral("死"));
    // The expected text comes from the same calendar call, so this checks which date is shown, not
    // how it is written.
    EXPECT_EQ(taro[9], calendar.ConvDateDataStr(family.get(QStringLiteral("太郎")).death, QStringLiteral("0")));
    // Counted up to the death on 2015-01-01, before that year's birthday; counted up to today it
    // would be 90.
    EXPECT_EQ(taro[PersonListCol::Age], QStringLiteral("84"));

    const QStringList& nameless = rows[1].cells;
    EXPECT_EQ(nameless[3], QStringLiteral("　無名")) << "trimming takes half-width spaces only";
    EXPECT_EQ(nameless[7], QString());
    EXPECT_EQ(nameless[PersonListCol::Age], QString());
    EXPECT_EQ(nameless[8], QStringLiteral("生"));

    EXPECT_EQ(rows[2].cells[6], QStringLiteral("妻"));
    // Her 95th birthday is in July 2020, a month after the fixed day.
    EXPECT_EQ(rows[2].cells[PersonListCol::Age], QStringLiteral("94"));
    // Falling back to today as the end would show 70 here.
    EXPECT_EQ(rows[3].cells[PersonListCol::Age], QString()) << "deceased without a death date: age -1";
    EXPECT_EQ(rows[3].cells[9], calendar.ConvDateDataStr(DateData{}, QStringLiteral("0")));

    const QStringList& haruko = rows[4].cells;
    EXPECT_EQ(haruko[1], QStringLiteral("代襲相続人 相続人"));
    EXPECT_EQ(haruko[2], QStringLiteral("分割 承認"));
    EXPECT_EQ(haruko[6], QStringLiteral("長男の長女"));
    EXPECT_EQ(haruko[4], QStringLiteral("ヤマダ 春子"));
    EXPECT_EQ(haruko[PersonListCol::Sex], QStringLiteral("女"));
    EXPECT_EQ(haruko[PersonListCol::Age], QStringLiteral("45"));
    EXPECT_EQ(haruko[11], QStringLiteral("東京都千代田区"));
    const QString date = calendar.ConvDateDataStr(family.get(QStringLiteral("春子")).extra[1].date, "0");
    // Entries are joined by "/". The first has a heading and no date, the second a date and no
    // heading, and in each a space leads to the content.
    EXPECT_EQ(haruko[PersonListCol::Remarks],
              QStringLiteral("勤務先 本社営業部二課/") + date + QStringLiteral(" メモ"));
}

// The edges of the move to the top: a decedent who is the only row, and a store with nobody in it.
TEST_F(PersonListTest, DecedentAlreadyFirstOrAloneStays) {
    CPerson alone;
    FamilyBuilder one(alone);
    one.decedent(QStringLiteral("甲"));
    const QVector<PersonListRow> rows = PersonListRows(alone, material, calendar, today());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cells[0], QStringLiteral("1"));
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("被相続人"));
    EXPECT_TRUE(PersonListRows(CPerson(), material, calendar, today()).isEmpty());
}

// The window: the grid holds the rows, the sex colours, the copy of a range
// crossing the two-line person keeps one line per row; a one-cell copy is the
// cell alone; no current row warns.
TEST_F(PersonListTest, WindowCopiesRanges) {
    ScriptedUi ui;
    frmDgPersonList window(store, material, calendar);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("人物一覧"));
    GridControl& grid = *window.vsfgPerson;
    // Five persons and the heading row, which is row 0. Grid row n is therefore element n - 1 of
    // PersonListRows.
    ASSERT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.textMatrix(0, 15), QStringLiteral("備考"));
    EXPECT_EQ(grid.textMatrix(1, 3), QStringLiteral("山田　太郎"));
    EXPECT_EQ(grid.cellForeColor(1, PersonListCol::Sex), QColor(0, 0, 0xC0));
    EXPECT_EQ(grid.cellForeColor(5, PersonListCol::Sex), QColor(0xC0, 0, 0));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The reply is queued before the click that opens the box.
    ui.answer(MsgResult::OK);
    window.cmdCopy->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("コピーしたい範囲を指定してください。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("コピー"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // The arguments are first row, first column, last row, last column, both ends included:
    // columns 10 to 16 are seven cells, hence six tabs.
    const QString text = window.RangeText(4, 10, 5, 16);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    for (const QString& line : lines)
        EXPECT_EQ(line.count(QLatin1Char('\t')), 6) << line.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("45\t東京都千代田区\t")));

    grid.setRow(5);
    grid.setCol(3);
    window.cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("山田　春子"));
    // The current cell is in column 3 but the colour is read in column 1: the highlight reaches
    // beyond the cell, and stays off the row above.
    EXPECT_EQ(grid.cellBackColor(5, 1), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(grid.cellBackColor(4, 1), grid.backColor());

    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window.show();
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QStringLiteral("frmDgPersonList.png")));
    }
    // Shown here because the picture step may not have run; a window never shown would pass the
    // check below without closing.
    window.show();
    window.cmdExit->click();
    EXPECT_FALSE(window.isVisible());
}

// A range chosen in the shown window as a user chooses it, copied by the
// button and by Ctrl+C: tab-separated cells, one line a row.
TEST_F(PersonListTest, RangeChosenInTheWindowIsCopied) {
    ScriptedUi ui;
    frmDgPersonList window(store, material, calendar);
    window.show();
    // The clicks below are aimed by cell and header positions, which need a window that is laid
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GridControl& grid = *window.vsfgPerson;
    QTableView* table = grid.table();
    // Takes grid rows, which count the heading as row 0; the table's model does not, hence row -
    // 1. The point is in viewport coordinates, so the events go to table->viewport().
    auto cell = [&](int row, int col) { return table->visualRect(table->model()->index(row - 1, col)).center(); };
    auto columnHeader = [&](int col) {
        QHeaderView* header = table->horizontalHeader();
        return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    };
    // Every line of rows 1 to 5, cut to the columns from col1 to col2.
    auto columns = [&](int col1, int col2) {
        QStringList lines;
        for (int row = 1; row <= 5; ++row) {
            QStringList cells;
            for (int col = col1; col <= col2; ++col)
                cells << grid.textMatrix(row, col);
            lines << cells.join(QLatin1Char('\t'));
        }
        return lines.join(QStringLiteral("\r\n"));
    };
    const QString haruko = grid.textMatrix(5, 4);
    // The expected texts below depend on this row order, so a change in it stops the test here.
    ASSERT_EQ(grid.textMatrix(3, 3), QStringLiteral("山田　花子"));
    const struct Case {
        const char* name;
        std::function<void()> choose;
        QString expected;
    } cases[] = {
        {"drag",
         [&] {
             QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell(3, 3));
             QTest::mouseMove(table->viewport(), cell(4, 4));
             QTest::mouseMove(table->viewport(), cell(4, 5));
             QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell(4, 5));
         },
         QStringLiteral("山田　花子\tヤマダ 花子\t女\r\n山田　一郎\tヤマダ 一郎\t男")},
        {"Shift+click",
         [&] {
             // Chosen from right to left, column 5 back to 3; the copy must still read from left
             // to right.
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(5, 5));
             QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(5, 3));
         },
         QStringLiteral("山田　春子\t") + haruko + QStringLiteral("\t女")},
        {"Shift+arrows",
         [&] {
             // Selects rows 1 and 2 of columns 0 and 1. 無名 has an empty cell in column 1, and the
             // tab before it must stay.
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(1, 0));
             QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
         },
         QStringLiteral("1\t被相続人\r\n2\t")},
        {"column headers",
         [&] {
             QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, columnHeader(3));
             QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                               columnHeader(4));
         },
         columns(3, 4)},
        {"Ctrl+A", [&] { QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier); },
         columns(0, PersonListCol::Count - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window, so the previous selection and current row are dropped first;
        // otherwise a choice that failed could copy what the last case left.
        table->clearSelection();
        grid.setRow(-1);
        table->setFocus();
        c.choose();
        QGuiApplication::clipboard()->clear();
        window.cmdCopy->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected) << "by the button";
        // Cleared again so that Ctrl+C cannot pass on the text the button has just copied.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected) << "by Ctrl+C";
    }
    // No copy warned, though the current row was set to -1 before each choice: a selection made in
    // the table is enough.
    EXPECT_TRUE(ui.boxes().empty());
}

// Esc closes the list as 閉じる does, wherever the focus is in it.
TEST_F(PersonListTest, EscapeCloses) {
    frmDgPersonList window(store, material, calendar);
    // The key is sent to each widget in turn and has to take effect from there. The same window is
    // shown again each time, so closing must leave it usable.
    for (QWidget* focus : std::initializer_list<QWidget*>{window.vsfgPerson, window.cmdCopy, window.cmdExit}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        window.show();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
