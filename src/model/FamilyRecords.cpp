#include "model/FamilyRecords.h"

#include "platform/core/VbText.h"

const PersonExtraItems::Slots& PersonExtraItems::constSlots() const {
    static const Slots none{};
    return m_slots ? m_slots.constData()->items : none;
}

PersonExtraItems::Slots& PersonExtraItems::writableSlots() {
    if (!m_slots)
        m_slots = new Shared;
    return m_slots->items; // detaches a shared copy first
}

bool PersonData::operator==(const PersonData& o) const {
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
