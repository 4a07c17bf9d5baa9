// The store's look-up indexes against plain scans of its own lists: after
// any mix of adds, updates, swaps and removals every query must answer as a
// scan in list order would.
#include "model/support/CPersonTestPeer.h"

#include <gtest/gtest.h>
#include <random>

using Peer = CPersonTestPeer;

namespace {
constexpr int32_t KeyRange = 12; // few keys, so that records share them

template <class T, class Pred> QVector<T> scan(const QVector<T>& list, Pred pred) {
    QVector<T> found;
    for (const T& r : list)
        if (pred(r))
            found.append(r);
    return found;
}

// Compares every keyed query of the store with a scan of its full lists.
void expectQueriesMatchScans(const CPerson& store) {
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> records;
    store.GetPersonDataAll(persons);
    store.GetRelationDataAll(relations);
    store.GetCoupleRelDataAll(couples);
    store.GetInheritanceDataByInheriteeID(0, records);
    if (store.PersonNum() == 0)
        persons.clear();
    if (relationIds(store).isEmpty())
        relations.clear();
    if (coupleIds(store).isEmpty())
        couples.clear();
    if (inheritanceIds(store).isEmpty())
        records.clear();

    for (int32_t key = 0; key <= KeyRange + 2; ++key) {
        SCOPED_TRACE(key);
        const auto personMatch = scan(persons, [&](const PersonData& p) { return p.id == key; });
        PersonData person;
        ASSERT_EQ(store.GetPersonData(key, person), !personMatch.isEmpty());
        if (!personMatch.isEmpty()) {
            ASSERT_EQ(person, personMatch.front());
        }

        const auto expectQuery = [](auto expected, auto query) {
            decltype(expected) got;
            const int n = query(got);
            ASSERT_EQ(n, expected.size());
            if (n) {
                ASSERT_EQ(got, expected);
            }
        };
        expectQuery(scan(relations, [&](const RelationData& r) { return r.childId == key; }),
                    [&](QVector<RelationData>& out) { return store.GetRelationDataByChild(key, out); });
        expectQuery(scan(relations, [&](const RelationData& r) { return r.fatherId == key || r.motherId == key; }),
                    [&](QVector<RelationData>& out) { return store.GetRelationDataByParent(key, out); });
        expectQuery(scan(couples, [&](const CoupleRelData& c) { return c.husbandId == key || c.wifeId == key; }),
                    [&](QVector<CoupleRelData>& out) { return store.GetCoupleRelDataByPerson(key, out); });
        expectQuery(scan(records, [&](const InheritanceData& r) { return r.decedentId == key; }),
                    [&](QVector<InheritanceData>& out) { return store.GetInheritanceDataByDecedentIDExact(key, out); });
        expectQuery(scan(records, [&](const InheritanceData& r) { return r.heirId == key; }),
                    [&](QVector<InheritanceData>& out) { return store.GetInheritanceDataBySuccessorID(key, out); });

        const bool related = std::any_of(relations.cbegin(), relations.cend(),
                                         [&](const RelationData& r) {
                                             return r.childId == key || r.fatherId == key || r.motherId == key;
                                         }) ||
                             std::any_of(couples.cbegin(), couples.cend(),
                                         [&](const CoupleRelData& c) { return c.husbandId == key || c.wifeId == key; });
        ASSERT_EQ(store.CheckExistRelation(key), related);
        const bool couple = std::any_of(couples.cbegin(), couples.cend(), [&](const CoupleRelData& c) {
            return c.husbandId == key && c.wifeId == (key + 1) % KeyRange;
        });
        ASSERT_EQ(store.IsCouple(key, (key + 1) % KeyRange), couple);
        const bool accepted = std::any_of(records.cbegin(), records.cend(), [&](const InheritanceData& r) {
            return r.heirId == key && r.condition == 1;
        });
        ASSERT_EQ(store.CheckExistInheritance(key), accepted);
    }
}

int32_t highest(const Ids& a, const Ids& b = {}) {
    int32_t h = 0;
    for (const Ids* ids : {&a, &b})
        for (int32_t id : *ids)
            h = std::max(h, id);
    return h;
}

} // namespace

TEST(CPersonIndexes, RandomEditsKeepQueriesInStepWithTheLists) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const auto key = [&] { return static_cast<int32_t>(rng() % KeyRange); };
        CPerson store;
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE(step);
            switch (rng() % 16) {
            case 0:
                if (store.PersonNum() < KeyRange) {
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
                PersonData person = makePerson(key(), QString::number(step));
                person.isDecedent = rng() % 4 == 0;
                store.UpdatePersonData(person);
                break;
            }
            case 4: {
                const int32_t expected = highest(relationIds(store) + coupleIds(store),
                                                 Peer::deletedRelationIds(store) + Peer::deletedCoupleIds(store)) +
                                         1;
                const int32_t id = store.AddRelationData(makeRelation(0, key(), key(), key()));
                ASSERT_TRUE(id == 0 || id == expected);
                break;
            }
            case 5:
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
            if (HasFatalFailure())
                return;
        }
    }
}
