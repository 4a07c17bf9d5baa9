// The store's own operations: counts, emptying, adding, updating, deleting,
// ordering and the queries, with the indexes that keep id, child, parent,
// partner, decedent and heir look-ups off a scan of the whole list.
#include "model/CPerson.h"

#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Record counts are 16-bit in the saved data and in every caller's loop.
constexpr int MaxListCount = 32767;

void checkRoom(int count) {
    if (count >= MaxListCount)
        throw RuntimeError::overflow();
}

int32_t nextId(int32_t highest) {
    if (highest >= std::numeric_limits<int32_t>::max())
        throw RuntimeError::overflow();
    return highest + 1;
}

// The extra items are a fixed array; a count beyond it would make every
// reader index past the array's end.
void checkExtraCount(const PersonData& person) {
    if (person.extraCount < 0 || person.extraCount > MaxExtraItems)
        throw RuntimeError::subscriptOutOfRange();
}

template <class T> int16_t copyAll(const QVector<T>& source, QVector<T>& out) {
    if (source.isEmpty())
        return 0;
    out = source;
    return static_cast<int16_t>(out.size());
}

// Copies the records under key, leaving out untouched when there are none.
template <class T> int16_t copyKey(const QVector<T>& source, const RecordIndex& index, int32_t key, QVector<T>& out) {
    QVector<T> found;
    index.findIf(key, [&](int pos) {
        found.append(source[pos]);
        return false;
    });
    if (found.isEmpty())
        return 0;
    out = std::move(found);
    return static_cast<int16_t>(out.size());
}

// Removes the records at the given ascending positions in one pass; the
// survivors keep their order and close up.
template <class T> void removePositions(QVector<T>& list, const std::vector<int>& positions) {
    if (positions.empty())
        return;
    int write = positions.front();
    size_t next = 0;
    for (int read = write; read < list.size(); ++read) {
        if (next < positions.size() && positions[next] == read) {
            ++next;
            continue;
        }
        list[write++] = std::move(list[read]);
    }
    list.erase(list.begin() + write, list.end());
}

// A multi-removal remembers the ids of the removed records from the last to
// the first, as a removal walking the list from its end would.
template <class T>
void rememberRemoved(const QVector<T>& list, const std::vector<int>& positions, QVector<int32_t>& ids, int32_t& maxId) {
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        const int32_t id = list[*it].id;
        ids.append(id);
        maxId = std::max(maxId, id);
    }
}

} // namespace

CPerson::CPerson() {
    InitData();
}

// ---------------------------------------------------------------- Counts and state

bool CPerson::IsEdit() const {
    return m_personsEdited || m_relationsEdited || m_couplesEdited || m_inheritancesEdited;
}

void CPerson::InitData() {
    m_persons.clear();
    m_relations.clear();
    m_couples.clear();
    m_inheritances.clear();
    clearDeletedPersonIds();
    clearDeletedRelationIds();
    clearDeletedCoupleIds();
    clearEditedFlags();
    m_personIndex = PersonIndex{};
    m_relationIndex = RelationIndex{};
    m_coupleIndex = CoupleIndex{};
    m_inheritanceIndex = InheritanceIndex{};
}

// ---------------------------------------------------------------- Persons

int32_t CPerson::AddPersonData(const PersonData& person) {
    checkExtraCount(person);
    PersonData copy = person;
    copy.id = nextId(std::max(personIndex().maxId, m_maxDeletedPersonId));
    pushPerson(copy);
    m_personsEdited = true;
    return copy.id;
}

bool CPerson::UpdatePersonData(const PersonData& person) {
    const int pos = personIndex().byId.first(person.id);
    if (pos < 0)
        return false;
    checkExtraCount(person);
    m_persons[pos] = person; // same id in the same place: the index stays right
    m_personsEdited = true;
    return true;
}

bool CPerson::DeletePersonData(int32_t lngID) {
    const int pos = personIndex().byId.first(lngID);
    if (pos < 0)
        return false;
    m_persons.removeAt(pos);
    m_personIndex.stale = true;
    rememberDeleted(m_deletedPersonIds, m_maxDeletedPersonId, lngID);
    m_personsEdited = true;
    return true;
}

bool CPerson::ChangePersonOrder(int32_t lngID1, int32_t lngID2) {
    const int pos1 = personIndex().byId.first(lngID1);
    const int pos2 = personIndex().byId.first(lngID2);
    if (pos1 < 0 || pos2 < 0)
        return false;
    if (pos1 != pos2) {
        m_persons.swapItemsAt(pos1, pos2);
        m_personIndex.stale = true;
    }
    m_personsEdited = true;
    return true;
}

bool CPerson::GetPersonData(int32_t lngID, PersonData& person) const {
    const int pos = personIndex().byId.first(lngID);
    if (pos < 0)
        return false;
    person = m_persons[pos];
    return true;
}

int16_t CPerson::GetPersonDataAll(QVector<PersonData>& persons) const {
    return copyAll(m_persons, persons);
}

bool CPerson::GetInheriteeData(PersonData& person) const {
    for (const PersonData& p : m_persons) {
        if (p.isDecedent != 0) {
            person = p;
            return true;
        }
    }
    return false;
}

bool CPerson::CheckExistInheritee() const {
    return std::any_of(m_persons.cbegin(), m_persons.cend(), [](const PersonData& p) { return p.isDecedent != 0; });
}

bool CPerson::CheckExistSameName(const QString& strSurname, const QString& strGivenName, int32_t lngID) const {
    return std::any_of(m_persons.cbegin(), m_persons.cend(), [&](const PersonData& p) {
        return p.id != lngID && p.surname == strSurname && p.givenName == strGivenName;
    });
}

bool CPerson::CheckExistSameCode(const QString& strCode, int32_t lngID) const {
    return std::any_of(m_persons.cbegin(), m_persons.cend(),
                       [&](const PersonData& p) { return p.id != lngID && p.code == strCode; });
}

// ---------------------------------------------------------------- Parent-child relations

int32_t CPerson::AddRelationData(const RelationData& relation) {
    if (relation.childId < 1)
        return 0;
    const bool duplicate = relationIndex().byChild.findIf(relation.childId, [&](int pos) {
        const RelationData& r = std::as_const(m_relations)[pos];
        return r.fatherId == relation.fatherId && r.motherId == relation.motherId;
    });
    if (duplicate)
        return 0;
    RelationData copy = relation;
    copy.id = nextRelationSequenceId();
    pushRelation(copy);
    m_relationsEdited = true;
    return copy.id;
}

bool CPerson::UpdateRelationData(const RelationData& relation) {
    const int pos = relationIndex().byId.first(relation.id);
    if (pos < 0)
        return false;
    const RelationData& old = m_relations[pos];
    if (old.childId != relation.childId || old.fatherId != relation.fatherId || old.motherId != relation.motherId)
        m_relationIndex.stale = true;
    m_relations[pos] = relation;
    m_relationsEdited = true;
    return true;
}

bool CPerson::DeleteRelationData(int32_t lngID) {
    const int pos = relationIndex().byId.first(lngID);
    if (pos < 0)
        return false;
    m_relations.removeAt(pos);
    m_relationIndex.stale = true;
    rememberDeleted(m_deletedRelationIds, m_maxDeletedRelationId, lngID);
    m_relationsEdited = true;
    return true;
}

bool CPerson::DeleteRelationDataByPerson(int32_t lngPersonID) {
    const std::vector<int> positions = relationIndex().byChild.positions(lngPersonID);
    if (positions.empty())
        return false;
    rememberRemoved(m_relations, positions, m_deletedRelationIds, m_maxDeletedRelationId);
    removePositions(m_relations, positions);
    m_relationIndex.stale = true;
    m_relationsEdited = true;
    return true;
}

int16_t CPerson::GetRelationDataByChild(int32_t lngChildID, QVector<RelationData>& relations) const {
    return copyKey(m_relations, relationIndex().byChild, lngChildID, relations);
}

int16_t CPerson::GetRelationDataByParent(int32_t lngParentID, QVector<RelationData>& relations) const {
    return copyKey(m_relations, relationIndex().byParent, lngParentID, relations);
}

int16_t CPerson::GetRelationDataAll(QVector<RelationData>& relations) const {
    return copyAll(m_relations, relations);
}

bool CPerson::CheckExistRelation(int32_t lngPersonID) const {
    const RelationIndex& relations = relationIndex();
    return relations.byChild.contains(lngPersonID) || relations.byParent.contains(lngPersonID) ||
           coupleIndex().byPerson.contains(lngPersonID);
}

// ---------------------------------------------------------------- Couple relations

int32_t CPerson::AddCoupleRelData(const CoupleRelData& couple) {
    if (IsCouple(couple.husbandId, couple.wifeId))
        return 0;
    CoupleRelData copy = couple;
    copy.id = nextRelationSequenceId();
    pushCouple(copy);
    m_couplesEdited = true;
    return copy.id;
}

bool CPerson::UpdateCoupleRelData(const CoupleRelData& couple) {
    const int pos = coupleIndex().byId.first(couple.id);
    if (pos < 0)
        return false;
    const CoupleRelData& old = m_couples[pos];
    if (old.husbandId != couple.husbandId || old.wifeId != couple.wifeId)
        m_coupleIndex.stale = true;
    m_couples[pos] = couple;
    m_couplesEdited = true;
    return true;
}

bool CPerson::DeleteCoupleRelData(int32_t lngID) {
    const int pos = coupleIndex().byId.first(lngID);
    if (pos < 0)
        return false;
    m_couples.removeAt(pos);
    m_coupleIndex.stale = true;
    rememberDeleted(m_deletedCoupleIds, m_maxDeletedCoupleId, lngID);
    m_couplesEdited = true;
    return true;
}

bool CPerson::DeleteCoupleRelDataByPerson(int32_t lngPersonID) {
    const std::vector<int> positions = coupleIndex().byPerson.positions(lngPersonID);
    if (positions.empty())
        return false;
    rememberRemoved(m_couples, positions, m_deletedCoupleIds, m_maxDeletedCoupleId);
    removePositions(m_couples, positions);
    m_coupleIndex.stale = true;
    m_couplesEdited = true;
    return true;
}

int16_t CPerson::GetCoupleRelDataByPerson(int32_t lngPersonID, QVector<CoupleRelData>& couples) const {
    return copyKey(m_couples, coupleIndex().byPerson, lngPersonID, couples);
}

int16_t CPerson::GetCoupleRelDataAll(QVector<CoupleRelData>& couples) const {
    return copyAll(m_couples, couples);
}

bool CPerson::IsCouple(int32_t lngHasbandID, int32_t lngWifeID) const {
    return coupleIndex().byPerson.findIf(lngHasbandID, [&](int pos) {
        const CoupleRelData& c = m_couples[pos];
        return c.husbandId == lngHasbandID && c.wifeId == lngWifeID;
    });
}

// ---------------------------------------------------------------- Inheritance records

bool CPerson::SetInheritanceData(InheritanceData& inheritance) {
    const InheritanceIndex& index = inheritanceIndex();
    const int pos = inheritance.id >= 1 ? index.byId.first(inheritance.id) : -1;
    if (pos >= 0) {
        const InheritanceData& old = m_inheritances[pos];
        if (old.decedentId != inheritance.decedentId || old.heirId != inheritance.heirId)
            m_inheritanceIndex.stale = true;
        m_inheritances[pos] = inheritance;
    } else {
        InheritanceData copy = inheritance;
        copy.id = nextId(index.maxId);
        pushInheritance(copy);
        inheritance.id = copy.id;
    }
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceData(int32_t lngID) {
    const int pos = inheritanceIndex().byId.first(lngID);
    if (pos < 0)
        return false;
    m_inheritances.removeAt(pos);
    m_inheritanceIndex.stale = true;
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceDataByPersonID(int32_t lngInheriteeID, int32_t lngSuccessorID) {
    int found = -1;
    inheritanceIndex().byHeir.findIf(lngSuccessorID, [&](int pos) {
        if (std::as_const(m_inheritances)[pos].decedentId != lngInheriteeID)
            return false;
        found = pos;
        return true;
    });
    if (found < 0)
        return false;
    m_inheritances.removeAt(found);
    m_inheritanceIndex.stale = true;
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceDataBySuccessorID(int32_t lngSuccessorID) {
    const std::vector<int> positions = inheritanceIndex().byHeir.positions(lngSuccessorID);
    if (positions.empty())
        return false;
    removePositions(m_inheritances, positions);
    m_inheritanceIndex.stale = true;
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceDataExceptInheritee() {
    if (m_inheritances.isEmpty())
        return false;
    PersonData decedent;
    const int32_t decedentId = GetInheriteeData(decedent) ? decedent.id : 0;
    std::vector<int> positions;
    for (int i = 0; i < m_inheritances.size(); ++i) {
        if (m_inheritances[i].decedentId != decedentId)
            positions.push_back(i);
    }
    if (positions.empty())
        return false;
    removePositions(m_inheritances, positions);
    m_inheritanceIndex.stale = true;
    m_inheritancesEdited = true;
    return true;
}

void CPerson::DeleteInheritanceDataAll() {
    if (m_inheritances.isEmpty())
        return;
    m_inheritances.clear();
    m_inheritanceIndex = InheritanceIndex{};
    // Setting the flag keeps a save from skipping the removal when nothing else was edited.
    m_inheritancesEdited = true;
}

int16_t CPerson::GetInheritanceDataByInheriteeID(int32_t lngInheriteeID, QVector<InheritanceData>& records) const {
    if (lngInheriteeID <= 0)
        return copyAll(m_inheritances, records);
    return GetInheritanceDataByDecedentIDExact(lngInheriteeID, records);
}

int16_t CPerson::GetInheritanceDataByDecedentIDExact(int32_t lngDecedentID, QVector<InheritanceData>& records) const {
    return copyKey(m_inheritances, inheritanceIndex().byDecedent, lngDecedentID, records);
}

int16_t CPerson::GetInheritanceDataBySuccessorID(int32_t lngSuccessorID, QVector<InheritanceData>& records) const {
    return copyKey(m_inheritances, inheritanceIndex().byHeir, lngSuccessorID, records);
}

bool CPerson::CheckExistInheritance(int32_t lngPersonID) const {
    return inheritanceIndex().byHeir.findIf(lngPersonID, [&](int pos) { return m_inheritances[pos].condition == 1; });
}

bool CPerson::CheckExistInheritanceData(int32_t lngPersonID, uint8_t bytType) const {
    const InheritanceIndex& index = inheritanceIndex();
    switch (bytType) {
    case 0:
        return index.byDecedent.contains(lngPersonID) || index.byHeir.contains(lngPersonID);
    case 1:
        return index.byDecedent.contains(lngPersonID);
    case 2:
        return index.byHeir.contains(lngPersonID);
    default:
        return false;
    }
}

bool CPerson::CheckExistInheritanceDataOld() const {
    return std::any_of(m_inheritances.cbegin(), m_inheritances.cend(),
                       [](const InheritanceData& r) { return r.DataVersion == DataVersion::Old; });
}

// ---------------------------------------------------------------- Loader and saver access

void CPerson::appendLoadedPerson(const PersonData& person) {
    checkExtraCount(person);
    pushPerson(person);
}

void CPerson::appendLoadedRelation(const RelationData& relation) {
    pushRelation(relation);
}
void CPerson::appendLoadedCouple(const CoupleRelData& couple) {
    pushCouple(couple);
}
void CPerson::appendLoadedInheritance(const InheritanceData& inheritance) {
    pushInheritance(inheritance);
}

void CPerson::clearDeletedPersonIds() {
    m_deletedPersonIds.clear();
    m_maxDeletedPersonId = 0;
}

void CPerson::clearDeletedRelationIds() {
    m_deletedRelationIds.clear();
    m_maxDeletedRelationId = 0;
}

void CPerson::clearDeletedCoupleIds() {
    m_deletedCoupleIds.clear();
    m_maxDeletedCoupleId = 0;
}

void CPerson::clearEditedFlags() {
    m_personsEdited = false;
    m_relationsEdited = false;
    m_couplesEdited = false;
    m_inheritancesEdited = false;
}

// ---------------------------------------------------------------- Storage and indexes

void CPerson::indexPerson(PersonIndex& index, const PersonData& person, int pos) {
    index.byId.add(person.id, pos);
    index.maxId = std::max(index.maxId, person.id);
}

void CPerson::indexRelation(RelationIndex& index, const RelationData& relation, int pos) {
    index.byId.add(relation.id, pos);
    index.byChild.add(relation.childId, pos);
    index.byParent.add(relation.fatherId, pos);
    if (relation.motherId != relation.fatherId)
        index.byParent.add(relation.motherId, pos);
    index.maxId = std::max(index.maxId, relation.id);
}

void CPerson::indexCouple(CoupleIndex& index, const CoupleRelData& couple, int pos) {
    index.byId.add(couple.id, pos);
    index.byPerson.add(couple.husbandId, pos);
    if (couple.wifeId != couple.husbandId)
        index.byPerson.add(couple.wifeId, pos);
    index.maxId = std::max(index.maxId, couple.id);
}

void CPerson::indexInheritance(InheritanceIndex& index, const InheritanceData& inheritance, int pos) {
    index.byId.add(inheritance.id, pos);
    index.byDecedent.add(inheritance.decedentId, pos);
    index.byHeir.add(inheritance.heirId, pos);
    index.maxId = std::max(index.maxId, inheritance.id);
}

namespace {
// Rebuilds a stale index from its list in one pass.
template <class Index, class T, class Add> const Index& freshIndex(Index& index, const QVector<T>& list, Add add) {
    if (index.stale) {
        index = Index{};
        for (int i = 0; i < list.size(); ++i)
            add(index, list[i], i);
    }
    return index;
}
} // namespace

const CPerson::PersonIndex& CPerson::personIndex() const {
    return freshIndex(m_personIndex, m_persons, indexPerson);
}
const CPerson::RelationIndex& CPerson::relationIndex() const {
    return freshIndex(m_relationIndex, m_relations, indexRelation);
}
const CPerson::CoupleIndex& CPerson::coupleIndex() const {
    return freshIndex(m_coupleIndex, m_couples, indexCouple);
}
const CPerson::InheritanceIndex& CPerson::inheritanceIndex() const {
    return freshIndex(m_inheritanceIndex, m_inheritances, indexInheritance);
}

// An append keeps a fresh index in step; a stale one is rebuilt on its next use anyway.
void CPerson::pushPerson(const PersonData& person) {
    checkRoom(m_persons.size());
    m_persons.append(person);
    if (!m_personIndex.stale)
        indexPerson(m_personIndex, person, m_persons.size() - 1);
}

void CPerson::pushRelation(const RelationData& relation) {
    checkRoom(m_relations.size());
    m_relations.append(relation);
    if (!m_relationIndex.stale)
        indexRelation(m_relationIndex, relation, m_relations.size() - 1);
}

void CPerson::pushCouple(const CoupleRelData& couple) {
    checkRoom(m_couples.size());
    m_couples.append(couple);
    if (!m_coupleIndex.stale)
        indexCouple(m_coupleIndex, couple, m_couples.size() - 1);
}

void CPerson::pushInheritance(const InheritanceData& inheritance) {
    checkRoom(m_inheritances.size());
    m_inheritances.append(inheritance);
    if (!m_inheritanceIndex.stale)
        indexInheritance(m_inheritanceIndex, inheritance, m_inheritances.size() - 1);
}

// Relations and couple relations draw from one sequence, so that a relation
// and a couple relation never share an id while both are in the store.
int32_t CPerson::nextRelationSequenceId() const {
    return nextId(std::max({relationIndex().maxId, coupleIndex().maxId, m_maxDeletedRelationId, m_maxDeletedCoupleId}));
}

void CPerson::rememberDeleted(QVector<int32_t>& ids, int32_t& maxId, int32_t id) {
    ids.append(id);
    maxId = std::max(maxId, id);
}
