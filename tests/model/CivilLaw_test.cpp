// The current law's periods by the inheritance date: the first and last day
// of each, and the dates a plain integer comparison places by their year.
#include "model/FamilyRecords.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CurrentLawPeriodOf, TheBoundariesOfEachPeriod) {
    using P = CurrentLawPeriod;
    const struct Case {
        ADDate date;
        CurrentLawPeriod period;
    } cases[] = {
        {19470502, P::From1981}, // the old law's last day: no period of its own
        {19470503, P::From1947}, {19471231, P::From1947}, {19480101, P::From1948},
        {19620630, P::From1948}, {19620701, P::From1948}, {19801231, P::From1948},
        {19810101, P::From1981}, {20130905, P::From1981},
        // No date, a negative value, and dates missing their day or month.
        {0, P::From1981},        {-19600101, P::From1981}, {19470500, P::From1981},
        {19470600, P::From1947}, {19470000, P::From1981},  {19480000, P::From1947},
        {19810000, P::From1948}, {19800000, P::From1948},  {19820000, P::From1981},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date));
        EXPECT_EQ(CurrentLawPeriodOf(c.date), c.period);
    }
}

} // namespace
