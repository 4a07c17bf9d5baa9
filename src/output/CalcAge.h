#pragma once
// Whole years between two ADDate values (year × 10000 + month × 100 + day).
#include <cstdint>

// The age on lngEndDate of a person born on lngBirthDate: −1 when there is no
// birth date or the end lies before it. Month and day are compared together
// as the number MMDD, so a missing month or day counts as the smallest.
int32_t CalcAge(int32_t lngBirthDate, int32_t lngEndDate);
