// Kinship chains: the climb from one person to the decedent, and the walk
// outward from the decedent that gives every person its chain.
#include "model/support/FamilyBuilder.h"

#include <gtest/gtest.h>

using Codes = QVector<int16_t>;

namespace {

Codes chainOf(const CPerson& store, int32_t id) {
    Codes codes{-1}; // must survive a result of 0
    const int16_t n = store.GetRelationChain(id, codes);
    if (n == 0) {
        EXPECT_EQ(codes, Codes{-1}) << "the caller's list changed without a chain";
        return {};
    }
    EXPECT_EQ(n, codes.size());
    return codes;
}

struct ChainList {
    int16_t count = -1;
    QVector<int32_t> ids;
    QVector<CPerson::RelationChain> codes;
    QVector<int16_t> lengths;

    explicit ChainList(const CPerson& store) { store.GetRelationChainList(count, ids, codes, lengths); }

    Codes of(int32_t id) const {
        const int i = ids.indexOf(id);
        if (i < 0) {
            ADD_FAILURE() << "id " << id << " not listed";
            return {};
        }
        const CPerson::RelationChain& row = codes[i];
        for (int k = lengths[i]; k < CPerson::MaxRelationChain; ++k)
            EXPECT_EQ(row[k], 0) << "position " << k << " beyond the chain of id " << id;
        return Codes(row.begin(), row.begin() + lengths[i]);
    }
};

// A decedent with his wife (married before to another man), children,
// grandchildren through cousins, a son's wife with her father, a daughter's
// common-law husband, parents, full and half siblings of every age, the
// wife's parents and brother, and a stranger.
class KinshipFamily : public ::testing::Test {
protected:
    void SetUp() override {
        f.decedent("D", Sex::Male, 19500101);
        f.person("W", Sex::Female, 19520101);
        f.person("EH", Sex::Male);
        f.person("S1", Sex::Male, 19750101);
        f.person("S1W", Sex::Female);
        f.person("SWF", Sex::Male);
        f.person("G", Sex::Male);
        f.person("Dau", Sex::Female);
        f.person("DH", Sex::Male);
        f.person("Q", Sex::Male);
        f.person("R", Sex::Male);
        f.person("F", Sex::Male);
        f.person("M", Sex::Female);
        f.person("B", Sex::Male, 19450101);
        f.person("Y", Sex::Female, 19550101);
        f.person("T", Sex::Male, 19500101);
        f.person("U", Sex::Male);
        f.person("H", Sex::Male, 19600101);
        f.person("OM", Sex::Female);
        f.person("HS", Sex::Female, 19400101);
        f.person("OF", Sex::Male);
        f.person("WF", Sex::Male);
        f.person("WM", Sex::Female);
        f.person("WB", Sex::Male, 19510101);
        f.person("X", Sex::Male);

        f.child("S1", "D", "W", 31);
        f.child("S1W", "SWF", "", 51);
        f.child("G", "S1", "S1W", 31);
        f.child("Dau", "D", "W", 51);
        f.child("Q", "G", "Dau", 32);  // father two steps from the decedent, mother one
        f.child("R", "S1", "Dau", 33); // both parents one step away
        f.child("D", "F", "M", 31);
        f.child("B", "F", "M", 31);
        f.child("Y", "F", "M", 52);
        f.child("T", "F", "M", 32);
        f.child("U", "F", "M", 33);
        f.child("H", "F", "OM", 34);
        f.child("HS", "OF", "M", 51);
        f.child("W", "WF", "WM", 52);
        f.child("WB", "WF", "WM", 31);

        f.couple("EH", "W", 2); // her first couple relation is with her former husband
        f.couple("D", "W", 1);
        f.couple("S1", "S1W", 1);
        f.couple("WF", "WM", 1);
        f.couple("DH", "Dau", 3);
    }
    CPerson store;
    FamilyBuilder f{store};
};

} // namespace

TEST_F(KinshipFamily, ChainsFromBothDirections) {
    struct Case {
        const char* person;
        Codes climbed; // GetRelationChain
        Codes walked;  // GetRelationChainList
    } cases[] = {
        {"D", {}, {}},
        {"W", {}, {21}}, // the climb follows only her first couple relation
        {"EH", {}, {21, 12}},
        {"S1", {31}, {31}}, // reached through the decedent before the wife
        {"S1W", {31, 21}, {31, 21}},
        {"SWF", {}, {31, 21, 61}},
        {"G", {31, 31}, {31, 31}},
        {"Dau", {51}, {51}},
        {"DH", {51, 13}, {51, 13}},
        {"Q", {51, 32}, {31, 31, 32}}, // the climb takes the shorter parent; the walk the first route
        {"R", {31, 33}, {31, 33}},     // equal parents: the father
        {"F", {}, {61}},
        {"M", {}, {71}},
        {"B", {}, {81}}, // elder
        {"Y", {}, {92}}, // younger sister
        {"T", {}, {82}}, // born the same day
        {"U", {}, {80}}, // undated
        {"H", {}, {82}}, // half-brother through the father
        {"OM", {}, {82, 71}},
        {"HS", {}, {91}}, // half-sister through the mother
        {"OF", {}, {91, 61}},
        {"WF", {}, {21, 61}},
        {"WM", {}, {21, 71}},
        {"WB", {}, {21, 81}}, // older than the wife, though younger than the decedent
        {"X", {}, {}},
    };
    const ChainList list(store);
    ASSERT_EQ(list.count, store.PersonNum());
    ASSERT_EQ(list.ids.size(), store.PersonNum());
    ASSERT_EQ(list.lengths.size(), store.PersonNum());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(chainOf(store, f.id(c.person)), c.climbed);
        EXPECT_EQ(list.of(f.id(c.person)), c.walked);
    }
    // Ids in person order.
    EXPECT_EQ(list.ids.front(), f.id("D"));
    EXPECT_EQ(list.ids.back(), f.id("X"));
}

TEST_F(KinshipFamily, WithoutADecedentEveryChainIsEmpty) {
    PersonData d = f.get("D");
    d.isDecedent = 0;
    store.UpdatePersonData(d);
    // Children of relations without parents would be met by a walk from the id 0.
    f.person("Orphan");
    f.child("Orphan", "", "", 31);

    const ChainList list(store);
    EXPECT_EQ(list.count, store.PersonNum());
    EXPECT_EQ(list.ids.size(), store.PersonNum());
    for (int i = 0; i < list.ids.size(); ++i) {
        SCOPED_TRACE(list.ids[i]);
        EXPECT_EQ(list.lengths[i], 0);
        EXPECT_EQ(list.codes[i], CPerson::RelationChain{});
        EXPECT_EQ(chainOf(store, list.ids[i]), Codes{});
    }
}

// A line of sons 23 generations long below the decedent; the 21st son's wife
// is also the mother of the decedent's wife.
TEST(KinshipChains, LongestChainIsTwentyOneCodes) {
    CPerson store;
    FamilyBuilder f(store);
    f.decedent("D", Sex::Male);
    f.person("W", Sex::Female);
    f.couple("D", "W");
    QString parent = "D";
    for (int k = 1; k <= 23; ++k) {
        const QString name = QStringLiteral("c%1").arg(k);
        f.person(name, Sex::Male);
        f.child(name, parent, "", 31);
        parent = name;
    }
    f.person("Z", Sex::Female);
    f.couple("c21", "Z");
    f.child("W", "", "Z", 51);

    const ChainList list(store);
    struct Case {
        const char* person;
        int climbed, walked; // chain lengths
    } cases[] = {
        {"c1", 1, 1},  {"c20", 20, 20}, {"c21", 21, 21}, {"c22", 0, 0},
        {"c23", 0, 0}, {"Z", 0, 2}, // too far through her husband: she is reached later through the wife
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        const Codes climbed = chainOf(store, f.id(c.person));
        EXPECT_EQ(climbed.size(), c.climbed);
        EXPECT_EQ(climbed, Codes(c.climbed, 31));
        EXPECT_EQ(list.of(f.id(c.person)).size(), c.walked);
    }
    EXPECT_EQ(list.of(f.id("Z")), (Codes{21, 71}));
}

// Every pair of parents are also partners, and their own parents likewise,
// for twenty generations, none of them related to the decedent: each climb
// fails through both parents and the partner, so every person may be met
// along a great many routes. The climb must still end at once.
TEST(KinshipChains, InterlockedAncestryEndsQuickly) {
    CPerson store;
    FamilyBuilder f(store);
    f.decedent("D", Sex::Male);
    QString father = "F0", mother = "M0";
    f.person(father, Sex::Male);
    f.person(mother, Sex::Female);
    f.couple(father, mother);
    for (int k = 1; k <= 20; ++k) {
        const QString son = QStringLiteral("F%1").arg(k), daughter = QStringLiteral("M%1").arg(k);
        f.person(son, Sex::Male);
        f.person(daughter, Sex::Female);
        f.child(son, father, mother, 31);
        f.child(daughter, father, mother, 51);
        f.couple(son, daughter);
        father = son;
        mother = daughter;
    }
    f.person("P", Sex::Male);
    f.child("P", father, mother, 31);
    EXPECT_EQ(chainOf(store, f.id("P")), Codes{});

    // Joined to the decedent at the top: the fathers' route, 22 codes, is one too long.
    f.child("F0", "D", "", 31);
    EXPECT_EQ(chainOf(store, f.id("P")), Codes{});
    EXPECT_EQ(chainOf(store, f.id("F20")), Codes(21, 31));
}
