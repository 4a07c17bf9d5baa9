// The relation loop check and the question round over inheritance records
// passed on by someone who received nothing.
#include "model/support/FamilyBuilder.h"
#include "support/ScriptedUi.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

QString nameOf(int i) {
    return QStringLiteral("P%1").arg(i);
}

// Persons P0 … Pn-1, each the child of the one before.
void line(FamilyBuilder& b, int n) {
    // P0 is the root without a parent, so n persons give n - 1 relations; the cases at the depth
    // limit count on this.
    for (int i = 0; i < n; ++i) {
        b.person(nameOf(i), Sex::Male);
        if (i > 0)
            b.child(nameOf(i), nameOf(i - 1), "", 31);
    }
}

} // namespace

TEST(CheckRelationLoop, Cases) {
    struct Case {
        const char* what;
        std::function<void(FamilyBuilder&)> build;
        bool loop;
    } cases[] = {
        {"empty store", [](FamilyBuilder&) {}, false},
        {"persons without relations",
         [](FamilyBuilder& b) {
             // A marriage alone closes no loop; it takes a line of descent between the two.
             b.person("夫");
             b.person("妻");
             b.couple("夫", "妻");
         },
         false},
        {"child of its own grandchild",
         [](FamilyBuilder& b) {
             // P0 leads to P1, P1 to P2 and the added relation back to P0, a loop of three
             // relations.
             line(b, 3);
             b.child("P0", "P2", "", 31);
         },
         true},
        {"wife who is one's granddaughter",
         [](FamilyBuilder& b) {
             // Here the way back is the marriage: P2 is two generations below P0 and also the
             // wife.
             line(b, 3);
             b.couple("P0", "P2");
         },
         true},
        {"husband who is one's grandson (the wife starts)",
         [](FamilyBuilder& b) {
             // The grandmother is the second name given to couple, so the descent has to be
             // followed from the wife's side too. The son has only a mother, which makes her the
             // sole start of the line.
             b.person("祖母", Sex::Female);
             b.person("子", Sex::Male);
             b.person("孫", Sex::Male);
             b.child("子", "", "祖母", 31);
             b.child("孫", "子", "", 31);
             b.couple("孫", "祖母");
         },
         true},
        {"60 generations without a loop", [](FamilyBuilder& b) { line(b, 60); }, false},
        {"a loop of 50 relations",
         [](FamilyBuilder& b) {
             // 50 persons make 49 relations and the closing one makes 50, the longest loop that is
             // still found.
             line(b, 50);
             b.child("P0", "P49", "", 31);
         },
         true},
        {"a loop of 51 relations is beyond the depth limit",
         [](FamilyBuilder& b) {
             // One person more gives 50 relations plus the closing one, 51 in all, and the check
             // reports no loop.
             line(b, 51);
             b.child("P0", "P50", "", 31);
         },
         false},
        {"a descendant 50 generations down married to the start is beyond it",
         [](FamilyBuilder& b) {
             // P50 stands 50 relations below P0, so the marriage that would close the loop is out
             // of reach.
             line(b, 51);
             b.couple("P0", "P50");
         },
         false},
        // 40 levels of two children of the same two parents: 2^40 routes
        // without the once-per-start marks.
        {"a deep diamond family",
         [](FamilyBuilder& b) {
             b.person("X0", Sex::Male);
             b.person("Y0", Sex::Female);
             // Both children of a level have both persons of the level above as parents, so the
             // routes double with each level. Depth 40 stays under the limit, so false here means
             // that the whole family was searched.
             for (int i = 1; i <= 40; ++i) {
                 b.person(QStringLiteral("X%1").arg(i), Sex::Male);
                 b.person(QStringLiteral("Y%1").arg(i), Sex::Female);
                 for (const char* kid : {"X", "Y"})
                     b.child(QString::fromLatin1(kid) + QString::number(i), QStringLiteral("X%1").arg(i - 1),
                             QStringLiteral("Y%1").arg(i - 1), 31);
             }
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPerson store;
        FamilyBuilder b(store);
        c.build(b);
        EXPECT_EQ(store.CheckRelationLoop(), c.loop);
    }
}

namespace {

// A store with one decedent and the records the case gives as "giver>heir".
struct Orphans {
    CPerson store;
    // The builder works on the store above, so store must stay declared before it: members are set
    // up in the order of declaration.
    FamilyBuilder b{store};
    explicit Orphans(const QStringList& persons, const QStringList& records, const QString& decedent = {}) {
        // Without a decedent argument no name matches, and everyone is added as a plain person.
        for (const QString& p : persons)
            p == decedent ? b.decedent(p) : b.person(p);
        for (const QString& r : records)
            b.inherit(r.section(u'>', 0, 0), r.section(u'>', 1, 1), QStringLiteral("1/1"));
    }
    QStringList records() const {
        QVector<InheritanceData> list;
        QStringList out;
        // Id 0 asks for the records of every decedent, in list order, so the tests can compare
        // what is left and its order at once.
        const int16_t n = store.GetInheritanceDataByInheriteeID(0, list);
        for (int i = 0; i < n; ++i) {
            PersonData giver, heir;
            store.GetPersonData(list[i].decedentId, giver);
            store.GetPersonData(list[i].heirId, heir);
            // Only the given name is used, so B still reads "B" here after a test has given it a
            // surname.
            out << giver.givenName + u'>' + heir.givenName;
        }
        return out;
    }
};

// Who was asked, in order, by the name in the question.
QStringList asked(const ScriptedUi& ui) {
    QStringList names;
    for (const ScriptedUi::Box& box : ui.boxes())
        names << box.text.section(QStringLiteral(" は、"), 0, 0);
    return names;
}

} // namespace

// B inherited from A (the decedent) but that record is gone; B passed on to
// C, and C to E. C stands before B, so C comes up only in a later pass.
TEST(CheckInheritance, ChainOverTwoPasses) {
    // In the first pass C is met while B>C still exists, so only B is asked. Yes removes B>C, and
    // the second pass finds C without anything received and removes C>E. E gives nothing to
    // anyone, so A>E stays.
    Orphans f({"A", "C", "B", "E"}, {"B>C", "C>E", "A>E"}, "A");
    f.store.UpdatePersonData([&] {
        PersonData b = f.b.get("B");
        // The surname shows that the question joins surname and given name.
        b.surname = QStringLiteral("山田");
        return b;
    }());
    ScriptedUi ui;
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(f.store.CheckInheritance());
    EXPECT_EQ(asked(ui), (QStringList{"山田B", "C"})) << "the decedent A is never asked";
    const ScriptedUi::Box& first = ui.boxes().front();
    EXPECT_EQ(first.text, "山田B は、相続を受けていません。\r\n\r\n山田B からの相続を削除しますか？");
    EXPECT_EQ(first.title, "チェック");
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_EQ(first.icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.records(), (QStringList{"A>E"}));
}

TEST(CheckInheritance, AnswersNo) {
    {
        SCOPED_TRACE("No alone ends after one pass and changes nothing");
        Orphans f({"D", "X", "H"}, {"X>H", "D>H"}, "D");
        ScriptedUi ui;
        ui.answer(MsgResult::No);
        // False means that no record was removed; without a removal there is no reason for another
        // pass, so X is asked once.
        EXPECT_FALSE(f.store.CheckInheritance());
        EXPECT_EQ(asked(ui), (QStringList{"X"}));
        EXPECT_EQ(f.records(), (QStringList{"X>H", "D>H"}));
    }
    {
        SCOPED_TRACE("No, then another removal: asked again in the next pass only");
        // X is kept and Y removed in the first pass, one question covering both of Y's records.
        // That removal brings a second pass, in which X is asked again; the second No removes
        // nothing and ends the round. The result is still true because of Y.
        Orphans f({"D", "X", "Y", "H"}, {"X>H", "Y>H", "Y>H", "D>H"}, "D");
        ScriptedUi ui;
        ui.answer(MsgResult::No);
        ui.answer(MsgResult::Yes);
        ui.answer(MsgResult::No);
        EXPECT_TRUE(f.store.CheckInheritance());
        EXPECT_EQ(asked(ui), (QStringList{"X", "Y", "X"}));
        EXPECT_EQ(f.records(), (QStringList{"X>H", "D>H"})) << "both of Y's records went, the others kept their order";
    }
    {
        SCOPED_TRACE("a heir who refused (not accepted) still counts as receiving nothing");
        Orphans f({"D", "R", "H"}, {"R>H"}, "D");
        // R does stand as heir in a record, but a renounced one, so R is asked about. Yes deletes
        // what R passes on, R>H, and leaves D>R alone.
        f.b.inherit("D", "R", QStringLiteral("0/1"), InheritanceCondition::Renounced);
        ScriptedUi ui;
        ui.answer(MsgResult::Yes);
        EXPECT_TRUE(f.store.CheckInheritance());
        EXPECT_EQ(asked(ui), (QStringList{"R"}));
        EXPECT_EQ(f.records(), (QStringList{"D>R"}));
    }
}

// A chain in reverse person order loses one link per pass; after 100 passes
// the round stops with the rest of the chain still there.
TEST(CheckInheritance, StopsAfterHundredPasses) {
    QStringList persons, records;
    // Persons run from P101 down to P0, so each heir is met before its giver. When P0 loses its
    // record, P1 has already been passed over and has to wait for the next pass.
    for (int i = 101; i >= 0; --i)
        persons << nameOf(i);
    // 101 records, P0>P1 to P100>P101. Pass 1 removes the first and pass 100 removes P99>P100,
    // which leaves exactly one.
    for (int i = 0; i < 101; ++i)
        records << nameOf(i) + u'>' + nameOf(i + 1);
    // No decedent is named, so P0 is asked like anyone else and the chain starts to fall from its
    // head.
    Orphans f(persons, records);
    ScriptedUi ui;
    for (int i = 0; i < 100; ++i)
        ui.answer(MsgResult::Yes);
    EXPECT_TRUE(f.store.CheckInheritance());
    EXPECT_EQ(ui.boxes().size(), 100u);
    EXPECT_EQ(f.records(), (QStringList{"P100>P101"}));
}
