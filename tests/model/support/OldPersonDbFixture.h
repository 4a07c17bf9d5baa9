#pragma once
// Person databases of the older layout (Person.mdb) for the tests of its
// loader and of opening such a diagram: the older schema as a text, and rows
// written column by column so that a test can leave any column Null.
#include "platform/db/DbValue.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The older layout: 人物情報 with one western date column per date, the memo
// and the inheritance columns; 親子情報 and 配偶者情報 as today. No column
// refuses a Null: an older file may hold one anywhere.
QString oldPersonDbSchema();

// One 人物情報 row: every column named, Null where the map has no entry.
using OldPersonRow = std::map<QString, DbValue>;
// A plain living person with the given id and order and kind 0.
OldPersonRow oldPerson(int id, int order, const QString& surname);

// Makes folder/name from the older schema and writes the rows.
QString makeOldPersonDb(const QString& folder, const std::vector<OldPersonRow>& persons,
                        const QStringList& extraStatements = {}, const QString& name = QStringLiteral("Person.mdb"));
