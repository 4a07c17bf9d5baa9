/*
 * Moves a point list by an offset and compares two lists point by point within 1e-9.
 */
#pragma once
// Point lists compared and shifted in the editing tests.
#include <QPointF>
#include <gtest/gtest.h>
#include <vector>

inline std::vector<QPointF> Shifted(std::vector<QPointF> points, const QPointF& by) {
    for (QPointF& p : points)
        p += by;
    return points;
}

inline void ExpectNear(const std::vector<QPointF>& actual, const std::vector<QPointF>& expected) {
    // Stops here on unequal sizes, since the loop indexes actual by expected's length.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9);
    }
}
