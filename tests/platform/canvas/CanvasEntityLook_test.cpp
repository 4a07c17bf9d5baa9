#include "platform/canvas/CanvasEntityLook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Whether a pattern of dash and gap lengths, repeated from 0, inks the
// point `at` along the line.
bool inks(const std::vector<double>& lengths, double at) {
    const double period = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    double into = std::fmod(at, period);
    if (into < 0)
        into += period;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (into < lengths[i])
            return i % 2 == 0;
        into -= lengths[i];
    }
    return false;
}

} // namespace

// An output that cannot start a pattern part-way gets one that, run from
// the line's start, inks exactly where the pattern shifted by its phase
// inks, dashes and gaps still taking turns.
TEST(CanvasDashes, FromLineStartInksWhereThePatternAtItsPhaseInks) {
    struct Row {
        const char* name;
        CanvasDashes dashes;
    };
    const Row rows[] = {
        {"no phase", {{2.0, 1.0}, 2, 0.0}},
        {"within the first dash", {{2.0, 1.0}, 2, 0.7}},
        {"where the gap starts", {{2.0, 1.0}, 2, 2.0}},
        {"within the gap", {{2.0, 1.0}, 2, 2.4}},
        {"beyond a whole period", {{2.0, 1.0}, 2, 7.5}},
        {"before the start", {{2.0, 1.0}, 2, -0.5}},
        {"within the dot of a dash-dot", {{2.0, 0.6, 0.4, 0.6}, 4, 2.8}},
        {"within the last gap of a dash-dot", {{2.0, 0.6, 0.4, 0.6}, 4, 3.3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> pattern(row.dashes.begin(), row.dashes.end());
        const std::vector<double> fromStart = row.dashes.fromLineStart();
        ASSERT_EQ(fromStart.size() % 2, 0u);
        for (double length : fromStart)
            EXPECT_GE(length, 0.0);
        EXPECT_DOUBLE_EQ(std::accumulate(fromStart.begin(), fromStart.end(), 0.0),
                         std::accumulate(pattern.begin(), pattern.end(), 0.0));
        // Points between the lengths' ends, over three periods.
        for (double at = 0.013; at < 9.0; at += 0.05)
            ASSERT_EQ(inks(fromStart, at), inks(pattern, at + row.dashes.phaseMm)) << "at " << at << " mm";
    }
    EXPECT_EQ(CanvasDashes({{2.0, 1.0}, 2, 0.0}).fromLineStart(), (std::vector<double>{2.0, 1.0}))
        << "a pattern without a phase is written as it stands";
    EXPECT_TRUE(CanvasDashes().fromLineStart().empty()) << "a solid line has no pattern";
}
