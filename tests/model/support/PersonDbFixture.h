#pragma once
// Person databases for the store's database tests: the empty database made
// from the same schema text the build turns into Material/Person11.mdb, and
// a plain-text dump of a file's tables to compare contents.
#include <QString>
#include <QStringList>
#include <vector>

// The schema text of the empty person database, from the source tree.
QString personDbSchema();
// Makes folder/name from that schema (or from the schema given) and returns its path.
QString makePersonDb(const QString& folder, const QString& name = QStringLiteral("Person11.mdb"),
                     const QString& schema = personDbSchema());
// The schema without its NOT NULL and CHECK constraints, for files that hold
// what the program's own file would refuse.
QString relaxedPersonDbSchema();

// Every row of a table as "col=value|…" in key order, Null written as "NULL".
QStringList dumpTable(const QString& dbFile, const QString& table);
// The rows of all five tables, each line prefixed by its table.
QStringList dumpAll(const QString& dbFile);
// One column of one row found by a WHERE text with bound values, "NULL" for Null.
QString cell(const QString& dbFile, const QString& table, const QString& column, const QString& where,
             const std::vector<int>& keys);
// Runs statements on a file directly (fixtures, injected faults).
void execSql(const QString& dbFile, const QStringList& statements);
