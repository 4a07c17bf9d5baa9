#pragma once
// Which of a person's couple relations count as a current marriage. The data
// check and the relation editor both apply this one rule, so a family the
// editor accepts is never reported by the check and the other way round.
#include "model/FamilyRecords.h"
#include <QVector>
#include <cstdint>

// One couple relation of the person as the rule sees it.
struct CurrentSpouseCandidate {
    int16_t coupleRelCode = 0;
    const PersonData* partner = nullptr; // nullptr when the store does not hold the partner
};

// Whether one couple relation counts as a current marriage of the person: its
// code is 1 (夫婦), the partner exists and either is not marked deceased, or
// is marked deceased with a death date (1 or more) on or after the person's
// own death date, the person being marked deceased with a death date too.
// A partner marked deceased without a death date never counts. Dates compare
// as ADDate integers, so a missing month or day is earlier.
bool IsCurrentSpouse(const PersonData& person, int16_t coupleRelCode, const PersonData* partner);

// How many of the candidates count as current marriages of the person.
int CountCurrentSpouses(const PersonData& person, const QVector<CurrentSpouseCandidate>& candidates);

// True when two or more of the candidates count: the person would be married
// to two people at once.
bool HasSeveralCurrentSpouses(const PersonData& person, const QVector<CurrentSpouseCandidate>& candidates);
