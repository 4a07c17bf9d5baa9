#pragma once
// Orders and finds by 32-bit keys in linear time. The heir table's build
// and an import's hand-over sort relations by person and find persons by
// id over a whole family at once; for a large family a comparison sort's
// and a hash's scattered reads grew faster than the family, while a few
// sequential passes grow with it.
#include <cstdint>
#include <vector>

// The positions of keys in ascending key order, equal keys in their own
// order (a stable sort): order[i] is the position of the i-th smallest key.
std::vector<int> StableOrderByKey(const std::vector<int32_t>& keys);

// Places (0, 1, …) found by id, for ids given in place order. A repeated
// id finds its last place, or its first with Repeated::First (as a store's
// lookup by id finds the first record); an id not given finds -1. Ids that are
// dense (as a store numbers its records) are looked up in a flat array by
// the id itself; scattered ids by a search of the sorted ids.
class PlacesById {
public:
    enum class Repeated { First, Last };
    PlacesById() = default; // finds nothing
    explicit PlacesById(const std::vector<int32_t>& ids, Repeated repeated = Repeated::Last);
    int find(int32_t id) const;

private:
    std::vector<int> m_byId;       // dense: the place of each id from 0, -1 for none
    std::vector<int32_t> m_sorted; // scattered: the distinct ids ascending
    std::vector<int> m_places;     // scattered: beside m_sorted
};
