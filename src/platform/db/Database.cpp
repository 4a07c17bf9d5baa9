#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <utility>

namespace {
// Another program holding the file briefly (a backup, a file indexer) should
// not fail a save at once.
constexpr int BusyTimeoutMs = 2000;
} // namespace

Database Database::openWithFlags(const QString& path, int flags) {
    // An absolute path never reads as a "file:" URI.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(absolute.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        RuntimeError error(rc & 0xff, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) +
                                          QStringLiteral(": ") + path);
        sqlite3_close_v2(db);
        throw error;
    }
    Database database(db, path);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Reading the schema makes SQLite look at the file header now, so that a
    // file that is not a database is refused before anything else happens.
    Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    probe.step();
    return database;
}

Database Database::openReadOnly(const QString& path) { return openWithFlags(path, SQLITE_OPEN_READONLY); }

Database Database::openReadWrite(const QString& path) {
    Database database = openWithFlags(path, SQLITE_OPEN_READWRITE);
    // SQLite quietly falls back to reading a file it may not write.
    if (sqlite3_db_readonly(database.m_db, "main") == 1)
        throw RuntimeError(DbError::ReadOnly, QStringLiteral("attempt to write a readonly database: ") + path);
    return database;
}

Database Database::create(const QString& path, const QString& schemaScript) {
    if (QFileInfo::exists(path))
        throw RuntimeError(DbError::CantOpen, QStringLiteral("file exists already: ") + path);
    Database database = openWithFlags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    char* message = nullptr;
    // One transaction: the schema arrives whole, and with one write to disk.
    const QByteArray script = "BEGIN;\n" + schemaScript.toUtf8() + "\n;COMMIT;";
    const int rc = sqlite3_exec(database.m_db, script.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // A half-made database is worse than none.
        RuntimeError error(rc & 0xff, QString::fromUtf8(message ? message : sqlite3_errstr(rc)));
        sqlite3_free(message);
        sqlite3_close_v2(std::exchange(database.m_db, nullptr));
        QFile::remove(path);
        throw error;
    }
    return database;
}

Database::~Database() { sqlite3_close_v2(m_db); }

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

int Database::execute(const QString& sql, const std::vector<DbValue>& values) {
    Command command = prepare(sql);
    return command.execute(values);
}

Command Database::prepare(const QString& sql) { return Command(Statement(m_db, sql)); }

Recordset Database::open(const QString& sql, const std::vector<DbValue>& values) {
    return Recordset(Statement(m_db, sql), values);
}

QStringList Database::columnNames(const QString& table) {
    QStringList names;
    for (Recordset rs = open(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}); !rs.eof();
         rs.moveNext())
        names << rs.readText(QStringLiteral("name"));
    return names;
}

void Database::requireColumns(const QString& table, const QStringList& columns) {
    const QStringList present = columnNames(table);
    if (present.isEmpty())
        throw RuntimeError(DbError::Error, QStringLiteral("no such table: %1 (%2)").arg(table, m_path));
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            throw RuntimeError(DbError::Error,
                               QStringLiteral("no such column: %1.%2 (%3)").arg(table, column, m_path));
    }
}
