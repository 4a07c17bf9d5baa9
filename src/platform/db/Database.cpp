#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <utility>

#include <atomic>

namespace {
// Another program holding the file briefly (a backup, a file indexer) should
// not fail a save at once.
constexpr int BusyTimeoutMs = 2000;
// Far beyond any real diagram's read, short enough that a user waits it out.
std::atomic<long long> g_readTimeLimitMs{10000};
// How often, in virtual machine steps, the clock is looked at.
constexpr int ProgressSteps = 1000;

// A crashed writer's leftovers that a read-only connection cannot clear.
bool hasLeftoverJournal(const QString& absolute) {
    const QFileInfo journal(absolute + QStringLiteral("-journal"));
    return (journal.exists() && journal.size() > 0) || QFileInfo::exists(absolute + QStringLiteral("-wal"));
}
} // namespace


Database Database::openWithFlags(const QString& path, int flags) {
    // An absolute path never reads as a "file:" URI.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3* db = nullptr;
    // Each connection is used by the thread that opened it only, so SQLite's
    // lock around every call (a mutex per column read) is left out.
    const int rc = sqlite3_open_v2(absolute.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        RuntimeError error = DbError::fromConnection(db, rc, path);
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

Database Database::openReadOnly(const QString& path) {
    if (hasLeftoverJournal(QFileInfo(path).absoluteFilePath())) {
        // Opening reads the schema, and that first read rolls the journal back.
        try {
            openWithFlags(path, SQLITE_OPEN_READWRITE);
        } catch (const RuntimeError&) {
            // Not writable here: the read-only open below reports what stops it.
        }
    }
    Database database = openWithFlags(path, SQLITE_OPEN_READONLY);
    database.limitTime(readTimeLimit());
    return database;
}

std::chrono::milliseconds Database::readTimeLimit() { return std::chrono::milliseconds(g_readTimeLimitMs.load()); }

void Database::setReadTimeLimit(std::chrono::milliseconds limit) { g_readTimeLimitMs = limit.count(); }

void Database::limitTime(std::chrono::milliseconds limit) {
    m_deadline = std::make_unique<Deadline>(Deadline{std::chrono::steady_clock::now() + limit});
    sqlite3_progress_handler(
        m_db, ProgressSteps,
        [](void* data) -> int { return std::chrono::steady_clock::now() > static_cast<Deadline*>(data)->end ? 1 : 0; },
        m_deadline.get());
}

Database Database::openReadWrite(const QString& path) {
    Database database = openWithFlags(path, SQLITE_OPEN_READWRITE);
    // SQLite quietly falls back to reading a file it may not write.
    if (sqlite3_db_readonly(database.m_db, "main") == 1)
        throw DbError::fromConnection(nullptr, SQLITE_READONLY, path);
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
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)),
      m_deadline(std::move(other.m_deadline)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_deadline = std::move(other.m_deadline);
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
    const bool isTable = !open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                              "COLLATE NOCASE"),
                               {table})
                              .eof();
    const QStringList present = isTable ? columnNames(table) : QStringList();
    if (present.isEmpty())
        throw DbError::refused(
            DbError::Error, QStringLiteral("データベースの形式が正しくありません（表「%1」がありません）。").arg(table),
            QStringLiteral("no such table: %1 (%2)").arg(table, m_path));
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            throw DbError::refused(
                DbError::Error,
                QStringLiteral("データベースの形式が正しくありません（表「%1」に列「%2」がありません）。")
                    .arg(table, column),
                QStringLiteral("no such column: %1.%2 (%3)").arg(table, column, m_path));
    }
}
