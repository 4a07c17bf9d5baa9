#include "platform/db/Statement.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>
#include <utility>

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError::fromConnection(db, rc);
    }
    if (!m_stmt) // an empty SQL text prepares to nothing
        throw RuntimeError(DbError::Error, QStringLiteral("SQL 文が空です。"));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void Statement::bindAll(const std::vector<DbValue>& values) {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (int(values.size()) != expected)
        throw RuntimeError(DbError::Error, QStringLiteral("パラメーターの数が一致しません (%1 / %2)。")
                                               .arg(values.size())
                                               .arg(expected));
    for (int i = 0; i < expected; ++i) {
        const DbValue& v = values[size_t(i)];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case DbValue::Kind::Null:
            rc = sqlite3_bind_null(m_stmt, i + 1);
            break;
        case DbValue::Kind::Integer:
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.integerValue());
            break;
        case DbValue::Kind::Real:
            rc = sqlite3_bind_double(m_stmt, i + 1, v.realValue());
            break;
        case DbValue::Kind::Text: {
            // An empty text is bound as '' (a null pointer would bind Null).
            const QByteArray utf8 = v.textValue().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, i + 1, utf8.isEmpty() ? "" : utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw DbError::fromConnection(m_db, rc);
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Take the message before the reset, which would clear it.
    RuntimeError error = DbError::fromConnection(m_db, rc);
    sqlite3_reset(m_stmt);
    throw error;
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int index) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, index)); }

DbValue Statement::column(int index) const {
    // The column's value is fetched once and read through: each
    // sqlite3_column_* call would find the column again. The value is an
    // unprotected one, safe here because a connection is only ever used by
    // the thread that opened it.
    sqlite3_value* value = sqlite3_column_value(m_stmt, index);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return DbValue();
    case SQLITE_INTEGER:
        return DbValue(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return DbValue::real(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return DbValue(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    default: { // a blob is read as UTF-8 text
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return DbValue(QString::fromUtf8(bytes, sqlite3_value_bytes(value)));
    }
    }
}
