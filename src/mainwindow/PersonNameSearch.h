#pragma once
// The name test of the person search: a copy of the persons taken once, with
// their kana folded once (VbText::foldForTextCompare), tested round from the
// person after the last one tested.
//
// A person passes when both name parts match it (NamePartMatch, the test the
// search across the saved diagrams uses too); method 0 tests from the start
// of the names, any other method anywhere in them.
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
