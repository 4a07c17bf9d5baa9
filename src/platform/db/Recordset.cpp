/*
 * Walks the rows of one prepared statement and reads its columns by name. The constructor maps the
 * column names and runs the query through requery; moveNext then steps on, and value reads from
 * the row the statement stands on until EOF.
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"

#include <utility>

Recordset::Recordset(Statement statement, const std::vector<DbValue>& values) : m_statement(std::move(statement)) {
    const int count = m_statement.columnCount();
    for (int i = 0; i < count; ++i) {
        const QString key = m_statement.columnName(i).toLower();
        if (!m_columns.contains(key)) // the first of two equal names counts
            m_columns.insert(key, i);
    }
    requery(values);
}

void Recordset::requery(const std::vector<DbValue>& values) {
    // Set first, so that when binding or the first step throws, the recordset stands at EOF and
    // value raises instead of reading a stale row.
    m_eof = true;
    m_statement.bindAll(values);
    m_eof = !m_statement.step();
}

void Recordset::moveNext() {
    // Stepping a finished statement again would restart the query from its first row.
    if (m_eof)
        throw RuntimeError(DbError::Error, QStringLiteral("現在のレコードがありません。"));
    m_eof = !m_statement.step();
}

int Recordset::columnIndex(const QString& column) const {
    const auto asked = m_asAsked.constFind(column);
    if (asked != m_asAsked.constEnd())
        return asked.value();
    const auto it = m_columns.constFind(column.toLower());
    if (it == m_columns.constEnd())
        throw DbError::refused(
            DbError::Error,
            QStringLiteral("データベースの形式が正しくありません（列「%1」がありません）。").arg(column),
            QStringLiteral("no such column: ") + column);
    // Kept under the caller's spelling, so "Id" and "ID" take one entry each.
    m_asAsked.insert(column, it.value());
    return it.value();
}

Recordset::Column Recordset::column(const QString& name) const { return Column{columnIndex(name), name}; }

DbValue Recordset::value(const Column& column) const {
    if (m_eof)
        throw RuntimeError(DbError::Error, QStringLiteral("現在のレコードがありません。"));
    return m_statement.column(column.index);
}

QString Recordset::readTextOrEmpty(const Column& column) const {
    DbValue v = value(column);
    return v.isNull() ? QString() : std::move(v).toText(column.name);
}

DbValue Recordset::value(const QString& column) const { return value(this->column(column)); }
