#include "platform/db/DbError.h"

#include <sqlite3.h>

RuntimeError DbError::fromConnection(sqlite3* db, int rc) {
    const int code = rc & 0xff;
    // Only the time limit on readers interrupts a statement here.
    if (code == Interrupt)
        return RuntimeError(code, QStringLiteral("データベースの読み込みが制限時間を超えたため中止しました。"));
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return RuntimeError(code, QString::fromUtf8(message));
}
