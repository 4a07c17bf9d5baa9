#include "platform/db/DbError.h"

#include <sqlite3.h>

RuntimeError DbError::fromConnection(sqlite3* db, int rc) {
    const int code = rc & 0xff;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return RuntimeError(code, QString::fromUtf8(message));
}
