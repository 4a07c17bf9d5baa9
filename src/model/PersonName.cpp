/*
 * Looks the person up by id and builds the name from its two trimmed parts.
 */
#include "model/PersonName.h"

#include "model/CPerson.h"
#include "platform/core/VbText.h"

QString PersonNameOf(const CPerson& store, int32_t lngPersonID) {
    PersonData person;
    if (!store.GetPersonData(lngPersonID, person))
        return QString();
    const QString surname = VbText::trim(person.surname);
    const QString givenName = VbText::trim(person.givenName);
    // At most one part has text, so the sum needs no separator.
    if (surname.isEmpty() || givenName.isEmpty())
        return surname + givenName;
    return surname + QStringLiteral("　") + givenName;
}
