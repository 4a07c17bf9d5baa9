/*
 * Turns SQLite result codes into the RuntimeErrors the program shows and sends the technical
 * details to the log. fromConnection serves calls that SQLite failed, refused serves checks the
 * layer makes itself. Both hand the error back for the caller to throw, and both log it first,
 * except for an interrupted read.
 */
#include "platform/db/DbError.h"

#include <QtGlobal>
#include <sqlite3.h>

namespace {

// Expects a primary code; an extended one would fall through to the general text at the end.
QString describe(int code) {
    switch (code) {
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("データベースにアクセスする権限がありません。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("データベースは使用中です。");
    case SQLITE_NOMEM:
        return QStringLiteral("メモリが不足しています。");
    case SQLITE_READONLY:
        return QStringLiteral("データベースに書き込めません。");
    case SQLITE_IOERR:
        return QStringLiteral("データベースの読み書きでエラーが発生しました。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return QStringLiteral("データベースが壊れているか、データベースではありません。");
    case SQLITE_FULL:
        return QStringLiteral("ディスクの空き容量が不足しています。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("データベースを開けません。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("データベースに書き込めない値です（重複または制約違反）。");
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
        return QStringLiteral("データベースに渡す値が不正です。");
    default:
        return QStringLiteral("データベースの処理でエラーが発生しました。");
    }
}

} // namespace

RuntimeError DbError::fromConnection(sqlite3* db, int rc, const QString& path) {
    // The low byte of an extended code is its primary code: 266 (a failed read) gives 266 & 255 =
    // 10, SQLITE_IOERR, which describe knows. The log line keeps the full rc.
    const int code = rc & 0xff;
    // Only the time limit on readers interrupts a statement here.
    if (code == Interrupt)
        return RuntimeError(code, QStringLiteral("データベースの読み込みが制限時間を超えたため中止しました。"));
    // The engine's own words go to the log; the box speaks the program's.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (path.isEmpty())
        qWarning("database error %d: %s", rc, message);
    else
        qWarning("database error %d: %s (%s)", rc, message, qPrintable(path));
    return RuntimeError(code, describe(code));
}

RuntimeError DbError::refused(int code, const QString& description, const QString& logText) {
    qWarning("database error %d: %s", code, qPrintable(logText));
    return RuntimeError(code, description);
}
