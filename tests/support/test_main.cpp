#include "support/ScriptedUi.h"

#ifdef QUORVANE_TESTS_NO_WIDGETS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <gtest/gtest.h>

// Every test program gets an application on the offscreen platform, so that
// widget, font and image code behaves as in the program without a display;
// the tests of the layers without widgets get a QGuiApplication, so that
// they could not make a widget even by mistake. A scripted stand-in for the
// program's boxes and choosers stays in force throughout: a box that no test
// scripted fails that test instead of waiting on a modal window.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ScriptedUi noUnscriptedWindows;
    return RUN_ALL_TESTS();
}
