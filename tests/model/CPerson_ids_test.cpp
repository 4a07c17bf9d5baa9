// Store ids and limits: new person, relation, couple and inheritance ids, and
// the overflow and extra-item limits.
#include "model/support/CPersonTestPeer.h"
#include "platform/core/RuntimeError.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using Peer = CPersonTestPeer;
namespace {
// The overflow cases plant this id directly through the peer, because counting up to it with
// ordinary adds would take over two billion calls.
constexpr int32_t MaxId = std::numeric_limits<int32_t>::max();

// Persons 1, 2 and 3 added through the store.
void addThreePersons(CPerson& store) {
    // The records carry no ids of their own; the cases below rely on the store numbering them 1, 2
    // and 3, which needs an empty store.
    for (int i = 0; i < 3; ++i)
        store.AddPersonData(PersonData{});
}
} // namespace

// In an empty store every sequence starts at 1; relations and couple
// relations share theirs.
TEST(CPersonIds, FirstIdsOfAnEmptyStore) {
    CPerson store;
    // The 42 is a decoy: AddPersonData must ignore the id it is given and return the next one in
    // its own sequence.
    PersonData person = makePerson(42);
    EXPECT_EQ(store.AddPersonData(person), 1);
    EXPECT_EQ(person.id, 42) << "the caller's record is not changed";
    EXPECT_EQ(store.AddRelationData(makeRelation(42, 1, 0, 0)), 1);
    // The relation above took 1, so the couple gets 2; with separate sequences it would get 1 as
    // well.
    EXPECT_EQ(store.AddCoupleRelData(makeCouple(42, 1, 2)), 2);
    // Inheritance ids run in their own sequence, so this record gets 1 although the relation
    // sequence already stands at 2.
    InheritanceData record = makeInheritance(0, 1, 2);
    EXPECT_TRUE(store.SetInheritanceData(record));
    EXPECT_EQ(record.id, 1) << "a new inheritance id is written back";
    EXPECT_EQ(inheritanceIds(store), Ids{1});
}

// A person id is not handed out again while it stands in the deleted list.
TEST(CPersonIds, NewPersonId) {
    // Each before step runs on a store that holds persons 1, 2 and 3, and expected is the id the
    // next add must return.
    struct Case {
        const char* name;
        std::function<void(CPerson&)> before;
        int32_t expected;
    } cases[] = {
        {"after the highest was deleted", [](CPerson& s) { s.DeletePersonData(3); }, 4},
        {"after a save emptied the deleted list",
         [](CPerson& s) {
             // The delete leaves 1 and 2 in the store and 3 in the deleted list. The save drops
             // that 3, so the highest known id is 2 and 3 is free again.
             s.DeletePersonData(3);
             Peer::markSaved(s);
         },
         3},
        {"after a middle one was deleted", [](CPerson& s) { s.DeletePersonData(2); }, 4},
        {"after every person was deleted",
         [](CPerson& s) {
             // The store is empty afterwards, but 1, 2 and 3 still count as deleted, so numbering
             // goes on at 4 and does not restart.
             for (int32_t id : {1, 2, 3})
                 s.DeletePersonData(id);
         },
         4},
        {"after every person was deleted and saved",
         [](CPerson& s) {
             for (int32_t id : {3, 1, 2})
                 s.DeletePersonData(id);
             Peer::markSaved(s);
         },
         1},
        {"after a load with sparse ids", [](CPerson& s) { Peer::appendPerson(s, makePerson(70)); }, 71},
        {"after InitData",
         [](CPerson& s) {
             // InitData has to clear the deleted list along with the persons. Had the deleted 3
             // survived it, the next id would be 4 and not 1.
             s.DeletePersonData(3);
             s.InitData();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson store;
        addThreePersons(store);
        c.before(store);
        // The added record carries id 2, which is taken in some cases and deleted in others;
        // neither may influence the result.
        EXPECT_EQ(store.AddPersonData(makePerson(2)), c.expected);
    }
}

// Relations and couple relations draw from one sequence that also counts
// the deleted ids of both kinds.
TEST(CPersonIds, SharedRelationAndCoupleSequence) {
    // These cases start from an empty store, so before supplies every id that counts towards the
    // next one.
    struct Case {
        const char* name;
        std::function<void(CPerson&)> before;
        bool addCouple; // otherwise a relation is added
        int32_t expected;
    } cases[] = {
        {"relation after couple 7 with no relation", [](CPerson& s) { Peer::appendCouple(s, makeCouple(7, 1, 2)); },
         false, 8},
        {"couple after relation 5", [](CPerson& s) { Peer::appendRelation(s, makeRelation(5, 3, 1, 2)); }, true, 6},
        {"relation after deleted couple 9",
         [](CPerson& s) {
             // The highest stored id is 3 and the highest deleted one is the couple's 9, so a new
             // relation gets 10 although the 9 came from the other kind.
             Peer::appendRelation(s, makeRelation(3, 3, 1, 2));
             Peer::appendCouple(s, makeCouple(9, 1, 2));
             s.DeleteCoupleRelData(9);
         },
         false, 10},
        {"couple after deleted relation 12",
         [](CPerson& s) {
             // The mirror image of the case before: couple 4 stays, relation 12 goes with its
             // child 3, and the new couple must get 13.
             Peer::appendCouple(s, makeCouple(4, 1, 2));
             Peer::appendRelation(s, makeRelation(12, 3, 1, 2));
             s.DeleteRelationDataByPerson(3);
         },
         true, 13},
        {"after a save forgot deleted couple 9",
         [](CPerson& s) {
             // Same set-up as the deleted couple case, but the save forgets the 9. Only relation 3
             // still counts, which gives 4.
             Peer::appendRelation(s, makeRelation(3, 3, 1, 2));
             Peer::appendCouple(s, makeCouple(9, 1, 2));
             s.DeleteCoupleRelData(9);
             Peer::markSaved(s);
         },
         true, 4},
        {"after a save forgot the many relations of one child",
         [](CPerson& s) {
             // Relation 1 belongs to child 4 and survives. Relations 2 to 6 belong to child 3 and
             // go in one call, so after the save the highest id is 1 and the next is 2.
             Peer::appendRelation(s, makeRelation(1, 4, 1, 2));
             for (int32_t id = 2; id <= 6; ++id)
                 Peer::appendRelation(s, makeRelation(id, 3, id, 0));
             s.DeleteRelationDataByPerson(3);
             Peer::markSaved(s);
         },
         false, 2},
        {"alternating adds",
         [](CPerson& s) {
             // The three adds take 1, 2 and 3 in turn across both kinds, which leaves 4 for the
             // couple added by the loop.
             s.AddRelationData(makeRelation(0, 3, 1, 2));
             s.AddCoupleRelData(makeCouple(0, 1, 2));
             s.AddRelationData(makeRelation(0, 4, 1, 2));
         },
         true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson store;
        c.before(store);
        // Persons 50 to 52 appear in none of the set-ups, so the new record cannot be turned away
        // as a duplicate, which would return 0 in place of an id.
        const int32_t id = c.addCouple ? store.AddCoupleRelData(makeCouple(0, 50, 51))
                                       : store.AddRelationData(makeRelation(0, 50, 51, 52));
        EXPECT_EQ(id, c.expected);
    }
}

// Inheritance ids follow the highest id in the store; there is no deleted list.
TEST(CPersonIds, NewInheritanceId) {
    struct Case {
        const char* name;
        std::function<void(CPerson&)> before;
        // No case gives the id of a record that still exists, so SetInheritanceData must add a
        // record each time and overwrite this id with the new one.
        int32_t recordId; // the id the caller's record carries
        int32_t expected;
    } cases[] = {
        {"after the highest was deleted (reused)", [](CPerson& s) { s.DeleteInheritanceData(8); }, 0, 8},
        {"after a middle one was deleted", [](CPerson& s) { s.DeleteInheritanceData(4); }, 0, 9},
        {"with an id no record has", [](CPerson&) {}, 12, 9},
        {"with a negative id", [](CPerson&) {}, -1, 9},
        {"after the heir of five was removed", [](CPerson& s) { s.DeleteInheritanceDataBySuccessorID(20); }, 0, 4},
        {"after all but the converted ones were removed", [](CPerson& s) { s.DeleteInheritanceDataExceptInheritee(); },
         0, 3},
        {"after all were removed", [](CPerson& s) { s.DeleteInheritanceDataAll(); }, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson store;
        // Records 1 and 2 converted (decedent 0); 4 to 8 all to heir 20.
        for (int32_t i = 1; i <= 8; ++i) {
            // The records are (decedent, heir) 1: (0, 11), 2: (0, 12), 3: (5, 13) and 4 to 8: (5,
            // 20). Removing heir 20 therefore leaves 3 as the highest id and the next is 4;
            // keeping just the converted ones leaves 2 and the next is 3.
            InheritanceData r = makeInheritance(0, i <= 2 ? 0 : 5, i >= 4 ? 20 : 10 + i);
            store.SetInheritanceData(r);
        }
        c.before(store);
        InheritanceData record = makeInheritance(c.recordId, 1, 9);
        EXPECT_TRUE(store.SetInheritanceData(record));
        // The id is read back from the caller's record: one that came in with 12 must now hold 9.
        EXPECT_EQ(record.id, c.expected);
        EXPECT_EQ(inheritanceIds(store).back(), c.expected) << "a new record is appended";
    }
}

// Counting an id up past 2147483647 is an overflow; nothing changes.
TEST(CPersonLimits, IdOverflow) {
    struct Case {
        const char* name;
        // fill brings the highest id to MaxId, and add is the one call that must then fail.
        std::function<void(CPerson&)> fill;
        std::function<void(CPerson&)> add;
    } cases[] = {
        {"person", [](CPerson& s) { Peer::appendPerson(s, makePerson(MaxId)); },
         [](CPerson& s) { s.AddPersonData(PersonData{}); }},
        {"person id only in the deleted list",
         [](CPerson& s) {
             // The person list is empty after the delete, yet the add must still overflow because
             // the deleted id counts.
             Peer::appendPerson(s, makePerson(MaxId));
             s.DeletePersonData(MaxId);
         },
         [](CPerson& s) { s.AddPersonData(PersonData{}); }},
        {"relation after a couple", [](CPerson& s) { Peer::appendCouple(s, makeCouple(MaxId, 1, 2)); },
         [](CPerson& s) { s.AddRelationData(makeRelation(0, 3, 1, 2)); }},
        {"couple after a deleted relation",
         [](CPerson& s) {
             // The limit crosses kinds too: a deleted relation at MaxId blocks a new couple.
             Peer::appendRelation(s, makeRelation(MaxId, 3, 1, 2));
             s.DeleteRelationData(MaxId);
         },
         [](CPerson& s) { s.AddCoupleRelData(makeCouple(0, 1, 2)); }},
        {"inheritance", [](CPerson& s) { Peer::appendInheritance(s, makeInheritance(MaxId, 1, 2)); },
         [](CPerson& s) {
             // The record needs a name because SetInheritanceData writes the new id back into it
             // and so cannot take a temporary.
             InheritanceData r = makeInheritance(0, 1, 3);
             s.SetInheritanceData(r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson store;
        c.fill(store);
        // The flags are taken after fill, since its deletes may change them; the comparison is
        // about the failing add alone.
        const Peer::Flags flags = Peer::flags(store);
        const Ids before[] = {personIds(store), relationIds(store), coupleIds(store), inheritanceIds(store)};
        try {
            c.add(store);
            // Reached only when the add returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no overflow raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
        // The id has to be worked out before anything is appended or flagged, or a half-made
        // record would show up in these lists.
        EXPECT_EQ(personIds(store), before[0]);
        EXPECT_EQ(relationIds(store), before[1]);
        EXPECT_EQ(coupleIds(store), before[2]);
        EXPECT_EQ(inheritanceIds(store), before[3]);
        EXPECT_EQ(Peer::flags(store), flags);
    }
}

// The highest id itself is still handed out.
TEST(CPersonLimits, HighestIdIsGiven) {
    CPerson store;
    // The boundary from below: 2147483646 + 1 still fits, so this add must succeed where one
    // starting from MaxId overflows.
    Peer::appendPerson(store, makePerson(MaxId - 1));
    EXPECT_EQ(store.AddPersonData(PersonData{}), MaxId);
}

// A list holds at most 32767 records; one more is an overflow.
TEST(CPersonLimits, ListCountOverflow) {
    struct Case {
        const char* name;
        std::function<void(CPerson&, int32_t)> append;
        // The added record differs from the fillers, for example relation (1, 7, 7) against (1, 0,
        // 0), so the full list stops it and not the duplicate check.
        std::function<void(CPerson&)> add;
        std::function<int(const CPerson&)> count;
    } cases[] = {
        {"persons", [](CPerson& s, int32_t id) { Peer::appendPerson(s, makePerson(id)); },
         [](CPerson& s) { s.AddPersonData(PersonData{}); }, [](const CPerson& s) { return s.PersonNum(); }},
        {"relations", [](CPerson& s, int32_t id) { Peer::appendRelation(s, makeRelation(id, id, 0, 0)); },
         [](CPerson& s) { s.AddRelationData(makeRelation(0, 1, 7, 7)); },
         [](const CPerson& s) { return relationIds(s).size(); }},
        {"couples", [](CPerson& s, int32_t id) { Peer::appendCouple(s, makeCouple(id, id, 0)); },
         [](CPerson& s) { s.AddCoupleRelData(makeCouple(0, 1, 7)); },
         [](const CPerson& s) { return coupleIds(s).size(); }},
        {"inheritance records", [](CPerson& s, int32_t id) { Peer::appendInheritance(s, makeInheritance(id, 1, 2)); },
         [](CPerson& s) {
             InheritanceData r = makeInheritance(0, 1, 3);
             s.SetInheritanceData(r);
         },
         [](const CPerson& s) { return inheritanceIds(s).size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson store;
        // Ids end at 32767, far below the id limit, so an overflow raised here can come from the
        // record count only.
        for (int32_t id = 1; id <= 32767; ++id)
            c.append(store, id);
        EXPECT_EQ(c.count(store), 32767);
        try {
            c.add(store);
            ADD_FAILURE() << "no overflow raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
        EXPECT_EQ(c.count(store), 32767);
        // Neither the peer's appends nor the refused add may mark the store as edited.
        EXPECT_FALSE(store.IsEdit());
        EXPECT_THROW(c.append(store, 40000), RuntimeError) << "the loader's append path is limited too";
    }
}

// A person holds 0 to 20 extra items; any other count is refused before the
// store changes, on every path that takes a person in.
TEST(CPersonLimits, ExtraItemCount) {
    struct Case {
        // Both ends of the range and the first value beyond each of them.
        int16_t count;
        bool accepted;
    } cases[] = {{0, true}, {20, true}, {21, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CPerson store;
        Peer::appendPerson(store, makePerson(1, "元"));
        PersonData person = makePerson(1, "新");
        person.extraCount = c.count;
        // Tells whether a call was accepted. A refusal must carry the subscript error, not the
        // overflow used for full lists.
        const auto attempt = [&](const std::function<void()>& f) {
            try {
                f();
                return true;
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
                return false;
            }
        };
        EXPECT_EQ(attempt([&] { store.UpdatePersonData(person); }), c.accepted);
        EXPECT_EQ(attempt([&] { store.AddPersonData(person); }), c.accepted);
        // A valid person must still go in after the refusals, so this expects true in every case.
        EXPECT_EQ(attempt([&] { Peer::appendPerson(store, makePerson(9)); }), true);
        person.id = 10;
        EXPECT_EQ(attempt([&] { Peer::appendPerson(store, person); }), c.accepted);
        // The surname shows whether the update got through: a refused one must leave the old name
        // in place.
        PersonData first;
        ASSERT_TRUE(store.GetPersonData(1, first));
        EXPECT_EQ(first.surname, c.accepted ? "新" : "元");
        // If accepted, the store holds the first person, the added one, 9 and 10; if refused, just
        // the first person and 9.
        EXPECT_EQ(store.PersonNum(), c.accepted ? 4 : 2);
    }
}
