#pragma once
// Run-time errors of the database layer. A failure of SQLite itself carries
// SQLite's primary result code as the error number and the program's own
// Japanese description of that code; the engine's message goes to the log.
#include "platform/core/RuntimeError.h"

struct sqlite3;

namespace DbError {
// SQLite's primary result codes the layer raises on its own.
constexpr int Error = 1;     // SQLITE_ERROR: a missing table or column, bad SQL
constexpr int ReadOnly = 8;  // SQLITE_READONLY
constexpr int Interrupt = 9; // SQLITE_INTERRUPT: a reader ran past its time limit
constexpr int Corrupt = 11;  // SQLITE_CORRUPT: content no program could have written
constexpr int CantOpen = 14; // SQLITE_CANTOPEN
constexpr int NotADb = 26;   // SQLITE_NOTADB

// The error the connection reports for the call that returned rc; path,
// when given, names the file in the log line.
RuntimeError fromConnection(sqlite3* db, int rc, const QString& path = QString());
// An error the layer finds on its own: the program's description for the
// box, the engine-style words (with the file) for the log only.
RuntimeError refused(int code, const QString& description, const QString& logText);
} // namespace DbError
