// Store inheritance records: replace or append, the removals and the queries
// by decedent and heir.
#include "model/support/CPersonTestPeer.h"

#include <gtest/gtest.h>

using Peer = CPersonTestPeer;

namespace {
// Decedent 5 leaves to 6 and 7; 6 leaves to 8; one converted record with
// decedent 0 leaves to 7; 7's records are not accepted; person 5 is flagged as the decedent.
class InheritanceStore : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t id : {5, 6, 7, 8}) {
            PersonData p = makePerson(id);
            // Only person 5 carries the flag that DeleteInheritanceDataExceptInheritee goes by
            // when it picks whose records stay.
            p.isDecedent = id == 5;
            Peer::appendPerson(store, p);
        }
        Peer::appendInheritance(store, makeInheritance(1, 5, 6));
        Peer::appendInheritance(store, makeInheritance(2, 5, 7, InheritanceCondition::Renounced));
        Peer::appendInheritance(store, makeInheritance(3, 6, 8));
        InheritanceData old = makeInheritance(4, 0, 7, 0);
        old.DataVersion = DataVersion::Old;
        Peer::appendInheritance(store, old);
    }
    // Runs one of two queries by decedent. They agree on a real id such as 5 and differ on 0 and
    // -1: the first then gives all four records, while the exact one takes the number literally
    // and finds record 4 for 0 and nothing for -1.
    Ids decedentIds(int32_t id, bool exact = false) const {
        QVector<InheritanceData> records;
        const int n = exact ? store.GetInheritanceDataByDecedentIDExact(id, records)
                            : store.GetInheritanceDataByInheriteeID(id, records);
        // The list is read only when the count is not zero, so it does not matter what a query
        // without a match leaves in it.
        return n ? idsOf(records) : Ids{};
    }
    Ids heirIds(int32_t id) const {
        QVector<InheritanceData> records;
        return store.GetInheritanceDataBySuccessorID(id, records) ? idsOf(records) : Ids{};
    }
    CPerson store;
};
} // namespace

TEST_F(InheritanceStore, QueriesByDecedentAndHeir) {
    struct Case {
        int32_t id;
        Ids byInheritee, exact;
    } cases[] = {
        {5, {1, 2}, {1, 2}}, {6, {3}, {3}}, {0, {1, 2, 3, 4}, {4}}, {-1, {1, 2, 3, 4}, {}}, {8, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(decedentIds(c.id), c.byInheritee);
        EXPECT_EQ(decedentIds(c.id, true), c.exact);
    }
    // Heir 7 renounced record 2, and record 4 has decedent 0, yet both are found: this query goes
    // by the heir's id alone.
    EXPECT_EQ(heirIds(7), (Ids{2, 4}));
    EXPECT_EQ(heirIds(5), Ids{});
}

TEST_F(InheritanceStore, ExistenceTests) {
    // Person 7 is an heir in records 2 and 4 but accepted neither, so only the accepted column is
    // false there. Person 5 only gives and has no accepted record either. Id 0 counts as a
    // decedent because of record 4.
    struct Case {
        int32_t person;
        bool accepted; // CheckExistInheritance
        bool any, asDecedent, asHeir;
    } cases[] = {
        {5, false, true, true, false}, {6, true, true, true, true},     {7, false, true, false, true},
        {8, true, true, false, true},  {9, false, false, false, false}, {0, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(store.CheckExistInheritance(c.person), c.accepted);
        // The second argument picks the side to look at: 0 either one, 1 the decedent, 2 the heir.
        // Any person asked about with 3 gets false.
        EXPECT_EQ(store.CheckExistInheritanceData(c.person, 0), c.any);
        EXPECT_EQ(store.CheckExistInheritanceData(c.person, 1), c.asDecedent);
        EXPECT_EQ(store.CheckExistInheritanceData(c.person, 2), c.asHeir);
        EXPECT_FALSE(store.CheckExistInheritanceData(c.person, 3));
    }
    EXPECT_TRUE(store.CheckExistInheritanceDataOld());
    store.DeleteInheritanceData(4);
    EXPECT_FALSE(store.CheckExistInheritanceDataOld());
}

// A known id is replaced in its place; the queries follow a changed heir.
TEST_F(InheritanceStore, SetReplacesInPlace) {
    InheritanceData record = makeInheritance(2, 5, 8);
    record.share = "1/2";
    ASSERT_TRUE(store.SetInheritanceData(record));
    EXPECT_EQ(record.id, 2);
    // Four ids in the old order show that nothing was appended and that record 2 kept its place.
    EXPECT_EQ(decedentIds(0), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(heirIds(7), Ids{4});
    // Record 2 comes before 3 because the query follows the order of the list, so records[0] below
    // is the replaced one.
    EXPECT_EQ(heirIds(8), (Ids{2, 3}));
    QVector<InheritanceData> records;
    store.GetInheritanceDataBySuccessorID(8, records);
    EXPECT_EQ(records[0], record);
}

TEST_F(InheritanceStore, Removals) {
    struct Case {
        const char* name;
        // Each removal works on a copy of the fixture's store, so a case starts from records 1 to
        // 4 whatever the earlier ones deleted.
        std::function<bool(CPerson&)> op;
        bool result;
        Ids remaining;
    } cases[] = {
        {"by id", [](CPerson& s) { return s.DeleteInheritanceData(2); }, true, {1, 3, 4}},
        {"by id missing", [](CPerson& s) { return s.DeleteInheritanceData(5); }, false, {1, 2, 3, 4}},
        {"by decedent and heir", [](CPerson& s) { return s.DeleteInheritanceDataByPersonID(5, 7); }, true, {1, 3, 4}},
        {"by decedent and heir, decedent 0",
         [](CPerson& s) { return s.DeleteInheritanceDataByPersonID(0, 7); },
         true,
         {1, 2, 3}},
        {"by decedent and heir, no such pair",
         [](CPerson& s) { return s.DeleteInheritanceDataByPersonID(6, 7); },
         false,
         {1, 2, 3, 4}},
        {"by heir", [](CPerson& s) { return s.DeleteInheritanceDataBySuccessorID(7); }, true, {1, 3}},
        {"by heir, none", [](CPerson& s) { return s.DeleteInheritanceDataBySuccessorID(5); }, false, {1, 2, 3, 4}},
        {"except the decedent's", [](CPerson& s) { return s.DeleteInheritanceDataExceptInheritee(); }, true, {1, 2}},
        {"except, nobody flagged",
         [](CPerson& s) {
             // Writing person 5 back without the flag leaves no decedent. The records kept are
             // then those with decedent 0, which is record 4.
             PersonData p = makePerson(5);
             s.UpdatePersonData(p);
             return s.DeleteInheritanceDataExceptInheritee();
         },
         true,
         {4}},
        {"except, nothing to remove",
         [](CPerson& s) {
             // Heir 8 takes record 3 away and heir 7 takes 2 and 4, leaving only record 1 of
             // decedent 5, which the last call must keep.
             s.DeleteInheritanceDataBySuccessorID(8);
             s.DeleteInheritanceDataBySuccessorID(7);
             // The two removals above set the edited flag. It is cleared here so that the flag
             // checked in the loop tells of the last call alone.
             Peer::markSaved(s);
             return s.DeleteInheritanceDataExceptInheritee();
         },
         false,
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPerson s = store;
        EXPECT_EQ(c.op(s), c.result);
        EXPECT_EQ(inheritanceIds(s), c.remaining);
        // The edited flag must match the result: a removal that finds nothing may not mark the
        // store as changed.
        EXPECT_EQ(Peer::flags(s).inheritances, c.result);
        EXPECT_TRUE(Peer::deletedPersonIds(s).isEmpty()) << "no inheritance id is remembered";
    }
}

// Only the first record with that decedent and heir goes.
TEST(CPersonInheritance, DeleteByPersonIdRemovesOnlyTheFirst) {
    CPerson store;
    for (int i = 0; i < 3; ++i) {
        // Id 0 asks for a new record. Making r afresh in each round keeps it 0, so three equal
        // records with ids 1, 2 and 3 are stored instead of one being replaced.
        InheritanceData r = makeInheritance(0, 1, 2);
        store.SetInheritanceData(r);
    }
    EXPECT_TRUE(store.DeleteInheritanceDataByPersonID(1, 2));
    EXPECT_EQ(inheritanceIds(store), (Ids{2, 3}));
}

TEST(CPersonInheritance, EmptyStoreRemovals) {
    CPerson store;
    EXPECT_FALSE(store.DeleteInheritanceDataExceptInheritee());
    EXPECT_FALSE(store.DeleteInheritanceDataBySuccessorID(1));
    // Clearing a list that is already empty must not count as an edit either.
    store.DeleteInheritanceDataAll();
    EXPECT_FALSE(store.IsEdit());
}
