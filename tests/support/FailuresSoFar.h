#pragma once
// The failed assertions of the running test so far: a sweep over fault
// points counts the points at which no assertion failed.
#include <gtest/gtest.h>

inline int FailuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}
