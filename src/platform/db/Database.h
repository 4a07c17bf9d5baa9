#pragma once
// A connection to one database file of the program (SQLite content under the
// file names the program has always used). Each operation opens its own
// connection and drops it before it returns; nothing is cached.
//
// A missing file is never created: opening it fails. A file that is not a
// database fails when it is opened, before anything is read or written.
// Every value reaches the SQL as a bound parameter ("?" in the text), so no
// text a user typed ever becomes part of an SQL statement.
//
// Failures are RuntimeErrors carrying SQLite's result code and the program's
// own description, without the file's path; the engine's words and the path
// go to the log (DbError.h). Recordsets and commands must not outlive their
// Database.
#include "platform/db/Command.h"
#include "platform/db/DbValue.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

struct sqlite3;

class Database {
public:
    // For the readers: the file is only read. A file that a crashed writer
    // left with a rollback journal ("<file>-journal", not empty) or a
    // write-ahead log ("<file>-wal") beside it is first opened for writing
    // once, so that SQLite rolls the unfinished change back (or checkpoints
    // the log) and the reader sees the last committed content; where the
    // file may not be written, the read fails as SQLite reports it.
    // A reader's connection is stopped (error 9, "interrupted") once it has
    // run longer than readTimeLimit(), so that a crafted file cannot hang
    // the program.
    static Database openReadOnly(const QString& path);
    // For the writer; a file the program may not write fails here with
    // DbError::ReadOnly instead of part-way through a save.
    static Database openReadWrite(const QString& path);
    // Makes a new database file and runs the schema script in it; for the
    // build step that makes the Material databases. Fails, touching nothing,
    // when a file of that name exists already.
    static Database create(const QString& path, const QString& schemaScript);

    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its values and returns the number of rows it
    // changed (0 for statements that change none).
    int execute(const QString& sql, const std::vector<DbValue>& values = {});
    // A statement prepared once and run many times with new values.
    Command prepare(const QString& sql);
    // A forward-only, read-only recordset on its first row (or at EOF).
    Recordset open(const QString& sql, const std::vector<DbValue>& values = {});

    // The column names of a table in their order; empty when there is no such table.
    QStringList columnNames(const QString& table);
    // Raises error 1 (the missing table or column named in the description)
    // unless the table is a real table (a view of that name is not: it could
    // compute anything, forever) with every column named, so that a file of
    // another layout is refused before use.
    void requireColumns(const QString& table, const QStringList& columns);

    const QString& path() const { return m_path; }

    // How long a reader's connection may run, from its opening to its last
    // step; 10 s unless changed. For tests.
    static std::chrono::milliseconds readTimeLimit();
    static void setReadTimeLimit(std::chrono::milliseconds limit);

private:
    struct Deadline {
        std::chrono::steady_clock::time_point end;
    };
    Database(sqlite3* db, const QString& path) : m_db(db), m_path(path) {}
    static Database openWithFlags(const QString& path, int flags);
    void limitTime(std::chrono::milliseconds limit);

    sqlite3* m_db = nullptr;
    QString m_path;
    std::unique_ptr<Deadline> m_deadline; // owned by the connection's progress handler while set

    friend class Transaction;
};
