// The recursive family layout on its working arrays: the worked examples,
// the first-spouse rule and its room, first-record-only links, a child placed
// twice, the measuring twin; and the birth order the alignment lays out in.
#include "drawing/modDgAutoLayout.h"

#include "model/support/FamilyBuilder.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A family in a store and the layout's arrays over it, one index per person
// in the order the persons were made; every box 12 wide, every position 0,
// the grid unit 4 (gap 8).
class LayoutTable {
public:
    explicit LayoutTable(uint8_t spousePlacement = 0) : m_state(std::make_unique<DiagramState>()), family(store()) {
        m_state->Config.配偶者配置方法 = spousePlacement;
    }
    CPerson& store() { return m_state->gclsPerson; }

    // Adds persons in index order.
    void persons(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            m_names.push_back(QString::fromUtf8(name));
            family.person(m_names.back());
        }
    }
    void extent(const char* name, double value) { m_extents[QString::fromUtf8(name)] = value; }
    void position(const char* name, double value) { m_positions[QString::fromUtf8(name)] = value; }
    void couple(const char* husband, const char* wife) { family.couple(U(husband), U(wife)); }
    void child(const char* child, const char* father, const char* mother = "") {
        family.child(U(child), U(father), U(mother), 31);
    }

    // Lays the family out from the root at position 0 as the alignment does:
    // the root flagged, generation 0; returns the call's result.
    double layOut(const char* root) {
        build();
        const int r = index(root);
        arrays.placed[size_t(r)] = 1;
        FamilyLayout layout(*m_state, arrays);
        return layout.DgAutoLayout(arrays.positions[size_t(r)], arrays.extents[size_t(r)], 0, family.id(U(root)), 0);
    }
    // Measures the branch of (person, partner) from 0; marked names the
    // persons counted.
    double measure(const char* person, const char* partner, bool blnSpouse, QStringList& marked) {
        build();
        FamilyLayout layout(*m_state, arrays);
        layout.freshMarks();
        const double result = layout.DgAutoLayoutWidth(0, arrays.extents[size_t(index(person))], family.id(U(person)),
                                                       family.id(U(partner)), blnSpouse);
        for (int i = 0; i < int(m_names.size()); ++i)
            if (layout.marked(i))
                marked << m_names[size_t(i)];
        return result;
    }

    double pos(const char* name) const { return arrays.positions[size_t(index(name))]; }
    int gen(const char* name) const { return arrays.generations[size_t(index(name))]; }
    bool placed(const char* name) const { return arrays.placed[size_t(index(name))] == 1; }

    AutoLayoutArrays arrays;

private:
    static QString U(const char* text) { return QString::fromUtf8(text); }
    int index(const char* name) const {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == U(name))
                return int(i);
        ADD_FAILURE() << "no person " << name;
        return 0;
    }
    void build() {
        arrays.resize(int(m_names.size()));
        for (size_t i = 0; i < m_names.size(); ++i) {
            arrays.personIds[i] = family.id(m_names[i]);
            arrays.extents[i] = m_extents.value(m_names[i], 12.0);
            arrays.positions[i] = m_positions.value(m_names[i], 0.0);
        }
    }

    std::unique_ptr<DiagramState> m_state;

public:
    FamilyBuilder family;

private:
    std::vector<QString> m_names;
    QHash<QString, double> m_extents;
    QHash<QString, double> m_positions;
};

struct Placed {
    const char* name;
    double position;
    int generation;
};

void ExpectPlaced(const LayoutTable& t, const std::vector<Placed>& want) {
    for (const Placed& p : want) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(t.placed(p.name));
        EXPECT_DOUBLE_EQ(t.pos(p.name), p.position);
        EXPECT_EQ(t.gen(p.name), p.generation);
    }
}

// One spouse with one joint child: the child starts at a - b, the spouse
// lies two gaps beyond it; whichever spouse option is set.
TEST(DgAutoLayout, OneSpouseWithAJointChild) {
    for (uint8_t option : {0, 1}) {
        SCOPED_TRACE(int(option));
        ScriptedUi ui;
        LayoutTable t(option);
        t.persons({"本人", "妻", "子"});
        t.couple("本人", "妻");
        t.child("子", "本人", "妻");
        EXPECT_DOUBLE_EQ(t.layOut("本人"), 48);
        ExpectPlaced(t, {{"子", -12, 1}, {"妻", -28, 0}});
    }
}

// Neither children nor spouses: 0, and nobody else is touched.
TEST(DgAutoLayout, NobodyBelowReturnsZero) {
    ScriptedUi ui;
    LayoutTable t;
    t.persons({"本人", "他人"});
    t.position("他人", 30);
    EXPECT_DOUBLE_EQ(t.layOut("本人"), 0);
    EXPECT_FALSE(t.placed("他人"));
    EXPECT_DOUBLE_EQ(t.pos("他人"), 30);
}

// Two spouses, the first with a joint child: with option 0 the first spouse
// goes to the far side (L = 12, + 20, - gap = 24) and persons beyond the
// start are pushed as far; with option 1 both spouses lie on the children's
// side.
TEST(DgAutoLayout, FirstOfTwoSpousesOnTheFarSide) {
    struct Case {
        uint8_t option;
        double result;
        std::vector<Placed> placed;
        double bystander; // an unplaced person of generation 0 that stood at 5
    } cases[] = {
        {0, 40, {{"前妻", 24, 0}, {"子", 12, 1}, {"後妻", -20, 0}}, 29},
        {1, 68, {{"前妻", -28, 0}, {"子", -12, 1}, {"後妻", -48, 0}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.option));
        ScriptedUi ui;
        LayoutTable t(c.option);
        t.persons({"本人", "前妻", "後妻", "子", "他人"});
        t.couple("本人", "前妻");
        t.couple("本人", "後妻");
        t.child("子", "本人", "前妻");
        t.position("他人", 5);
        EXPECT_DOUBLE_EQ(t.layOut("本人"), c.result);
        ExpectPlaced(t, c.placed);
        EXPECT_DOUBLE_EQ(t.pos("他人"), c.bystander);
    }
}

// The push reaches persons of the person's generation and later lying beyond
// the start, never an earlier generation.
TEST(DgAutoLayout, FirstSpousePushLeavesEarlierGenerations) {
    ScriptedUi ui;
    LayoutTable t;
    t.persons({"祖", "長男", "二男", "前妻", "後妻"});
    t.child("長男", "祖");
    t.child("二男", "祖");
    t.couple("二男", "前妻");
    t.couple("二男", "後妻");
    EXPECT_DOUBLE_EQ(t.layOut("祖"), 60);
    // 二男 starts at -20; L = 12 grows to gap + extent = 20.
    ExpectPlaced(t, {{"長男", 20, 1}, {"二男", -20, 1}, {"前妻", 0, 1}, {"後妻", -40, 1}});
    EXPECT_DOUBLE_EQ(t.pos("祖"), 0) << "generation 0 lies beyond -20 but stays";
}

// The first spouse's room L at its edges: the larger of w1 and the extent,
// the sum with w2, rounded halves to even, and the tie gap + extent = L
// (which takes gap + extent, not L - gap). The spouse lands at L.
TEST(DgAutoLayout, FirstSpouseRoom) {
    struct Case {
        const char* what;
        double ownChild;   // extent of the first spouse's own child; < 0: none
        double jointChild; // extent of the joint child; < 0: none
        double at;         // where the first spouse lands
    } cases[] = {
        // w1 = 12 = extent, w2 = 0: L = 12 < gap + 12, so L = 20.
        {"w1 equals the extent", 4, -1, 20},
        // w2 = 8: L = 20 = gap + extent: L stays 20 (not 20 - 8).
        {"gap + extent equals L", -1, 0, 20},
        // w2 = 10.5: L = 22.5 -> 22 (even), then 22 - 8.
        {"L ends in .5, rounded down to even", -1, 2.5, 14},
        // w2 = 11.5: L = 23.5 -> 24 (even), then 24 - 8.
        {"L ends in .5, rounded up to even", -1, 3.5, 16},
        // w2 = 40008: far beyond 16 bits, no overflow box.
        {"L beyond 32767", -1, 40000, 40012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui; // fails the test on any error box
        LayoutTable t;
        t.persons({"本人", "前妻", "後妻", "連れ子", "子"});
        t.couple("本人", "前妻");
        t.couple("本人", "後妻");
        if (c.ownChild >= 0) {
            t.child("連れ子", "", "前妻");
            t.extent("連れ子", c.ownChild);
        }
        if (c.jointChild >= 0) {
            t.child("子", "本人", "前妻");
            t.extent("子", c.jointChild);
        }
        t.layOut("本人");
        EXPECT_DOUBLE_EQ(t.pos("前妻"), c.at);
        EXPECT_TRUE(ui.boxes().empty());
    }
}

TEST(DgAutoLayout, RoundHalfEven) {
    struct Case {
        double value;
        int64_t rounded;
    } cases[] = {{2.5, 2}, {3.5, 4},         {-2.5, -2},       {-3.5, -4},         {0.49, 0},
                 {12, 12}, {32767.5, 32768}, {40000.5, 40000}, {-40001.5, -40002}, {1e10 + 0.5, 10000000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
    EXPECT_THROW(RoundHalfEven(1e19), RuntimeError);
    EXPECT_THROW(RoundHalfEven(std::nan("")), RuntimeError);
}

// Only a candidate's first parent record and first couple record count: a
// child whose first record names other parents, and a spouse whose first
// couple record names another partner, are not taken.
TEST(DgAutoLayout, FirstRecordOnly) {
    ScriptedUi ui;
    LayoutTable t;
    t.persons({"本人", "他家", "実子", "養子", "妻", "他人の妻"});
    t.child("実子", "本人");
    t.child("養子", "他家");
    t.child("養子", "本人"); // second record: not a child here
    t.couple("他家", "他人の妻");
    t.couple("本人", "他人の妻"); // her first record names 他家
    t.couple("本人", "妻");
    EXPECT_DOUBLE_EQ(t.layOut("本人"), 40);
    ExpectPlaced(t, {{"実子", 0, 1}, {"妻", -20, 0}});
    EXPECT_FALSE(t.placed("養子"));
    EXPECT_FALSE(t.placed("他人の妻"));
}

// A child reached inside an earlier sibling's branch is placed again in its
// own turn, and the later placement wins; a spouse of the loop gets its
// place only after its branches (here it was placed as a child meanwhile).
TEST(DgAutoLayout, ChildPlacedTwiceTakesItsOwnTurn) {
    ScriptedUi ui;
    LayoutTable t;
    t.persons({"根", "妻", "長男", "二男", "長男の妻"});
    t.couple("根", "妻");
    t.couple("長男", "長男の妻");
    t.child("長男", "妻");
    t.child("二男", "妻");
    t.child("妻", "長男の妻"); // so the wife is reached again below her first son
    t.extent("二男", 40);
    // Reached below her first son (still unflagged), the wife's branch lays
    // the second son out there first, and its room pushes his own turn down.
    EXPECT_DOUBLE_EQ(t.layOut("根"), 136);
    ExpectPlaced(t, {{"妻", -20, 0}, {"長男", -20, 1}, {"長男の妻", -40, 1}, {"二男", -88, 1}});
}

// The measuring twin places nobody, marks whom it counts, counts spouses only
// when asked (its own recursion always asks), and starts the spouse loop a
// gap out when the children take less room than the person's own box and
// gap; the layout of the same family does not, and takes more room.
TEST(DgAutoLayoutWidth, MeasuresWithoutPlacing) {
    auto family = [](LayoutTable& t) {
        t.persons({"親", "本人", "妻", "小", "子"});
        t.child("本人", "親");
        t.couple("本人", "妻");
        t.child("小", "本人");
        t.child("子", "本人", "妻");
        t.extent("小", 4);
    };
    {
        ScriptedUi ui;
        LayoutTable t;
        family(t);
        QStringList marked;
        EXPECT_DOUBLE_EQ(t.measure("親", "", false, marked), 40);
        EXPECT_EQ(marked, (QStringList{"本人", "妻", "小", "子"}));
        for (uint8_t flag : t.arrays.placed)
            EXPECT_EQ(flag, 0);
        for (double position : t.arrays.positions)
            EXPECT_EQ(position, 0);
    }
    {
        ScriptedUi ui;
        LayoutTable t;
        family(t);
        QStringList marked;
        EXPECT_DOUBLE_EQ(t.measure("本人", "", false, marked), 12) << "the small child and a gap";
        EXPECT_EQ(marked, QStringList{"小"});
    }
    {
        ScriptedUi ui;
        LayoutTable t;
        family(t);
        EXPECT_DOUBLE_EQ(t.layOut("親"), 48);
        ExpectPlaced(t, {{"本人", 0, 1}, {"小", 0, 2}, {"子", -12, 2}, {"妻", -28, 1}});
    }
}

// The alignment's person order: an exchange sort on birth dates that keeps
// no order among equal dates; missing dates last, by the rank of the
// relation text, then in store order.
TEST(AutoLayoutBirthOrder, ExchangeSortUndatedLast) {
    struct Case {
        const char* what;
        std::vector<ADDate> births;
        std::vector<const char*> relations;
        std::vector<int> order;
    } cases[] = {
        {"equal dates end swapped", {20000101, 19900101, 20000101, 0}, {}, {1, 2, 0, 3}},
        {"missing dates last, in store order", {0, 19500101, 0}, {}, {1, 0, 2}},
        {"already sorted", {19000101, 19500101, 20000101}, {}, {0, 1, 2}},
        {"one person", {0}, {}, {0}},
        // Ten sons without a date entered before the dated eldest son and
        // daughter: the dated first, then 二男 … 十男 by their names.
        {"undated sons after the dated children",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 19600101, 19630101},
         {"十男", "九男", "八男", "七男", "六男", "五男", "四男", "三男", "二男", "長男", "長女"},
         {9, 10, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        // Equal ranks keep their store order; a name without a rank follows
        // every rank; an adopted child keeps its rank.
        {"rank ties and unranked names",
         {0, 0, 0, 0, 0, 0},
         {"子", "二女", "二男", "長女（養子）", "十一男", "三女"},
         {3, 1, 2, 5, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<PersonData> persons;
        for (size_t i = 0; i < c.births.size(); ++i) {
            PersonData p;
            p.birth.adDate = c.births[i];
            if (i < c.relations.size())
                p.relationName = QString::fromUtf8(c.relations[i]);
            persons.append(p);
        }
        EXPECT_EQ(AutoLayoutBirthOrder(persons), c.order);
    }
}

} // namespace
