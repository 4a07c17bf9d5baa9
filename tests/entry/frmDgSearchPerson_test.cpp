// The find-person dialog: the texts taken as typed, the jobs of its buttons
// and of its close box, the empty-search warning, the outcome line, and the
// keys that press nothing.
#include "entry/frmDgSearchPerson.h"

#include "entry/support/EntryDriver.h"
#include "support/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// The method starts at 9, outside the options 0 and 1, so a value GetSearch did not write cannot
// pass for a chosen method.
struct Search {
    QString surname, givenName;
    uint8_t method = 9;
};

Search taken(const frmDgSearchPerson& dialog) {
    Search s;
    dialog.GetSearch(s.surname, s.givenName, s.method);
    return s;
}

// Each search button hides the dialog with its job and the texts exactly as
// typed (blanks alone count as typed); the method follows the option.
TEST(frmDgSearchPerson, SearchButtonsTakeTheTextsAsTyped) {
    // The option and button numbers are indices into optSearchOption and cmdSearch, crossed so
    // that neither can stand in for the other. The row with two blanks and no given name must
    // count as a search, although nothing readable was typed.
    const struct Case {
        const char* surname;
        const char* givenName;
        int option;
        int button;
    } cases[] = {
        {" 山田 ", "", 0, 0}, {"", "太郎", 1, 1}, {"  ", "", 0, 1}, {"ﾔﾏ", "ﾀﾛｳ ", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surname) + "|" + c.givenName);
        frmDgSearchPerson dialog;
        // A dialog nobody has used already reports Cancel, so the job checked after the click can
        // only come from the button.
        EXPECT_EQ(dialog.GetJob(), SearchJob::Cancel);
        const Search atLoad = taken(dialog);
        EXPECT_EQ(atLoad.surname, QString());
        EXPECT_EQ(atLoad.givenName, QString());
        EXPECT_EQ(atLoad.method, SearchMethod::StartsWith);
        EXPECT_TRUE(dialog.optSearchOption[0]->isChecked());
        dialog.show();
        dialog.txtSearchName[0]->setText(QString::fromUtf8(c.surname));
        dialog.txtSearchName[1]->setText(QString::fromUtf8(c.givenName));
        dialog.optSearchOption[size_t(c.option)]->setChecked(true);
        dialog.cmdSearch[size_t(c.button)]->click();
        EXPECT_FALSE(dialog.isVisible());
        // The job is the button index plus one: cmdSearch[0] gives 1 and cmdSearch[1] gives 2, the
        // jobs the later tests call Search and SearchNext.
        EXPECT_EQ(dialog.GetJob(), c.button + 1);
        const Search s = taken(dialog);
        EXPECT_EQ(s.surname, QString::fromUtf8(c.surname));
        EXPECT_EQ(s.givenName, QString::fromUtf8(c.givenName));
        // The option index is itself the method value, 0 for StartsWith and 1 for Contains, so
        // reordering the option buttons would change the method reported.
        EXPECT_EQ(s.method, c.option);
    }
}

// Both boxes empty: the warning, the dialog stays, the texts of the search
// before stay.
TEST(frmDgSearchPerson, EmptySearchWarns) {
    frmDgSearchPerson dialog;
    dialog.show();
    // One accepted search comes first, leaving 山田, Contains and job Search behind. Both refused
    // presses below must leave these three values as they are.
    dialog.txtSearchName[0]->setText(QStringLiteral("山田"));
    dialog.optSearchOption[1]->setChecked(true);
    dialog.cmdSearch[0]->click();
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        // A new ScriptedUi in each round makes the box count below cover that round's press alone.
        // The answer is queued before the click because the warning opens during it.
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        // The accepted search hid the dialog, so it has to be shown again before the first refused
        // press.
        dialog.show();
        // Clearing the surname is enough to empty both boxes, since the given name was never
        // filled.
        dialog.txtSearchName[0]->clear();
        // The option moves back to StartsWith so that a refused press which still stored the
        // method would be caught by the Contains check.
        dialog.optSearchOption[0]->setChecked(true);
        dialog.cmdSearch[size_t(button)]->click();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("検索氏名を入力してください。"));
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("検索"));
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
        EXPECT_TRUE(dialog.isVisible());
        // In the round for button 1 an accepted press would have given SearchNext, so finding
        // Search shows that the refusal left the job alone.
        EXPECT_EQ(dialog.GetJob(), SearchJob::Search);
        const Search s = taken(dialog);
        EXPECT_EQ(s.surname, QStringLiteral("山田"));
        EXPECT_EQ(s.method, SearchMethod::Contains);
    }
}

// 0 shows the red line, 1 empties and hides it, other values change nothing.
TEST(frmDgSearchPerson, ResultLine) {
    frmDgSearchPerson dialog;
    // A child widget counts as visible only while its window is shown, so without this line each
    // visibility check would read false.
    dialog.show();
    EXPECT_FALSE(dialog.lblResult->isVisible());
    EXPECT_EQ(dialog.lblResult->palette().color(QPalette::Active, QPalette::WindowText), QColor(192, 0, 0));
    // All steps run on one dialog and build on each other. The value 2 is sent while the line is
    // hidden, while it is shown and after it was emptied, because it must keep whichever state it
    // finds.
    const struct {
        int16_t result;
        bool visible;
        const char* text;
    } steps[] = {{2, false, ""}, {0, true, "見つかりませんでした。"}, {2, true, "見つかりませんでした。"},
                 {-1, true, "見つかりませんでした。"}, {1, false, ""}, {2, false, ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.result);
        dialog.SetResult(step.result);
        EXPECT_EQ(dialog.lblResult->isVisible(), step.visible);
        EXPECT_EQ(dialog.lblResult->text(), QString::fromUtf8(step.text));
    }
}

// No button answers Enter; the close box, Esc and ｷｬﾝｾﾙ give job 0, also
// after a search.
TEST(frmDgSearchPerson, KeysAndClosing) {
    for (const std::string how : {"cmdCancel", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        frmDgSearchPerson dialog;
        dialog.show();
        dialog.txtSearchName[0]->setText(QStringLiteral("山田"));
        dialog.txtSearchName[0]->setFocus();
        QTest::keyClick(dialog.txtSearchName[0], Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter presses nothing";
        EXPECT_EQ(taken(dialog).surname, QString()) << "no search was taken";
        // In a QDialog, Enter can press a button that is default or autoDefault, and Qt turns
        // autoDefault on for buttons inside a dialog. Both flags therefore have to be off on each
        // button.
        for (QPushButton* button : {dialog.cmdSearch[0], dialog.cmdSearch[1], dialog.cmdCancel})
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        // A finished search sets the job to SearchNext, so the Cancel expected at the end must
        // come from the closing and not from the initial state.
        dialog.cmdSearch[1]->click();
        ASSERT_EQ(dialog.GetJob(), SearchJob::SearchNext);
        dialog.show();
        if (how == "close box")
            dialog.close();
        else if (how == "Esc")
            QTest::keyClick(dialog.txtSearchName[0], Qt::Key_Escape);
        else
            dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.GetJob(), SearchJob::Cancel);
    }
}

TEST(frmDgSearchPerson, Layout) {
    frmDgSearchPerson dialog;
    // The outcome text is set first so that the checks below meet the dialog with that line
    // filled.
    dialog.SetResult(0);
    checkFitsTitleAndCaptions(dialog);
    checkLayout(dialog, QStringLiteral("frmDgSearchPerson"));
    // Three steps from the surname box give four names. The chain goes from optSearchOption0
    // straight to cmdSearch0, so the second option is no stop of its own.
    EXPECT_EQ(tabChain(dialog, dialog.txtSearchName[0], 3),
              (std::vector<QString>{"txtSearchName0", "txtSearchName1", "optSearchOption0", "cmdSearch0"}));
}

} // namespace
