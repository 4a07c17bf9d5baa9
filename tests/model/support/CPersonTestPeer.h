/*
 * Lets a test put a store into the state that a load or a save leaves, act on it, and read back
 * what changed. Records go in under chosen ids, markSaved then forgets deletions and edits, and
 * after the action the flags, the deleted ids and the ids still held can be compared with plain
 * values. The peer holds no state of its own; each call works on the store passed in.
 */
#pragma once
// Test access to the store's loader and saver members, and small record
// builders shared by the store's tests.
#include "model/CPerson.h"
#include <ostream>

using Ids = QVector<int32_t>;

struct CPersonTestPeer {
    // The loaders' append path: the record keeps its own id and no flag is set.
    static void appendPerson(CPerson& store, const PersonData& person) { store.appendLoadedPerson(person); }
    static void appendRelation(CPerson& store, const RelationData& relation) { store.appendLoadedRelation(relation); }
    static void appendCouple(CPerson& store, const CoupleRelData& couple) { store.appendLoadedCouple(couple); }
    static void appendInheritance(CPerson& store, const InheritanceData& record) {
        store.appendLoadedInheritance(record);
    }

    // The three lists of deleted ids come back by reference, so a test that still needs the list
    // as it was before markSaved must copy it.
    static const Ids& deletedPersonIds(const CPerson& store) { return store.deletedPersonIds(); }
    static const Ids& deletedRelationIds(const CPerson& store) { return store.deletedRelationIds(); }
    static const Ids& deletedCoupleIds(const CPerson& store) { return store.deletedCoupleIds(); }

    // What a successful save leaves behind: no remembered deletions, no edit.
    static void markSaved(CPerson& store) {
        // Three lists of deletions are cleared but four flags are compared below: inheritances
        // have an edited flag and no list here.
        store.clearDeletedPersonIds();
        store.clearDeletedRelationIds();
        store.clearDeletedCoupleIds();
        store.clearEditedFlags();
    }

    struct Flags {
        bool persons, relations, couples, inheritances;
        bool operator==(const Flags& o) const {
            return persons == o.persons && relations == o.relations && couples == o.couples &&
                   inheritances == o.inheritances;
        }
    };
    // The values fill the struct by position. All four are bool, so a changed order here or in
    // Flags would still compile and report the wrong table.
    static Flags flags(const CPerson& store) {
        return {store.m_personsEdited, store.m_relationsEdited, store.m_couplesEdited, store.m_inheritancesEdited};
    }
};

// GoogleTest finds this operator through the type's namespace and prints the flags by name when a
// comparison fails, instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const CPersonTestPeer::Flags& f) {
    return os << "{persons " << f.persons << ", relations " << f.relations << ", couples " << f.couples
              << ", inheritances " << f.inheritances << "}";
}

// Fields not named here keep the defaults of PersonData. The id given counts on the append path,
// where the record keeps it.
inline PersonData makePerson(int32_t id, const QString& surname = {}, const QString& givenName = {}) {
    PersonData p;
    p.id = id;
    p.surname = surname;
    p.givenName = givenName;
    return p;
}

// The order is child, father, mother. All three are plain integers, so swapped arguments compile
// without a warning.
inline RelationData makeRelation(int32_t id, int32_t child, int32_t father, int32_t mother, int16_t code = 31) {
    RelationData r;
    r.id = id;
    r.childId = child;
    r.fatherId = father;
    r.motherId = mother;
    r.relationCode = code;
    return r;
}

inline CoupleRelData makeCouple(int32_t id, int32_t husband, int32_t wife, int16_t code = 1) {
    CoupleRelData c;
    c.id = id;
    c.husbandId = husband;
    c.wifeId = wife;
    c.coupleRelCode = code;
    return c;
}

inline InheritanceData makeInheritance(int32_t id, int32_t decedent, int32_t heir,
                                       int16_t condition = InheritanceCondition::Accepted) {
    InheritanceData r;
    r.id = id;
    r.decedentId = decedent;
    r.heirId = heir;
    r.condition = condition;
    return r;
}

// The ids of a list, in order.
template <class T> Ids idsOf(const QVector<T>& list) {
    Ids ids;
    for (const T& r : list)
        ids.append(r.id);
    return ids;
}

// The store's count decides, not the length of the list: at zero the result is empty whatever the
// query put into the list. The three functions below use the count their query returns in the same
// way.
inline Ids personIds(const CPerson& store) {
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    return store.GetPersonNum() == 0 ? Ids{} : idsOf(persons);
}
inline Ids relationIds(const CPerson& store) {
    QVector<RelationData> list;
    return store.GetRelationDataAll(list) == 0 ? Ids{} : idsOf(list);
}
inline Ids coupleIds(const CPerson& store) {
    QVector<CoupleRelData> list;
    return store.GetCoupleRelDataAll(list) == 0 ? Ids{} : idsOf(list);
}
inline Ids inheritanceIds(const CPerson& store) {
    QVector<InheritanceData> list;
    return store.GetInheritanceDataByInheriteeID(0, list) == 0 ? Ids{} : idsOf(list);
}
