// The store's undo journal: a rollback puts back exactly what was there
// (records, order, deleted ids, edited flags, the next ids), whatever mix of
// edits, squeezes and whole-list replacements came between; and what the
// journal says was changed is what a comparison with a full copy finds.
#include "model/support/CPersonTestPeer.h"

#include <gtest/gtest.h>
#include <random>

using Peer = CPersonTestPeer;

namespace {

// Everything of the store a user could see or a save would write.
struct Snapshot {
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> records;
    Ids deletedPersons, deletedRelations, deletedCouples;
    Peer::Flags flags{};

    explicit Snapshot(const CPerson& store) {
        if (store.GetPersonDataAll(persons) == 0)
            persons.clear();
        if (store.GetRelationDataAll(relations) == 0)
            relations.clear();
        if (store.GetCoupleRelDataAll(couples) == 0)
            couples.clear();
        if (store.GetInheritanceDataAll(records) == 0)
            records.clear();
        deletedPersons = Peer::deletedPersonIds(store);
        deletedRelations = Peer::deletedRelationIds(store);
        deletedCouples = Peer::deletedCoupleIds(store);
        flags = Peer::flags(store);
    }
};

void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_TRUE(a.persons == b.persons);
    EXPECT_TRUE(a.relations == b.relations);
    EXPECT_TRUE(a.couples == b.couples);
    EXPECT_TRUE(a.records == b.records);
    EXPECT_EQ(std::vector<int32_t>(a.deletedPersons.cbegin(), a.deletedPersons.cend()),
              std::vector<int32_t>(b.deletedPersons.cbegin(), b.deletedPersons.cend()));
    EXPECT_EQ(std::vector<int32_t>(a.deletedRelations.cbegin(), a.deletedRelations.cend()),
              std::vector<int32_t>(b.deletedRelations.cbegin(), b.deletedRelations.cend()));
    EXPECT_EQ(std::vector<int32_t>(a.deletedCouples.cbegin(), a.deletedCouples.cend()),
              std::vector<int32_t>(b.deletedCouples.cbegin(), b.deletedCouples.cend()));
    EXPECT_EQ(a.flags, b.flags);
}

// A family large enough that removals leave more than 64 empty slots, so
// that the lists squeeze them out while the journal is open.
CPerson family(int persons) {
    CPerson store;
    for (int i = 1; i <= persons; ++i)
        store.AddPersonData(makePerson(0, QString::number(i)));
    for (int32_t child = 3; child <= persons; ++child) {
        store.AddRelationData(makeRelation(0, child, child / 2, child / 2 + 1));
        if (child % 2 == 0)
            store.AddCoupleRelData(makeCouple(0, child, child + 1));
    }
    for (int32_t heir = 2; heir <= 40; ++heir) {
        InheritanceData record = makeInheritance(0, 1, heir);
        store.SetInheritanceData(record);
    }
    PersonData decedent = makePerson(1, QStringLiteral("1"));
    decedent.isDecedent = 1; // the records give shares, which the totals write
    store.UpdatePersonData(decedent);
    Peer::markSaved(store);
    return store;
}

// One random edit of any kind the commands make, reads that squeeze the
// lists included; with mayReplace now and then an emptying of every list.
void randomEdit(CPerson& store, std::mt19937& rng, int range, bool mayReplace = true) {
    const auto id = [&] { return static_cast<int32_t>(rng() % static_cast<unsigned>(range)) + 1; };
    switch (rng() % 14) {
    case 0:
        store.AddPersonData(makePerson(0, QStringLiteral("新")));
        break;
    case 1:
        store.UpdatePersonData(makePerson(id(), QStringLiteral("改")));
        break;
    case 2:
    case 3:
        store.DeletePersonData(id());
        break;
    case 4:
        store.ChangePersonOrder(id(), id());
        break;
    case 5:
        store.AddRelationData(makeRelation(0, id(), id(), id()));
        break;
    case 6:
        store.DeleteRelationDataByPerson(id());
        break;
    case 7:
        store.DeleteCoupleRelDataByPerson(id());
        break;
    case 8: {
        // A new record, or a changed heir for the record with that id.
        InheritanceData record = makeInheritance(rng() % 2 ? id() % 50 : 0, id(), id());
        store.SetInheritanceData(record);
        break;
    }
    case 9:
        store.DeleteInheritanceDataBySuccessorID(id());
        break;
    case 10:
        store.CalcInhRateTotal();
        break;
    case 11: {
        QVector<PersonData> persons; // a whole-list read squeezes the emptied slots out
        store.GetPersonDataAll(persons);
        QVector<RelationData> relations;
        store.GetRelationDataAll(relations);
        break;
    }
    case 12:
        if (rng() % 4 == 0)
            Peer::markSaved(store);
        break;
    case 13:
        if (mayReplace && rng() % 8 == 0)
            store.InitData(); // replaces every list
        else
            store.DeleteRelationData(id());
        break;
    }
}

} // namespace

TEST(CPersonJournal, RollbackRestoresEverythingAfterAnyMixOfEdits) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CPerson store = family(300);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            const Snapshot before(store);
            CPerson untouched = store;
            const CPerson::JournalMark mark = store.BeginJournal();
            const int edits = 1 + static_cast<int>(rng() % 400);
            for (int i = 0; i < edits; ++i)
                randomEdit(store, rng, 320);
            store.RollbackJournal(mark);
            expectSame(Snapshot(store), before);
            // The ids handed out next are those of the store as it was.
            EXPECT_EQ(store.AddPersonData(PersonData{}), untouched.AddPersonData(PersonData{}));
            EXPECT_EQ(store.AddRelationData(makeRelation(0, 1, 2, 3)),
                      untouched.AddRelationData(makeRelation(0, 1, 2, 3)));
            if (HasFailure())
                return;
            // Edits outside a journal, so that the next round starts elsewhere.
            for (int i = 0; i < 30; ++i)
                randomEdit(store, rng, 320);
        }
    }
}

// An inner journal rolled back undoes only its own edits; one ended keeps
// them for the outer journal to undo.
TEST(CPersonJournal, NestedJournalsUndoTheirOwnPart) {
    CPerson store = family(200);
    const Snapshot atStart(store);
    const CPerson::JournalMark outer = store.BeginJournal();
    store.DeletePersonData(5);
    store.DeleteRelationDataByPerson(5);
    const Snapshot afterOuterEdit(store);

    const CPerson::JournalMark inner = store.BeginJournal();
    for (int32_t id = 10; id < 150; ++id) // enough removals for a squeeze
        store.DeletePersonData(id);
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    store.RollbackJournal(inner);
    expectSame(Snapshot(store), afterOuterEdit);

    const CPerson::JournalMark second = store.BeginJournal();
    store.UpdatePersonData(makePerson(7, QStringLiteral("改")));
    store.EndJournal(second);
    PersonData seven;
    ASSERT_TRUE(store.GetPersonData(7, seven));
    EXPECT_EQ(seven.surname, QStringLiteral("改"));

    store.RollbackJournal(outer);
    expectSame(Snapshot(store), atStart);
}

// A journal left open inside one that is closed is closed with it: later
// edits are no longer recorded, so the next journal starts clean.
TEST(CPersonJournal, ClosingAJournalClosesTheOnesLeftOpenInside) {
    CPerson store = family(100);
    const CPerson::JournalMark outer = store.BeginJournal();
    store.BeginJournal(); // left open, as after an exception
    store.DeletePersonData(3);
    store.RollbackJournal(outer);
    store.DeletePersonData(4); // outside any journal: stays
    const Snapshot afterwards(store);
    const CPerson::JournalMark next = store.BeginJournal();
    store.DeletePersonData(6);
    store.RollbackJournal(next);
    expectSame(Snapshot(store), afterwards);
    PersonData person;
    EXPECT_TRUE(store.GetPersonData(3, person));
    EXPECT_FALSE(store.GetPersonData(4, person));
}

namespace {

// Opens a journal, then makes 1 to mostEdits random edits that leave every
// list whole (no replacement); returns the journal's mark.
CPerson::JournalMark editsAfterAMark(CPerson& store, std::mt19937& rng, unsigned mostEdits) {
    const CPerson::JournalMark mark = store.BeginJournal();
    const int edits = 1 + static_cast<int>(rng() % mostEdits);
    for (int i = 0; i < edits; ++i)
        randomEdit(store, rng, 260, false);
    return mark;
}

} // namespace

// The changed persons and the persons of changed inheritance records, as the
// journal tells them, against a comparison of the whole lists with copies.
TEST(CPersonJournal, ChangesSinceMarkMatchAComparisonWithACopy) {
    for (unsigned seed : {21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CPerson store = family(250);
        const Snapshot before(store);
        const CPerson::JournalMark mark = editsAfterAMark(store, rng, 60);
        const QSet<int32_t> also{7, 999999}; // an id nobody holds is passed over
        const QVector<int32_t> changed = store.PersonsChangedSince(mark, also);
        const QSet<int32_t> named = store.PersonsOfInheritanceChangedSince(mark);
        const Snapshot after(store);
        store.EndJournal(mark);

        QHash<int32_t, PersonData> was;
        for (const PersonData& p : before.persons)
            was.insert(p.id, p);
        QVector<int32_t> expected;
        for (const PersonData& p : after.persons)
            if (!was.contains(p.id) || !(was.value(p.id) == p) || also.contains(p.id))
                expected.push_back(p.id);
        EXPECT_EQ(std::vector<int32_t>(changed.cbegin(), changed.cend()),
                  std::vector<int32_t>(expected.cbegin(), expected.cend()));

        QHash<int32_t, InheritanceData> now;
        for (const InheritanceData& r : after.records)
            now.insert(r.id, r);
        QSet<int32_t> expectedNamed;
        const auto name = [&](const InheritanceData& r) {
            expectedNamed.unite(QSet<int32_t>{r.decedentId, r.heirId, r.representedId});
        };
        for (const InheritanceData& r : before.records) {
            const auto it = now.constFind(r.id);
            if (it == now.constEnd() || !(*it == r)) {
                name(r);
                if (it != now.constEnd())
                    name(*it);
            }
            now.remove(r.id);
        }
        for (const InheritanceData& r : std::as_const(now))
            name(r);
        EXPECT_EQ(named, expectedNamed);
        if (HasFailure())
            return;
    }
}

// What changed since a mark is told alike whether the store's indexes are in
// step with its lists (looked up) or not (the lists walked), and names the
// persons a comparison with a copy finds.
TEST(CPersonJournal, ChangesSinceAreTheSameThroughTheIndexesAsByAWalk) {
    int compared = 0; // edits that moved records tell nothing finer
    for (unsigned seed = 31; seed < 71; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CPerson store = family(250);
        const Snapshot before(store);
        const CPerson::JournalMark mark = editsAfterAMark(store, rng, 12);

        // Squeezing the lists leaves every index out of step: the lists are walked.
        QVector<PersonData> persons;
        QVector<RelationData> relations;
        QVector<CoupleRelData> couples;
        store.GetPersonDataAll(persons);
        store.GetRelationDataAll(relations);
        store.GetCoupleRelDataAll(couples);
        const CPerson::Changes walked = store.ChangesSince(mark);
        // A look-up in each list brings its index back in step.
        PersonData person;
        QVector<RelationData> ofPerson;
        QVector<CoupleRelData> couplesOfPerson;
        store.GetPersonData(1, person);
        store.GetRelationDataByPerson(1, ofPerson);
        store.GetCoupleRelDataByPerson(1, couplesOfPerson);
        const CPerson::Changes looked = store.ChangesSince(mark);
        const Snapshot after(store);
        store.EndJournal(mark);

        EXPECT_EQ(looked.reordered, walked.reordered);
        if (walked.reordered)
            continue;
        ++compared;
        EXPECT_EQ(looked.persons, walked.persons);
        EXPECT_EQ(looked.ofRelations, walked.ofRelations);
        EXPECT_EQ(looked.ofCouples, walked.ofCouples);

        QHash<int32_t, PersonData> was, now;
        for (const PersonData& p : before.persons)
            was.insert(p.id, p);
        for (const PersonData& p : after.persons)
            now.insert(p.id, p);
        QSet<int32_t> expected, told;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!was.contains(it.key()) || !(was.value(it.key()) == it.value()))
                expected.insert(it.key());
        for (auto it = was.cbegin(); it != was.cend(); ++it)
            if (!now.contains(it.key()))
                expected.insert(it.key());
        for (const auto& [was, is] : looked.persons)
            told.insert(is ? is->id : was->id);
        EXPECT_EQ(told, expected);
        if (HasFailure())
            return;
    }
    EXPECT_GE(compared, 10) << "too few seeds left the records in their places";
}
