/*
 * Keeps a person's extra items in a block made on the first write, and compares whole persons.
 * Reads fall back to one shared empty item, while writes pass through writableUpTo, which creates,
 * detaches or grows the block first.
 */
#include "model/FamilyRecords.h"

#include "platform/core/VbText.h"

#include <algorithm>

// The reference holds only until the next write to these items, which may move the vector.
const PersonExtraData& PersonExtraItems::operator[](std::size_t slot) const {
    static const PersonExtraData none;
    if (!m_slots)
        return none;
    const Stored& items = m_slots.constData()->items;
    return slot < items.size() ? items[slot] : none;
}

PersonExtraItems::Stored& PersonExtraItems::writableUpTo(std::size_t slot) {
    // Room for a few items at once: a person read from a file gets its
    // items one slot after the other.
    constexpr std::size_t FirstRoom = 4;
    if (!m_slots) {
        m_slots = new Shared;
        m_slots->items.reserve(std::max(FirstRoom, slot + 1));
    }
    Stored& items = m_slots->items; // detaches a shared copy first
    // Writing slot 2 first gives three items, with 0 and 1 empty; a later write to a lower slot
    // keeps that length.
    if (items.size() <= slot)
        items.resize(slot + 1);
    return items;
}

bool PersonExtraItems::operator==(const PersonExtraItems& o) const {
    if (m_slots == o.m_slots)
        return true;
    // Both sides read through the const operator[], so stored lengths of 2 and 5 compare without
    // running past either.
    for (std::size_t slot = 0; slot < std::size_t(MaxExtraItems); ++slot) {
        if (!((*this)[slot] == o[slot]))
            return false;
    }
    return true;
}

bool PersonData::operator==(const PersonData& o) const {
    // The derived share totals count too, so copies differ once CalcInhRateTotal changes one.
    return id == o.id && code == o.code && surnameKana == o.surnameKana && surname == o.surname &&
           givenNameKana == o.givenNameKana && givenName == o.givenName && address == o.address &&
           postalCode == o.postalCode && phone == o.phone && registeredAddress == o.registeredAddress &&
           domicile == o.domicile && birth == o.birth && deceased == o.deceased && death == o.death &&
           retired == o.retired && retirement == o.retirement && isDecedent == o.isDecedent && sex == o.sex &&
           representative == o.representative && relationName == o.relationName &&
           attrPrintMode == o.attrPrintMode && remarks == o.remarks && extra == o.extra &&
           extraCount == o.extraCount && shareNumerator == o.shareNumerator &&
           shareDenominator == o.shareDenominator;
}

QString PersonDisplayName(const PersonData& person) {
    return VbText::trim(person.surname + QStringLiteral("　") + person.givenName);
}
