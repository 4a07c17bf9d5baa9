// The Post.mdb the build made from the Debian dictionaries.
#include "PostDictionary.h"
#include "platform/db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// QUORVANE_MATERIAL_DIR has to expand to a narrow string literal, since it is joined to
// "/Post.mdb" at compile time.
const QString PostDb = QStringLiteral(QUORVANE_MATERIAL_DIR "/Post.mdb");
} // namespace

TEST(PostDatabase, BuiltFromTheDictionaries) {
    ASSERT_TRUE(QFileInfo(PostDb).isFile()) << PostDb.toStdString();
    Database db = Database::openReadOnly(PostDb);

    QStringList prefs;
    // The numbers must run 1, 2, 3 without gaps: the size is read before the name is appended, so
    // the first row expects 1. Two spellings of one prefecture would give two DISTINCT rows with
    // the same number, and the second would fail.
    for (Recordset rs = db.open(QStringLiteral("SELECT DISTINCT \"県No\", \"都道府県名\" FROM \"Post\" ORDER BY \"県No\""));
         !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.readInteger(QStringLiteral("県No")), prefs.size() + 1);
        prefs << rs.readText(QStringLiteral("都道府県名"));
    }
    EXPECT_EQ(prefs, PrefectureNames());

    // Integer division strips the municipality's rank from the code, so 13001 / 1000 gives 13,
    // which must equal the prefecture number.
    Recordset bad = db.open(QStringLiteral(
        "SELECT COUNT(*) AS n FROM \"Post\" WHERE \"市区町村名\" = '' OR length(\"郵便番号\") <> 7 "
        "OR \"郵便番号\" GLOB '*[^0-9]*' OR \"地方公共団体ｺｰﾄﾞ\" / 1000 <> \"県No\""));
    EXPECT_EQ(bad.readLong(QStringLiteral("n")), 0) << "areas without municipality or a 7-digit code";
    Recordset orphans = db.open(QStringLiteral(
        "SELECT COUNT(*) AS n FROM \"PostOffice\" WHERE \"地方公共団体ｺｰﾄﾞ\" NOT IN "
        "(SELECT \"地方公共団体ｺｰﾄﾞ\" FROM \"Post\") OR length(\"郵便番号\") <> 7"));
    EXPECT_EQ(orphans.readLong(QStringLiteral("n")), 0) << "offices without a municipality";
    Recordset offices = db.open(QStringLiteral("SELECT COUNT(*) AS n FROM \"PostOffice\""));
    // A lower bound instead of an exact count leaves room for the dictionaries to change.
    EXPECT_GT(offices.readLong(QStringLiteral("n")), 10000);

    Recordset chiyoda = db.open(
        QStringLiteral("SELECT \"都道府県名\", \"市区町村名\" FROM \"Post\" WHERE \"郵便番号\" = ?"), {QStringLiteral("1000001")});
    ASSERT_FALSE(chiyoda.eof());
    EXPECT_EQ(chiyoda.readText(QStringLiteral("都道府県名")), QStringLiteral("東京都"));
    EXPECT_EQ(chiyoda.readText(QStringLiteral("市区町村名")), QStringLiteral("千代田区"));
}
