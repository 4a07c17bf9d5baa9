// The store's look-up indexes against plain scans of its own lists: after
// any mix of adds, updates, swaps and removals every query must answer as a
// scan in list order would.
#include "model/support/CPersonTestPeer.h"

#include <gtest/gtest.h>
#include <random>

using Peer = CPersonTestPeer;

namespace {
constexpr int32_t KeyRange = 12; // few keys, so that records share them

// The result keeps list order, so comparing a query with it checks the order of the records as
// well as which ones are found.
template <class T, class Pred> QVector<T> scan(const QVector<T>& list, Pred pred) {
    QVector<T> found;
    for (const T& r : list)
        if (pred(r))
            found.append(r);
    return found;
}

// Compares every keyed query for the keys 0 … lastKey with a scan of the
// store's full lists.
void expectQueriesMatchScans(const CPerson& store, int32_t lastKey = KeyRange + 2) {
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> records;
    // These whole-list reads supply the expected answers. Inheritance records are read with key 0,
    // which stands for the full list here, while the exact query further down treats 0 as an
    // ordinary key.
    store.GetPersonDataAll(persons);
    store.GetRelationDataAll(relations);
    store.GetCoupleRelDataAll(couples);
    store.GetInheritanceDataByInheriteeID(0, records);
    // An empty list is settled by its count, so the comparison does not depend on what the read
    // left in the output vector.
    if (store.PersonNum() == 0)
        persons.clear();
    if (relationIds(store).isEmpty())
        relations.clear();
    if (coupleIds(store).isEmpty())
        couples.clear();
    if (inheritanceIds(store).isEmpty())
        records.clear();

    for (int32_t key = 0; key <= lastKey; ++key) {
        SCOPED_TRACE(key);
        const auto personMatch = scan(persons, [&](const PersonData& p) { return p.id == key; });
        PersonData person;
        ASSERT_EQ(store.GetPersonData(key, person), !personMatch.isEmpty());
        if (!personMatch.isEmpty()) {
            ASSERT_EQ(person, personMatch.front());
        }

        // Compares one query's count and records with the scan. An ASSERT in here leaves just the
        // lambda, so the remaining queries still run and callers have to look at HasFatalFailure
        // themselves.
        const auto expectQuery = [](auto expected, auto query) {
            decltype(expected) got;
            const int n = query(got);
            ASSERT_EQ(n, expected.size());
            // With no match only the count is checked; the contents of the output vector are left
            // open.
            if (n) {
                ASSERT_EQ(got, expected);
            }
        };
        expectQuery(scan(relations, [&](const RelationData& r) { return r.childId == key; }),
                    [&](QVector<RelationData>& out) { return store.GetRelationDataByChild(key, out); });
        // A record that names the key as both father and mother matches once, so a query that
        // merges two look-ups must not return it twice.
        expectQuery(scan(relations, [&](const RelationData& r) { return r.fatherId == key || r.motherId == key; }),
                    [&](QVector<RelationData>& out) { return store.GetRelationDataByParent(key, out); });
        expectQuery(scan(couples, [&](const CoupleRelData& c) { return c.husbandId == key || c.wifeId == key; }),
                    [&](QVector<CoupleRelData>& out) { return store.GetCoupleRelDataByPerson(key, out); });
        expectQuery(scan(records, [&](const InheritanceData& r) { return r.decedentId == key; }),
                    [&](QVector<InheritanceData>& out) { return store.GetInheritanceDataByDecedentIDExact(key, out); });
        expectQuery(scan(records, [&](const InheritanceData& r) { return r.heirId == key; }),
                    [&](QVector<InheritanceData>& out) { return store.GetInheritanceDataBySuccessorID(key, out); });

        // Any role counts as a relation: child, father or mother in a relation, husband or wife in
        // a couple.
        const bool related = std::any_of(relations.cbegin(), relations.cend(),
                                         [&](const RelationData& r) {
                                             return r.childId == key || r.fatherId == key || r.motherId == key;
                                         }) ||
                             std::any_of(couples.cbegin(), couples.cend(),
                                         [&](const CoupleRelData& c) { return c.husbandId == key || c.wifeId == key; });
        ASSERT_EQ(store.CheckExistRelation(key), related);
        // One partner is tried per key, wrapping from 11 to 0. The order matters: with only the
        // couple (2, 1) in the list, IsCouple(1, 2) must be false.
        const bool couple = std::any_of(couples.cbegin(), couples.cend(), [&](const CoupleRelData& c) {
            return c.husbandId == key && c.wifeId == (key + 1) % KeyRange;
        });
        ASSERT_EQ(store.IsCouple(key, (key + 1) % KeyRange), couple);
        // Merely being an heir is not enough; the condition must be 1. The random edits also
        // produce 0 and 2, which must not count.
        const bool accepted = std::any_of(records.cbegin(), records.cend(), [&](const InheritanceData& r) {
            return r.heirId == key && r.condition == 1;
        });
        ASSERT_EQ(store.CheckExistInheritance(key), accepted);
    }
}

// Gives 0 when both lists are empty, so that adding one yields the first id, 1.
int32_t highest(const Ids& a, const Ids& b = {}) {
    int32_t h = 0;
    for (const Ids* ids : {&a, &b})
        for (int32_t id : *ids)
            h = std::max(h, id);
    return h;
}

} // namespace

TEST(CPersonIndexes, RandomEditsKeepQueriesInStepWithTheLists) {
    // The seeds are fixed and the traces report seed and step, so a failing sequence can be run
    // again.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Draws 0 to 11. Zero and ids that are not in the store come up on purpose, so edits also
        // meet keys they cannot find.
        const auto key = [&] { return static_cast<int32_t>(rng() % KeyRange); };
        CPerson store;
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE(step);
            switch (rng() % 16) {
            case 0:
                // The cap is on stored persons, not on ids: deleted ids keep counting, so new ids
                // can climb past 12.
                if (store.PersonNum() < KeyRange) {
                    // Worked out before the add, from stored and deleted ids together: with 1 and
                    // 2 stored and 5 deleted, the next id is 6.
                    const int32_t expected = highest(personIds(store), Peer::deletedPersonIds(store)) + 1;
                    ASSERT_EQ(store.AddPersonData(PersonData{}), expected);
                }
                break;
            case 1:
                store.DeletePersonData(key());
                break;
            case 2:
                store.ChangePersonOrder(key(), key());
                break;
            case 3: {
                // The step number as surname makes every update distinct, so a look-up that still
                // returned the old record would be noticed.
                PersonData person = makePerson(key(), QString::number(step));
                person.isDecedent = rng() % 4 == 0;
                store.UpdatePersonData(person);
                break;
            }
            case 4: {
                // Takes the highest id over relations and couples, stored or deleted, because they
                // share one sequence.
                const int32_t expected = highest(relationIds(store) + coupleIds(store),
                                                 Peer::deletedRelationIds(store) + Peer::deletedCoupleIds(store)) +
                                         1;
                const int32_t id = store.AddRelationData(makeRelation(0, key(), key(), key()));
                // Zero means the add was refused, as for a child id below 1 or a relation already
                // in the list. An accepted add must return exactly the expected id.
                ASSERT_TRUE(id == 0 || id == expected);
                break;
            }
            case 5:
                // Record ids start at 1, so the draw is shifted to 1 to 12. Updates that change
                // the child or a parent move the record to other keys in the indexes.
                store.UpdateRelationData(makeRelation(key() + 1, key(), key(), key()));
                break;
            case 6:
                store.DeleteRelationData(key() + 1);
                break;
            case 7:
                store.DeleteRelationDataByPerson(key());
                break;
            case 8:
                store.AddCoupleRelData(makeCouple(0, key(), key()));
                break;
            case 9:
                store.UpdateCoupleRelData(makeCouple(key() + 1, key(), key()));
                break;
            case 10:
                rng() % 2 ? store.DeleteCoupleRelData(key() + 1) : store.DeleteCoupleRelDataByPerson(key());
                break;
            case 11: {
                // An id from 0 to 7 mixes both uses of the call: 0 or an unknown id adds a record,
                // a known one changes it.
                InheritanceData r =
                    makeInheritance(static_cast<int32_t>(rng() % 8), key(), key(), static_cast<int16_t>(rng() % 3));
                store.SetInheritanceData(r);
                break;
            }
            case 12: {
                // Loaded records may share an id: the first one goes.
                const int32_t id = key();
                // std::vector: Qt's operator== on an emptied and a fresh empty
                // QVector<int> passes a null pointer to memcmp.
                const Ids before = inheritanceIds(store);
                std::vector<int32_t> expected(before.cbegin(), before.cend());
                // Finds the first match alone, so if two records have id 5 the later one must stay
                // in the list.
                const auto it = std::find(expected.begin(), expected.end(), id);
                const bool found = it != expected.end();
                if (found)
                    expected.erase(it);
                ASSERT_EQ(store.DeleteInheritanceData(id), found);
                const Ids after = inheritanceIds(store);
                ASSERT_EQ(std::vector<int32_t>(after.cbegin(), after.cend()), expected);
                break;
            }
            case 13:
                store.DeleteInheritanceDataByPersonID(key(), key());
                break;
            case 14:
                store.DeleteInheritanceDataBySuccessorID(key());
                break;
            case 15:
                // Of these turns 4 in 32 save, 7 in 32 remove all but the converted records, and
                // 21 in 32 append one. The appended ids are random, which is how records come to
                // share an id.
                if (rng() % 8 == 0)
                    Peer::markSaved(store); // a save forgets the deleted ids
                else if (rng() % 4 == 0)
                    store.DeleteInheritanceDataExceptInheritee();
                else
                    Peer::appendInheritance(store, makeInheritance(key(), key(), key()));
                break;
            }
            // Queries refresh stale indexes; asking only now and then leaves
            // edits to meet indexes in every state.
            if (rng() % 6 == 0)
                expectQueriesMatchScans(store);
            // A failed ASSERT in the helper returns from the helper only; without this check the
            // run would go on with a store already known to be wrong.
            if (HasFatalFailure())
                return;
        }
    }
}

namespace {
// What the store should hold, kept by plain vector edits.
struct Mirror {
    std::vector<int32_t> persons; // ids in list order
    std::vector<RelationData> relations;
    std::vector<CoupleRelData> couples;
    // Kept in the order of deletion, since they are compared with the store's lists element by
    // element.
    std::vector<int32_t> deletedPersons, deletedRelations, deletedCouples;
};

// Goes through std::vector so that an emptied list and a fresh empty one can be compared, as in
// the inheritance delete above.
std::vector<int32_t> asVector(const Ids& ids) {
    return std::vector<int32_t>(ids.cbegin(), ids.cend());
}

template <class T> std::vector<int32_t> idsIn(const std::vector<T>& list) {
    std::vector<int32_t> ids;
    for (const T& r : list)
        ids.push_back(r.id);
    return ids;
}

// Removes the mirror's records the predicate picks, remembering their ids
// from the last to the first as the store does.
template <class T, class Pred> void removeFromMirror(std::vector<T>& list, std::vector<int32_t>& deleted, Pred pred) {
    // The ids are noted in a separate backward pass before anything is erased: if 4, 6 and 9 are
    // picked, the deleted list gains 9, 6, 4.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (pred(*it))
            deleted.push_back(it->id);
    // Keeps the order of the remaining records, which the store must do as well. The predicate
    // runs a second time here and has to give the same answers.
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

// Checks ids and deleted ids alone; the other fields are covered by the keyed queries. It reads
// the whole lists, so calling it more often would change what the test exercises.
void expectStoreMatchesMirror(const CPerson& store, const Mirror& m) {
    ASSERT_EQ(store.PersonNum(), static_cast<int>(m.persons.size()));
    ASSERT_EQ(asVector(personIds(store)), m.persons);
    ASSERT_EQ(asVector(relationIds(store)), idsIn(m.relations));
    ASSERT_EQ(asVector(coupleIds(store)), idsIn(m.couples));
    ASSERT_EQ(asVector(Peer::deletedPersonIds(store)), m.deletedPersons);
    ASSERT_EQ(asVector(Peer::deletedRelationIds(store)), m.deletedRelations);
    ASSERT_EQ(asVector(Peer::deletedCoupleIds(store)), m.deletedCouples);
}
} // namespace

// A large family thinned out by many deletions, with adds and reorders in
// between: the lists keep their order, the ids and the deleted-id lists are
// those of plain list edits, and every keyed query still agrees with a scan.
TEST(CPersonIndexes, ManyDeletionsKeepOrderIdsAndQueries) {
    constexpr int32_t Grown = 600;
    // Whole-list reads squeeze out the removed records' slots; rare reads
    // leave many removals to pile up between them.
    const struct Case {
        unsigned seed;
        // Over 2500 steps, 50 gives fifty whole-list checks, 400 gives six, and 2500 gives a
        // single one at the last step.
        int readEvery;
    } cases[] = {{11u, 50}, {12u, 400}, {13u, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        CPerson store;
        Mirror m;
        // Plain counters are enough because this test never saves: deleted ids stay counted, so
        // the sequences cannot fall back. Relations and couples share nextRelation.
        int32_t nextPerson = 1;
        int32_t nextRelation = 1;
        const auto addPerson = [&] {
            // The surname is the id as text, so later look-ups can tell whether a record still
            // belongs to its id after swaps and removals.
            ASSERT_EQ(store.AddPersonData(makePerson(0, QString::number(nextPerson))), nextPerson);
            m.persons.push_back(nextPerson++);
        };
        // Draws 0 to nextPerson + 1, which takes in 0, deleted ids and two ids not yet given out.
        const auto somePerson = [&] { return static_cast<int32_t>(rng() % (nextPerson + 2)); };
        const auto addRelations = [&] {
            // Children drawn from a third of the ids give most of them
            // several relations, so that removals by child take out a few
            // records at once.
            const int32_t child = somePerson() / 3;
            const int32_t father = somePerson();
            const int32_t mother = somePerson();
            RelationData relation = makeRelation(0, child, father, mother);
            // A relation is a duplicate when child, father and mother all match. It is looked up
            // before the add, while the mirror still shows the earlier state.
            const bool duplicate = std::any_of(m.relations.cbegin(), m.relations.cend(), [&](const RelationData& r) {
                return r.childId == child && r.fatherId == father && r.motherId == mother;
            });
            const int32_t id = store.AddRelationData(relation);
            // A refused relation returns 0 and uses up no id, so nextRelation stays put. With 600
            // persons the child is 0 to 200, and draws of 0, 1 or 2 give the refused 0.
            if (child < 1 || duplicate) {
                ASSERT_EQ(id, 0);
            } else {
                ASSERT_EQ(id, nextRelation);
                // The mirror's copy gets its id here, so that later deletes by id can find it.
                relation.id = nextRelation++;
                m.relations.push_back(relation);
            }
            CoupleRelData couple = makeCouple(0, somePerson(), somePerson());
            // Only the same husband and wife in the same places count as known; (3, 5) and (5, 3)
            // are two couples. Unlike a child id, a partner id of 0 is accepted.
            const bool known = std::any_of(m.couples.cbegin(), m.couples.cend(), [&](const CoupleRelData& c) {
                return c.husbandId == couple.husbandId && c.wifeId == couple.wifeId;
            });
            const int32_t coupleId = store.AddCoupleRelData(couple);
            if (known) {
                ASSERT_EQ(coupleId, 0);
            } else {
                ASSERT_EQ(coupleId, nextRelation);
                couple.id = nextRelation++;
                m.couples.push_back(couple);
            }
        };
        while (nextPerson <= Grown) {
            addPerson();
            addRelations();
            if (HasFatalFailure())
                return;
        }

        for (int step = 0; step < 2500; ++step) {
            SCOPED_TRACE(step);
            // Drawn before the switch because the look-up after it checks the same id again,
            // whichever edit was made.
            const int32_t id = somePerson();
            // Six of the ten values reach the default branch, so deletes outnumber adds and the
            // family shrinks.
            switch (rng() % 10) {
            case 0:
                addPerson();
                break;
            case 1:
                addRelations();
                break;
            case 2: {
                const int32_t other = somePerson();
                const auto a = std::find(m.persons.begin(), m.persons.end(), id);
                const auto b = std::find(m.persons.begin(), m.persons.end(), other);
                // The swap succeeds only if both persons exist. The same id drawn twice is still a
                // success and leaves the order unchanged.
                ASSERT_EQ(store.ChangePersonOrder(id, other), a != m.persons.end() && b != m.persons.end());
                if (a != m.persons.end() && b != m.persons.end())
                    std::iter_swap(a, b);
                break;
            }
            case 3: {
                // Many of these ids belong to couples or to deleted relations; the delete must
                // return false for them and leave the couples alone.
                const int32_t relationId = static_cast<int32_t>(rng() % (nextRelation + 2));
                const auto isIt = [&](const RelationData& r) { return r.id == relationId; };
                ASSERT_EQ(store.DeleteRelationData(relationId),
                          std::any_of(m.relations.cbegin(), m.relations.cend(), isIt));
                removeFromMirror(m.relations, m.deletedRelations, isIt);
                break;
            }
            default: {
                // The person-delete command: the person, then what names it.
                const auto it = std::find(m.persons.begin(), m.persons.end(), id);
                ASSERT_EQ(store.DeletePersonData(id), it != m.persons.end());
                if (it != m.persons.end()) {
                    m.persons.erase(it);
                    m.deletedPersons.push_back(id);
                }
                // Only relations with this person as child are removed; those that name them as
                // father or mother must stay.
                const bool asChild = std::any_of(m.relations.cbegin(), m.relations.cend(),
                                                 [&](const RelationData& r) { return r.childId == id; });
                ASSERT_EQ(store.DeleteRelationDataByPerson(id), asChild);
                removeFromMirror(m.relations, m.deletedRelations,
                                 [&](const RelationData& r) { return r.childId == id; });
                // Couples go whichever side the person is on. The expected result is taken before
                // the mirror is changed.
                const bool asPartner = std::any_of(m.couples.cbegin(), m.couples.cend(), [&](const CoupleRelData& c) {
                    return c.husbandId == id || c.wifeId == id;
                });
                ASSERT_EQ(store.DeleteCoupleRelDataByPerson(id), asPartner);
                removeFromMirror(m.couples, m.deletedCouples,
                                 [&](const CoupleRelData& c) { return c.husbandId == id || c.wifeId == id; });
                break;
            }
            }
            if (HasFatalFailure())
                return;
            // A single look-up after every step checks the index while removals are still piled
            // up, between the rarer whole-list reads.
            PersonData person;
            const bool present = std::find(m.persons.begin(), m.persons.end(), id) != m.persons.end();
            ASSERT_EQ(store.GetPersonData(id, person), present);
            if (present) {
                ASSERT_EQ(person.id, id);
                ASSERT_EQ(person.surname, QString::number(id));
            }
            if (step % c.readEvery == c.readEvery - 1) {
                expectStoreMatchesMirror(store, m);
                // The last key goes as high as somePerson can draw, so every id the records may
                // name is queried.
                expectQueriesMatchScans(store, nextPerson + 1);
            }
            if (HasFatalFailure())
                return;
        }
        // Covers the steps after the last regular check; with 400 that is the final hundred.
        expectStoreMatchesMirror(store, m);
        expectQueriesMatchScans(store, nextPerson + 1);
    }
}

// Children with three relations each, removed child by child: the removals
// of one child's relations cross the point where the list squeezes out its
// emptied slots, and each must still take out exactly that child's records.
TEST(CPersonIndexes, RemovalsByChildTakeOutThatChildsRecords) {
    // Different group sizes, 200, 300 and 400 records in all, let the squeeze fall at different
    // places within a child's group.
    for (int perChild : {2, 3, 4}) {
        SCOPED_TRACE(perChild);
        constexpr int32_t Children = 100;
        CPerson store;
        std::vector<RelationData> mirror;
        for (int32_t child = 1; child <= Children; ++child) {
            for (int k = 0; k < perChild; ++k) {
                // The father differs per k, so a child's relations are not refused as duplicates;
                // the mother's id is tied to the child.
                RelationData relation = makeRelation(0, child, 1000 + k, 2000 + child);
                relation.id = store.AddRelationData(relation);
                ASSERT_GT(relation.id, 0);
                mirror.push_back(relation);
            }
        }
        std::vector<int32_t> deleted;
        for (int32_t child = 1; child <= Children; ++child) {
            SCOPED_TRACE(child);
            ASSERT_TRUE(store.DeleteRelationDataByPerson(child));
            // With three per child, child 1 owns ids 1 to 3 and the deleted list starts 3, 2, 1;
            // child 2 then adds 6, 5, 4.
            removeFromMirror(mirror, deleted, [&](const RelationData& r) { return r.childId == child; });
            QVector<RelationData> next;
            // The next child is queried right after the removal, when an index still pointing at
            // old slots would give wrong records. After child 100 there is none left, so 0 is
            // expected.
            const int found = store.GetRelationDataByChild(child + 1, next);
            ASSERT_EQ(found, child < Children ? perChild : 0);
            // The removed child was at the front of the mirror, so its first entries are now the
            // next child's relations in list order.
            for (int k = 0; k < found; ++k)
                ASSERT_EQ(next[k], mirror[static_cast<size_t>(k)]);
            ASSERT_EQ(asVector(Peer::deletedRelationIds(store)), deleted);
        }
        ASSERT_TRUE(relationIds(store).isEmpty());
    }
}
