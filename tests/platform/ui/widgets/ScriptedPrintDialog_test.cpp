#include "support/ScriptedUi.h"

#include <QPrinter>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// An unscripted print dialog fails the test and counts as cancelled, so a
// print command under test never prints by accident.
TEST(ScriptedUi, UnscriptedPrintDialogFailsAndCancels) {
    ScriptedUi ui;
    QPrinter printer;
    bool printed = true;
    EXPECT_NONFATAL_FAILURE(printed = ui.printDialog(printer, nullptr), "unexpected print dialog");
    EXPECT_FALSE(printed) << "an unscripted print dialog is cancelled";
    ui.answerPrintDialog(true);
    EXPECT_TRUE(ui.printDialog(printer, nullptr));
    EXPECT_EQ(ui.printDialogCount(), 2);
}
