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

class HeirResetOfferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(DgLoadSetting(session.State().Document)); }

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

    DiagramSession session;
    FamilyBuilder family{store()};
    ScriptedUi ui;
};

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
        QStringList asked = ui.boxes()[0].text.split(QStringLiteral("\r\n"));
        asked = asked.mid(2, asked.size() - 5); // between the opening line and the closing question
        for (QString& line : asked)
            if (line.startsWith(QStringLiteral("　")))
                line.remove(0, 1);
        EXPECT_EQ(asked, expected);
        // Yes stored the records 相続再設定 gives: nothing left to name.
        if (step.answer == MsgResult::Yes) {
            for (const HeirRecordFinding& f : freshFindings())
                EXPECT_FALSE(expected.contains(QStringLiteral("被相続人 ") + PersonNameOf(store(), f.decedentId)));
        }
    }
}

} // namespace
