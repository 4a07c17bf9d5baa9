#pragma once
// A map from the ids of another diagram to the ids the store gave the same
// records, kept as pairs in the order of adding. A before id may be added more
// than once; the first pair with it wins.
#include <cstdint>
#include <vector>

class CConvID {
public:
    CConvID() = default;

    // Appends the pair. Throws overflow past 32767 pairs.
    void AddConvData(int32_t lngBefID, int32_t lngAftID);
    void ClearData();
    // The after id of the first pair whose before id is lngID; lngDefault when
    // no pair has it.
    int32_t ConvertID(int32_t lngID, int32_t lngDefault) const;

private:
    struct Pair {
        int32_t before;
        int32_t after;
    };
    std::vector<Pair> m_pairs;
};
