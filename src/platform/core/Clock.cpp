/*
 * Keeps one shared date that, while valid, overrides the system clock.
 */
#include "platform/core/Clock.h"

namespace {
QDate& fixedToday() {
    // Starts null, so invalid, until set.
    static QDate date;
    return date;
}
} // namespace

QDate Clock::today() {
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void Clock::setFixedToday(const QDate& date) {
    fixedToday() = date;
}
