// Kinship chains: how each person is related to the decedent, as relation
// codes read outward from the decedent.
#include "model/CPerson.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr int16_t FatherCode = 61;
constexpr int16_t MotherCode = 71;
constexpr int16_t HusbandCodeBase = 10; // + couple code 1-4
constexpr int16_t WifeCodeBase = 20;    // + couple code 1-4
constexpr int16_t BrotherCode = 80;     // + 1 elder, + 2 younger
constexpr int16_t SisterCode = 90;      // + 1 elder, + 2 younger

// The searches climb at most this deep; the target may stand one step beyond.
constexpr int16_t MaxSearchDepth = 20;

bool isSonCode(int16_t code) {
    return code >= 30 && code <= 39;
}
bool isDaughterCode(int16_t code) {
    return code >= 50 && code <= 59;
}

// The code of a person's partner as seen from the person.
int16_t partnerCode(const CoupleRelData& couple, int32_t lngPersonID) {
    return static_cast<int16_t>((couple.husbandId == lngPersonID ? WifeCodeBase : HusbandCodeBase) +
                                couple.coupleRelCode);
}

} // namespace

// ---------------------------------------------------------------- One person's chain

// The climb is a pure function of the person and the depth, so each pair is
// searched once: families whose parents are also partners would otherwise be
// revisited along every route, which grows exponentially with the depth.
struct CPerson::RelationChainSearch {
    int32_t targetId = 0;
    std::vector<int16_t> chain; // the codes from the person searched to the target
    std::unordered_map<int64_t, std::optional<std::vector<int16_t>>> done;
};

bool CPerson::SearchRelationChain(int32_t lngPersonID, int16_t intDepth, RelationChainSearch& search) const {
    if (lngPersonID == search.targetId)
        return true;
    if (intDepth > MaxSearchDepth)
        return false;
    const int64_t key = static_cast<int64_t>(lngPersonID) * (MaxSearchDepth + 1) + intDepth;
    if (auto it = search.done.find(key); it != search.done.end()) {
        if (!it->second)
            return false;
        search.chain.insert(search.chain.end(), it->second->begin(), it->second->end());
        return true;
    }

    // Each route is searched into a chain of its own.
    auto climb = [&](int32_t id) -> std::optional<std::vector<int16_t>> {
        std::vector<int16_t> saved = std::move(search.chain);
        search.chain.clear();
        std::optional<std::vector<int16_t>> found;
        if (SearchRelationChain(id, static_cast<int16_t>(intDepth + 1), search))
            found = std::move(search.chain);
        search.chain = std::move(saved);
        return found;
    };

    std::optional<std::vector<int16_t>> result;
    // Only the first parent relation counts; the shorter parent route wins, the father's on a tie.
    QVector<RelationData> parents;
    if (GetRelationDataByChild(lngPersonID, parents) > 0) {
        const RelationData& relation = parents.front();
        std::optional<std::vector<int16_t>> father, mother;
        if (relation.fatherId > 0)
            father = climb(relation.fatherId);
        if (relation.motherId > 0)
            mother = climb(relation.motherId);
        const std::optional<std::vector<int16_t>>* chosen = nullptr;
        if (father && (!mother || father->size() <= mother->size()))
            chosen = &father;
        else if (mother)
            chosen = &mother;
        if (chosen) {
            result.emplace(1, relation.relationCode);
            result->insert(result->end(), (*chosen)->begin(), (*chosen)->end());
        }
    }
    // Only when no parent leads there: the first partner.
    if (!result) {
        QVector<CoupleRelData> couples;
        if (GetCoupleRelDataByPerson(lngPersonID, couples) > 0) {
            const CoupleRelData& couple = couples.front();
            const int32_t partner = couple.husbandId == lngPersonID ? couple.wifeId : couple.husbandId;
            if (partner > 0) {
                if (auto partnerChain = climb(partner)) {
                    // The code of this person as seen from the partner.
                    result.emplace(1, partnerCode(couple, partner));
                    result->insert(result->end(), partnerChain->begin(), partnerChain->end());
                }
            }
        }
    }

    search.done.emplace(key, result);
    if (!result)
        return false;
    search.chain.insert(search.chain.end(), result->begin(), result->end());
    return true;
}

int16_t CPerson::GetRelationChain(int32_t lngPersonID, QVector<int16_t>& intRelList) const {
    try {
        PersonData decedent;
        if (!GetInheriteeData(decedent))
            return 0;
        RelationChainSearch search;
        search.targetId = decedent.id;
        if (!SearchRelationChain(lngPersonID, 0, search) || search.chain.empty())
            return 0;
        // The search collected the codes from the person upward; callers read them from the decedent outward.
        intRelList = QVector<int16_t>(search.chain.rbegin(), search.chain.rend());
        return static_cast<int16_t>(intRelList.size());
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("GetRelationChain"), e);
        return 0;
    }
}

// ---------------------------------------------------------------- Every person's chain

// Per person, by position in the person order: its chain, the chain's
// length, whether the walk has reached it, and for each chain position the
// person (by position) standing there.
struct CPerson::RelationChainTables {
    QVector<RelationChain> codes;
    QVector<int16_t> lengths;
    QVector<uint8_t> reached;
    QVector<std::array<int, MaxRelationChain>> persons;
};

bool CPerson::GetRelationChainAll(int32_t lngPersonID, RelationChainTables& tables) const {
    const PersonIndex& index = personIndex();
    const int from = index.byId.first(lngPersonID);
    if (from < 0)
        return true;
    tables.reached[from] = 1;
    const int16_t length = tables.lengths[from];

    // Gives a newly met person the expanded person's chain and one code more.
    // A person that would need more codes than a chain holds stays unreached,
    // so that a shorter route may still reach it.
    QVector<int32_t> batch;
    auto reach = [&](int32_t id, int16_t code) {
        const int pos = index.byId.first(id);
        if (pos < 0 || tables.reached[pos] || length >= MaxRelationChain)
            return;
        tables.reached[pos] = 1;
        tables.codes[pos] = tables.codes[from];
        tables.codes[pos][length] = code;
        tables.persons[pos] = tables.persons[from];
        tables.persons[pos][length] = pos;
        tables.lengths[pos] = static_cast<int16_t>(length + 1);
        batch.append(id);
    };

    QVector<RelationData> relations;
    const int16_t childCount = GetRelationDataByParent(lngPersonID, relations);
    for (int i = 0; i < childCount; ++i)
        reach(relations[i].childId, relations[i].relationCode);

    QVector<CoupleRelData> couples;
    const int16_t coupleCount = GetCoupleRelDataByPerson(lngPersonID, couples);
    for (int i = 0; i < coupleCount; ++i) {
        const CoupleRelData& couple = couples[i];
        const int32_t partner = couple.husbandId == lngPersonID ? couple.wifeId : couple.husbandId;
        if (partner >= 1)
            reach(partner, partnerCode(couple, lngPersonID));
    }

    const int16_t parentCount = GetRelationDataByChild(lngPersonID, relations);
    for (int i = 0; i < parentCount; ++i) {
        reach(relations[i].fatherId, FatherCode);
        reach(relations[i].motherId, MotherCode);
    }

    // Each member's whole expansion ends before the next member's begins.
    for (int32_t id : std::as_const(batch))
        GetRelationChainAll(id, tables);
    return true;
}

namespace {

// A parent code followed by a child code becomes one sibling code, elder or
// younger by the birth dates of the sibling and of the person before the
// parent. The parent stays the person recorded at the merged position.
void mergeSiblingCodes(CPerson::RelationChain& codes, std::array<int, CPerson::MaxRelationChain>& persons,
                       int16_t& length, int decedentPos, const QVector<PersonData>& people) {
    const int lastTest = length - 2;
    for (int l = 0; l <= lastTest; ++l) {
        const int16_t code = codes[l];
        const int16_t next = codes[l + 1];
        if ((code != FatherCode && code != MotherCode) || !(isSonCode(next) || isDaughterCode(next)))
            continue;
        const ADDate before = people[l == 0 ? decedentPos : persons[l - 1]].birth.adDate;
        const ADDate sibling = people[persons[l + 1]].birth.adDate;
        int16_t age = 0;
        if (before >= 1 && sibling >= 1)
            age = sibling < before ? 1 : 2;
        codes[l] = static_cast<int16_t>((isSonCode(next) ? BrotherCode : SisterCode) + age);
        for (int k = l + 1; k + 1 < length; ++k) {
            codes[k] = codes[k + 1];
            persons[k] = persons[k + 1];
        }
        --length;
        codes[length] = 0;
    }
}

} // namespace

void CPerson::GetRelationChainList(int16_t& intPersonNum, QVector<int32_t>& lngPersonIDList,
                                   QVector<RelationChain>& intRelList, QVector<int16_t>& intRelNum) const {
    // Positions in the tables are list positions: slots without gaps, which
    // the person index then holds too.
    const QVector<PersonData>& people = m_persons.dense();
    const int n = people.size();
    RelationChainTables tables;
    tables.codes = QVector<RelationChain>(n, RelationChain{});
    tables.lengths = QVector<int16_t>(n, 0);
    tables.reached = QVector<uint8_t>(n, 0);
    tables.persons = QVector<std::array<int, MaxRelationChain>>(n, std::array<int, MaxRelationChain>{});

    intPersonNum = static_cast<int16_t>(n);
    lngPersonIDList.resize(n);
    for (int i = 0; i < n; ++i)
        lngPersonIDList[i] = people[i].id;

    // Without a decedent nobody is related to anybody.
    PersonData decedent;
    if (GetInheriteeData(decedent)) {
        const int decedentPos = personIndex().byId.first(decedent.id);
        GetRelationChainAll(decedent.id, tables);
        for (int i = 0; i < n; ++i) {
            if (tables.lengths[i] >= 2)
                mergeSiblingCodes(tables.codes[i], tables.persons[i], tables.lengths[i], decedentPos, people);
        }
    }
    intRelList = std::move(tables.codes);
    intRelNum = std::move(tables.lengths);
}
