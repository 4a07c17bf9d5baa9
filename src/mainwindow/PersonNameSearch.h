#pragma once
// The name test of the person search: a copy of the persons taken once, with
// their kana folded once (VbText::foldForTextCompare), tested round from the
// person after the last one tested.
//
// A person passes when both name tests pass. A name test passes when its text
// is empty; otherwise with method 0 when the kanji name starts with the text
// (code for code) or the kana name starts with it in the text comparison
// (width, kana type and letter case ignored), with method 1 when the text
// occurs anywhere in the one or the other.
#include "model/FamilyRecords.h"

#include <QString>
#include <QVector>
#include <cstdint>

class PersonNameSearch {
public:
    explicit PersonNameSearch(QVector<PersonData> persons);

    int32_t Count() const { return int32_t(m_persons.size()); }
    const PersonData& Person(int32_t lngIndex) const { return m_persons[lngIndex]; }
    // Tests at most Count() persons from lngLast + 1 on, wrapping to the
    // first; lngLast becomes the index of each person tested. Returns the
    // index of the first person that passes, -1 when none does.
    int32_t Next(const QString& strSearchNameF, const QString& strSearchNameL, uint8_t bytMethod,
                 int32_t& lngLast) const;

private:
    QVector<PersonData> m_persons;
    QVector<QString> m_surnameKana; // folded
    QVector<QString> m_givenNameKana;
};
