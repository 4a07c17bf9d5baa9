/*
 * Subtracts the year parts, less one before the birthday: 19500615 to 20200614 gives 69.
 */
#include "output/CalcAge.h"

int32_t CalcAge(int32_t lngBirthDate, int32_t lngEndDate) {
    if (lngBirthDate < 1 || lngBirthDate > lngEndDate)
        return -1;
    int32_t age = lngEndDate / 10000 - lngBirthDate / 10000;
    if (lngEndDate % 10000 < lngBirthDate % 10000)
        --age;
    return age;
}
