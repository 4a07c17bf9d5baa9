#include "support/ScriptedUi.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication on the offscreen platform, so that
// widget, font and image code behaves as in the program without a display.
// A scripted stand-in for the program's boxes and choosers stays in force
// throughout: a box that no test scripted fails that test instead of waiting
// on a modal window.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ScriptedUi noUnscriptedWindows;
    return RUN_ALL_TESTS();
}
