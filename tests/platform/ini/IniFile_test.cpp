/*
 * Checks reading and updating of ini settings against real files in a temporary folder. A test
 * writes raw bytes, goes through either a loaded IniFile object (load, setValue, save) or the Ini
 * functions that take a path, and then compares the values returned or the bytes left on disk.
 * Comparing bytes is what exposes changed line endings, encoding and neighbouring lines. The
 * failure tests also depend on operation counts and a fault plan kept inside FileOps between
 * calls, so these are reset around each save.
 */
#include "platform/ini/IniFile.h"

#include "platform/core/FileOps.h"
#include "platform/core/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Joins the name to the folder without checking that anything exists there, so tests can also
    // ask for absent files and absent subfolders.
    QString path(const QString& name = QStringLiteral("Test.ini")) const { return m_dir.filePath(name); }

    // Replaces the whole file, and opens it without text mode so that \r\n and \n reach the disk
    // as given. A failed open ends this helper only, not the test that called it.
    void writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("Test.ini")) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Gives an empty array when the file cannot be opened, so a missing file fails a comparison
    // with expected content.
    QByteArray readBytes(const QString& name = QStringLiteral("Test.ini")) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Each test gets its own fixture object and so a fresh folder, removed with its content when
    // the test ends.
    QTemporaryDir m_dir;
};

// Nearly every line is a case of its own. Half has only an opening quote, so the quote stays. Wide
// starts with a full-width space, which does not count as a blank. Twice appears again in another
// case, and the first one wins. The second [config] matches the first section's name, so its key
// Later is never found.
const char* const kSample = "; settings written by hand\n"
                            "Orphan=before any section\n"
                            "[Config]\n"
                            "  DebugMode = 1  \n"
                            "帳票名=相続関係説明図\n"
                            "Quoted=\"  padded  \"\n"
                            "Single='x'\n"
                            "Half=\"open\n"
                            "Wide=　全角で始まる\n"
                            "Empty=\n"
                            "NoEquals\n"
                            "Twice=first\n"
                            "twice=second\n"
                            "\n"
                            "[ paperSetting ]\n"
                            "Orientation=2\n"
                            "[config]\n"
                            "Later=in a repeated section\n";

// Reading follows the private-profile rules: names ignore ASCII case and
// surrounding blanks, values lose surrounding blanks and one pair of quotes.
TEST_F(IniFileTest, ReadsValuesByPrivateProfileRules) {
    writeBytes(kSample);
    // The default is a text no line holds, which separates an empty value from no value: Empty=
    // gives "", while NoEquals has no equals sign and gives <default>.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Config", "debugmode", "1"},
        {"CONFIG", "DEBUGMODE", "1"},
        {"Config", "帳票名", "相続関係説明図"},
        {"Config", "Quoted", "  padded  "},
        {"Config", "Single", "x"},
        {"Config", "Half", "\"open"},
        {"Config", "Wide", "　全角で始まる"},
        {"Config", "Empty", ""},
        {"Config", "NoEquals", "<default>"},
        {"Config", "Twice", "first"},
        {"Config", "Orphan", "<default>"},
        {"Config", "Later", "<default>"},
        {"Config", "; settings written by hand", "<default>"},
        {"PaperSetting", "ORIENTATION", "2"},
        {"Missing", "DebugMode", "<default>"},
        {"Config", "Missing", "<default>"},
    };
    // The object is loaded once and queried for every case, while the Ini call is given the path
    // each time; both must agree.
    const IniFile ini = IniFile::load(path());
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("[%1] %2").arg(c.section, c.key).toStdString());
        EXPECT_EQ(ini.getString(c.section, c.key, "<default>"), QString(c.expected));
        EXPECT_EQ(Ini::getString(path(), c.section, c.key, "<default>"), QString(c.expected));
    }
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    EXPECT_EQ(Ini::getString(path("Absent.ini"), "Data", "名称", "相続関係説明図"), "相続関係説明図");
    EXPECT_EQ(Ini::getInteger(path("Absent.ini"), "Data", "状況", 3), 3);
    EXPECT_FALSE(QFile::exists(path("Absent.ini"))) << "reading must not create the file";
}

// Numbers: leading decimal digits as the platform reads them; an empty value,
// a missing key and anything outside the caller's range give the default.
TEST_F(IniFileTest, ReadsIntegersWithinRange) {
    // Text without leading digits counts as the number 0, so "abc" gives 0 and not 99. A number
    // out of range is not clamped: 256 with a range of 0 to 255 gives 99, not 255. 2147483648 is
    // one above the 32-bit maximum, and the row of nines overflows 64 bits too.
    struct Case {
        const char* value;
        int32_t min, max;
        int32_t expected;
    } cases[] = {
        {"42", INT32_MIN, INT32_MAX, 42},
        {"  -17", INT32_MIN, INT32_MAX, -17},
        {"+8", INT32_MIN, INT32_MAX, 8},
        {"12abc", INT32_MIN, INT32_MAX, 12},
        {"abc", INT32_MIN, INT32_MAX, 0},
        {"\"5\"", INT32_MIN, INT32_MAX, 5},
        {"", INT32_MIN, INT32_MAX, 99},
        {"2147483647", INT32_MIN, INT32_MAX, 2147483647},
        {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN},
        {"2147483648", INT32_MIN, INT32_MAX, 99},
        {"99999999999999999999999", INT32_MIN, INT32_MAX, 99},
        {"255", 0, 255, 255},
        {"256", 0, 255, 99},
        {"-1", 0, 255, 99},
        {"32768", -32768, 32767, 99},
        {"-32768", -32768, 32767, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeBytes(QByteArray("[Config]\nKey=") + c.value + "\n");
        EXPECT_EQ(Ini::getInteger(path(), "Config", "Key", 99, c.min, c.max), c.expected);
    }
    // The range applies to the number read, not to the default: -4 lies below 0 and still comes
    // back.
    EXPECT_EQ(Ini::getInteger(path(), "Config", "Missing", -4, 0, 255), -4) << "a missing key gives the default as is";
}

// An update changes one line and keeps everything else, line endings included.
TEST_F(IniFileTest, WriteKeepsOtherLines) {
    writeBytes("; comment\r\n[Data]\r\nNAME=old\r\nkeep=1\r\n\r\n[Other]\r\nx=2\r\n");
    // The names match in spite of their case, and the file keeps its own spelling: NAME=new.
    ASSERT_TRUE(Ini::writeString(path(), "data", "name", "new"));
    // A new key goes after the section's last filled line, here keep=1, and before the blank line
    // that parts it from [Other].
    ASSERT_TRUE(Ini::writeString(path(), "Data", "状況", "3"));
    // A new section goes to the end of the file after a blank line, with the \r\n endings the file
    // already uses.
    ASSERT_TRUE(Ini::writeString(path(), "Added", "k", "v"));
    EXPECT_EQ(QString::fromUtf8(readBytes()), "; comment\r\n[Data]\r\nNAME=new\r\nkeep=1\r\n状況=3\r\n\r\n[Other]\r\n"
                                              "x=2\r\n\r\n[Added]\r\nk=v\r\n");
}

// A lone carriage return ends a line like a line feed: a value never keeps
// one, so every value read can be written back.
TEST_F(IniFileTest, LoneCarriageReturnEndsALine) {
    // Splits into [Data], name=ﾔﾏ, ﾀﾞｹ and keep=1; the third has no equals sign and so sets
    // nothing.
    writeBytes("[Data]\rname=ﾔﾏ\rﾀﾞｹ\nkeep=1\r\n");
    const IniFile ini = IniFile::load(path());
    EXPECT_EQ(ini.getString("Data", "name", "x"), QStringLiteral("ﾔﾏ"));
    EXPECT_EQ(ini.getString("Data", "keep", "x"), QStringLiteral("1"));
    IniFile copy = ini;
    EXPECT_TRUE(copy.setValue("Data", "name", ini.getString("Data", "name", QString())));
    EXPECT_TRUE(copy.save(path()));
}

TEST_F(IniFileTest, WriteCreatesMissingFile) {
    ASSERT_TRUE(Ini::writeString(path(), "Group", "名称", "グループ１"));
    EXPECT_EQ(readBytes(), QString("[Group]\n名称=グループ１\n").toUtf8()) << "new files are UTF-8";
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"Test.ini"}) << "no temporary file left behind";
}

// Values come back exactly as written: no length cut, and blanks or quotes
// at the ends survive a write and a read.
TEST_F(IniFileTest, ValuesRoundTrip) {
    // Reading strips outer blanks and one pair of quotes, so the writer must protect such values:
    // "quoted" stored bare would come back without its quotes. The first value takes 300 bytes in
    // UTF-8, though it has only 100 characters.
    const QString values[] = {
        QString(100, QChar(u'相')),
        QString(300, u'a'),
        "  leading and trailing  ",
        "\"quoted\"",
        "'single'",
        "\"",
        "a=b=c",
        "; not a comment",
        "[not a section]",
        "",
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(Ini::writeString(path(), "Data", "名称", value));
        EXPECT_EQ(Ini::getString(path(), "Data", "名称", "<default>"), value);
    }
}

TEST_F(IniFileTest, RefusesNamesAndValuesAFileCannotHold) {
    writeBytes("[Data]\nk=v\n");
    // Each name or value would read back as something else: a=b as key a, [x as a section, ;x as a
    // comment, and a line break would split the entry. The limits on = ; and [ hold for keys only;
    // values may contain them.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Data", "", "v"},           {"Data", "a=b", "v"},      {"Data", "[x", "v"}, {"Data", ";x", "v"},
        {"Data", "k", "two\nlines"}, {"Data", "k", "cr\rhere"}, {"Da]ta", "k", "v"}, {"Da\nta", "k", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("[%1] %2=%3").arg(c.section, c.key, c.value).toStdString());
        EXPECT_FALSE(Ini::writeString(path(), c.section, c.key, c.value));
        EXPECT_EQ(readBytes(), QByteArray("[Data]\nk=v\n"));
    }
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(Ini::writeString(path("NoSuchFolder/Data.ini"), "Data", "k", "v"));
    EXPECT_FALSE(QDir(path("NoSuchFolder")).exists());
}

// The file is replaced, never rewritten in place: a reader holding the old
// file (here a second link to it) never sees a half-written one.
TEST_F(IniFileTest, WriteReplacesFileAtomically) {
    writeBytes("[Data]\nk=old\n");
    // Both names now lead to the same file data, so writing in place would change Old.ini as well.
    // Only putting a new file under the first name leaves the old text behind the second.
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(path("Old.ini")).constData()), 0);
    ASSERT_TRUE(Ini::writeString(path(), "Data", "k", "new"));
    EXPECT_EQ(readBytes("Old.ini"), QByteArray("[Data]\nk=old\n"));
    EXPECT_EQ(readBytes(), QByteArray("[Data]\nk=new\n"));
}

// A write that fails at any step says so and leaves the old file as it was.
TEST_F(IniFileTest, FailedWriteStepsKeepTheOldFile) {
    const QByteArray old("[Data]\nk=old\n");
    writeBytes(old);
    IniFile ini = IniFile::load(path());
    ASSERT_TRUE(ini.setValue("Data", "k", QString(5000, u'新')));
    // A dry run to another name counts the operations of one complete save, which sets how many
    // failure points the loop tries.
    FileOps::resetOperationCount();
    ASSERT_TRUE(ini.save(path("Dry.ini")));
    const int points = FileOps::operationCount();
    ASSERT_GT(points, 0) << "the save goes through FileOps";
    // Fails one operation per pass, from the first to the last but one: a count of 5 gives passes
    // 1 to 4.
    for (int k = 1; k < points; ++k) {
        SCOPED_TRACE(k);
        // Restarts the count so that k is measured from the start of this save.
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({k, false});
        EXPECT_FALSE(ini.save(path()));
        // Clears the plan before the pass ends, so that no later save inherits the fault. The
        // check above must not return early for the same reason.
        FileOps::setFaultPlan({});
        EXPECT_EQ(readBytes(), old);
    }
}

// A full disk: the save says so, and the old file keeps its content.
TEST_F(IniFileTest, FullDiskWriteFailsAndKeepsTheOldFile) {
    const QByteArray old("[Data]\nk=old\n");
    writeBytes(old);
    IniFile ini = IniFile::load(path());
    ASSERT_TRUE(ini.setValue("Data", "k", QString(5000, u'新')));
    SmallDisk disk(path("small"));
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString onDisk = disk.filePath(QStringLiteral("Data.ini"));
    // The old content has to reach the small disk while there is still room; only then is the disk
    // filled and the 15000-byte value tried.
    ASSERT_TRUE(IniFile::load(path()).save(onDisk));
    disk.fill();
    EXPECT_FALSE(ini.save(onDisk));
    EXPECT_EQ(IniFile::load(onDisk).getString("Data", "k", "missing"), "old");
}

// A file in the Japanese ANSI code page still reads, and an update turns it
// into UTF-8 without losing its other lines.
TEST_F(IniFileTest, ReadsCp932AndRewritesAsUtf8) {
    // Half-width kana and ① are characters a plainer Japanese encoding can lack, so they show
    // whether the right code page is used.
    const QString text = "[Data]\r\n名称=山田太郎　①\r\n名称カナ=ﾔﾏﾀﾞ\r\n";
    QStringEncoder cp932("windows-31j");
    const QByteArray bytes = cp932(text);
    ASSERT_FALSE(cp932.hasError());
    writeBytes(bytes);
    EXPECT_EQ(Ini::getString(path(), "Data", "名称", ""), "山田太郎　①");
    EXPECT_EQ(Ini::getString(path(), "Data", "名称カナ", ""), "ﾔﾏﾀﾞ");

    // Adds an unrelated key, yet the untouched lines must change encoding too, since one file
    // cannot mix both. The \r\n endings stay.
    ASSERT_TRUE(Ini::writeString(path(), "Data", "状況", "1"));
    EXPECT_EQ(readBytes(), QString("[Data]\r\n名称=山田太郎　①\r\n名称カナ=ﾔﾏﾀﾞ\r\n状況=1\r\n").toUtf8());
}

TEST_F(IniFileTest, IgnoresUtf8ByteOrderMark) {
    // Left in place, the mark would stand before the bracket and the first line would no longer
    // read as a section.
    writeBytes("\xEF\xBB\xBF[Data]\nk=v\n");
    EXPECT_EQ(Ini::getString(path(), "Data", "k", ""), "v");
}

} // namespace
