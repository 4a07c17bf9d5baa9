// The 相続再設定 question after person commands, with the findings kept from
// one command to the next: over a run of changes on one diagram, each
// command starts from the findings a fresh check of the whole family gives,
// and asks exactly when a fresh check after the change finds something new,
// naming the persons a fresh check names.
#include "inheritance/HeirResetOffer.h"

#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramSession.h"
#include "document/RelationCommands.h"
#include "document/support/NewRelations.h"
#include "document/support/SessionDiagram.h"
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

// The watch as the window installs it: every diagram command that changes
// the family asks without the caller bracketing it. A new diagram holds
// 山田太郎 (the decedent, died 2020), his wife 花子 and their sons 一郎 and
// 二郎, the heirs set by 相続設定 through the inheritance command. Each
// command asks, declined, exactly when the family it leaves gives findings
// it did not give before, naming them as a fresh check names them.
TEST(HeirResetOffer, EveryFamilyCommandAsksWithoutItsCallerAsking) {
    const auto person = [](const char* given, uint8_t sex, ADDate birth, ADDate death = 0) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QString::fromUtf8(given);
        p.sex = sex;
        p.birth.adDate = birth;
        p.deceased = death > 0 ? 1 : 0;
        p.death.adDate = death;
        return p;
    };
    struct Family {
        DiagramSession session;
        HeirRecordWatch watch;
        int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0;
        CPerson& store() { return session.State().gclsPerson; }
        PersonData get(int32_t id) {
            PersonData p;
            EXPECT_TRUE(store().GetPersonData(id, p));
            return p;
        }
    };
    struct Case {
        const char* name;
        std::function<bool(Family&)> command; // the command's result
        bool asks;
    } cases[] = {
        {"人物追加: a third son",
         [&](Family& f) {
             return DiagramCommands::AddPerson(f.session, person("三郎", M, 19750101),
                                               ChildRelation(f.taro, f.hanako, 33)) > 0;
         },
         true},
        {"人物編集: 一郎 died before his father",
         [](Family& f) {
             const PersonData old = f.get(f.ichiro);
             PersonData dead = old;
             dead.deceased = 1;
             dead.death.adDate = 20100101;
             return DiagramCommands::UpdatePerson(f.session, dead, old);
         },
         true},
        {"人物削除: 二郎", [](Family& f) { return DiagramCommands::DeletePerson(f.session, f.jiro); }, true},
        {"関係編集: the marriage ended",
         [](Family& f) {
             DiagramCommands::RelationEditCopies copies;
             EXPECT_TRUE(DiagramCommands::TakeRelationEditCopies(f.session, f.taro, copies));
             DiagramCommands::RelationEditResult result;
             result.coupleEdited = true;
             result.couples = copies.couples;
             result.couples[0].coupleRelCode = 2; // 前夫婦
             result.relationDisp = copies.person.relationName;
             return DiagramCommands::ApplyRelationEdit(f.session, copies, result);
         },
         true},
        {"人物編集: a name changed",
         [](Family& f) {
             const PersonData old = f.get(f.jiro);
             PersonData renamed = old;
             renamed.givenName = QStringLiteral("次郎");
             return DiagramCommands::UpdatePerson(f.session, renamed, old);
         },
         false},
        // Shares the user wrote by hand are the user's: no family change.
        {"相続情報入力: shares written by hand",
         [](Family& f) {
             QVector<InheritanceData> records;
             f.store().GetInheritanceDataByInheriteeID(f.taro, records);
             for (InheritanceData& r : records)
                 if (r.heirId == f.ichiro || r.heirId == f.jiro)
                     r.share = r.heirId == f.ichiro ? QStringLiteral("1/3") : QStringLiteral("1/6");
             return DiagramCommands::StoreInheritanceData(f.session, f.taro, records, int16_t(records.size()), false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        Family f;
        ASSERT_TRUE(NewSessionDiagram(f.session, WritingDirection::Vertical));
        f.session.SetCommandWatch(&f.watch);
        PersonData taro = person("太郎", M, 19400101, 20200101);
        taro.isDecedent = 1;
        f.taro = DiagramCommands::AddPerson(f.session, taro, DiagramCommands::NewRelation());
        f.hanako = DiagramCommands::AddPerson(f.session, person("花子", F, 19420101), WifeRelation(f.taro));
        f.ichiro =
            DiagramCommands::AddPerson(f.session, person("一郎", M, 19700101), ChildRelation(f.taro, f.hanako, 31));
        f.jiro = DiagramCommands::AddPerson(f.session, person("二郎", M, 19720101), ChildRelation(f.taro, f.hanako, 32));
        ASSERT_GT(f.jiro, 0);
        {
            const DiagramState& state = f.session.State();
            HeirTable table(state.gclsPerson, state.gclsMaterial, state.gclsCalendar);
            table.SetPersonData(f.taro);
            table.SetInheritanceNow(true);
            table.CalcRate();
            const QVector<InheritanceData> records = table.BuildRecords();
            ASSERT_TRUE(DiagramCommands::StoreInheritanceData(f.session, f.taro, records, int16_t(records.size()),
                                                              false));
        }
        ASSERT_TRUE(ui.boxes().empty()) << ui.boxes().front().text.toStdString();

        if (c.asks)
            ui.answer(MsgResult::No);
        EXPECT_TRUE(c.command(f));
        const std::vector<HeirRecordFinding> now =
            HeirRecordCheck(f.store(), f.session.State().gclsMaterial, f.session.State().gclsCalendar).CompareAll();
        ASSERT_EQ(ui.boxes().size(), c.asks ? 1u : 0u);
        if (!c.asks)
            continue;
        EXPECT_EQ(ui.boxes().front().title, QStringLiteral("相続再設定"));
        QStringList expected{QStringLiteral("被相続人 山田　太郎")};
        for (const HeirRecordFinding& finding : now)
            expected << "　" + PersonNameOf(f.store(), finding.personId) + QStringLiteral("：") +
                            HeirRecordCheck::FaultText(finding.fault);
        EXPECT_EQ(ui.boxes().front().list.split(QStringLiteral("\r\n")), expected);
    }
}

} // namespace
