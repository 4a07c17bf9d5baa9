#pragma once
// Today's date as the program sees it. Age texts read it; tests replace it so
// that "today" does not move under them.
#include <QDate>
#include <functional>

namespace Clock {
// The current date (the system clock unless a test has set a fixed one).
QDate today();
// Fixes today's date for tests; an invalid date goes back to the system clock.
void setFixedToday(const QDate& date);
} // namespace Clock
