#pragma once
// The order in which the views list the persons: by birth date, those
// without one first, ties as the classic exchange sort leaves them.
#include "model/FamilyRecords.h"

#include <QVector>

// Positions into persons in display order. The exchange sort runs on (birth
// date, position) pairs, so its quadratic comparisons move no records; the
// order is exactly the one that sorting the records themselves would give.
QVector<int> BirthOrder(const QVector<PersonData>& persons);
