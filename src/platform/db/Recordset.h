#pragma once
// A forward-only, read-only recordset: the rows of one query, read from the
// first until EOF, columns taken by name (case-insensitive, as the column
// names of the program's tables are).
//
// The typed reads give the widths the records hold and raise a run-time
// error on Null ("invalid use of Null", 94) or on a value outside the width
// (overflow, 6): they are for the columns a reader takes without a Null test.
// Where a Null is allowed the caller tests isNull first, or takes the value.
//
// A reader of many rows finds its columns once, before the row loop
// (column), and reads each row's values by the Column it was given: no
// name is looked up per value.
#include "platform/db/Statement.h"

#include <QHash>
#include <cstddef>
#include <vector>

class Recordset {
public:
    bool eof() const { return m_eof; }
    void moveNext();
    // Runs the same query again with new values, from its first row; the
    // cheap way to read one query per person.
    void requery(const std::vector<DbValue>& values);

    // A column found by name: its index, and the name as the caller spelled
    // it, which the error messages of the reads give. Raises "no such column".
    struct Column {
        int index = -1;
        QString name;
    };
    Column column(const QString& name) const;

    DbValue value(const Column& column) const;
    bool isNull(const Column& column) const { return value(column).isNull(); }
    int32_t readLong(const Column& column) const { return value(column).toLong(column.name); }
    int16_t readInteger(const Column& column) const { return value(column).toInteger(column.name); }
    uint8_t readByte(const Column& column) const { return value(column).toByte(column.name); }
    QString readText(const Column& column) const { return value(column).toText(column.name); }
    // The text, or an empty text for Null.
    QString readTextOrEmpty(const Column& column) const;

    DbValue value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    int32_t readLong(const QString& column) const { return value(column).toLong(column); }
    int16_t readInteger(const QString& column) const { return value(column).toInteger(column); }
    uint8_t readByte(const QString& column) const { return value(column).toByte(column); }
    QString readText(const QString& column) const { return value(column).toText(column); }

private:
    Recordset(Statement statement, const std::vector<DbValue>& values);
    int columnIndex(const QString& column) const;

    Statement m_statement;
    QHash<QString, int> m_columns; // lower-case name -> index
    // The names as the callers spell them, resolved on first use: a reader
    // takes the same columns on every row, and lowering a name each time
    // would cost a string per value.
    mutable QHash<QString, int> m_asAsked;
    bool m_eof = true;
    friend class Database;
};
