// Share totals and representation: the fraction of the first estate each
// heir receives through the chain of later inheritances, and the persons
// represented by an heir by representation.
#include "model/CPerson.h"

#include "common/modQuorvane_text.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int16_t MaxClimbDepth = 20;

using Wide = __int128;

// A fraction with both parts 1 or more, kept reduced. Reducing on the way
// gives the same reduced totals as carrying the raw products, and keeps the
// parts small enough for 64 bits wherever the totals themselves fit.
struct Share {
    int64_t num = 0;
    int64_t den = 0;
};

Wide gcdWide(Wide a, Wide b) {
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The reduced num/den; overflow when a reduced part passes limit.
Share reduced(Wide num, Wide den, int64_t limit) {
    const Wide g = gcdWide(num, den);
    num /= g;
    den /= g;
    if (num > limit || den > limit)
        throw RuntimeError::overflow();
    return {static_cast<int64_t>(num), static_cast<int64_t>(den)};
}

Share times(const Share& a, const Share& b) {
    return reduced(Wide(a.num) * b.num, Wide(a.den) * b.den, std::numeric_limits<int64_t>::max());
}

// The share a record's text gives: "x/y" (full-width digits, slash and
// blanks allowed); a text without both numbers is the whole estate when the
// record is its decedent's only accepted one, or one of the words for the
// whole or the half. No share when none of these applies.
bool readShare(const QString& strShare, int acceptedCount, Share& share) {
    const QString text = VbText::toNarrow(strShare);
    const qsizetype slash = text.indexOf(u'/');
    int32_t x = 0, y = 0;
    if (slash >= 1) {
        x = ValLong(VbText::trim(text.left(slash)));
        y = ValLong(VbText::trim(text.mid(slash + 1)));
    }
    if (x >= 1 && y >= 1)
        share = {x, y};
    else if (acceptedCount == 1 || text == QStringLiteral("全部") || text == QStringLiteral("全て"))
        share = {1, 1};
    else if (text == QStringLiteral("半分"))
        share = {1, 2};
    else
        return false;
    return true;
}

} // namespace

// The walk's state: the decedents on the path from the first decedent down
// to the level being walked, and the totals found so far by person id.
struct CPerson::ShareWalk {
    QVector<int32_t> path;
    QHash<int32_t, std::pair<int32_t, int32_t>> totals;
};

void CPerson::CalcInhRateTotal() {
    // The totals are summed aside and written only where they differ from
    // what a person holds: a command's journal then keeps just the persons
    // whose share changed, and a list shared with another holder is not
    // copied for an unchanged share.
    int32_t decedentId = 0;
    for (const PersonData& person : m_persons)
        if (person.isDecedent != 0)
            decedentId = person.id;
    ShareWalk walk;
    CalcInhRateR(decedentId, 0, 0, walk);
    for (int slot = 0; slot < m_persons.slotCount(); ++slot) {
        if (!m_persons.isLive(slot))
            continue;
        const PersonData& person = std::as_const(m_persons)[slot];
        const std::pair<int32_t, int32_t> total = walk.totals.value(person.id, {0, 0});
        if (person.shareNumerator != total.first || person.shareDenominator != total.second) {
            PersonData& holder = m_persons[slot];
            holder.shareNumerator = total.first;
            holder.shareDenominator = total.second;
        }
    }
    if (!m_persons.isEmpty())
        m_personsEdited = true; // as a rewrite of every person always marked it
}

bool CPerson::CalcInhRateR(int32_t lngInheriteeID, int64_t lngNumerator, int64_t lngDenominator, ShareWalk& walk) {
    // The exact query: for the id 0 (no decedent flagged) only the records
    // converted without a decedent, never every record, or the records below
    // the top would be counted twice.
    QVector<InheritanceData> records;
    const int16_t count = GetInheritanceDataByDecedentIDExact(lngInheriteeID, records);
    int accepted = 0;
    for (int i = 0; i < count; ++i)
        accepted += records[i].condition == InheritanceCondition::Accepted;

    bool wrote = false;
    walk.path.append(lngInheriteeID);
    try {
        for (int i = 0; i < count; ++i) {
            const InheritanceData& record = records[i];
            // An heir already on the path would pass the estate round forever.
            if (record.condition != InheritanceCondition::Accepted || walk.path.contains(record.heirId))
                continue;
            Share share;
            if (!readShare(record.share, accepted, share))
                continue;
            if (lngDenominator > 0)
                share = times(share, {lngNumerator, lngDenominator});

            if (personIndex().byId.contains(record.heirId)) {
                // The sum over the least common denominator; the person's total fields are 32-bit.
                const std::pair<int32_t, int32_t> held = walk.totals.value(record.heirId, {0, 0});
                Wide num = share.num, den = share.den;
                if (held.first >= 1 && held.second >= 1) {
                    const Wide d = held.second;
                    den = Wide(share.den) / gcdWide(share.den, d) * d;
                    num = den / d * held.first + den / share.den * share.num;
                }
                const Share total = reduced(num, den, std::numeric_limits<int32_t>::max());
                walk.totals.insert(record.heirId,
                                   {static_cast<int32_t>(total.num), static_cast<int32_t>(total.den)});
                wrote = true;
            }
            // An heir id below 1 names nobody and leaves no records of its own.
            if (record.heirId >= 1)
                CalcInhRateR(record.heirId, share.num, share.den, walk);
        }
    } catch (const RuntimeError&) {
        // A share beyond the range ends this level; what it wrote stays and
        // the level above goes on with its next record.
    }
    walk.path.removeLast();
    return wrote;
}

bool CPerson::isAcceptedRepresentation(const InheritanceData& r) {
    return r.inheritanceKind == InheritanceKind::Representative && r.condition == InheritanceCondition::Accepted;
}

bool CPerson::IsSuccessionInStirpsBase(int32_t lngID) const {
    const InheritanceIndex& index = inheritanceIndex();
    return index.acceptedRepresentations.findIf(InheritanceIndex::RepresentationKey, [&](int pos) {
        const InheritanceData& record = m_inheritances[pos];
        bool found = false;
        const int16_t result =
            SearchSuccessionInStirps(record.decedentId, record.heirId, record.representedId, lngID, 0, found);
        return result != 0 && found;
    });
}

bool CPerson::CheckExistRepresentation() const {
    return inheritanceIndex().acceptedRepresentations.contains(InheritanceIndex::RepresentationKey);
}

int16_t CPerson::SearchSuccessionInStirps(int32_t lngInheriteeID, int32_t lngPersonID, int32_t lngRepresentedID,
                                          int32_t lngAskedID, int16_t intDepth, bool& blnFound) const {
    if (lngPersonID == lngInheriteeID || intDepth > MaxClimbDepth)
        return 0;
    QVector<RelationData> relations;
    const int16_t count = GetRelationDataByChild(lngPersonID, relations);
    for (int i = 0; i < count; ++i) {
        const int32_t parents[] = {relations[i].fatherId, relations[i].motherId};
        // The heir's line starts with the represented person: the heir's other parent is not followed.
        bool follow[2] = {false, false};
        for (int p = 0; p < 2; ++p) {
            if (parents[p] <= 0 || (intDepth == 0 && parents[p] != lngRepresentedID))
                continue;
            if (parents[p] == lngInheriteeID)
                return 1;
            follow[p] = true;
        }
        for (int p = 0; p < 2; ++p) {
            if (!follow[p])
                continue;
            const int16_t r = SearchSuccessionInStirps(lngInheriteeID, parents[p], lngRepresentedID, lngAskedID,
                                                       static_cast<int16_t>(intDepth + 1), blnFound);
            if (r > 0) {
                if (lngAskedID == parents[p] && r == 1)
                    blnFound = true;
                return 1;
            }
        }
    }
    // A parent of the decedent: the represented person was the decedent's sibling.
    const int16_t childCount = GetRelationDataByParent(lngPersonID, relations);
    for (int i = 0; i < childCount; ++i) {
        if (relations[i].childId == lngInheriteeID)
            return 2;
    }
    return 0;
}
