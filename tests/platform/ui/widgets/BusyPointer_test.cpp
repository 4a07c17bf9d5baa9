#include "platform/ui/widgets/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <stdexcept>

// The hourglass shows while a guard lives, nested guards keep it, and the
// arrow comes back when the work throws.
TEST(BusyPointer, ShowsHourglassAndAlwaysRestores) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        BusyPointer outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            BusyPointer inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "the inner guard ended the outer one's hourglass";
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
