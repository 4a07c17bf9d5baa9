// The store's undo journal: opening, keeping and rolling back a command's
// changes, and telling which records it changed.
#include "model/CPerson.h"

#include <QHash>
#include <algorithm>

namespace {

// For each record id changed since mark, its state at mark: nullptr for a
// record that came since. The first change of an id tells its state at
// mark; the pointers lead into the list's journal.
template <class T>
QHash<int32_t, const T*> statesAtMark(const RecordList<T>& list, typename RecordList<T>::JournalMark mark) {
    QHash<int32_t, const T*> states;
    list.forEachChangeSince(
        mark,
        [&](const T& old) {
            if (!states.contains(old.id))
                states.insert(old.id, &old);
        },
        [&](const T& added) {
            if (!states.contains(added.id))
                states.insert(added.id, nullptr);
        });
    return states;
}

// Calls changed(before, now) for every record of the list that came, went
// or changed since mark, in list order, then those that went: its state at
// mark (null: it came since) and its state now (null: it went). Where the
// list's id index is in step (byId), the changed ids are looked up in it;
// otherwise the list is walked, as rebuilding a stale index would cost more
// than the walk.
template <class T, class Changed>
void forEachChangedRecord(const RecordList<T>& list, const RecordIndex* byId,
                          typename RecordList<T>::JournalMark mark, Changed changed) {
    const QHash<int32_t, const T*> states = statesAtMark(list, mark);
    if (states.isEmpty())
        return;
    if (byId) {
        std::vector<std::pair<int, const T*>> present; // slot now, state at mark
        std::vector<const T*> gone;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            bool found = false;
            byId->findIf(it.key(), [&](int slot) {
                found = true;
                present.emplace_back(slot, it.value());
                return false;
            });
            if (!found && it.value())
                gone.push_back(it.value());
        }
        std::sort(present.begin(), present.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [slot, before] : present) {
            const T& now = list[slot];
            if (!(before && *before == now))
                changed(before, &now);
        }
        for (const T* before : gone)
            changed(before, nullptr);
        return;
    }
    QSet<int32_t> present;
    for (const T& now : list) {
        const auto it = states.constFind(now.id);
        if (it == states.cend())
            continue;
        present.insert(now.id);
        if (!(it.value() && *it.value() == now))
            changed(it.value(), &now);
    }
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (it.value() && !present.contains(it.key()))
            changed(it.value(), nullptr);
}

// Names, through name(record), every record of the list that came, went or
// changed since mark, in its state at mark and in its state now.
template <class T, class Name>
void nameChangedRecords(const RecordList<T>& list, const RecordIndex* byId, typename RecordList<T>::JournalMark mark,
                        Name name) {
    forEachChangedRecord(list, byId, mark, [&](const T* before, const T* now) {
        if (before)
            name(*before);
        if (now)
            name(*now);
    });
}

} // namespace

CPerson::JournalMark CPerson::BeginJournal() {
    JournalMark mark;
    mark.persons = m_persons.beginJournal();
    mark.relations = m_relations.beginJournal();
    mark.couples = m_couples.beginJournal();
    mark.inheritances = m_inheritances.beginJournal();
    mark.deletedPersons = m_deletedPersons;
    mark.deletedRelations = m_deletedRelations;
    mark.deletedCouples = m_deletedCouples;
    mark.personsEdited = m_personsEdited;
    mark.relationsEdited = m_relationsEdited;
    mark.couplesEdited = m_couplesEdited;
    mark.inheritancesEdited = m_inheritancesEdited;
    return mark;
}

void CPerson::EndJournal(const JournalMark& mark) {
    m_persons.endJournal(mark.persons);
    m_relations.endJournal(mark.relations);
    m_couples.endJournal(mark.couples);
    m_inheritances.endJournal(mark.inheritances);
}

void CPerson::RollbackJournal(const JournalMark& mark) {
    m_persons.rollbackTo(mark.persons);
    m_relations.rollbackTo(mark.relations);
    m_couples.rollbackTo(mark.couples);
    m_inheritances.rollbackTo(mark.inheritances);
    m_deletedPersons = mark.deletedPersons;
    m_deletedRelations = mark.deletedRelations;
    m_deletedCouples = mark.deletedCouples;
    m_personsEdited = mark.personsEdited;
    m_relationsEdited = mark.relationsEdited;
    m_couplesEdited = mark.couplesEdited;
    m_inheritancesEdited = mark.inheritancesEdited;
    // Each list renumbered its slots (a new layout()), so every index is
    // rebuilt on its next use without being dropped here.
}

QVector<int32_t> CPerson::PersonsChangedSince(const JournalMark& mark, const QSet<int32_t>& also) const {
    QVector<int32_t> ids;
    if (m_persons.replacedSince(mark.persons)) {
        for (const PersonData& person : m_persons)
            ids.push_back(person.id);
        return ids;
    }
    const QHash<int32_t, const PersonData*> states = statesAtMark(m_persons, mark.persons);
    std::vector<int> positions;
    const PersonIndex& index = personIndex();
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        const int slot = index.byId.first(it.key());
        if (slot >= 0 && (!it.value() || !(*it.value() == m_persons[slot])) && !also.contains(it.key()))
            positions.push_back(slot);
    }
    for (int32_t id : also) {
        const int slot = index.byId.first(id);
        if (slot >= 0)
            positions.push_back(slot);
    }
    std::sort(positions.begin(), positions.end()); // slots ascend in list order
    ids.reserve(static_cast<int>(positions.size()));
    for (int slot : positions)
        ids.push_back(m_persons[slot].id);
    return ids;
}

QSet<int32_t> CPerson::PersonsOfInheritanceChangedSince(const JournalMark& mark) const {
    QSet<int32_t> ids;
    const auto name = [&ids](const InheritanceData& record) {
        ids.insert(record.decedentId);
        ids.insert(record.heirId);
        ids.insert(record.representedId);
    };
    if (m_inheritances.replacedSince(mark.inheritances)) {
        for (const InheritanceData& record : m_inheritances)
            name(record);
        m_inheritances.forEachChangeSince(mark.inheritances, name, name);
        return ids;
    }
    nameChangedRecords(m_inheritances, nullptr, mark.inheritances, name);
    return ids;
}

CPerson::Changes CPerson::ChangesSince(const JournalMark& mark) const {
    Changes changes;
    changes.reordered = m_persons.reorderedSince(mark.persons) || m_relations.reorderedSince(mark.relations) ||
                        m_couples.reorderedSince(mark.couples) || m_inheritances.reorderedSince(mark.inheritances);
    if (changes.reordered)
        return changes;
    const auto byId = [](const auto& index, const auto& list) -> const RecordIndex* {
        return index.inStepWith(list.layout()) ? &index.byId : nullptr;
    };
    forEachChangedRecord(m_persons, byId(m_personIndex, m_persons), mark.persons,
                         [&](const PersonData* before, const PersonData* now) {
                             changes.persons.emplace_back(before, now);
                         });
    nameChangedRecords(m_relations, byId(m_relationIndex, m_relations), mark.relations, [&](const RelationData& r) {
        changes.ofRelations << r.childId << r.fatherId << r.motherId;
    });
    nameChangedRecords(m_couples, byId(m_coupleIndex, m_couples), mark.couples, [&](const CoupleRelData& c) {
        changes.ofCouples << c.husbandId << c.wifeId;
    });
    changes.ofInheritances = PersonsOfInheritanceChangedSince(mark);
    return changes;
}
