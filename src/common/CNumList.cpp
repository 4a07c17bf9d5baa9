/*
 * Keeps the numbers in one vector in the order added; the membership test scans from the front, so
 * its cost grows with the count.
 */
#include "common/CNumList.h"

#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::size_t kInitialSlots = 100;
}

CNumList::CNumList() {
    Clear();
}

void CNumList::AddData(int32_t lngValue) {
    // This limit keeps the narrowing cast in Count exact.
    if (m_values.size() >= std::size_t(std::numeric_limits<int32_t>::max()))
        throw RuntimeError::overflow();
    m_values.push_back(lngValue);
}

void CNumList::Clear() {
    m_values.clear();
    // Clearing alone keeps the grown block; shrinking first lets the list fall back to its
    // starting capacity.
    m_values.shrink_to_fit();
    m_values.reserve(kInitialSlots);
}

int32_t CNumList::Count() const {
    return int32_t(m_values.size());
}

bool CNumList::ExistData(int32_t lngValue) const {
    return std::find(m_values.begin(), m_values.end(), lngValue) != m_values.end();
}

int32_t CNumList::Item(int32_t index) const {
    if (index < 0 || index >= Count())
        return 0;
    return m_values[std::size_t(index)];
}
