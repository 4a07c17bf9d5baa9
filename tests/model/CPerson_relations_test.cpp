// Store parent-child and couple relations: refusals, queries in list order,
// multi-removals and the relation test of a person.
#include "model/support/CPersonTestPeer.h"

#include <gtest/gtest.h>

using Peer = CPersonTestPeer;

namespace {
// Parents 1 and 2 with children 3 and 4; child 3 also adopted by 5 and 6;
// couples 1-2 and 5-6, and 5 once more with 7.
class RelationStore : public ::testing::Test {
protected:
    // Relations 1 to 3 and couples 4 to 6 share one id sequence, so the next id given to either
    // kind is 7. Couple 6 names person 5 second while couple 5 names them first, which lets the
    // queries be tested for both sides.
    void SetUp() override {
        Peer::appendRelation(store, makeRelation(1, 3, 1, 2, 31));
        Peer::appendRelation(store, makeRelation(2, 4, 1, 2, 51));
        Peer::appendRelation(store, makeRelation(3, 3, 5, 6, 31));
        Peer::appendCouple(store, makeCouple(4, 1, 2));
        Peer::appendCouple(store, makeCouple(5, 5, 6));
        Peer::appendCouple(store, makeCouple(6, 7, 5, 2));
    }
    CPerson store;
};
} // namespace

// A relation is refused, with 0 as the result, when it has no positive child id or when child and
// both parents equal an existing one in the same positions. Code and type do not count, so 3 with
// parents 1 and 2 is refused under any code, while parents 2 and 1 are accepted.
TEST_F(RelationStore, AddRelationRefusals) {
    struct Case {
        const char* name;
        RelationData relation;
        int32_t expected;
    } cases[] = {
        {"no child", makeRelation(0, 0, 1, 2), 0},
        {"negative child", makeRelation(0, -3, 1, 2), 0},
        {"same child and parents, other code and type",
         [] {
             RelationData r = makeRelation(0, 3, 1, 2, 35);
             r.familyType = FamilyType::Adopted;
             return r;
         }(),
         0},
        {"same child, parents exchanged", makeRelation(0, 3, 2, 1), 7},
        {"same child, one parent only", makeRelation(0, 3, 1, 0), 7},
        {"same parents, other child", makeRelation(0, 8, 1, 2), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy; otherwise the second accepted relation would get 8 instead of 7.
        CPerson s = store;
        EXPECT_EQ(s.AddRelationData(c.relation), c.expected);
        EXPECT_EQ(relationIds(s), c.expected ? (Ids{1, 2, 3, c.expected}) : (Ids{1, 2, 3}));
        EXPECT_EQ(s.IsEdit(), c.expected != 0);
    }
}

// The pair is compared in order and without the code: 7 and 5 is refused although the stored code
// is 2 and not 3, but 5 and 7 is accepted. A couple of 0 and 0 passes, unlike a relation without a
// child.
TEST_F(RelationStore, AddCoupleRefusesOnlyTheSamePair) {
    struct Case {
        int32_t husband, wife;
        int32_t expected;
    } cases[] = {{1, 2, 0}, {2, 1, 7}, {5, 7, 7}, {7, 5, 0}, {0, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.husband << "-" << c.wife);
        CPerson s = store;
        EXPECT_EQ(s.AddCoupleRelData(makeCouple(0, c.husband, c.wife, 3)), c.expected);
        EXPECT_EQ(coupleIds(s).size(), c.expected ? 4 : 3);
    }
    // The order counts here too, so a caller that does not know who is stored first has to ask
    // both ways.
    EXPECT_TRUE(store.IsCouple(1, 2));
    EXPECT_FALSE(store.IsCouple(2, 1));
    EXPECT_TRUE(store.IsCouple(7, 5)) << "any couple code";
    EXPECT_FALSE(store.IsCouple(5, 7));
}

TEST_F(RelationStore, QueriesReturnListOrder) {
    QVector<RelationData> relations;
    EXPECT_EQ(store.GetRelationDataByChild(3, relations), 2);
    EXPECT_EQ(idsOf(relations), (Ids{1, 3}));
    EXPECT_EQ(store.GetRelationDataByParent(1, relations), 2);
    EXPECT_EQ(idsOf(relations), (Ids{1, 2}));
    // Person 6 is the second parent; both parent positions are searched.
    EXPECT_EQ(store.GetRelationDataByParent(6, relations), 1);
    EXPECT_EQ(idsOf(relations), (Ids{3}));
    QVector<CoupleRelData> couples;
    // Person 5 comes first in couple 5 and second in couple 6.
    EXPECT_EQ(store.GetCoupleRelDataByPerson(5, couples), 2);
    EXPECT_EQ(idsOf(couples), (Ids{5, 6}));
    EXPECT_EQ(store.GetCoupleRelDataByPerson(7, couples), 1);
    EXPECT_EQ(couples[0], makeCouple(6, 7, 5, 2));
    EXPECT_EQ(store.GetRelationDataAll(relations), 3);
    EXPECT_EQ(relations[2], makeRelation(3, 3, 5, 6, 31));
}

// A person married to themself (bad data) appears once in their couple list.
TEST(CPersonRelations, SelfCoupleListedOnce) {
    CPerson store;
    // Both sides match person 4, so counting each side separately would give 2.
    store.AddCoupleRelData(makeCouple(0, 4, 4));
    QVector<CoupleRelData> couples;
    EXPECT_EQ(store.GetCoupleRelDataByPerson(4, couples), 1);
}

// Person 3 is found as a child, 1 and 6 as first and second parent, and 7 only through a couple.
TEST_F(RelationStore, CheckExistRelation) {
    struct Case {
        int32_t person;
        bool expected;
    } cases[] = {{3, true}, {1, true}, {6, true}, {7, true}, {8, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(store.CheckExistRelation(c.person), c.expected);
    }
    // Relation 2 was the only entry naming person 4, so no relation is left.
    store.DeleteRelationDataByPerson(4);
    EXPECT_FALSE(store.CheckExistRelation(4));
    store.DeleteCoupleRelDataByPerson(7);
    EXPECT_FALSE(store.CheckExistRelation(7));
}

// Multi-removals keep the survivors' order and remember the removed ids
// from the last to the first.
TEST_F(RelationStore, MultiRemovals) {
    // Removes relations 1 and 3, where person 3 is the child.
    EXPECT_TRUE(store.DeleteRelationDataByPerson(3));
    EXPECT_EQ(relationIds(store), (Ids{2}));
    EXPECT_EQ(Peer::deletedRelationIds(store), (Ids{3, 1}));
    EXPECT_FALSE(store.DeleteRelationDataByPerson(1)) << "a parent's relations stay";

    // Unlike the removal for relations, this one looks at both sides: person 5 is first in couple
    // 5 and second in couple 6.
    EXPECT_TRUE(store.DeleteCoupleRelDataByPerson(5));
    EXPECT_EQ(coupleIds(store), (Ids{4}));
    EXPECT_EQ(Peer::deletedCoupleIds(store), (Ids{6, 5}));
    QVector<CoupleRelData> couples;
    EXPECT_EQ(store.GetCoupleRelDataByPerson(6, couples), 0);
    EXPECT_FALSE(store.IsCouple(7, 5));
    EXPECT_TRUE(store.IsCouple(1, 2));

    // A single removal adds its id behind those already remembered.
    EXPECT_TRUE(store.DeleteRelationData(2));
    EXPECT_TRUE(store.DeleteCoupleRelData(4));
    EXPECT_TRUE(relationIds(store).isEmpty());
    EXPECT_TRUE(coupleIds(store).isEmpty());
    EXPECT_EQ(Peer::deletedRelationIds(store), (Ids{3, 1, 2}));
    EXPECT_EQ(Peer::deletedCoupleIds(store), (Ids{6, 5, 4}));
}

// A relation and a couple relation never share an id, so deleting by id
// touches only its own kind.
TEST_F(RelationStore, DeleteByIdOfTheOtherKindFails) {
    // 4 is the id of a couple, and 1 below that of a relation.
    EXPECT_FALSE(store.DeleteRelationData(4));
    EXPECT_FALSE(store.DeleteCoupleRelData(1));
    EXPECT_FALSE(store.UpdateRelationData(makeRelation(5, 3, 1, 2)));
    EXPECT_FALSE(store.IsEdit());
}

// An update may move a relation to another child or partner; the queries
// follow, and the update itself does not test for duplicates.
TEST_F(RelationStore, UpdatesMoveRecordsBetweenQueries) {
    // Relation 2 now has the same child and parents as relation 1, which AddRelationData would
    // refuse. It keeps its place in the list, so the query for child 3 gives 1, 2, 3.
    ASSERT_TRUE(store.UpdateRelationData(makeRelation(2, 3, 1, 2, 32)));
    QVector<RelationData> relations;
    EXPECT_EQ(store.GetRelationDataByChild(4, relations), 0);
    EXPECT_EQ(store.GetRelationDataByChild(3, relations), 3);
    EXPECT_EQ(idsOf(relations), (Ids{1, 2, 3}));
    EXPECT_EQ(relations[1].relationCode, 32);

    // Replaces the first parent of relation 1 by 9, which leaves only relation 2 for parent 1.
    ASSERT_TRUE(store.UpdateRelationData(makeRelation(1, 3, 9, 2, 31)));
    EXPECT_EQ(store.GetRelationDataByParent(9, relations), 1);
    EXPECT_EQ(store.GetRelationDataByParent(1, relations), 1);
    EXPECT_EQ(idsOf(relations), (Ids{2}));

    ASSERT_TRUE(store.UpdateCoupleRelData(makeCouple(4, 8, 2, 2)));
    EXPECT_FALSE(store.IsCouple(1, 2));
    EXPECT_TRUE(store.IsCouple(8, 2));
    EXPECT_FALSE(store.CheckExistRelation(4)) << "relation 2 moved to child 3";
    // Couple 4 becomes the same pair as couple 5, so person 6 is listed twice.
    ASSERT_TRUE(store.UpdateCoupleRelData(makeCouple(4, 5, 6)));
    QVector<CoupleRelData> couples;
    EXPECT_EQ(store.GetCoupleRelDataByPerson(6, couples), 2) << "an update accepts a duplicate pair";
}
