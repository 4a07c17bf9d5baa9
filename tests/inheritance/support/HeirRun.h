#pragma once
// A family given as JSON, run through the inheritance dialog's commands as a
// user would run them, answering every question Yes: the decedent chosen,
// the table built, the kind row chosen, the date set through the date
// command, 相続設定, and with edits the conditions set and 相続再設定 (the
// current law) or 相続分計算 (the old-law kinds, which re-set refuses). Used by
// the checking program heir_table_cli and by the tests.
//
// The JSON: "persons" (id, name "surname given", sex 0/1/2, birth and death
// yyyymmdd with 00 for a missing month or day and 0 for none, optional
// "deceased": true for a death of unknown date, optional "retirement"),
// "parent_child" (child, father, mother, family_type 0/1/2) and "couples"
// (husband, wife, code 1-4), both in store order, "decedent", "kind_row"
// (1-6), "date", and optional "edits" (person, heir_category, represented,
// condition).
#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Runs the family; false with a message in error for a malformed input.
// The result is {"rows": [...]}: every row of the table in order with
// heir_category, person, represented, heir_type, condition (0 where empty)
// and share (as written).
bool RunHeirTable(const QByteArray& json, QJsonObject& result, QString& error);
