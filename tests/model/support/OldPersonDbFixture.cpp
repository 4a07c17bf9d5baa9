/*
 * Creates an older-layout person database on disk and fills its person table through one prepared
 * insert. The column list is read from the table just created, so the schema text alone decides
 * which columns are written and in which order. Each row is a map looked up column by column, and
 * the extra statements run after the rows, so they can change those rows or fill the other two
 * tables.
 */
#include "model/support/OldPersonDbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QStringList>

QString oldPersonDbSchema() {
    return QStringLiteral(R"(
CREATE TABLE "人物情報" (
    "ID" INTEGER, "順番" INTEGER,
    "姓ｶﾅ" TEXT, "名ｶﾅ" TEXT, "姓漢字" TEXT, "名漢字" TEXT, "住所" TEXT, "ｺｰﾄﾞ" TEXT,
    "郵便番号" TEXT, "電話番号" TEXT, "登記住所" TEXT, "本籍地" TEXT,
    "性別ｺｰﾄﾞ" INTEGER, "生年月日" INTEGER, "故人ﾌﾗｸﾞ" INTEGER, "没年月日" INTEGER,
    "隠居ﾌﾗｸﾞ" INTEGER, "隠居年月日" INTEGER,
    "相続種類ｺｰﾄﾞ" INTEGER, "相続状態ｺｰﾄﾞ" INTEGER, "相続年月日" INTEGER, "相続分" TEXT,
    "代表者ﾌﾗｸﾞ" INTEGER, "続柄" TEXT, "ﾒﾓ" TEXT, "備考" TEXT
);
CREATE TABLE "親子情報" (
    "ID" INTEGER, "子ID" INTEGER, "父親ID" INTEGER, "母親ID" INTEGER, "関係ｺｰﾄﾞ" INTEGER, "家系種別ｺｰﾄﾞ" INTEGER
);
CREATE TABLE "配偶者情報" ("ID" INTEGER, "夫ID" INTEGER, "妻ID" INTEGER, "関係ｺｰﾄﾞ" INTEGER);
)");
}

// Nine columns get a value. The dates, the addresses, the kana names and the given name have no
// entry and so become Null; a test can add or replace entries in the returned map before the row
// is written.
OldPersonRow oldPerson(int id, int order, const QString& surname) {
    return {
        {QStringLiteral("ID"), id},          {QStringLiteral("順番"), order},     {QStringLiteral("姓漢字"), surname},
        {QStringLiteral("性別ｺｰﾄﾞ"), 1},     {QStringLiteral("故人ﾌﾗｸﾞ"), 0},     {QStringLiteral("隠居ﾌﾗｸﾞ"), 0},
        {QStringLiteral("相続種類ｺｰﾄﾞ"), 0}, {QStringLiteral("相続状態ｺｰﾄﾞ"), 0}, {QStringLiteral("代表者ﾌﾗｸﾞ"), 0}};
}

QString makeOldPersonDb(const QString& folder, const std::vector<OldPersonRow>& persons,
                        const QStringList& extraStatements, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    Database db = Database::create(path, oldPersonDbSchema());
    const QStringList columns = db.columnNames(QStringLiteral("人物情報"));
    QStringList names, marks;
    // One quoted name and one mark per column, built in the same loop, so the marks line up with
    // the values pushed below. Columns a and b would give ("a","b") and (?,?).
    for (const QString& c : columns) {
        names << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    {
        Transaction tx(db);
        Command insert = db.prepare(QStringLiteral("INSERT INTO \"人物情報\" (%1) VALUES (%2)")
                                        .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const OldPersonRow& row : persons) {
            std::vector<DbValue> values;
            for (const QString& c : columns) {
                // The lookup goes from column to map, so a key that matches no column exactly,
                // half-width kana included, is dropped without an error.
                const auto it = row.find(c);
                values.push_back(it == row.end() ? DbValue() : it->second);
            }
            insert.execute(values);
        }
        // These run inside the same transaction as the rows, before the commit.
        for (const QString& statement : extraStatements)
            db.execute(statement);
        tx.commit();
    }
    return path;
}
