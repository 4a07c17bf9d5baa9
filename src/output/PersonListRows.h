#pragma once
// The rows of the person list (人物一覧): one row of 17 texts per person,
// ordered by birth with the decedent moved to the top and numbered.
#include "model/FamilyRecords.h"

#include <QStringList>
#include <QVector>

class CCalendar;
class CMaterial;
class CPerson;

namespace PersonListCol {
constexpr int No = 0;
constexpr int Sex = 5;
constexpr int Age = 10;
constexpr int Remarks = 15;
constexpr int Count = 17;
} // namespace PersonListCol

struct PersonListRow {
    QStringList cells; // PersonListCol::Count texts
    uint8_t sex = Sex::NotRecorded;
};

// The headings of the 17 columns, "No" to "個人コード".
const QStringList& PersonListHeadings();

// Every person of the store as a row. Persons are ordered by birth date
// (BirthOrder); the last decedent in that order then moves to the top; the
// running numbers count the rows after the move. lngToday (an ADDate) gives
// the ages of the living.
QVector<PersonListRow> PersonListRows(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                                      ADDate lngToday);

// The additional items as one line: "heading date content" items joined by
// "/", each item's CR, LF and TAB removed so that a copied row stays one line.
QString PersonListRemarks(const PersonData& data, const CCalendar& calendar);
