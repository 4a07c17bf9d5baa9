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

// Hands out the whole list; with its gaps squeezed out the caller's copy
// shares the storage instead of copying each record.
template <class T> int16_t copyAll(const RecordList<T>& source, QVector<T>& out) {
    if (source.isEmpty())
        return 0;
    out = source.dense();
    return static_cast<int16_t>(out.size());
}

// The live records by pointer, in list order, leaving the list's gaps where
// they are: squeezing them would move every record and so make the store
// rebuild that list's indexes at its next look-up.
template <class T> std::vector<const T*> recordsInOrder(const RecordList<T>& source) {
    std::vector<const T*> records;
    records.reserve(size_t(source.size()));
    for (const T& record : source)
        records.push_back(&record);
    return records;
}

// Copies the records under key, leaving out untouched when there are none.
template <class T>
int16_t copyKey(const RecordList<T>& source, const RecordIndex& index, int32_t key, QVector<T>& out) {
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

// ---- Keeping a list's indexes in step with the list

// Whether the index holds the list's present slot numbers, so that an edit
// may keep it in step instead of leaving it to a rebuild.
template <class Index, class T> bool inStep(const Index& index, const RecordList<T>& list) {
    return index.inStepWith(list.layout());
}

// Rebuilds a stale index from its list in one pass.
template <class Index, class T> const Index& freshIndex(Index& index, const RecordList<T>& list) {
    if (!inStep(index, list)) {
        index = Index{};
        index.layout = list.layout();
        for (int pos = 0; pos < list.slotCount(); ++pos) {
            if (!list.isLive(pos))
                continue;
            index.forEachKey(list[pos], [pos](RecordIndex& keys, int32_t key) { keys.add(key, pos); });
            index.maxId = std::max(index.maxId, list[pos].id);
        }
    }
    return index;
}

// The higher of floor and the highest record id. A stale maxId stays an
// upper bound (a rise updates it at once), so one at or below floor already
// settles it; otherwise ids are mostly dense and the few just below it
// usually hold the new highest, and only sparse ids need a walk of every key.
template <class Index> int32_t highestId(Index& index, int32_t floor = 0) {
    if (index.maxIdStale && index.maxId <= floor)
        return floor;
    if (index.maxIdStale) {
        constexpr int32_t NearbyIds = 64;
        int32_t found = 0;
        for (int32_t id = index.maxId; id > 0 && id > index.maxId - NearbyIds && found == 0; --id) {
            if (index.byId.contains(id))
                found = id;
        }
        index.maxId = found > 0 ? found : index.byId.highestKey(0);
        index.maxIdStale = false;
    }
    return std::max(index.maxId, floor);
}

template <class Index> void dropIfWasteful(Index& index) {
    bool wasteful = false;
    index.forEachIndex([&](const RecordIndex& keys) { wasteful = wasteful || keys.wasteful(); });
    if (wasteful)
        index.stale = true;
}

// Appends a record that has passed its checks.
template <class Index, class T> void appendRecord(RecordList<T>& list, Index& index, T record) {
    checkRoom(list.size());
    const int pos = list.append(std::move(record));
    if (!inStep(index, list))
        return;
    const T& stored = std::as_const(list)[pos];
    index.forEachKey(stored, [pos](RecordIndex& keys, int32_t key) { keys.add(key, pos); });
    index.maxId = std::max(index.maxId, stored.id);
}

// Squeezes out the list's empty slots once they outweigh its records; the
// index follows on its next use.
template <class T> void compactIfWasteful(RecordList<T>& list) {
    if (list.wasteful())
        list.compact();
}

// Takes the record at slot pos out; no other record moves, so only the
// removed record's own keys change.
template <class Index, class T> void takeOut(RecordList<T>& list, Index& index, int pos) {
    if (inStep(index, list)) {
        const T& record = std::as_const(list)[pos];
        index.forEachKey(record, [pos](RecordIndex& keys, int32_t key) { keys.remove(key, pos); });
        if (record.id >= index.maxId)
            index.maxIdStale = true;
        dropIfWasteful(index);
    }
    list.removeAt(pos);
}

template <class Index, class T> void removeRecord(RecordList<T>& list, Index& index, int pos) {
    takeOut(list, index, pos);
    compactIfWasteful(list);
}

// Removes the records at the given ascending slots; the survivors keep
// their order. Many at once are cheaper to re-index from scratch. The list
// is squeezed only at the end, so that the slots stay valid meanwhile.
template <class Index, class T>
void removeRecords(RecordList<T>& list, Index& index, const std::vector<int>& positions) {
    if (positions.size() <= 4) {
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
            takeOut(list, index, *it);
    } else {
        for (int pos : positions)
            list.removeAt(pos);
        index.stale = true;
    }
    compactIfWasteful(list);
}

// Up to four (index, key) pairs of one record.
struct RecordKeys {
    std::pair<RecordIndex*, int32_t> keys[4];
    int count = 0;
    bool operator==(const RecordKeys& o) const { return count == o.count && std::equal(keys, keys + count, o.keys); }
    void removeAt(int pos) const {
        for (int k = 0; k < count; ++k)
            keys[k].first->remove(keys[k].second, pos);
    }
    void insertAt(int pos) const {
        for (int k = 0; k < count; ++k)
            keys[k].first->insert(keys[k].second, pos);
    }
};

template <class Index, class T> RecordKeys keysOf(Index& index, const T& record) {
    RecordKeys result;
    index.forEachKey(record, [&](RecordIndex& keys, int32_t key) { result.keys[result.count++] = {&keys, key}; });
    return result;
}

// Replaces the record at pos; its positions move only when a key changed.
template <class Index, class T> void replaceRecord(RecordList<T>& list, Index& index, int pos, const T& record) {
    if (inStep(index, list)) {
        const RecordKeys before = keysOf(index, std::as_const(list)[pos]);
        const RecordKeys after = keysOf(index, record);
        if (!(before == after)) {
            before.removeAt(pos);
            after.insertAt(pos);
            if (record.id > index.maxId)
                index.maxId = record.id;
            else if (record.id != std::as_const(list)[pos].id)
                index.maxIdStale = true;
            dropIfWasteful(index);
        }
    }
    list[pos] = record;
}

template <class Index, class T> void swapRecords(RecordList<T>& list, Index& index, int pos1, int pos2) {
    if (pos1 == pos2)
        return;
    if (inStep(index, list)) {
        const RecordKeys keys1 = keysOf(index, std::as_const(list)[pos1]);
        const RecordKeys keys2 = keysOf(index, std::as_const(list)[pos2]);
        keys1.removeAt(pos1);
        keys2.removeAt(pos2);
        keys1.insertAt(pos2);
        keys2.insertAt(pos1);
        dropIfWasteful(index);
    }
    list.swapItemsAt(pos1, pos2);
}

// ---- The store's operations, generic over the four lists

bool markIf(bool& flag, bool changed) {
    if (changed)
        flag = true;
    return changed;
}

// Removes the first record with that id, handing its id to remember.
template <class Index, class T, class Remember>
bool removeFirstWithId(RecordList<T>& list, Index& index, int32_t id, Remember remember) {
    const int pos = freshIndex(index, list).byId.first(id);
    if (pos < 0)
        return false;
    removeRecord(list, index, pos);
    remember(id);
    return true;
}

// Removes every record under key in one of the list's indexes. The removed
// ids go to remember from the last to the first, as a removal walking the
// list from its end meets them.
template <class Index, class T, class Remember>
bool removeAllUnder(RecordList<T>& list, Index& index, RecordIndex Index::*keys, int32_t key, Remember remember) {
    const std::vector<int> positions = (freshIndex(index, list).*keys).positions(key);
    if (positions.empty())
        return false;
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        remember(std::as_const(list)[*it].id);
    removeRecords(list, index, positions);
    return true;
}

template <class Index, class T> bool replaceWithId(RecordList<T>& list, Index& index, const T& record) {
    const int pos = freshIndex(index, list).byId.first(record.id);
    if (pos < 0)
        return false;
    replaceRecord(list, index, pos, record);
    return true;
}

const auto forget = [](int32_t) {};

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
    m_itemsOfMissingPersons.clear();
    m_highestNamedPersonId = 0;
    m_personIndex = PersonIndex{};
    m_relationIndex = RelationIndex{};
    m_coupleIndex = CoupleIndex{};
    m_inheritanceIndex = InheritanceIndex{};
}

// ---------------------------------------------------------------- Persons

int32_t CPerson::AddPersonData(const PersonData& person) {
    checkExtraCount(person);
    PersonData copy = person;
    copy.id = nextPersonId();
    appendRecord(m_persons, m_personIndex, copy);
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
    return markIf(m_personsEdited, removeFirstWithId(m_persons, m_personIndex, lngID,
                                                     [this](int32_t id) { m_deletedPersons.remember(id); }));
}

bool CPerson::ChangePersonOrder(int32_t lngID1, int32_t lngID2) {
    const int pos1 = personIndex().byId.first(lngID1);
    const int pos2 = personIndex().byId.first(lngID2);
    if (pos1 < 0 || pos2 < 0)
        return false;
    swapRecords(m_persons, m_personIndex, pos1, pos2);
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

std::vector<const PersonData*> CPerson::PersonsInOrder() const {
    return recordsInOrder(m_persons);
}

std::vector<const RelationData*> CPerson::RelationsInOrder() const {
    return recordsInOrder(m_relations);
}

bool CPerson::GetInheriteeData(PersonData& person) const {
    const auto it =
        std::find_if(m_persons.cbegin(), m_persons.cend(), [](const PersonData& p) { return p.isDecedent != 0; });
    if (it == m_persons.cend())
        return false;
    person = *it;
    return true;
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
    appendRecord(m_relations, m_relationIndex, copy);
    m_relationsEdited = true;
    return copy.id;
}

bool CPerson::UpdateRelationData(const RelationData& relation) {
    return markIf(m_relationsEdited, replaceWithId(m_relations, m_relationIndex, relation));
}

bool CPerson::DeleteRelationData(int32_t lngID) {
    return markIf(m_relationsEdited, removeFirstWithId(m_relations, m_relationIndex, lngID,
                                                       [this](int32_t id) { m_deletedRelations.remember(id); }));
}

bool CPerson::DeleteRelationDataByPerson(int32_t lngPersonID) {
    return markIf(m_relationsEdited, removeAllUnder(m_relations, m_relationIndex, &RelationIndex::byChild, lngPersonID,
                                                    [this](int32_t id) { m_deletedRelations.remember(id); }));
}

int16_t CPerson::GetRelationDataByChild(int32_t lngChildID, QVector<RelationData>& relations) const {
    return copyKey(m_relations, relationIndex().byChild, lngChildID, relations);
}

int16_t CPerson::GetRelationDataByParent(int32_t lngParentID, QVector<RelationData>& relations) const {
    return copyKey(m_relations, relationIndex().byParent, lngParentID, relations);
}

int16_t CPerson::GetRelationDataByPerson(int32_t lngPersonID, QVector<RelationData>& relations) const {
    const RelationIndex& index = relationIndex();
    std::vector<int> positions = index.byChild.positions(lngPersonID);
    const std::vector<int> asParent = index.byParent.positions(lngPersonID);
    positions.insert(positions.end(), asParent.begin(), asParent.end());
    if (positions.empty())
        return 0;
    std::sort(positions.begin(), positions.end()); // slots ascend in list order
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    relations.clear();
    for (int pos : positions)
        relations.append(m_relations[pos]);
    return static_cast<int16_t>(relations.size());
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
    appendRecord(m_couples, m_coupleIndex, copy);
    m_couplesEdited = true;
    return copy.id;
}

bool CPerson::UpdateCoupleRelData(const CoupleRelData& couple) {
    return markIf(m_couplesEdited, replaceWithId(m_couples, m_coupleIndex, couple));
}

bool CPerson::DeleteCoupleRelData(int32_t lngID) {
    return markIf(m_couplesEdited, removeFirstWithId(m_couples, m_coupleIndex, lngID,
                                                     [this](int32_t id) { m_deletedCouples.remember(id); }));
}

bool CPerson::DeleteCoupleRelDataByPerson(int32_t lngPersonID) {
    return markIf(m_couplesEdited, removeAllUnder(m_couples, m_coupleIndex, &CoupleIndex::byPerson, lngPersonID,
                                                  [this](int32_t id) { m_deletedCouples.remember(id); }));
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
    if (inheritance.id < 1 || !replaceWithId(m_inheritances, m_inheritanceIndex, inheritance)) {
        InheritanceData copy = inheritance;
        copy.id = nextInheritanceId();
        appendRecord(m_inheritances, m_inheritanceIndex, copy);
        inheritance.id = copy.id;
    }
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceData(int32_t lngID) {
    return markIf(m_inheritancesEdited, removeFirstWithId(m_inheritances, m_inheritanceIndex, lngID, forget));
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
    removeRecord(m_inheritances, m_inheritanceIndex, found);
    m_inheritancesEdited = true;
    return true;
}

bool CPerson::DeleteInheritanceDataBySuccessorID(int32_t lngSuccessorID) {
    return markIf(m_inheritancesEdited, removeAllUnder(m_inheritances, m_inheritanceIndex, &InheritanceIndex::byHeir,
                                                       lngSuccessorID, forget));
}

bool CPerson::DeleteInheritanceDataExceptInheritee() {
    if (m_inheritances.isEmpty())
        return false;
    PersonData decedent;
    const int32_t decedentId = GetInheriteeData(decedent) ? decedent.id : 0;
    std::vector<int> positions;
    for (int i = 0; i < m_inheritances.slotCount(); ++i) {
        if (m_inheritances.isLive(i) && std::as_const(m_inheritances)[i].decedentId != decedentId)
            positions.push_back(i);
    }
    if (positions.empty())
        return false;
    removeRecords(m_inheritances, m_inheritanceIndex, positions);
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

int16_t CPerson::GetInheritanceDataAll(QVector<InheritanceData>& records) const {
    return copyAll(m_inheritances, records);
}

bool CPerson::CheckExistInheritance(int32_t lngPersonID) const {
    return inheritanceIndex().byHeir.findIf(
        lngPersonID, [&](int pos) { return m_inheritances[pos].condition == InheritanceCondition::Accepted; });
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

void CPerson::appendLoadedPerson(PersonData person) {
    checkExtraCount(person);
    appendRecord(m_persons, m_personIndex, std::move(person));
}

void CPerson::appendLoadedRelation(const RelationData& relation) {
    appendRecord(m_relations, m_relationIndex, relation);
}

void CPerson::appendLoadedCouple(const CoupleRelData& couple) {
    appendRecord(m_couples, m_coupleIndex, couple);
}

void CPerson::appendLoadedInheritance(const InheritanceData& inheritance) {
    appendRecord(m_inheritances, m_inheritanceIndex, inheritance);
}

void CPerson::clearEditedFlags() {
    m_personsEdited = false;
    m_relationsEdited = false;
    m_couplesEdited = false;
    m_inheritancesEdited = false;
}

// ---------------------------------------------------------------- Storage and indexes

const CPerson::PersonIndex& CPerson::personIndex() const {
    return freshIndex(m_personIndex, m_persons);
}
const CPerson::RelationIndex& CPerson::relationIndex() const {
    return freshIndex(m_relationIndex, m_relations);
}
const CPerson::CoupleIndex& CPerson::coupleIndex() const {
    return freshIndex(m_coupleIndex, m_couples);
}
const CPerson::InheritanceIndex& CPerson::inheritanceIndex() const {
    return freshIndex(m_inheritanceIndex, m_inheritances);
}

// A person id is not handed out again while it stands in the deleted list,
// nor one that a loaded record names.
int32_t CPerson::nextPersonId() const {
    personIndex();
    return nextId(highestId(m_personIndex, std::max(m_deletedPersons.highest, m_highestNamedPersonId)));
}

// Inheritance ids follow the highest in the store; there is no deleted list.
int32_t CPerson::nextInheritanceId() const {
    inheritanceIndex();
    return nextId(highestId(m_inheritanceIndex));
}

// Relations and couple relations draw from one sequence, so that a relation
// and a couple relation never share an id while both are in the store.
int32_t CPerson::nextRelationSequenceId() const {
    relationIndex();
    coupleIndex();
    const int32_t deleted = std::max(m_deletedRelations.highest, m_deletedCouples.highest);
    return nextId(std::max(highestId(m_relationIndex, deleted), highestId(m_coupleIndex, deleted)));
}
