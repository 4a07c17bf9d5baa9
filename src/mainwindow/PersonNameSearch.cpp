#include "mainwindow/PersonNameSearch.h"

#include "platform/core/VbText.h"

namespace {

// One name test; foldedText is the text folded as the kana are.
bool namePasses(const QString& text, const QString& foldedText, const QString& kanji, const QString& foldedKana,
                bool contains) {
    if (text.isEmpty())
        return true;
    if (contains)
        return kanji.contains(text, Qt::CaseSensitive) || foldedKana.contains(foldedText, Qt::CaseSensitive);
    return kanji.startsWith(text, Qt::CaseSensitive) || foldedKana.startsWith(foldedText, Qt::CaseSensitive);
}

} // namespace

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
    const QString foldedF = VbText::foldForTextCompare(strSearchNameF);
    const QString foldedL = VbText::foldForTextCompare(strSearchNameL);
    for (int32_t tested = 0; tested < n; ++tested) {
        // A last index from a longer run (or -1) still starts at a real person.
        const int32_t i = int32_t((int64_t(lngLast) + 1) % n + n) % n;
        lngLast = i;
        const PersonData& person = m_persons[i];
        if (namePasses(strSearchNameF, foldedF, person.surname, m_surnameKana[i], contains) &&
            namePasses(strSearchNameL, foldedL, person.givenName, m_givenNameKana[i], contains))
            return i;
    }
    return -1;
}
