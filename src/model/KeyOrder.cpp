#include "model/KeyOrder.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Below this many keys a plain stable sort is cheaper than the counting passes.
constexpr size_t FewKeys = 256;
constexpr int DigitBits = 11;
constexpr uint32_t DigitMask = (1u << DigitBits) - 1;

// The key as an unsigned number that orders the same way.
uint32_t Unsigned(int32_t key) {
    return uint32_t(key) ^ 0x80000000u;
}

} // namespace

std::vector<int> StableOrderByKey(const std::vector<int32_t>& keys) {
    const size_t n = keys.size();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (n < FewKeys) {
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        return order;
    }
    // Least significant digit first: each counting pass keeps the order of
    // the one before among equal digits, so the result is stable.
    std::vector<int> next(n);
    for (int shift = 0; shift < 32; shift += DigitBits) {
        std::array<int, DigitMask + 2> start{};
        for (const int32_t key : keys)
            ++start[((Unsigned(key) >> shift) & DigitMask) + 1];
        if (std::find(start.begin(), start.end(), int(n)) != start.end())
            continue; // every key has this digit: the pass would change nothing
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const int at : order)
            next[size_t(start[(Unsigned(keys[size_t(at)]) >> shift) & DigitMask]++)] = at;
        order.swap(next);
    }
    return order;
}

PlacesById::PlacesById(const std::vector<int32_t>& ids, Repeated repeated) {
    const bool keepFirst = repeated == Repeated::First;
    if (ids.empty())
        return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    // A flat array wastes little while the ids stay within a few times their count.
    if (*low >= 0 && size_t(*high) <= 4 * ids.size() + 64) {
        m_byId.assign(size_t(*high) + 1, -1);
        for (size_t place = 0; place < ids.size(); ++place) {
            int& at = m_byId[size_t(ids[place])];
            if (at < 0 || !keepFirst)
                at = int(place);
        }
        return;
    }
    const std::vector<int> order = StableOrderByKey(ids);
    m_sorted.reserve(ids.size());
    m_places.reserve(ids.size());
    for (const int place : order) {
        if (!m_sorted.empty() && m_sorted.back() == ids[size_t(place)]) {
            if (!keepFirst)
                m_places.back() = place; // equal ids come in place order
            continue;
        }
        m_sorted.push_back(ids[size_t(place)]);
        m_places.push_back(place);
    }
}

int PlacesById::find(int32_t id) const {
    if (!m_byId.empty())
        return id >= 0 && size_t(id) < m_byId.size() ? m_byId[size_t(id)] : -1;
    const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), id);
    return at != m_sorted.end() && *at == id ? m_places[size_t(at - m_sorted.begin())] : -1;
}
