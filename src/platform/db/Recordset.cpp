#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"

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
    m_eof = true;
    m_statement.bindAll(values);
    m_eof = !m_statement.step();
}

void Recordset::moveNext() {
    if (m_eof)
        throw RuntimeError(DbError::Error, QStringLiteral("現在のレコードがありません。"));
    m_eof = !m_statement.step();
}

namespace {

// The same characters for certain when both strings read the same storage.
bool sameStorage(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }

// Enough for every column of the widest table read by name.
constexpr std::size_t MaxAskedInOrder = 64;

} // namespace

int Recordset::columnIndex(const QString& column) const {
    const std::size_t count = m_askedInOrder.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t at = (m_nextAsked + step) % count;
        if (sameStorage(m_askedInOrder[at].name, column)) {
            m_nextAsked = at + 1;
            return m_askedInOrder[at].index;
        }
    }
    const int index = lookUp(column);
    if (count < MaxAskedInOrder && !column.isNull()) {
        m_askedInOrder.push_back({column, index});
        m_nextAsked = count + 1;
    }
    return index;
}

int Recordset::lookUp(const QString& column) const {
    const auto asked = m_asAsked.constFind(column);
    if (asked != m_asAsked.constEnd())
        return asked.value();
    const auto it = m_columns.constFind(column.toLower());
    if (it == m_columns.constEnd())
        throw RuntimeError(DbError::Error, QStringLiteral("no such column: ") + column);
    m_asAsked.insert(column, it.value());
    return it.value();
}

DbValue Recordset::value(const QString& column) const {
    const int index = columnIndex(column);
    if (m_eof)
        throw RuntimeError(DbError::Error, QStringLiteral("現在のレコードがありません。"));
    return m_statement.column(index);
}
