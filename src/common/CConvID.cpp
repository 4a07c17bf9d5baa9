/*
 * Translates ids by scanning a list of pairs from the front, so the earliest pair decides.
 */
#include "common/CConvID.h"

#include "platform/core/RuntimeError.h"

#include <limits>

void CConvID::AddConvData(int32_t lngBefID, int32_t lngAftID) {
    // Checked before the push, so a refused pair leaves the list unchanged.
    if (m_pairs.size() >= std::size_t(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    m_pairs.push_back({lngBefID, lngAftID});
}

void CConvID::ClearData() {
    m_pairs.clear();
}

int32_t CConvID::ConvertID(int32_t lngID, int32_t lngDefault) const {
    for (const Pair& pair : m_pairs) {
        if (pair.before == lngID)
            return pair.after;
    }
    return lngDefault;
}
