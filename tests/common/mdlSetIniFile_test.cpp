#include "common/mdlSetIniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A long title (the statutory list's title has no input limit) is saved and
// read back whole, not cut at 63 full-width characters.
TEST(mdlSetIniFile, LongValueComesBackWhole) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Quorvane.ini");
    const QString title = QString(100, QChar(u'相'));
    ASSERT_TRUE(WriteIniString(file, "Config", "帳票名", title));
    EXPECT_EQ(ReadIniString(file, "Config", "帳票名", ""), title);
    EXPECT_EQ(ReadIniString(file, "Config", "奥書", "相続関係説明図"), "相続関係説明図");
}

// An option stored in a byte or a paper value stored in 16 bits that lies
// outside its type falls back to the key's default instead of overflowing.
TEST(mdlSetIniFile, NumbersOutsideTheCallersTypeGiveTheDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Quorvane.ini");
    EXPECT_EQ(ReadIniInt(file, "Config", "DebugMode", 0, 0, 255), 0) << "missing file";
    ASSERT_TRUE(WriteIniString(file, "Config", "Option1", "300"));
    ASSERT_TRUE(WriteIniString(file, "PaperSetting", "TopMargin", "70000"));
    ASSERT_TRUE(WriteIniString(file, "PaperSetting", "LeftMargin", "25"));
    EXPECT_EQ(ReadIniInt(file, "Config", "Option1", 1, 0, 255), 1);
    EXPECT_EQ(ReadIniInt(file, "PaperSetting", "TopMargin", 10, INT16_MIN, INT16_MAX), 10);
    EXPECT_EQ(ReadIniInt(file, "PaperSetting", "TopMargin", 10), 70000) << "a Long caller takes the whole number";
    EXPECT_EQ(ReadIniInt(file, "PaperSetting", "LeftMargin", 10, INT16_MIN, INT16_MAX), 25);
    EXPECT_EQ(ReadIniInt(file, "PaperSetting", "Missing", 10, INT16_MIN, INT16_MAX), 10);
}

} // namespace
