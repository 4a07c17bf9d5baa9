#include "platform/db/Command.h"

#include <sqlite3.h>

int Command::execute(const std::vector<DbValue>& values) {
    m_statement.bindAll(values);
    while (m_statement.step()) {
        // A statement that returns rows (a RETURNING clause) is run to its end.
    }
    return sqlite3_changes(m_statement.connection());
}
