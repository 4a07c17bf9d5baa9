// The start chooser and the save-type choice: the job each way of closing
// gives back.
#include "folders/frmDgSelNewOpen.h"
#include "folders/frmDgSelSaveType.h"
#include "folders/support/FormDriver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace {

// Each button of the start chooser gives its job and ends the dialog.
TEST(frmDgSelNewOpen, ButtonsGiveTheirJobs) {
    struct Case {
        const char* button;
        int job;
    } cases[] = {{"cmdDiagramNew", 1}, {"cmdFigure", 2}, {"cmdCancel", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        frmDgSelNewOpen frm;
        frm.show();
        click(frm, c.button);
        EXPECT_EQ(frm.GetJob(), c.job);
        EXPECT_FALSE(frm.isVisible());
    }
}

// Closing the start chooser's window, even after the pointer rested on a
// button, gives 0: the main window stays without a diagram.
TEST(frmDgSelNewOpen, CloseBoxCancels) {
    frmDgSelNewOpen frm;
    frm.show();
    frm.close();
    EXPECT_EQ(frm.GetJob(), 0);
    EXPECT_FALSE(frm.isVisible());
}

// The start chooser is wide enough for its whole caption beside the title
// bar's icon and buttons, in the title bar's font and in the dialog's own.
TEST(frmDgSelNewOpen, WideEnoughForItsCaption) {
    frmDgSelNewOpen frm;
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("相続関係説明図"));
    for (const QFont& font : {QApplication::font("QMdiSubWindowTitleBar"), frm.font()}) {
        SCOPED_TRACE(font.toString().toStdString());
        EXPECT_GE(frm.width(), QFontMetrics(font).horizontalAdvance(frm.windowTitle()) + 140);
    }
}

// OK takes the chosen option; the dialog opens on "別図面で保存する".
TEST(frmDgSelSaveType, OkGivesTheChosenOptionsJob) {
    struct Case {
        const char* option; // nullptr: OK at once
        int job;
    } cases[] = {{nullptr, 2}, {"optSaveAs", 2}, {"optOverwrite", 1}, {"optNoSave", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "OK at once");
        frmDgSelSaveType frm;
        frm.show();
        if (c.option)
            click(frm, c.option);
        click(frm, "cmdOK");
        EXPECT_EQ(frm.GetJob(), c.job);
        EXPECT_FALSE(frm.isVisible());
    }
}

// Cancel and the window's close box both refuse: a converted diagram is never
// closed unsaved because its window was closed.
TEST(frmDgSelSaveType, CancelAndCloseBoxRefuse) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cmdCancel");
        frmDgSelSaveType frm;
        frm.show();
        click(frm, "optNoSave");
        if (closeBox)
            frm.close();
        else
            click(frm, "cmdCancel");
        EXPECT_EQ(frm.GetJob(), -1);
        EXPECT_FALSE(frm.isVisible());
    }
}

// Enter presses no button: it neither ends the dialog nor sets a job. Esc
// is キャンセル: it ends the dialog with no job, whatever is chosen.
TEST(frmDgSelSaveType, EnterPressesNothingAndEscCancels) {
    frmDgSelSaveType frm;
    frm.show();
    click(frm, "optNoSave");
    for (const char* focus : {"cmdOK", "cmdCancel", "optNoSave"}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(focus) + " key " + std::to_string(key));
            QWidget* target = control<QWidget>(frm, focus);
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key);
            EXPECT_TRUE(frm.isVisible());
            EXPECT_EQ(frm.GetJob(), -1);
        }
    }
    QTest::keyClick(control<QWidget>(frm, "optNoSave"), Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.GetJob(), -1);
}

// Saving offers only the two ways to save.
TEST(frmDgSelSaveType, SavingHidesNoSave) {
    frmDgSelSaveType frm;
    frm.hideNoSave();
    frm.show();
    EXPECT_FALSE(control<QRadioButton>(frm, "optNoSave")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(frm, "optSaveAs")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(frm, "optOverwrite")->isVisible());
    click(frm, "cmdOK");
    EXPECT_EQ(frm.GetJob(), 2);
}

} // namespace
