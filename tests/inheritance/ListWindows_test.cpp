// The two read-only list windows: the inheritance list and the check
// results, as their callers open them. With QUORVANE_SCREENSHOTS set to a
// folder, pictures of both windows go there.
#include "inheritance/frmDgCheckResult.h"
#include "inheritance/frmDgShowInheritance.h"

#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

// A twip is 1/1440 of an inch, so the result depends on the screen's dpi: at 96 dpi, 480 twips
// give 32 pixels and 660 give 44.
int Pixels(const QWidget& w, int twips) {
    return qRound(twips * w.logicalDpiY() / 1440.0);
}

// Three decedents of one family over two generations, records of each.
class ShowInheritanceTest : public ::testing::Test {
protected:
    // Declared ahead of family, which is built on a reference to it; members are initialised in
    // the order they are declared.
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    FamilyBuilder family{store};

    // Runs before each test of the fixture. The persons are stored with their full data first, and
    // the inheritance records then refer to them by given name.
    void SetUp() override {
        struct P {
            const char* surname;
            const char* name;
            uint8_t sex;
            ADDate birth, death;
            bool flagged;
        } persons[] = {
            {"山田", "太郎", Sex::Male, 19200405, 20150101, true},
            {"山田", "花子", Sex::Female, 19250707, 20180303, false},
            {"山田", "一郎", Sex::Male, 19500505, 20200808, false},
            {"山田", "二郎", Sex::Male, 19520101, 0, false},
            {"佐藤", "春子", Sex::Female, 19550202, 0, false},
            {"山田", "健", Sex::Male, 19800101, 0, false},
        };
        for (const P& p : persons) {
            family.person(QString::fromUtf8(p.name), p.sex, p.birth);
            // d is a copy, so the surname, flag and era dates set below reach the store only
            // through UpdatePersonData at the end of the pass.
            PersonData d = family.get(QString::fromUtf8(p.name));
            d.surname = QString::fromUtf8(p.surname);
            d.isDecedent = p.flagged;
            calendar.ConvADDateToEra(p.birth, d.birth);
            // A death of 0 marks a living person: no era date is converted and the deceased mark
            // is not set.
            if (p.death) {
                d.deceased = 1;
                calendar.ConvADDateToEra(p.death, d.death);
            }
            store.UpdatePersonData(d);
        }
        family.inherit(QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("2/4"), Condition::Accepted,
                       Kind::LegalHeir);
        family.inherit(QStringLiteral("太郎"), QStringLiteral("一郎"), QStringLiteral("1/4"), Condition::Accepted,
                       Kind::LegalHeir);
        family.inherit(QStringLiteral("太郎"), QStringLiteral("二郎"), QStringLiteral("1/4"), Condition::Renounced,
                       Kind::LegalHeir);
        // 一郎's record goes in before those of 花子, yet the list is expected to show 花子's group
        // first. The store order therefore differs from the listed order, and the test below
        // notices if the sorting by birth date is lost.
        family.inherit(QStringLiteral("一郎"), QStringLiteral("健"), QStringLiteral("1/1"), Condition::Accepted,
                       Kind::LegalHeir);
        family.inherit(QStringLiteral("花子"), QStringLiteral("一郎"), QStringLiteral("1/2"), Condition::Divided,
                       Kind::LegalHeir);
        family.inherit(QStringLiteral("花子"), QStringLiteral("二郎"), QStringLiteral("1/2"), Condition::Accepted,
                       Kind::LegalHeir);
    }
};

// The grid shows the list: texts, hidden rows and columns, shading, colours,
// the decedent's cells merged within a group; nothing is editable.
TEST_F(ShowInheritanceTest, GridShowsTheList) {
    // Nothing is called to fill the window: the list and the grid are read straight after
    // construction.
    frmDgShowInheritance window(store, material, calendar);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("相続情報"));
    EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("閉じる"));
    const ListRows& list = window.List().List();
    GridControl& grid = *window.vsfgPerson;
    // Fatal on a mismatch, because the loops below use the grid's row numbers to read the list.
    ASSERT_EQ(grid.rows(), list.Rows());
    // Row 0 is the header, 1 to 3 are 太郎's records, 4 is hidden, 5 and 6 are 花子's, 7 is hidden and
    // 8 is 一郎's. The row numbers used below rest on this.
    ASSERT_EQ(grid.rows(), 9); // 3 + 2 + 2 records and two hidden rows
    for (int row = 0; row < grid.rows(); ++row)
        for (int c = 0; c < InhListCol::Count; ++c)
            ASSERT_EQ(grid.textMatrix(row, c), row == 0 ? list.ColumnAt(c).header : list.TextMatrix(row, c))
                << row << "," << c;
    // The columns left of the decedent hold the type, the id and the birth key; they are filled
    // like the others but not shown.
    for (int c = 0; c < InhListCol::Count; ++c)
        EXPECT_EQ(grid.colHidden(c), c < InhListCol::Decedent) << c;
    EXPECT_FALSE(grid.editable());

    // 太郎 (flagged), then 花子 (born 1925), then 一郎 (1950).
    EXPECT_EQ(grid.textMatrix(1, InhListCol::Decedent), QStringLiteral("山田　太郎"));
    EXPECT_EQ(grid.textMatrix(5, InhListCol::Decedent), QStringLiteral("山田　花子"));
    EXPECT_EQ(grid.textMatrix(8, InhListCol::Decedent), QStringLiteral("山田　一郎"));
    EXPECT_EQ(grid.textMatrix(6, InhListCol::Heir), QStringLiteral("山田　二郎"));
    for (int row = 1; row < grid.rows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.rowHidden(row), list.RowAt(row).hidden);
        // Shading alternates by group, so only the second group, 花子's two rows, has it. The hidden
        // rows 4 and 7 keep the grid's own background.
        const bool shaded = row == 5 || row == 6;
        EXPECT_EQ(grid.cellBackColor(row, InhListCol::Share), shaded ? InhListShade : grid.backColor());
    }
    // The loop only compares the grid with the list. These two lines pin the hidden rows
    // themselves, so that a list without any would fail too.
    EXPECT_TRUE(grid.rowHidden(4));
    EXPECT_TRUE(grid.rowHidden(7));
    // Names take the colour of the person's sex: 花子 is red both as decedent in row 5 and as heir
    // in row 1, while 一郎 is blue in row 2.
    EXPECT_EQ(grid.cellForeColor(5, InhListCol::Decedent), QColor(0xC0, 0, 0));
    EXPECT_EQ(grid.cellForeColor(1, InhListCol::Heir), QColor(0xC0, 0, 0));
    EXPECT_EQ(grid.cellForeColor(2, InhListCol::Heir), QColor(0, 0, 0xC0));
    // Asking from the middle row must give the whole group, 1 to 3, which shows that the merge
    // reaches both ways and stops before the hidden row 4.
    for (const int c : {InhListCol::Decedent, InhListCol::Birth, InhListCol::Death}) {
        int first = 0, last = 0;
        grid.mergedRange(2, c, first, last);
        EXPECT_EQ(first, 1) << c;
        EXPECT_EQ(last, 3) << c;
    }
    int first = 0, last = 0;
    grid.mergedRange(2, InhListCol::Heir, first, last);
    EXPECT_EQ(last, 2) << "the heirs do not merge";

    SaveScreenshot(window, QStringLiteral("frmDgShowInheritance"));

    // A window that was never shown already counts as hidden, so without this call the check after
    // the click would prove nothing.
    window.show();
    window.cmdCancel->click();
    EXPECT_TRUE(window.isHidden());
}

CheckResultData Finding(const char* category, int32_t id, const char* name, const char* message, const char* hint) {
    CheckResultData f;
    f.category = QString::fromUtf8(category);
    f.personId = id;
    f.personName = QString::fromUtf8(name);
    f.message = QString::fromUtf8(message);
    f.hint = QString::fromUtf8(hint);
    return f;
}

// Shared by the tests of the check results. The finding at index i stands in grid row i + 1, below
// the header. The second has a hint too long for its column, and the third has no person: id 0 and
// an empty name.
const QVector<CheckResultData> Findings = {
    Finding("家族関係", 12, "山田　孤", "家族関係が入力されていません", "親子関係または夫婦関係を入力してください"),
    Finding("相続情報", 3, "山田　一郎", "相続分の合計が被相続人の財産と一致しません",
            "相続情報入力で、各相続人の相続分を確認してください。相続分の合計が１になるように入力してください。（マニュ"
            "アル参照）"),
    Finding("家族関係", 0, "", "被相続人が存在しません", ""),
};

// The check results behind their interface: shown through the desktop's
// dialog service, numbered rows, the tall row of the long hint, no row
// current, the hidden id.
TEST(CheckResultWindow, ShowsTheFindings) {
    ScriptedUi ui;
    // Must outlive the dialog, which is its child. As list is declared later it is destroyed first
    // and takes the dialog out of its parent; the other way round, the dialog would be deleted
    // twice.
    QWidget owner;
    auto made = std::make_unique<frmDgCheckResult>(&owner);
    frmDgCheckResult& window = *made;
    // Ownership moves to the interface pointer but the object stays where it is, so the reference
    // window remains valid as long as list lives.
    std::unique_ptr<CheckResultList> list = std::move(made);
    list->SetCheckResult(int16_t(Findings.size()), Findings);
    bool shown = false;
    // Set up before Show, which is expected to run it while the dialog is up. The flag shown
    // proves afterwards that it ran, and with this very window.
    ui.thenDialog([&](QDialog& dialog) {
        shown = &dialog == &window;
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("チェック結果"));
        GridControl& grid = *window.vsfgResult;
        // In a lambda a failed ASSERT leaves only the lambda, so the checks after Show still run.
        ASSERT_EQ(grid.rows(), 4);
        EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("対象人物"));
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(grid.textMatrix(row, CheckResultCol::No), QString::number(row));
            EXPECT_EQ(grid.textMatrix(row, CheckResultCol::Message), Findings[row - 1].message);
            EXPECT_EQ(grid.textMatrix(row, CheckResultCol::ID), QString::number(Findings[row - 1].personId));
            const int twips = row == 2 ? 660 : 480;
            // The grid counts its header as row 0, whereas the table view starts at the first
            // finding, hence row - 1. The second finding's long hint needs the taller 660 twips.
            EXPECT_EQ(grid.table()->rowHeight(row - 1), Pixels(grid, twips));
        }
        EXPECT_TRUE(grid.colHidden(CheckResultCol::ID));
        EXPECT_EQ(grid.row(), -1);
        window.show();
        window.activateWindow();
        // A Qt item view without a current item picks one when it gets the focus from the
        // keyboard. Activating the window, focusing the table and handling the pending events
        // provokes just that, so the next check is a real one.
        grid.table()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(grid.row(), -1) << "showing the window makes no row current";
        SaveScreenshot(window, QStringLiteral("frmDgCheckResult"));
        window.cmdOK->click();
    });
    list->Show();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.cmdOK->text(), QStringLiteral("閉じる"));
}

// A text its column cannot show whole (the 詳細 of a finding)
// is shown whole in a tool tip where the pointer rests; a text that fits
// gives none.
TEST(CheckResultWindow, ACutTextIsShownWholeOnHover) {
    frmDgCheckResult window;
    window.SetCheckResult(int16_t(Findings.size()), Findings);
    window.show();
    // Lets the shown window settle its layout before cell positions are taken from it.
    QApplication::processEvents();
    QTableView* table = window.vsfgResult->table();
    const QString quiet = QStringLiteral("(quiet)");
    struct Case {
        int finding;
        int col;
        QString tip; // the quiet text: no tip for a text that fits
    } cases[] = {
        {1, CheckResultCol::Hint, Findings[1].hint},
        {0, CheckResultCol::Hint, Findings[0].hint},
        {2, CheckResultCol::Message, quiet},
        {1, CheckResultCol::Person, quiet},
        {0, CheckResultCol::No, quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.finding) + " col " + std::to_string(c.col));
        const QRect cell = table->visualRect(table->model()->index(c.finding, c.col));
        // An invalid rectangle would send the hover to some other place than the cell under test.
        ASSERT_TRUE(cell.isValid());
        // Puts a known tip up before each hover. A cell whose text fits must leave it untouched,
        // and a tip left from the previous case cannot pass for this one's.
        QToolTip::showText(QPoint(0, 0), quiet);
        QHelpEvent hover(QEvent::ToolTip, cell.center(), table->viewport()->mapToGlobal(cell.center()));
        // sendEvent returns only after the event was handled, so the tip can be read at once.
        QApplication::sendEvent(table->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), c.tip);
        if (c.col == CheckResultCol::Hint && c.finding == 1)
            KeepScreenPicture(QStringLiteral("frmDgCheckResult_hint_tip"));
    }
    // The tool tip belongs to the whole application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

// Esc closes the check results as 閉じる does, wherever the focus is in the
// window, as it closes every other window with 閉じる.
TEST(CheckResultWindow, EscapeCloses) {
    frmDgCheckResult window;
    window.SetCheckResult(int16_t(Findings.size()), Findings);
    // The element type is spelled out so that the table and the button can stand in one list as
    // plain widgets.
    for (QWidget* focus : std::initializer_list<QWidget*>{window.vsfgResult->table(), window.cmdOK}) {
        SCOPED_TRACE(focus->metaObject()->className());
        // Needed in each pass, since the Esc of the pass before has hidden the window.
        window.show();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(window.isHidden());
    }
}

// Resizing the window moves the grid and the button where the layout says;
// below 3000 twips in a direction they stay.
TEST(CheckResultWindow, ResizeFollowsTheLayout) {
    frmDgCheckResult window;
    window.SetCheckResult(int16_t(Findings.size()), Findings);
    auto px = [&](int twips) { return qRound(twips * window.logicalDpiX() / 1440.0); };
    // Asks for the layout anew on each call, so it compares the widgets with the window's present
    // size. Left, top, width and height are each rounded to pixels by themselves.
    auto expectPlaced = [&] {
        const CheckResultLayout& l = window.Layout();
        EXPECT_EQ(window.vsfgResult->geometry(),
                  QRect(px(l.gridLeft), px(l.gridTop), px(l.gridWidth), px(l.gridHeight)));
        EXPECT_EQ(window.cmdOK->geometry(),
                  QRect(px(l.buttonLeft), px(l.buttonTop), px(l.buttonWidth), px(l.buttonHeight)));
    };
    window.show();
    window.resize(px(12000), px(8000));
    QApplication::processEvents();
    const QRect grid = window.vsfgResult->geometry();
    // QRect::right() is the last pixel inside, hence the + 1. At 96 dpi the window is 800 pixels
    // wide and the grid should end at 792, 120 twips from the edge; the 2 pixels allow for
    // rounding.
    EXPECT_NEAR(grid.right() + 1, px(12000 - 120), 2);
    EXPECT_NEAR(window.cmdOK->geometry().bottom() + 1, px(8000 - 240), 2);
    expectPlaced();

    // Only the width falls below the limit, which shows that the directions are handled apart: the
    // grid keeps the width it had at 12000 twips, while its height grows with the step from 8000
    // to 9000.
    window.resize(px(2500), px(9000));
    QApplication::processEvents();
    EXPECT_EQ(window.vsfgResult->width(), grid.width()) << "no narrower below 3000 twips";
    EXPECT_GT(window.vsfgResult->height(), grid.height());
    expectPlaced();
}

} // namespace
