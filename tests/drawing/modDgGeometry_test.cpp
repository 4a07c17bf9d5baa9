#include "drawing/modDgGeometry.h"

#include <gtest/gtest.h>

namespace {

// Rounding to the grid: nearest with halves away from zero, toward zero, away
// from zero; values on the grid (within 0.0001) and steps of 0 or below come
// back unchanged.
TEST(RoundByUnit, RoundsMagnitudeAndKeepsSign) {
    struct Case {
        double value, step;
        int mode;
        double expected;
    } cases[] = {
        {5.9, 4, 0, 4},     {6, 4, 0, 8},       {-6, 4, 0, -8},      {5, 4, 1, 4},     {5, 4, 2, 8},
        {-5, 4, 1, -4},     {-5, 4, 7, -8},     {8.00005, 4, 0, 8.00005}, {8.00005, 4, 2, 8.00005},
        {7.99999999, 4, 1, 7.99999999},         {0, 4, 2, 0},        {3.3, 0, 0, 3.3}, {3.3, -4, 2, 3.3},
        {214, 4, 0, 216},   {301, 4, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step << " mode " << c.mode);
        EXPECT_DOUBLE_EQ(RoundByUnit(c.value, c.step, c.mode), c.expected);
    }
}

} // namespace
