#include "model/CurrentSpouseRule.h"

namespace {
constexpr int16_t CoupleRelMarried = 1; // 夫婦

// A death date counts only while its owner is marked deceased.
ADDate deathDateOf(const PersonData& p) { return p.deceased != 0 ? p.death.adDate : 0; }
} // namespace

bool IsCurrentSpouse(const PersonData& person, int16_t coupleRelCode, const PersonData* partner) {
    if (coupleRelCode != CoupleRelMarried || partner == nullptr)
        return false;
    if (partner->deceased == 0)
        return true;
    // Both died: the marriage lasted to the person's death when the partner
    // outlived the person or died the same day.
    const ADDate partnerDeath = deathDateOf(*partner);
    const ADDate ownDeath = deathDateOf(person);
    return partnerDeath >= 1 && ownDeath >= 1 && partnerDeath >= ownDeath;
}

int CountCurrentSpouses(const PersonData& person, const QVector<CurrentSpouseCandidate>& candidates) {
    int count = 0;
    for (const CurrentSpouseCandidate& c : candidates)
        if (IsCurrentSpouse(person, c.coupleRelCode, c.partner))
            ++count;
    return count;
}

bool HasSeveralCurrentSpouses(const PersonData& person, const QVector<CurrentSpouseCandidate>& candidates) {
    return CountCurrentSpouses(person, candidates) >= 2;
}
