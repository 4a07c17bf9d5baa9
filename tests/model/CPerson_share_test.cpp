// Share totals through later inheritances, and the represented persons of
// heirs by representation.
#include "model/support/CPersonTestPeer.h"
#include "model/support/FamilyBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

// One inheritance record of a row. The loop adds these in list order, and that order matters where
// a level ends early: the heirs in front of the failing record keep their totals, those behind it
// get nothing from that level.
struct Record {
    const char* decedent; // "" for a record converted without a decedent
    const char* heir;
    const char* share;
    int16_t condition = Condition::Accepted;
};

// One family and the totals expected after a single calculation. The loop creates the persons,
// stamps old totals on them, adds the records and only then deletes the persons in gone.
struct ShareCase {
    const char* title;
    std::vector<const char*> decedents; // flagged, in person order
    std::vector<const char*> others;
    std::vector<const char*> gone; // heirs no longer in the person list
    std::vector<Record> records;
    // Name and expected total as reduced text, where "0/0" means no total. A decedent left out
    // here is still checked, against "0/0".
    std::vector<std::pair<const char*, const char*>> totals;
};

} // namespace

// Two rows show how far a failure reaches. 1/65536 x 1/65536 gives 1/4294967296, which does not
// fit, so B gets nothing and C, the next heir of A, is not reached, while D's own next record
// still gives E 1/2. With 99999999999 as a denominator, A's earlier record keeps its 1/2 x 1/3 =
// 1/6 for B, the later one is dropped, and C has only the 1/2 directly from D.
TEST(ShareTotals, FollowAcceptedRecordsDownward) {
    // Shares multiply along a path and add up over paths: P gets 1/4 from D and 1/2 x 1/4 = 1/8
    // through A, together 3/8. An empty share text stands for 1/1 only while the decedent has no
    // other accepted heir; once B is accepted too, even with an unreadable text, A stays at 0/0.
    // The texts 60000/120000 and 40000/80000 multiply to 2400000000/9600000000, beyond a signed
    // 32-bit number, yet reduce to 1/4.
    const ShareCase cases[] = {
        {"the only accepted heir without a share text",
         {"D"},
         {"A", "B"},
         {},
         {{"D", "A", ""}, {"D", "B", "1/2", Condition::Renounced}},
         {{"A", "1/1"}, {"B", "0/0"}}},
        {"a divided record is not accepted either",
         {"D"},
         {"A", "B"},
         {},
         {{"D", "A", ""}, {"D", "B", "1/2", Condition::Divided}},
         {{"A", "1/1"}, {"B", "0/0"}}},
        {"words for the whole and the half",
         {"D"},
         {"A", "B"},
         {},
         {{"D", "A", "全て"}, {"D", "B", "半分"}},
         {{"A", "1/1"}, {"B", "1/2"}}},
        {"unreadable shares are neither counted nor followed",
         {"D"},
         {"A", "B", "C"},
         {},
         {{"D", "A", ""}, {"D", "B", "全部です"}, {"A", "C", "1/1"}},
         {{"A", "0/0"}, {"B", "0/0"}, {"C", "0/0"}}},
        {"a renunciation is not followed",
         {"D"},
         {"A", "B", "C"},
         {},
         {{"D", "A", "1/2", Condition::Renounced}, {"D", "B", "1/2"}, {"A", "C", "1/1"}},
         {{"A", "0/0"}, {"B", "1/2"}, {"C", "0/0"}}},
        {"full-width digits and blanks; a missing number",
         {"D"},
         {"A", "B", "C", "E"},
         {},
         {{"D", "A", "１／３"}, {"D", "B", "　１ / ３　"}, {"D", "C", "/3"}, {"D", "E", "1/"}},
         {{"A", "1/3"}, {"B", "1/3"}, {"C", "0/0"}, {"E", "0/0"}}},
        {"a child's estate passes on; nothing is subtracted",
         {"D"},
         {"W", "C1", "C2", "G"},
         {},
         {{"D", "W", "1/2"}, {"D", "C1", "1/4"}, {"D", "C2", "1/4"}, {"C1", "G", "1/1"}},
         {{"W", "1/2"}, {"C1", "1/4"}, {"C2", "1/4"}, {"G", "1/4"}}},
        {"unreduced texts carry and are reduced in the totals",
         {"D"},
         {"S", "X", "G"},
         {},
         {{"D", "S", "2/6"}, {"D", "X", "4/6"}, {"S", "G", "1/2"}},
         {{"S", "1/3"}, {"X", "2/3"}, {"G", "1/6"}}},
        {"shares from several decedents are summed",
         {"D"},
         {"A", "P"},
         {},
         {{"D", "P", "1/4"}, {"D", "A", "1/2"}, {"A", "P", "1/4"}},
         {{"P", "3/8"}, {"A", "1/2"}}},
        {"an heir no longer listed is still followed",
         {"D"},
         {"A"},
         {"Z"},
         {{"D", "Z", "1/2"}, {"D", "A", "1/2"}, {"Z", "A", "1/3"}},
         {{"A", "2/3"}}},
        {"records that lead back up the path are skipped",
         {"D"},
         {"A", "B"},
         {},
         {{"D", "A", "1/2"}, {"A", "B", "1/2"}, {"B", "A", "1/1"}, {"B", "D", "1/1"}},
         {{"D", "0/0"}, {"A", "1/2"}, {"B", "1/4"}}},
        {"products beyond 32 bits whose reduced totals fit",
         {"D"},
         {"A", "B", "C"},
         {},
         {{"D", "A", "60000/120000"}, {"A", "B", "40000/80000"}, {"B", "C", "1/1"}},
         {{"A", "1/2"}, {"B", "1/4"}, {"C", "1/4"}}},
        {"a total beyond 32 bits ends its level only",
         {"D"},
         {"A", "B", "C", "E"},
         {},
         {{"D", "A", "1/65536"}, {"A", "B", "1/65536"}, {"A", "C", "1/1"}, {"D", "E", "1/2"}},
         {{"A", "1/65536"}, {"B", "0/0"}, {"C", "0/0"}, {"E", "1/2"}}},
        {"a number beyond the Long range ends its level only",
         {"D"},
         {"A", "B", "C"},
         {},
         {{"D", "A", "1/2"}, {"A", "B", "1/3"}, {"A", "C", "1/99999999999"}, {"A", "B", "1/3"}, {"D", "C", "1/2"}},
         {{"A", "1/2"}, {"B", "1/6"}, {"C", "1/2"}}},
        {"without a decedent only converted records start the walk",
         {},
         {"A", "B", "C"},
         {},
         {{"", "A", "1/2"}, {"", "B", "1/2"}, {"A", "C", "1/1"}},
         {{"A", "1/2"}, {"B", "1/2"}, {"C", "1/2"}}},
        {"of several flagged persons the last is the decedent",
         {"D1", "D2"},
         {"A", "B"},
         {},
         {{"D1", "A", "1/1"}, {"D2", "B", "1/1"}},
         {{"A", "0/0"}, {"B", "1/1"}}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new store and builder for each row keep the persons and records of one family out of
        // the next.
        CPerson store;
        FamilyBuilder f(store);
        for (const char* name : c.decedents)
            f.decedent(name);
        for (const char* name : c.others)
            f.person(name);
        for (const char* name : c.gone)
            f.person(name);
        // Totals left from an earlier run must not survive.
        QVector<PersonData> all;
        store.GetPersonDataAll(all);
        // No row expects 9/7, so a person the walk never reaches would give the leftover away
        // unless the calculation clears the totals. The loop variable is a copy, so the change
        // reaches the store only through UpdatePersonData.
        for (PersonData p : std::as_const(all)) {
            p.shareNumerator = 9;
            p.shareDenominator = 7;
            store.UpdatePersonData(p);
        }
        for (const Record& r : c.records)
            f.inherit(r.decedent, r.heir, QString::fromUtf8(r.share), r.condition);
        // Deleted after the records were added, so that these stay behind and name an heir who is
        // gone. A then has 1/2 from D and 1/2 x 1/3 = 1/6 through Z, together 2/3.
        for (const char* name : c.gone)
            store.DeletePersonData(f.id(name));

        store.CalcInhRateTotal();
        for (const auto& [name, total] : c.totals) {
            SCOPED_TRACE(name);
            EXPECT_EQ(f.share(name), total);
        }
        // This also covers D1 in the row with two flagged persons: passed over as decedent, it
        // must still lose its stamped total.
        for (const char* name : c.decedents) {
            // Converting to QString compares the texts; == on two const char* would compare
            // addresses.
            const bool listed = std::any_of(c.totals.begin(), c.totals.end(),
                                            [&](const auto& t) { return QString(t.first) == QString(name); });
            if (!listed) {
                EXPECT_EQ(f.share(name), "0/0");
            }
        }
    }
}

// Each generation passes half of what it received to the next: the totals
// halve until the 31st, whose 1/2147483648 a Long cannot hold; from there
// on nobody gets a total, and the walk still ends.
TEST(ShareTotals, DeepChainStopsWhereTotalsOverflow) {
    CPerson store;
    FamilyBuilder f(store);
    f.decedent("P0");
    // Each link lies one level below the one before, so the walk would go 40 levels deep if no
    // total overflowed.
    for (int k = 1; k <= 40; ++k) {
        f.person(QStringLiteral("P%1").arg(k));
        f.inherit(QStringLiteral("P%1").arg(k - 1), QStringLiteral("P%1").arg(k), QStringLiteral("1/2"));
    }
    store.CalcInhRateTotal();
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        // For k = 30 the denominator is 1073741824, the largest power of two a signed 32-bit
        // number holds. The shift is done in 64 bits, so the expected value does not depend on
        // that limit.
        const QString expected = k <= 30 ? QStringLiteral("1/%1").arg(int64_t(1) << k) : QStringLiteral("0/0");
        EXPECT_EQ(f.share(QStringLiteral("P%1").arg(k)), expected);
    }
}

namespace {
// One family and the questions put to it. build fills an empty store; asked pairs a name with the
// answer expected from IsSuccessionInStirpsBase.
struct StirpsCase {
    const char* title;
    std::function<void(FamilyBuilder&)> build;
    std::vector<std::pair<const char*, bool>> asked;
};
} // namespace

// The record names one represented person, but the parent links decide as well: the named person
// and those between them and the decedent count, while the decedent, the heir and relatives off
// that line do not.
TEST(Representation, RepresentedPersonsOfAcceptedRecords) {
    const StirpsCase cases[] = {
        {"a grandchild through the deceased son",
         [](FamilyBuilder& f) {
             for (const char* name : {"D", "DW", "R", "HM", "H"})
                 f.person(name);
             f.child("R", "D", "DW", 31);
             f.child("H", "R", "HM", 31);
             f.inherit("D", "H", "1/2", Condition::Accepted, Kind::Representative, "R");
         },
         {{"R", true}, {"D", false}, {"H", false}, {"HM", false}, {"DW", false}}},
        {"a nephew through the deceased brother",
         [](FamilyBuilder& f) {
             for (const char* name : {"P", "Q", "D", "B", "BW", "N"})
                 f.person(name);
             // D and B are siblings here, so B's line meets the decedent's at their parents P and
             // Q and not at D. The parents themselves must not count as represented.
             f.child("D", "P", "Q", 31);
             f.child("B", "P", "Q", 32);
             f.child("N", "B", "BW", 31);
             f.inherit("D", "N", "1/2", Condition::Accepted, Kind::Representative, "B");
         },
         {{"B", true}, {"P", false}, {"Q", false}, {"D", false}, {"N", false}, {"BW", false}}},
        {"a representation over several generations",
         [](FamilyBuilder& f) {
             for (const char* name : {"D", "S", "GS", "GGS", "H"})
                 f.person(name);
             f.child("S", "D", "", 31);
             f.child("GS", "S", "", 31);
             f.child("GGS", "GS", "", 31);
             f.child("H", "GGS", "", 31);
             // The record names only GGS, yet S and GS are expected too, so comparing ids with the
             // record is not enough: the links from GGS up to D have to be followed.
             f.inherit("D", "H", "1/1", Condition::Accepted, Kind::Representative, "GGS");
         },
         {{"S", true}, {"GS", true}, {"GGS", true}, {"D", false}, {"H", false}}},
        {"the heir's other parent is not followed, though it descends too",
         [](FamilyBuilder& f) {
             for (const char* name : {"D", "S", "Dau", "SS", "H"})
                 f.person(name);
             f.child("S", "D", "", 31);
             f.child("Dau", "D", "", 51);
             f.child("SS", "S", "", 31);
             // Both parents of H descend from D, SS through S and Dau directly. Since the record
             // names Dau, the line through SS must stay out.
             f.child("H", "SS", "Dau", 31);
             f.inherit("D", "H", "1/1", Condition::Accepted, Kind::Representative, "Dau");
         },
         {{"Dau", true}, {"SS", false}, {"S", false}}},
        {"records not accepted or not by representation",
         [](FamilyBuilder& f) {
             for (const char* name : {"D", "R", "H"})
                 f.person(name);
             f.child("R", "D", "", 31);
             f.child("H", "R", "", 31);
             // Each of the three records fails exactly one condition: renounced, divided, or a
             // kind other than Representative. The family links would otherwise make R
             // represented.
             f.inherit("D", "H", "1/2", Condition::Renounced, Kind::Representative, "R");
             f.inherit("D", "H", "1/2", Condition::Divided, Kind::Representative, "R");
             f.inherit("D", "H", "1/2", Condition::Accepted, Kind::None, "R");
         },
         {{"R", false}}},
        {"parents in a loop that never meets the decedent",
         [](FamilyBuilder& f) {
             for (const char* name : {"D", "R", "X", "H"})
                 f.person(name);
             f.child("H", "R", "", 31);
             // R and X are each other's parent, so a search upwards from R comes round again
             // without finding D. It has to end, and R is not represented although an accepted
             // record names it.
             f.child("R", "X", "", 31);
             f.child("X", "R", "", 31);
             f.inherit("D", "H", "1/2", Condition::Accepted, Kind::Representative, "R");
         },
         {{"R", false}, {"X", false}}},
    };
    for (const StirpsCase& c : cases) {
        SCOPED_TRACE(c.title);
        CPerson store;
        FamilyBuilder f(store);
        c.build(f);
        // All questions of a row go to the same store, so an earlier answer must not change a
        // later one.
        for (const auto& [name, expected] : c.asked) {
            SCOPED_TRACE(name);
            EXPECT_EQ(store.IsSuccessionInStirpsBase(f.id(name)), expected);
        }
    }
}

// The represented person follows every later change of the records that
// make it so (their kind, their condition, their removal, a new one), also
// after the question was asked once and the store's look-ups were built.
TEST(Representation, FollowsRecordEditsAfterAsking) {
    CPerson store;
    FamilyBuilder f(store);
    for (const char* name : {"D", "R", "H"})
        f.person(name);
    f.child("R", "D", "", 31);
    f.child("H", "R", "", 31);
    // The record starts out renounced, so both questions below must say no. Its id is kept because
    // the edits look the record up again by it.
    const int32_t recordId = f.inherit("D", "H", "1/2", Condition::Renounced, Kind::Representative, "R");
    // Asking before the first edit is what gives the store a chance to keep an outdated answer.
    ASSERT_FALSE(store.IsSuccessionInStirpsBase(f.id("R")));
    ASSERT_FALSE(store.CheckExistRepresentation());

    // Changes a copy of the record and hands it back through SetInheritanceData, the way the store
    // learns of the edit. A failing ASSERT_NE leaves only this lambda, and the step's expectations
    // still run.
    auto edit = [&](auto change) {
        QVector<InheritanceData> records;
        store.GetInheritanceDataAll(records);
        auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == recordId; });
        ASSERT_NE(it, records.end());
        change(*it);
        store.SetInheritanceData(*it);
    };
    // The steps build on each other and cannot be reordered freely: the edits need the record with
    // recordId, which the fourth step deletes. The fifth adds another record, and the last clears
    // the list while that one is still accepted.
    struct Step {
        const char* title;
        std::function<void()> apply;
        bool represented;
    } steps[] = {
        {"accepted", [&] { edit([](InheritanceData& r) { r.condition = Condition::Accepted; }); }, true},
        {"kind changed away", [&] { edit([](InheritanceData& r) { r.inheritanceKind = Kind::None; }); }, false},
        {"kind changed back", [&] { edit([](InheritanceData& r) { r.inheritanceKind = Kind::Representative; }); },
         true},
        {"record removed", [&] { store.DeleteInheritanceData(recordId); }, false},
        {"a new accepted record", [&] { f.inherit("D", "H", "1/2", Condition::Accepted, Kind::Representative, "R"); },
         true},
        {"every record removed", [&] { store.DeleteInheritanceDataAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        step.apply();
        // R is the only person who can be represented in this family, so the question about R and
        // the one about the whole store must agree after each step. H, the heir, never counts.
        EXPECT_EQ(store.IsSuccessionInStirpsBase(f.id("R")), step.represented);
        EXPECT_EQ(store.CheckExistRepresentation(), step.represented);
        EXPECT_FALSE(store.IsSuccessionInStirpsBase(f.id("H")));
    }
}
