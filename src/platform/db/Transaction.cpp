#include "platform/db/Transaction.h"

#include "platform/core/FileOps.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    m_active = true;
}

Transaction::~Transaction() {
    // SQLite may already have rolled back on its own after a failure (a full
    // disk); the rollback is then skipped.
    if (m_active && !sqlite3_get_autocommit(m_db.m_db))
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    // A step that tests can fail or crash at, with everything written but not yet committed.
    FileOps::countPoint("database commit");
    m_db.execute(QStringLiteral("COMMIT"));
    m_active = false;
}
