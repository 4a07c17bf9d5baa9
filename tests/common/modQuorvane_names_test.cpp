/*
 * Checks the database connection text and the lookup of surname readings in Name.mdb. The fixture
 * points the Material folder setting at a temporary folder, where each test puts a good database,
 * a broken one or none before calling GetFNameKanaCandidate. ScriptedUi stands in for the message
 * boxes, so a test can see whether an error was shown. The last test leaves the fixture aside and
 * looks into the database made by the build.
 */
#include "common/modQuorvane_names.h"

#include "common/AppPaths.h"
#include "platform/db/Database.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A Material folder of its own with a small Name.mdb.
class SurnameReadingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetMaterialFolder(m_dir.path());
    }
    // The setting outlives the test, so it is reset here; otherwise later tests would look in a
    // folder that QTemporaryDir has already deleted.
    void TearDown() override { SetMaterialFolder(QString()); }
    void makeNameDb(const std::vector<std::pair<QString, QString>>& rows) {
        Database db = Database::create(nameDb(), QStringLiteral("CREATE TABLE \"苗字\" (\"苗字漢字\" TEXT NOT NULL, "
                                                                "\"苗字ｶﾅ\" TEXT NOT NULL);"));
        // Rows go in one by one in the given order, which is the order the readings are expected
        // back. Bound values let a name such as O'Brien through without quoting.
        for (const auto& row : rows)
            db.execute(QStringLiteral("INSERT INTO \"苗字\" VALUES (?, ?)"), {row.first, row.second});
    }
    QString nameDb() const { return m_dir.filePath(QStringLiteral("Name.mdb")); }
    QTemporaryDir m_dir;
};

} // namespace

TEST(GetConnectString, JoinsProviderPathAndModeUnquoted) {
    EXPECT_EQ(GetConnectString(QStringLiteral("D:\\Data\\GROUP001\\DATA0001\\Person11.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Data\\GROUP001\\DATA0001\\Person11.mdb;"
                             "Mode=ReadWrite;Persist Security Info=False"));
}

// Readings come in table order, exactly matched; a quote is just a character.
TEST_F(SurnameReadingsTest, FindsReadingsInTableOrder) {
    makeNameDb({{"相沢", "ｱｲｻﾞﾜ"},
                {"佐藤", "ｻﾄｳ"},
                {"相沢", "ｱｲｻﾜ"},
                {"O'Brien", "ｵﾌﾞﾗｲｴﾝ"},
                {"東海林", "ｼｮｳｼﾞ"},
                {"東海林", "ｼｮｳｼﾞ"}});
    // The surname must match whole: a trailing blank finds nothing. Two equal rows give the
    // reading twice, so duplicates are not merged.
    struct Case {
        QString surname;
        QStringList readings; // empty: none found
    } cases[] = {
        {"相沢", {"ｱｲｻﾞﾜ", "ｱｲｻﾜ"}},
        {"佐藤", {"ｻﾄｳ"}},
        {"O'Brien", {"ｵﾌﾞﾗｲｴﾝ"}},
        {"東海林", {"ｼｮｳｼﾞ", "ｼｮｳｼﾞ"}},
        {"'", {}},
        {"相沢'; DELETE FROM 苗字; --", {}},
        {"相沢 ", {}}, // no blank is removed
        {"山田", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surname.toStdString());
        // The list starts with an old value to show both outcomes: found readings replace it,
        // while a count of 0 leaves it in place.
        QStringList readings{"前の値"};
        const int16_t count = GetFNameKanaCandidate(c.surname, readings);
        EXPECT_EQ(count, c.readings.size());
        EXPECT_EQ(readings, c.readings.isEmpty() ? QStringList{"前の値"} : c.readings)
            << "with no reading the caller's list must stay as it was";
    }
    // Asked again after the loop, because one of the surnames contained a DELETE statement that
    // must have been treated as plain text.
    QStringList readings;
    EXPECT_EQ(GetFNameKanaCandidate(QStringLiteral("佐藤"), readings), 1) << "a surname text removed rows";
}

TEST_F(SurnameReadingsTest, MissingDatabaseGivesNoneWithoutAMessage) {
    ScriptedUi ui;
    QStringList readings{"x"};
    EXPECT_EQ(GetFNameKanaCandidate(QStringLiteral("佐藤"), readings), 0);
    EXPECT_EQ(readings, QStringList{"x"});
    EXPECT_TRUE(ui.boxes().empty());
    // Opening a database can create the file, and an empty Name.mdb left behind would turn the
    // next lookup from a quiet miss into an error.
    EXPECT_FALSE(QFile::exists(nameDb())) << "the lookup created Name.mdb";
}

TEST_F(SurnameReadingsTest, BrokenDatabaseShowsTheErrorBoxAndGivesNone) {
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [&] {
             QFile f(nameDb());
             // A fatal assertion leaves only this lambda, not the test, so the case would still go
             // on to the lookup.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }},
        {"other table", [&] { Database::create(nameDb(), QStringLiteral("CREATE TABLE t (x);")); }},
        {"Null reading", [&] {
             // Unlike the table in makeNameDb, these columns lack NOT NULL, so that a Null reading
             // can be stored at all.
             Database db = Database::create(nameDb(), QStringLiteral("CREATE TABLE \"苗字\" (\"苗字漢字\", \"苗字ｶﾅ\");"));
             db.execute(QStringLiteral("INSERT INTO \"苗字\" VALUES ('佐藤', NULL)"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case has to go first, or the next one would be created on top
        // of garbage.
        QFile::remove(nameDb());
        c.make();
        ScriptedUi ui;
        // The answer is queued before the call, as the box comes up during the lookup.
        ui.answer(MsgResult::OK);
        QStringList readings;
        EXPECT_EQ(GetFNameKanaCandidate(QStringLiteral("佐藤"), readings), 0);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("GetFNameKanaCandidate"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
        // The text must start with an error number, then one blank and the message.
        EXPECT_TRUE(ui.boxes()[0].text.contains(QRegularExpression(QStringLiteral("^\\d+ \\S"))))
            << ui.boxes()[0].text.toStdString();
    }
}

// The Name.mdb the build makes from the dictionary holds half-width readings
// with separate voiced marks, as the surname-kana field takes them.
TEST(GeneratedNameDb, HoldsHalfWidthReadingsOfCommonSurnames) {
    QString folder;
    // Climbs from the program's folder towards the root until a Material/Name.mdb turns up. At the
    // root cdUp fails and the loop ends with an empty folder, which the assertion below reports.
    for (QDir dir(QCoreApplication::applicationDirPath()); folder.isEmpty(); ) {
        if (QFile::exists(dir.filePath(QStringLiteral("Material/Name.mdb"))))
            folder = dir.filePath(QStringLiteral("Material"));
        else if (!dir.cdUp())
            break;
    }
    ASSERT_FALSE(folder.isEmpty()) << "the build made no Material/Name.mdb";
    SetMaterialFolder(folder);
    struct Case {
        const char* surname;
        const char* reading;
    } cases[] = {{"佐藤", "ｻﾄｳ"}, {"長谷川", "ﾊｾｶﾞﾜ"}, {"相沢", "ｱｲｻﾞﾜ"}, {"渡辺", "ﾜﾀﾅﾍﾞ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surname);
        QStringList readings;
        // A surname may have several readings, so the test asks for at least one and then for the
        // expected one among them.
        EXPECT_GE(GetFNameKanaCandidate(QString::fromUtf8(c.surname), readings), 1);
        EXPECT_TRUE(readings.contains(QString::fromUtf8(c.reading))) << readings.join(',').toStdString();
    }
    // There is no fixture here to reset the folder, so the test does it itself. The checks in the
    // loop are non-fatal and cannot skip this line.
    SetMaterialFolder(QString());
}
