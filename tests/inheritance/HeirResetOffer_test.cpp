// The 相続再設定 question after person commands, with the findings kept from
// one command to the next: over a run of changes on one diagram, each
// command starts from the findings a fresh check of the whole family gives,
// and asks exactly when a fresh check after the change finds something new,
// naming the persons a fresh check names.
#include "inheritance/HeirResetOffer.h"

#include "document/DiagramSession.h"
#include "drawing/modDgLoadSetting.h"
#include "model/PersonName.h"
#include "model/support/FamilyBuilder.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// A diagram without a window, its family built by name, its questions answered by script.
struct OfferDiagram {
    OfferDiagram() { EXPECT_TRUE(DgLoadSetting(session.State().Document)); }

    CPerson& store() { return session.State().gclsPerson; }
    std::vector<HeirRecordFinding> freshFindings() {
        const DiagramState& state = session.State();
        return HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).CompareAll();
    }
    // The decedent's records as 相続設定 sets them over the family as it stands.
    void setHeirs(const QString& decedent) {
        const DiagramState& state = session.State();
        HeirTable table(state.gclsPerson, state.gclsMaterial, state.gclsCalendar);
        table.SetPersonData(family.id(decedent));
        table.SetInheritanceNow(true);
        table.CalcRate();
        for (InheritanceData r : table.BuildRecords())
            store().SetInheritanceData(r);
    }
    void update(const QString& name, const std::function<void(PersonData&)>& change) {
        PersonData p = family.get(name);
        change(p);
        store().UpdatePersonData(p);
    }
    // The lines the question gives the findings of a decedent: "name：fault".
    QStringList lines(const std::vector<HeirRecordFinding>& findings, int32_t decedent) {
        QStringList out;
        for (const HeirRecordFinding& f : findings)
            if (f.decedentId == decedent)
                out << PersonNameOf(store(), f.personId) + QStringLiteral("：") + HeirRecordCheck::FaultText(f.fault);
        return out;
    }

    // The lines the last question lists: "被相続人 name", then "name：fault"
    // of each finding.
    QStringList asked() const {
        if (ui.boxes().empty())
            return {};
        QStringList lines = ui.boxes().back().list.split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            if (line.startsWith(QStringLiteral("　")))
                line.remove(0, 1);
        return lines;
    }

    DiagramSession session;
    FamilyBuilder family{store()};
    ScriptedUi ui;
};

class HeirResetOfferTest : public ::testing::Test, protected OfferDiagram {};

// D died in 2020 without spouse or children; his parents Fa and Mo are his
// heirs, before his brother Br. Each change after 相続設定 asks, naming the
// persons whose records it left wrong and nobody else.
TEST(HeirResetOffer, TheQuestionNamesThePersonsTheChangeConcerns) {
    const QString unrecorded = HeirRecordCheck::FaultText(HeirRecordFault::Unrecorded);
    const QString noLonger = HeirRecordCheck::FaultText(HeirRecordFault::NoLongerHeir);
    const QString share = HeirRecordCheck::FaultText(HeirRecordFault::Share);
    struct Case {
        const char* name;
        bool motherRecorded; // in D's relation when the records are set
        std::function<void(OfferDiagram&)> change;
        QStringList named;
    } cases[] = {
        {"a child added", true,
         [](OfferDiagram& t) {
             t.family.person("C", M, 19800101);
             t.family.child("C", "D", "", 31);
         },
         {"C：" + unrecorded, "Fa：" + noLonger, "Mo：" + noLonger}},
        {"a spouse added", true,
         [](OfferDiagram& t) {
             t.family.person("W", F, 19520101);
             t.family.couple("D", "W", 1);
         },
         {"W：" + unrecorded, "Fa：" + share, "Mo：" + share}},
        {"the mother recorded as a parent", false,
         [](OfferDiagram& t) {
             QVector<RelationData> relations;
             t.store().GetRelationDataByChild(t.family.id("D"), relations);
             relations[0].motherId = t.family.id("Mo");
             t.store().UpdateRelationData(relations[0]);
         },
         {"Fa：" + share, "Mo：" + unrecorded}},
        {"the father's death dated before the decedent's", true,
         [](OfferDiagram& t) {
             t.update("Fa", [](PersonData& p) {
                 p.deceased = 1;
                 p.death.adDate = 20100101;
             });
         },
         {"Fa：" + noLonger, "Mo：" + share}},
        {"the father deleted with his records", true,
         [](OfferDiagram& t) {
             t.store().DeleteInheritanceDataBySuccessorID(t.family.id("Fa"));
             t.store().DeleteRelationDataByPerson(t.family.id("Fa"));
             t.store().DeletePersonData(t.family.id("Fa"));
         },
         {"Mo：" + share}},
        {"the brother's birth changed", true,
         [](OfferDiagram& t) { t.update("Br", [](PersonData& p) { p.birth.adDate = 19560101; }); }, {}},
        {"nothing changed", true, [](OfferDiagram&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferDiagram t;
        t.family.decedent("D", M, 19500101);
        t.family.person("Fa", M, 19200101);
        t.family.person("Mo", F, 19250101);
        t.family.person("Br", M, 19550101);
        t.family.child("D", "Fa", c.motherRecorded ? "Mo" : "", 31);
        t.family.child("Br", "Fa", "Mo", 32);
        t.update("D", [](PersonData& p) {
            p.deceased = 1;
            p.death.adDate = 20200101;
        });
        t.setHeirs("D");
        HeirRecordWatch watch;
        HeirRecordWatch::Before before = watch.TakeFindings(t.session);
        ASSERT_TRUE(before.Findings().empty());
        c.change(t);
        if (!c.named.isEmpty())
            t.ui.answer(MsgResult::No);
        EXPECT_FALSE(watch.OfferReset(t.session, before));
        ASSERT_EQ(t.ui.boxes().size(), c.named.isEmpty() ? 0u : 1u);
        if (!c.named.isEmpty()) {
            EXPECT_EQ(t.asked(), QStringList{"被相続人 D"} + c.named);
        }
    }
}

// D (died 2020) leaves his wife W and the twins A and B; A has a son G. B
// (died 2021) leaves his wife BW and his son BC. X and Y stand apart. Each step is one
// command as the window runs it; the question is declined unless the step
// says Yes, so that the findings it names stay for the next steps.
TEST_F(HeirResetOfferTest, EachCommandFindsWhatAFreshCheckFinds) {
    family.decedent("D", M, 19400101);
    family.person("W", F, 19420101);
    family.person("A", M, 19700505);
    family.person("B", M, 19700505);
    family.person("AW", F, 19720101);
    family.person("G", M, 19950101);
    family.person("BW", F, 19730101);
    family.person("BC", M, 20000101);
    family.person("X", M, 19500101);
    family.person("Y", F, 19510101);
    family.couple("D", "W");
    family.child("A", "D", "W", 31);
    family.child("B", "D", "W", 32);
    family.couple("A", "AW");
    family.child("G", "A", "AW", 31);
    family.couple("B", "BW");
    family.child("BC", "B", "BW", 31);
    const auto diedOn = [](ADDate date) {
        return [date](PersonData& p) {
            p.deceased = 1;
            p.death.adDate = date;
        };
    };
    update("D", diedOn(20200101));
    update("B", diedOn(20210101));
    setHeirs("D");
    setHeirs("B");
    ASSERT_TRUE(freshFindings().empty());

    struct Step {
        const char* name;
        std::function<void()> change;
        bool asks;
        MsgResult answer = MsgResult::No;
    } steps[] = {
        {"a third son of D", [&] {
             family.person("C", M, 19750101);
             family.child("C", "D", "W", 33);
         },
         true},
        {"a name changed", [&] { update("A", [](PersonData& p) { p.givenName = QStringLiteral("A2"); }); }, false},
        {"a couple outside the family", [&] { family.couple("X", "Y"); }, false},
        // Born before the twins: their rows may change places, and with them
        // the order of the findings.
        {"a child of that couple", [&] {
             family.person("XC", M, 19690101);
             family.child("XC", "X", "Y", 31);
         },
         false},
        {"A's death before D's: G represents him", [&] {
             update("A", diedOn(20000101));
         },
         true},
        {"the twins' birth changed", [&] { update("B", [](PersonData& p) { p.birth.adDate = 19700506; }); }, false},
        {"a son of BC, who is alive", [&] {
             family.person("BCS", M, 20250101);
             family.child("BCS", "BC", "", 31);
         },
         false},
        {"BC's death before B's: his son represents him", [&] { update("BC", diedOn(20200601)); }, true},
        {"D's marriage ended", [&] {
             QVector<CoupleRelData> couples;
             store().GetCoupleRelDataByPerson(family.id("D"), couples);
             couples[0].coupleRelCode = 2;
             store().UpdateCoupleRelData(couples[0]);
         },
         true, MsgResult::Yes},
        {"C deleted", [&] {
             store().DeleteRelationDataByPerson(family.id("C"));
             store().DeletePersonData(family.id("C"));
         },
         true},
        {"nothing changed", [] {}, false},
    };
    HeirRecordWatch watch;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<HeirRecordFinding> was = freshFindings();
        HeirRecordWatch::Before before = watch.TakeFindings(session);
        EXPECT_EQ(before.Findings(), was);
        step.change();
        const std::vector<HeirRecordFinding> now = freshFindings();
        ui.clearRecord();
        if (step.asks)
            ui.answer(step.answer);
        EXPECT_EQ(watch.OfferReset(session, before), step.answer == MsgResult::Yes);
        ASSERT_EQ(ui.boxes().size(), step.asks ? 1u : 0u);
        if (!step.asks)
            continue;
        // Every decedent with a new finding, each with all its findings.
        QStringList expected;
        for (const int32_t decedent : {family.id("D"), family.id("B")}) {
            const QStringList all = lines(now, decedent);
            bool fresh = false;
            for (const HeirRecordFinding& f : now)
                fresh = fresh || (f.decedentId == decedent && std::find(was.begin(), was.end(), f) == was.end());
            if (fresh)
                expected << QStringLiteral("被相続人 ") + PersonNameOf(store(), decedent) << all;
        }
        EXPECT_EQ(asked(), expected);
        // Yes stored the records 相続再設定 gives: nothing left to name.
        if (step.answer == MsgResult::Yes) {
            for (const HeirRecordFinding& f : freshFindings())
                EXPECT_FALSE(expected.contains(QStringLiteral("被相続人 ") + PersonNameOf(store(), f.decedentId)));
        }
    }
}

} // namespace
