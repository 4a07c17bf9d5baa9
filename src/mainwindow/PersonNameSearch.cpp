/*
 * Searches a private copy of the persons by name, one hit per call. The folded kana lists run
 * parallel to the persons, so one index serves all three. The caller keeps lngLast between calls,
 * which makes repeated calls walk round the list.
 */
#include "mainwindow/PersonNameSearch.h"

#include "common/NamePartMatch.h"
#include "platform/core/VbText.h"

PersonNameSearch::PersonNameSearch(QVector<PersonData> persons) : m_persons(std::move(persons)) {
    m_surnameKana.reserve(m_persons.size());
    m_givenNameKana.reserve(m_persons.size());
    for (const PersonData& person : std::as_const(m_persons)) {
        m_surnameKana.append(VbText::foldForTextCompare(person.surnameKana));
        m_givenNameKana.append(VbText::foldForTextCompare(person.givenNameKana));
    }
}

int32_t PersonNameSearch::Next(const QString& strSearchNameF, const QString& strSearchNameL, uint8_t bytMethod,
                               int32_t& lngLast) const {
    const int32_t n = Count();
    if (n == 0)
        return -1;
    const bool contains = bytMethod != 0;
    const NamePartMatch surname(strSearchNameF, contains);
    const NamePartMatch givenName(strSearchNameL, contains);
    for (int32_t tested = 0; tested < n; ++tested) {
        // A last index from a longer run (or -1) still starts at a real person.
        const int32_t i = int32_t((int64_t(lngLast) + 1) % n + n) % n;
        // Stored before the test, so a hit is not tested first again next time. With 3 persons and
        // lngLast 2, the order is 0, 1, 2.
        lngLast = i;
        const PersonData& person = m_persons[i];
        if (surname.Matches(person.surname, m_surnameKana[i]) &&
            givenName.Matches(person.givenName, m_givenNameKana[i]))
            return i;
    }
    return -1;
}
