#pragma once
// One prepared SQL statement with its bound values; the common ground of
// Command and Recordset. Values are always bound, never pasted into the SQL
// text. Owned by its Command or Recordset; it must not outlive the Database
// that prepared it.
#include "platform/db/DbValue.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Resets the statement and binds the values to its parameters 1, 2, …;
    // the count must match the statement's parameters.
    void bindAll(const std::vector<DbValue>& values);
    // Runs one step: true when a row is ready, false when the statement is done.
    bool step();

    int columnCount() const;
    QString columnName(int index) const;
    DbValue column(int index) const;
    sqlite3* connection() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};
