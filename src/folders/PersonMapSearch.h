#pragma once
// The person search across the saved diagrams of a group folder, without its
// window: what one search asks (PersonMapQuery), the test of one person
// against it, and the walk that reads every listed diagram's own database.
// Nothing here writes a file or builds a query from the typed texts.
#include "common/NamePartMatch.h"
#include "document/modQuorvane_datalist.h"
#include "model/FamilyRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CCalendar;

// The three searches, numbered as the dialog's tabs and search buttons.
namespace PersonMapSearchIndex {
constexpr int16_t Name = 0;
constexpr int16_t Code = 1;
constexpr int16_t Birthday = 2;
} // namespace PersonMapSearchIndex

class PersonMapQuery {
public:
    // Both parts as typed, never trimmed; an empty part matches everyone, and
    // every non-empty part must match (NamePartMatch). bytMethod 0 tests
    // from the start of the names (先頭が同じ), any other anywhere (一部に含む).
    static PersonMapQuery ByName(const QString& strSurname, const QString& strGivenName, uint8_t bytMethod);
    // The personal code equal to the whole text, letter case included.
    static PersonMapQuery ByCode(const QString& strCode);
    // A western year, a month and a day, 0 for a part not asked. The asked
    // parts are alternatives: a person is a hit when any one of them agrees
    // with the birth date, so that all parts 0 find nobody. A person without
    // a birth date is never a hit; a date without month or day is found only
    // by the parts it has.
    static PersonMapQuery ByBirthday(int32_t lngYear, int32_t lngMonth, int32_t lngDay);

    int16_t Index() const { return m_index; }
    bool Matches(const PersonData& person) const;

private:
    PersonMapQuery(int16_t index, const QString& surname, const QString& givenName, bool contains);

    int16_t m_index;
    NamePartMatch m_surname;
    NamePartMatch m_givenName;
    QString m_code;
    int32_t m_year = 0;
    int32_t m_month = 0;
    int32_t m_day = 0;
};

// The western year searched for a year typed against the calendar list: with
// an era (lngEraStart its first day as an ADDate) year y is the era's year y,
// (start year + y - 1), so 令和 3 is 2021 and 平成 1 is 1989; without one
// (lngEraStart 0, "(西暦)") the year as typed. A year of 0 stays 0.
int32_t BirthdaySearchYear(int32_t lngYear, ADDate lngEraStart);

// One person found.
struct PersonMapHit {
    QString folder;      // the diagram's folder name in the group folder
    QString diagramName; // 名称, as the diagram list read it
    QString personName;  // PersonDisplayName
    QString birthText;   // the birth date as stored, ConvDateDataStr mode "0"; "" without one
    bool decedent = false;
};

// A diagram the search could not read.
struct PersonMapUnread {
    QString folder;
    QString diagramName; // as the list read it; the folder's name when the list has none
    QString cause;       // in the program's words, without a path
};

// Tests every person of every diagram, diagrams in list order, persons in
// store order, and replaces hits by those found. Each diagram's database is
// read once into one store of this search, emptied before each: Person.mdb
// by the older layout's loader when its Data.ini Version is 100, else
// Person11.mdb. A diagram whose Data.ini or database cannot be read gives
// no hit and shows no box: it is added to unread (when given), for the
// caller to tell the user once, and the search goes on. The engine's words
// and the files' paths go to the log.
void SearchPersonMap(const QString& strGroupFolder, const std::vector<DiagramListItem>& diagrams,
                     const PersonMapQuery& query, const CCalendar& calendar, std::vector<PersonMapHit>& hits,
                     std::vector<PersonMapUnread>* unread = nullptr);

// The message that tells which diagrams a search could not read and why,
// one line each; "" when there are none.
QString PersonMapUnreadText(const std::vector<PersonMapUnread>& unread);
