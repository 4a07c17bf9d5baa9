#pragma once
// The window that lists the data check's findings (a grid of number,
// category, person id, person name, message and hint). The main window makes
// one per check through the maker it was given, hands it the rows, shows it
// modally over itself and lets it go when it is closed.
#include "model/FamilyRecords.h"

#include <QVector>
#include <cstdint>

class CheckResultList {
public:
    virtual ~CheckResultList() = default;
    // The first intCount rows of results are the findings, in check order.
    virtual void SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results) = 0;
    // Shows the list modally; returns when the user has closed it.
    virtual void Show() = 0;
};
