// Store persons: add, update, delete, order, the decedent and duplicate
// look-ups, and which operations set which edited flag.
#include "model/support/CPersonTestPeer.h"

#include <functional>
#include <gtest/gtest.h>

using Peer = CPersonTestPeer;

namespace {
// Persons 1 to 4 as a load leaves them: no flag set, nothing deleted.
class PersonStore : public ::testing::Test {
protected:
    // The peer puts the records in directly with their ids, because AddPersonData would assign ids
    // and set the edited flag. Persons 1 and 2 share a surname, 3 has no given name and 4 has no
    // name at all; the name look-up test depends on these differences.
    void SetUp() override {
        Peer::appendPerson(store, makePerson(1, "山田", "太郎"));
        Peer::appendPerson(store, makePerson(2, "山田", "花子"));
        Peer::appendPerson(store, makePerson(3, "佐藤", ""));
        Peer::appendPerson(store, makePerson(4, "", ""));
    }
    CPerson store;
};
} // namespace

// Records go in and come out as copies; an update replaces the whole record
// in its place.
TEST_F(PersonStore, AddAndUpdateCopyWholeRecords) {
    // The id 0 is only a placeholder: the store assigns the id itself, here 5, the next after 4.
    PersonData added = makePerson(0, "鈴木", "一郎");
    added.extraCount = 2;
    // Only the second item gets content, so a copy that took just the first one would be noticed.
    added.extra[1].content = "内容";
    const int32_t id = store.AddPersonData(added);
    ASSERT_EQ(id, 5);
    // Changes the caller's record after the call; the stored one must not follow.
    added.surname = "変更";
    PersonData got;
    ASSERT_TRUE(store.GetPersonData(id, got));
    EXPECT_EQ(got.surname, "鈴木") << "the store kept its own copy";
    EXPECT_EQ(got.extra[1].content, "内容");

    // The replacement has no given name, so the old one of person 2 must disappear. Comparing the
    // whole record shows that nothing of the former content is merged in.
    PersonData replacement = makePerson(2, "田中");
    replacement.birth = {19500101, "昭和", 25};
    ASSERT_TRUE(store.UpdatePersonData(replacement));
    ASSERT_TRUE(store.GetPersonData(2, got));
    EXPECT_EQ(got, replacement);
    // Person 2 keeps the second place, and the new person stands at the end.
    EXPECT_EQ(personIds(store), (Ids{1, 2, 3, 4, 5}));
}

TEST_F(PersonStore, MissingIdsChangeNothing) {
    // The id and name serve as a marker: a failed look-up must not write to the caller's record,
    // so callers have to check the result before they use it.
    PersonData untouched = makePerson(77, "そのまま");
    EXPECT_FALSE(store.GetPersonData(9, untouched));
    EXPECT_EQ(untouched.surname, "そのまま");
    EXPECT_FALSE(store.UpdatePersonData(makePerson(9)));
    EXPECT_FALSE(store.DeletePersonData(9));
    EXPECT_FALSE(store.DeletePersonData(0));
    EXPECT_EQ(personIds(store), (Ids{1, 2, 3, 4}));
    // A failed deletion must not be remembered, as no person was removed.
    EXPECT_TRUE(Peer::deletedPersonIds(store).isEmpty());
    EXPECT_FALSE(store.IsEdit());
}

// Deleting keeps the order of the others and remembers the ids in the order
// of removal; the person's relations stay.
TEST_F(PersonStore, DeleteKeepsOrderAndRemembersIds) {
    store.AddRelationData(makeRelation(0, 3, 1, 2));
    // 3 goes before 1, so the remembered ids {3, 1} differ from both the list order and the
    // numeric order.
    ASSERT_TRUE(store.DeletePersonData(3));
    ASSERT_TRUE(store.DeletePersonData(1));
    EXPECT_EQ(personIds(store), (Ids{2, 4}));
    EXPECT_EQ(Peer::deletedPersonIds(store), (Ids{3, 1}));
    PersonData p;
    EXPECT_FALSE(store.GetPersonData(3, p));
    EXPECT_TRUE(store.GetPersonData(4, p));
    EXPECT_TRUE(store.CheckExistRelation(3)) << "relations naming a deleted person are the caller's to remove";

    // Empties the list completely; the remembered ids keep growing at the end.
    ASSERT_TRUE(store.DeletePersonData(2));
    ASSERT_TRUE(store.DeletePersonData(4));
    EXPECT_EQ(store.PersonNum(), 0);
    EXPECT_EQ(Peer::deletedPersonIds(store), (Ids{3, 1, 2, 4}));
}

// The two persons exchange places and the others stay put: 4 and 1 give {4, 2, 3, 1}, not {4, 1,
// 2, 3}. The same id twice succeeds if that person exists, so 3 and 3 return true while 0 and 0
// return false.
TEST_F(PersonStore, ChangePersonOrder) {
    struct Case {
        int32_t id1, id2;
        bool result;
        Ids order;
    } cases[] = {
        {1, 2, true, {2, 1, 3, 4}},  {4, 1, true, {4, 2, 3, 1}},  {3, 3, true, {1, 2, 3, 4}},
        {1, 9, false, {1, 2, 3, 4}}, {9, 1, false, {1, 2, 3, 4}}, {0, 0, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id1 << " <-> " << c.id2);
        // Each case works on a copy, so it starts from the order 1, 2, 3, 4 with no flag set.
        CPerson s = store;
        EXPECT_EQ(s.ChangePersonOrder(c.id1, c.id2), c.result);
        EXPECT_EQ(personIds(s), c.order);
        // A successful call counts as an edit even when the order stays the same, as for 3 and 3.
        EXPECT_EQ(s.IsEdit(), c.result);
        PersonData p;
        ASSERT_TRUE(s.GetPersonData(4, p)) << "look-ups follow the new order";
        EXPECT_EQ(p.id, 4);
    }
}

// Look-ups by id after a swap and a deletion still find the right record.
TEST_F(PersonStore, LookupsFollowReorderAndDeletion) {
    // The order goes from {1, 2, 3, 4} to {4, 2, 3, 1}, then {4, 3, 1} after the deletion, and the
    // new person is appended. All remaining persons but 3 have a neighbour or place they did not
    // have before, so a look-up that relied on old positions would return the wrong record.
    store.ChangePersonOrder(1, 4);
    store.DeletePersonData(2);
    const int32_t added = store.AddPersonData(makePerson(0, "新"));
    for (int32_t id : {1, 3, 4, added}) {
        SCOPED_TRACE(id);
        PersonData p;
        ASSERT_TRUE(store.GetPersonData(id, p));
        EXPECT_EQ(p.id, id);
    }
    EXPECT_EQ(personIds(store), (Ids{4, 3, 1, added}));
    // An update has to find the new place as well, not only the reading look-up.
    PersonData p = makePerson(added, "更新");
    ASSERT_TRUE(store.UpdatePersonData(p));
    ASSERT_TRUE(store.GetPersonData(added, p));
    EXPECT_EQ(p.surname, "更新");
}

// The decedent is the first flagged person in the person order.
TEST_F(PersonStore, Decedent) {
    PersonData p;
    EXPECT_FALSE(store.GetInheriteeData(p));
    EXPECT_FALSE(store.CheckExistInheritee());
    // Person 3 is flagged before person 2, so the expected answer 2 can only come from the person
    // order and not from the order of flagging. The store accepts two flagged persons; flagging
    // one does not clear the other.
    for (int32_t id : {3, 2}) {
        PersonData flagged = makePerson(id);
        flagged.isDecedent = 1;
        store.UpdatePersonData(flagged);
    }
    ASSERT_TRUE(store.GetInheriteeData(p));
    EXPECT_EQ(p.id, 2);
    EXPECT_TRUE(store.CheckExistInheritee());
    // The order becomes {1, 3, 2, 4}, which puts the flagged person 3 first.
    store.ChangePersonOrder(2, 3);
    ASSERT_TRUE(store.GetInheriteeData(p));
    EXPECT_EQ(p.id, 3);
}

// Person 4 receives a code but keeps its empty name, so it serves the checks for the code and for
// the empty name.
TEST_F(PersonStore, SameNameAndCode) {
    PersonData coded = makePerson(4, "", "");
    coded.code = "A-1";
    store.UpdatePersonData(coded);
    // The id names a person who is left out of the comparison, so that someone does not clash with
    // their own entry; 0 leaves out nobody. 山田 太郎 is held by person 1 alone: with id 1 there is no
    // match, with id 2 there is. Both name parts must be equal, an empty part matches only an
    // empty one, and neither a trailing full-width space nor half-width kana is converted.
    struct Case {
        const char* surname;
        const char* given;
        int32_t id;
        bool expected;
    } names[] = {
        {"山田", "太郎", 0, true}, {"山田", "太郎", 1, false},   {"山田", "太郎", 2, true},
        {"山田", "", 0, false},    {"佐藤", "", 0, true},        {"佐藤", "", 3, false},
        {"", "", 0, true},         {"山田", "太郎　", 0, false}, {"ﾔﾏﾀﾞ", "太郎", 0, false},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(testing::Message() << c.surname << "/" << c.given << " id " << c.id);
        EXPECT_EQ(store.CheckExistSameName(QString::fromUtf8(c.surname), QString::fromUtf8(c.given), c.id), c.expected);
    }
    EXPECT_TRUE(store.CheckExistSameCode("A-1", 0));
    // Person 4 is the only holder of this code, so leaving it out finds nothing.
    EXPECT_FALSE(store.CheckExistSameCode("A-1", 4));
    EXPECT_FALSE(store.CheckExistSameCode("a-1", 0)) << "case is significant";
    EXPECT_TRUE(store.CheckExistSameCode("", 4)) << "empty codes of others are equal";
}

// A query that finds nothing leaves the caller's list as it was.
TEST(CPersonLists, EmptyResultsLeaveCallersListAlone) {
    CPerson store;
    // Each list starts with one entry of id 9 that the store never held, so any clearing or
    // refilling shows. A caller that reuses a list must go by the returned count, since an old
    // entry may still be in it.
    QVector<PersonData> persons{makePerson(9)};
    QVector<RelationData> relations{makeRelation(9, 9, 9, 9)};
    QVector<CoupleRelData> couples{makeCouple(9, 9, 9)};
    QVector<InheritanceData> records{makeInheritance(9, 9, 9)};
    EXPECT_EQ(store.GetPersonDataAll(persons), 0);
    EXPECT_EQ(store.GetRelationDataAll(relations), 0);
    EXPECT_EQ(store.GetRelationDataByChild(1, relations), 0);
    EXPECT_EQ(store.GetRelationDataByParent(1, relations), 0);
    EXPECT_EQ(store.GetCoupleRelDataAll(couples), 0);
    EXPECT_EQ(store.GetCoupleRelDataByPerson(1, couples), 0);
    EXPECT_EQ(store.GetInheritanceDataByInheriteeID(0, records), 0);
    EXPECT_EQ(store.GetInheritanceDataByDecedentIDExact(0, records), 0);
    EXPECT_EQ(store.GetInheritanceDataBySuccessorID(1, records), 0);
    EXPECT_EQ(idsOf(persons), Ids{9});
    EXPECT_EQ(idsOf(relations), Ids{9});
    EXPECT_EQ(idsOf(couples), Ids{9});
    EXPECT_EQ(idsOf(records), Ids{9});

    // A list that finds something replaces the caller's content entirely.
    store.AddPersonData(PersonData{});
    // Two old entries against one found person: appending would give three entries, overwriting in
    // place would leave two.
    persons = {makePerson(7), makePerson(8)};
    EXPECT_EQ(store.GetPersonDataAll(persons), 1);
    EXPECT_EQ(idsOf(persons), Ids{1});
}

// Each operation sets the flag of the list it changed, and only when it
// found what it works on; InitData clears them all.
TEST(CPersonFlags, OperationsSetTheirOwnFlag) {
    using Op = std::function<void(CPerson&)>;
    // The expected flags stand in the order persons, relations, couples, inheritance records; {}
    // means that none is set. Each operation runs against the same small store built in the loop
    // below, and the ids in the table refer to it.
    struct Case {
        const char* name;
        Op op;
        Peer::Flags expected;
    } cases[] = {
        {"AddPersonData", [](CPerson& s) { s.AddPersonData(PersonData{}); }, {true, false, false, false}},
        {"UpdatePersonData identical",
         [](CPerson& s) { s.UpdatePersonData(makePerson(1, "夫")); },
         {true, false, false, false}},
        {"UpdatePersonData missing", [](CPerson& s) { s.UpdatePersonData(makePerson(9)); }, {}},
        {"DeletePersonData", [](CPerson& s) { s.DeletePersonData(2); }, {true, false, false, false}},
        {"DeletePersonData missing", [](CPerson& s) { s.DeletePersonData(9); }, {}},
        {"ChangePersonOrder same id", [](CPerson& s) { s.ChangePersonOrder(1, 1); }, {true, false, false, false}},
        {"ChangePersonOrder missing", [](CPerson& s) { s.ChangePersonOrder(1, 9); }, {}},
        {"AddRelationData",
         [](CPerson& s) { s.AddRelationData(makeRelation(0, 4, 1, 2)); },
         {false, true, false, false}},
        {"AddRelationData duplicate", [](CPerson& s) { s.AddRelationData(makeRelation(0, 3, 1, 2)); }, {}},
        {"AddRelationData no child", [](CPerson& s) { s.AddRelationData(makeRelation(0, 0, 1, 2)); }, {}},
        {"UpdateRelationData",
         [](CPerson& s) { s.UpdateRelationData(makeRelation(10, 3, 1, 2)); },
         {false, true, false, false}},
        {"UpdateRelationData missing", [](CPerson& s) { s.UpdateRelationData(makeRelation(9, 3, 1, 2)); }, {}},
        {"DeleteRelationData", [](CPerson& s) { s.DeleteRelationData(10); }, {false, true, false, false}},
        {"DeleteRelationDataByPerson",
         [](CPerson& s) { s.DeleteRelationDataByPerson(3); },
         {false, true, false, false}},
        {"DeleteRelationDataByPerson as parent only", [](CPerson& s) { s.DeleteRelationDataByPerson(1); }, {}},
        {"AddCoupleRelData", [](CPerson& s) { s.AddCoupleRelData(makeCouple(0, 2, 1)); }, {false, false, true, false}},
        {"AddCoupleRelData duplicate", [](CPerson& s) { s.AddCoupleRelData(makeCouple(0, 1, 2, 3)); }, {}},
        {"UpdateCoupleRelData",
         [](CPerson& s) { s.UpdateCoupleRelData(makeCouple(11, 1, 2, 2)); },
         {false, false, true, false}},
        {"UpdateCoupleRelData missing", [](CPerson& s) { s.UpdateCoupleRelData(makeCouple(10, 1, 2)); }, {}},
        {"DeleteCoupleRelData", [](CPerson& s) { s.DeleteCoupleRelData(11); }, {false, false, true, false}},
        {"DeleteCoupleRelData of a relation id", [](CPerson& s) { s.DeleteCoupleRelData(10); }, {}},
        {"DeleteCoupleRelDataByPerson",
         [](CPerson& s) { s.DeleteCoupleRelDataByPerson(2); },
         {false, false, true, false}},
        {"DeleteCoupleRelDataByPerson none", [](CPerson& s) { s.DeleteCoupleRelDataByPerson(3); }, {}},
        {"SetInheritanceData new",
         [](CPerson& s) {
             // No record exists yet for the pair 1 and 2, so this one is added.
             InheritanceData r = makeInheritance(0, 1, 2);
             s.SetInheritanceData(r);
         },
         {false, false, false, true}},
        {"SetInheritanceData replace",
         [](CPerson& s) {
             // Id and pair both agree with the record already in the store, so it is replaced;
             // that sets the same flag as adding.
             InheritanceData r = makeInheritance(1, 1, 3);
             s.SetInheritanceData(r);
         },
         {false, false, false, true}},
        {"DeleteInheritanceData", [](CPerson& s) { s.DeleteInheritanceData(1); }, {false, false, false, true}},
        {"DeleteInheritanceData missing", [](CPerson& s) { s.DeleteInheritanceData(2); }, {}},
        {"DeleteInheritanceDataByPersonID",
         [](CPerson& s) { s.DeleteInheritanceDataByPersonID(1, 3); },
         {false, false, false, true}},
        {"DeleteInheritanceDataByPersonID reversed", [](CPerson& s) { s.DeleteInheritanceDataByPersonID(3, 1); }, {}},
        {"DeleteInheritanceDataBySuccessorID",
         [](CPerson& s) { s.DeleteInheritanceDataBySuccessorID(3); },
         {false, false, false, true}},
        {"DeleteInheritanceDataBySuccessorID none", [](CPerson& s) { s.DeleteInheritanceDataBySuccessorID(1); }, {}},
        {"DeleteInheritanceDataExceptInheritee",
         [](CPerson& s) { s.DeleteInheritanceDataExceptInheritee(); },
         {false, false, false, true}},
        {"DeleteInheritanceDataAll", [](CPerson& s) { s.DeleteInheritanceDataAll(); }, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, since the flags would otherwise add up from one operation to
        // the next.
        CPerson store;
        // Only person 1 has a name, the one the "identical" update writes again: the flag is set
        // although nothing differs.
        for (int32_t id : {1, 2, 3})
            Peer::appendPerson(store, makePerson(id, id == 1 ? "夫" : ""));
        // Relation 10 and couple 11 have different ids on purpose. The cases that pass 10 to a
        // couple operation show that an id of the other kind is not found. The peer sets no flag,
        // so whatever is set later comes from the operation.
        Peer::appendRelation(store, makeRelation(10, 3, 1, 2));
        Peer::appendCouple(store, makeCouple(11, 1, 2));
        Peer::appendInheritance(store, makeInheritance(1, 1, 3));
        c.op(store);
        EXPECT_EQ(Peer::flags(store), c.expected);
        const Peer::Flags none{};
        // IsEdit() must be true as soon as one of the four flags is set.
        EXPECT_EQ(store.IsEdit(), !(c.expected == none));
        store.InitData();
        EXPECT_FALSE(store.IsEdit());
    }
}

// InitData empties the lists and the remembered deletions.
TEST(CPersonFlags, InitDataEmptiesEverything) {
    CPerson store;
    store.AddPersonData(PersonData{});
    store.AddPersonData(PersonData{});
    // Relations and couples draw their ids from one sequence, separate from that of the persons:
    // this relation gets 1 and the couple after it 2, the ids deleted below.
    store.AddRelationData(makeRelation(0, 2, 1, 0));
    store.AddCoupleRelData(makeCouple(0, 1, 2));
    InheritanceData r = makeInheritance(0, 1, 2);
    store.SetInheritanceData(r);
    // The three deletions put something into each list of remembered ids, so that InitData has
    // something to clear there.
    store.DeletePersonData(2);
    store.DeleteRelationData(1);
    store.DeleteCoupleRelData(2);
    store.InitData();
    EXPECT_EQ(store.PersonNum(), 0);
    EXPECT_TRUE(relationIds(store).isEmpty());
    EXPECT_TRUE(coupleIds(store).isEmpty());
    EXPECT_TRUE(inheritanceIds(store).isEmpty());
    EXPECT_TRUE(Peer::deletedPersonIds(store).isEmpty());
    EXPECT_TRUE(Peer::deletedRelationIds(store).isEmpty());
    EXPECT_TRUE(Peer::deletedCoupleIds(store).isEmpty());
    // The queries must come up empty as well, not only the lists.
    EXPECT_FALSE(store.CheckExistRelation(1));
    EXPECT_FALSE(store.CheckExistInheritanceData(1, 0));
}
