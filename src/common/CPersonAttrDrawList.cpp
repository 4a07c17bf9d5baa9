/*
 * Gathers rows in a vector; both append forms end in AddAttrData, while InsertAttr2 grows the
 * vector itself unless the position is at the end. Each growth passes checkRoom first, so the
 * count always fits the 16-bit type that Count returns.
 */
#include "common/CPersonAttrDrawList.h"

#include "platform/core/RuntimeError.h"

#include <limits>
#include <utility>

namespace {
// Room for the rows of most boxes in a block small enough for the
// allocator's fast per-thread cache: every box renewal builds a list.
constexpr std::size_t kInitialSlots = 8;
}

CPersonAttrDrawList::CPersonAttrDrawList() {
    m_rows.reserve(kInitialSlots);
}

void CPersonAttrDrawList::checkRoom() const {
    // Runs before the vector changes, so a refused row leaves the list as it was.
    if (m_rows.size() >= std::size_t(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
}

void CPersonAttrDrawList::AddAttr2(const QString& strHed, const QString& strAttr, int16_t intType,
                                   int16_t intPrintType) {
    AddAttrData({strHed, strAttr, intType, intPrintType});
}

void CPersonAttrDrawList::InsertAttr2(int16_t intPos, const QString& strHed, const QString& strAttr, int16_t intType,
                                      int16_t intPrintType) {
    if (intPos < 0)
        return;
    // Past this test the position names an existing row, so the iterator below is valid.
    if (intPos >= Count()) {
        AddAttr2(strHed, strAttr, intType, intPrintType);
        return;
    }
    checkRoom();
    m_rows.insert(m_rows.begin() + intPos, {strHed, strAttr, intType, intPrintType});
}

int16_t CPersonAttrDrawList::Count() const {
    return int16_t(m_rows.size());
}

void CPersonAttrDrawList::AddAttrData(const PersonAttrDrawData& row) {
    checkRoom();
    m_rows.push_back(row);
}

std::vector<PersonAttrDrawData> CPersonAttrDrawList::GetAttrList() const {
    return m_rows;
}

std::vector<PersonAttrDrawData> CPersonAttrDrawList::TakeAttrList() {
    // The reserved block leaves with the rows; a later append allocates anew.
    return std::exchange(m_rows, {});
}
