#include "model/KeyOrder.h"

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace {

std::vector<int> PlainStableOrder(const std::vector<int32_t>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    return order;
}

// Both the short path and the counting passes: negative keys, no dates (0),
// the extremes of the range, many ties and keys that share their low or
// their high digits (a pass that can be left out).
TEST(StableOrderByKey, MatchesAStableComparisonSort) {
    QRandomGenerator random(7);
    struct Case {
        const char* what;
        int count;
        std::function<int32_t(int)> key;
    } cases[] = {
        {"few dates", 40, [&](int) { return int32_t(19000101 + random.bounded(5) * 10000); }},
        {"many dates with ties", 5000, [&](int) { return int32_t(18000101 + random.bounded(300) * 10000); }},
        {"signed and extreme", 3000,
         [&](int i) {
             const int32_t extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
             return i % 7 == 0 ? extremes[i % 5] : int32_t(random.generate());
         }},
        {"equal high digits", 1000, [&](int i) { return int32_t(0x12340000 + (i * 7919) % 2048); }},
        {"equal low digits", 1000, [&](int i) { return int32_t((i % 13) << 11); }},
        {"all equal", 600, [](int) { return int32_t(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> keys(size_t(c.count));
        for (int i = 0; i < c.count; ++i)
            keys[size_t(i)] = c.key(i);
        EXPECT_EQ(StableOrderByKey(keys), PlainStableOrder(keys));
    }
}

// Dense ids take the flat array, scattered or negative ones the sorted
// search; both find the first or the last place of a repeated id, as asked,
// and -1 for any id not given, next to and far from the given ones.
TEST(PlacesById, FindsWhatALinearSearchFinds) {
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
    } cases[] = {
        {"store numbering with gaps", {1, 2, 3, 5, 8, 9, 10, 4}},
        {"repeated ids", {3, 1, 3, 2, 1}},
        {"scattered", {1000000, 7, 2000000000, 42, 7}},
        {"negative and zero", {-5, 0, 12, -5, 3}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> asked = c.ids;
        for (const int32_t id : c.ids)
            asked.insert(asked.end(), {id - 1, id + 1});
        asked.insert(asked.end(), {INT32_MIN, -1, 0, 6, 11, 100, 1999999999, INT32_MAX});
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "first" : "last");
            const PlacesById places(c.ids, first ? PlacesById::Repeated::First : PlacesById::Repeated::Last);
            for (const int32_t id : asked) {
                SCOPED_TRACE(id);
                int expected = -1;
                for (size_t place = 0; place < c.ids.size(); ++place)
                    if (c.ids[place] == id && (expected < 0 || !first))
                        expected = int(place);
                EXPECT_EQ(places.find(id), expected);
            }
        }
    }
}

} // namespace
