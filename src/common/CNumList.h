#pragma once
// A list of 32-bit numbers with a membership test, used as a local set of
// visited ids or collected codes. Values keep the order of adding; a value
// added twice is held twice.
#include <cstdint>
#include <vector>

class CNumList {
public:
    CNumList();

    // Appends the value, also when it is already held. Throws overflow when
    // the count would pass the 32-bit range.
    void AddData(int32_t lngValue);
    // Empties the list.
    void Clear();
    int32_t Count() const;
    // True when the value is held.
    bool ExistData(int32_t lngValue) const;
    // The value at a 0-based index; 0 for an index below 0 or not below Count.
    int32_t Item(int32_t index) const;

private:
    std::vector<int32_t> m_values;
};
