/*
 * Makes person databases from the schema text of the source tree, then reads or changes them
 * directly with SQL. Each helper takes a file path and opens its own Database for the one call, so
 * tests hand around paths and no connections. The dumps and cell share one rendering of values, so
 * a Null looks the same in both.
 */
#include "model/support/PersonDbFixture.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The path is shortened as text: /src/tests/data leads to /src/material/Person11.sql. If the file
// cannot be read, the test is marked as failed but runs on with an empty schema. As a default
// argument of makePersonDb, this reads the file anew at each call that gives no schema.
QString personDbSchema() {
    // The test data folder is tests/data of the source tree (it need not exist).
    const QString path = QDir::cleanPath(qEnvironmentVariable("QUORVANE_TEST_DATA") +
                                         QStringLiteral("/../../material/Person11.sql"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QString makePersonDb(const QString& folder, const QString& name, const QString& schema) {
    const QString path = QDir(folder).filePath(name);
    // The returned Database is dropped at once; only the file it made is wanted.
    Database::create(path, schema);
    return path;
}

QString relaxedPersonDbSchema() {
    QString schema = personDbSchema();
    // The match ends at the first closing parenthesis, so this relies on conditions without inner
    // parentheses: CHECK (x >= 0) goes as a whole.
    schema.remove(QRegularExpression(QStringLiteral("CHECK \\([^)]*\\)")));
    schema.remove(QStringLiteral("NOT NULL"));
    return schema;
}

namespace {
QString render(const DbValue& v) { return v.isNull() ? QStringLiteral("NULL") : v.toText(); }
} // namespace

QStringList dumpTable(const QString& dbFile, const QString& table) {
    Database db = Database::openReadOnly(dbFile);
    const QStringList columns = db.columnNames(table);
    QStringList rows;
    // Sorting by the first two columns makes dumps of two files comparable whatever order the rows
    // were written in; the table needs at least two columns.
    for (Recordset rs = db.open(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table)); !rs.eof();
         rs.moveNext()) {
        QStringList cells;
        for (const QString& c : columns)
            cells << c + QLatin1Char('=') + render(rs.value(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList dumpAll(const QString& dbFile) {
    QStringList all;
    for (const char* table : {"人物情報", "人物追加情報", "親子情報", "配偶者情報", "相続情報"})
        for (const QString& row : dumpTable(dbFile, QString::fromUtf8(table)))
            all << QString::fromUtf8(table) + QStringLiteral(": ") + row;
    return all;
}

// The where text goes into the SQL as it is, and the keys fill its marks in order, as "ID" = ?
// with {3}. Only the first row found is read, and "<no row>" tells a missing row from a Null cell.
QString cell(const QString& dbFile, const QString& table, const QString& column, const QString& where,
             const std::vector<int>& keys) {
    Database db = Database::openReadOnly(dbFile);
    std::vector<DbValue> values(keys.begin(), keys.end());
    Recordset rs = db.open(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3").arg(column, table, where), values);
    return rs.eof() ? QStringLiteral("<no row>") : render(rs.value(column));
}

// The statements run in list order with no transaction opened around them here.
void execSql(const QString& dbFile, const QStringList& statements) {
    Database db = Database::openReadWrite(dbFile);
    for (const QString& statement : statements)
        db.execute(statement);
}
