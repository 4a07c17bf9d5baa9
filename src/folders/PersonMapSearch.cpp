/*
 * Puts one query to the databases of a list of diagrams, one after another. SearchPersonMap reads
 * each diagram's heading, loads its persons into a store shared by the whole walk and passes them
 * through PersonMapQuery::Matches; a diagram that fails is noted and passed over. The static
 * makers fix which kind of question Matches answers, and PersonMapUnreadText turns the noted
 * failures into one message.
 */
#include "folders/PersonMapSearch.h"

#include "document/DataIni.h"
#include "document/DiagramFolder.h"
#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "platform/core/RuntimeError.h"

#include <QDir>

PersonMapQuery::PersonMapQuery(int16_t index, const QString& surname, const QString& givenName, bool contains)
    : m_index(index), m_surname(surname, contains), m_givenName(givenName, contains) {}

PersonMapQuery PersonMapQuery::ByName(const QString& strSurname, const QString& strGivenName, uint8_t bytMethod) {
    return PersonMapQuery(PersonMapSearchIndex::Name, strSurname, strGivenName, bytMethod != 0);
}

PersonMapQuery PersonMapQuery::ByCode(const QString& strCode) {
    // The name parts stay empty here because Matches never looks at them under this index.
    PersonMapQuery query(PersonMapSearchIndex::Code, QString(), QString(), false);
    query.m_code = strCode;
    return query;
}

PersonMapQuery PersonMapQuery::ByBirthday(int32_t lngYear, int32_t lngMonth, int32_t lngDay) {
    PersonMapQuery query(PersonMapSearchIndex::Birthday, QString(), QString(), false);
    query.m_year = lngYear;
    query.m_month = lngMonth;
    query.m_day = lngDay;
    return query;
}

bool PersonMapQuery::Matches(const PersonData& person) const {
    switch (m_index) {
    case PersonMapSearchIndex::Name:
        return m_surname.MatchesUnfolded(person.surname, person.surnameKana) &&
               m_givenName.MatchesUnfolded(person.givenName, person.givenNameKana);
    case PersonMapSearchIndex::Code:
        return person.code == m_code;
    default: {
        const ADDate d = person.birth.adDate;
        if (d <= 0)
            return false;
        // A birth date of 19890108 splits into year 1989, month 1 and day 8. The tests for > 0
        // keep a part that was not asked from agreeing with a date whose month or day is 0, such
        // as 19890000.
        return (m_year > 0 && d / 10000 == m_year) || (m_month > 0 && d / 100 % 100 == m_month) ||
               (m_day > 0 && d % 100 == m_day);
    }
    }
}

QString PersonMapUnreadText(const std::vector<PersonMapUnread>& unread) {
    if (unread.empty())
        return QString();
    // The empty second entry becomes a blank line between the heading and the diagrams once the
    // lines are joined.
    QStringList lines{QStringLiteral("次の図面は読み込めないため、検索できませんでした。"), QString()};
    for (const PersonMapUnread& u : unread)
        lines << QStringLiteral("図面「%1」：%2").arg(u.diagramName, u.cause);
    return lines.join(u'\n');
}

int32_t BirthdaySearchYear(int32_t lngYear, ADDate lngEraStart) {
    // Year 0 has to pass through as "not asked": under an era starting 20190501 the sum below
    // would make it 2018.
    if (lngYear <= 0 || lngEraStart <= 0)
        return lngYear;
    return lngEraStart / 10000 + lngYear - 1;
}

void SearchPersonMap(const QString& strGroupFolder, const std::vector<DiagramListItem>& diagrams,
                     const PersonMapQuery& query, const CCalendar& calendar, std::vector<PersonMapHit>& hits,
                     std::vector<PersonMapUnread>* unread) {
    hits.clear();
    CPerson store;
    QVector<PersonData> persons;
    const QDir group(strGroupFolder);
    for (const DiagramListItem& diagram : diagrams) {
        const QString path = group.filePath(diagram.folder);
        const QDir folder(path);
        auto skip = [&](const QString& cause) {
            if (unread)
                unread->push_back({diagram.folder, diagram.name.isEmpty() ? diagram.folder : diagram.name, cause});
        };
        // A diagram that does not open is not searched either.
        DataIniRecord heading;
        // The heading comes first because its Version is needed to read the database.
        if (!DataIni::ReadHeading(folder.filePath(DiagramFolder::IniFileName), heading)) {
            skip(QStringLiteral("設定ファイル (Data.ini) が壊れています。"));
            continue;
        }
        // Caught inside the loop, so one failing database keeps the hits found so far and the next
        // diagram still gets its turn.
        try {
            // The store is emptied first, also when the read fails.
            DiagramFolder::ReadPersonDatabase(path, heading.Version, store, calendar);
        } catch (const RuntimeError& e) {
            skip(e.description());
            continue;
        }
        const int16_t count = store.GetPersonDataAll(persons);
        for (int i = 0; i < count; ++i) {
            const PersonData& person = persons.at(i); // read only: the store's list stays shared
            if (!query.Matches(person))
                continue;
            // A hit holds its own texts, so it outlasts the store's contents, which the next
            // diagram replaces.
            hits.push_back({diagram.folder, diagram.name, PersonDisplayName(person),
                            calendar.ConvDateDataStr(person.birth, QStringLiteral("0")), person.isDecedent != 0});
        }
    }
}
