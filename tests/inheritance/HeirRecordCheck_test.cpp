// Stored inheritance records held against the family as it now stands:
// changes made after 相続設定 are named person by person, the user's own
// conditions are kept apart, and 相続再設定's records bring the shares right.
#include "inheritance/HeirRecordCheck.h"
#include "inheritance/support/HeirFamily.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
namespace Cond = InheritanceCondition;

// A user's condition entered in the heir table before OK.
struct Condition {
    QString person;
    int condition;
};

// Stores the decedent's records as the dialog stores them after 相続設定,
// the user's conditions and 相続再設定 (when there are conditions).
void SetRecords(HeirFamily& family, const std::vector<Condition>& conditions = {}) {
    HeirTable& table = family.Build();
    table.SetInheritanceNow(true);
    for (const Condition& c : conditions)
        table.SetTextMatrix(family.RowOf(c.person), HeirCol::Condition, QString::number(c.condition));
    if (!conditions.empty())
        table.SetInheritanceNow(false);
    table.CalcRate();
    for (InheritanceData r : table.BuildRecords())
        family.Store().SetInheritanceData(r);
}

QString FaultName(HeirRecordFault fault) {
    switch (fault) {
    case HeirRecordFault::Unrecorded:
        return QStringLiteral("unrecorded");
    case HeirRecordFault::NoLongerHeir:
        return QStringLiteral("no longer heir");
    case HeirRecordFault::HeirType:
        return QStringLiteral("kind");
    case HeirRecordFault::Share:
        return QStringLiteral("share");
    case HeirRecordFault::Repeated:
        return QStringLiteral("repeated");
    }
    return QString();
}

QString GivenName(HeirFamily& family, int32_t id) {
    PersonData p;
    return family.Store().GetPersonData(id, p) ? p.givenName : QString::number(id);
}

// "person:fault" of every finding of the decedent.
QStringList Findings(HeirFamily& family) {
    HeirRecordCheck check(family.Store(), family.Material(), family.Calendar());
    QStringList out;
    for (const HeirRecordFinding& f : check.Compare(family.Id("D"))) {
        EXPECT_EQ(f.decedentId, family.Id("D"));
        out << GivenName(family, f.personId) + ":" + FaultName(f.fault);
    }
    return out;
}

// "person|kind|condition|share" of the records 相続再設定 gives.
QStringList ResetRows(HeirFamily& family) {
    HeirRecordCheck check(family.Store(), family.Material(), family.Calendar());
    QStringList out;
    for (const InheritanceData& r : check.ResetRecords(family.Id("D")))
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(GivenName(family, r.heirId))
                   .arg(r.inheritanceKind)
                   .arg(r.condition)
                   .arg(r.share);
    return out;
}

void SetParents(HeirFamily& family, const QString& child, const QString& father, const QString& mother) {
    QVector<RelationData> relations;
    ASSERT_EQ(family.Store().GetRelationDataByChild(family.Id(child), relations), 1);
    relations[0].fatherId = family.Id(father);
    relations[0].motherId = family.Id(mother);
    family.Store().UpdateRelationData(relations[0]);
}

void SetDeath(HeirFamily& family, const QString& name, ADDate death) {
    PersonData p;
    family.Store().GetPersonData(family.Id(name), p);
    p.deceased = 1;
    p.death.adDate = death;
    family.Store().UpdatePersonData(p);
}

// D died in 2020 without spouse or children; his parents Fa and Mo (1/2
// each) are his heirs, before his brother Br.
HeirFamilyData ParentsAsHeirs() {
    HeirFamilyData given;
    given.persons = {{"D", M, 19500101, 20200101}, {"Fa", M, 19200101}, {"Mo", F, 19250101}, {"Br", M, 19550101}};
    given.parents = {{"D", "Fa", "Mo"}, {"Br", "Fa", "Mo"}};
    given.decedent = "D";
    return given;
}

// Each change after 相続設定 is named by the persons whose records it left
// wrong, and by nobody else.
TEST(HeirRecordCheck, ChangesAfterTheSettingAreNamedByPerson) {
    struct Case {
        const char* name;
        bool motherRecorded; // in D's relation when the records are set
        std::function<void(HeirFamily&)> change;
        QStringList findings;
    } cases[] = {
        {"a child added", true,
         [](HeirFamily& f) {
             f.Builder().person("C", M, 19800101);
             f.Builder().child("C", "D", "", 31);
         },
         {"C:unrecorded", "Fa:no longer heir", "Mo:no longer heir"}},
        {"a spouse added", true,
         [](HeirFamily& f) {
             f.Builder().person("W", F, 19520101);
             f.Builder().couple("D", "W", 1);
         },
         {"W:unrecorded", "Fa:share", "Mo:share"}},
        {"the mother recorded as a parent", false, [](HeirFamily& f) { SetParents(f, "D", "Fa", "Mo"); },
         {"Fa:share", "Mo:unrecorded"}},
        {"the father's death dated before the decedent's", true, [](HeirFamily& f) { SetDeath(f, "Fa", 20100101); },
         {"Fa:no longer heir", "Mo:share"}},
        {"the father deleted with his records", true,
         [](HeirFamily& f) {
             f.Store().DeleteInheritanceDataBySuccessorID(f.Id("Fa"));
             f.Store().DeletePersonData(f.Id("Fa"));
         },
         {"Mo:share"}},
        {"the mother's relation to the decedent removed", true, [](HeirFamily& f) { SetParents(f, "D", "Fa", ""); },
         {"Fa:share", "Mo:no longer heir"}},
        {"nothing changed", true, [](HeirFamily&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamilyData given = ParentsAsHeirs();
        if (!c.motherRecorded)
            given.parents[0].mother = "";
        HeirFamily family(given);
        SetRecords(family);
        c.change(family);
        EXPECT_EQ(Findings(family), c.findings);
    }
}

// D (died 2020) leaves his wife W and children A and B; A renounced. A
// child C added afterwards is named, and so is B, whose share it halves;
// the renouncer is not: 相続再設定 keeps the renunciation and brings the
// shares right.
TEST(HeirRecordCheck, ResetKeepsTheRenunciation) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19500101, 20200101}, {"W", F, 19520101}, {"A", M, 19750101}, {"B", F, 19770101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"A", "D", "W"}, {"B", "D", "W"}};
    given.decedent = "D";
    HeirFamily family(given);
    SetRecords(family, {{"A", Cond::Renounced}});
    ASSERT_EQ(ResetRows(family), QStringList({"W|11|1|1/2", "A|11|11|", "B|11|1|1/2"}));
    EXPECT_EQ(Findings(family), QStringList());

    family.Builder().person("C", M, 19800101);
    family.Builder().child("C", "D", "W", 33);
    EXPECT_EQ(Findings(family), QStringList({"B:share", "C:unrecorded"}));
    const QVector<InheritanceData> reset =
        HeirRecordCheck(family.Store(), family.Material(), family.Calendar()).ResetRecords(family.Id("D"));
    EXPECT_EQ(ResetRows(family), QStringList({"W|11|1|1/2", "A|11|11|", "B|11|1|1/4", "C|11|1|1/4"}));
    for (const InheritanceData& r : reset) {
        SCOPED_TRACE(GivenName(family, r.heirId).toStdString());
        EXPECT_EQ(r.id >= 1, r.heirId != family.Id("C")) << "a kept record keeps its id, a new one has none";
    }

    for (InheritanceData r : reset)
        family.Store().SetInheritanceData(r);
    EXPECT_EQ(Findings(family), QStringList());
}

// 法定相続人 and 代襲相続人 give the same share here, so only the kind tells
// a record that swapped them: D (died 2020) leaves his daughter B and his
// grandson G in place of his son A, who died first.
TEST(HeirRecordCheck, SwappedLegalAndRepresentingKindsAreNamed) {
    HeirFamilyData given;
    given.persons = {
        {"D", M, 19300101, 20200101}, {"A", M, 19550101, 20100101}, {"G", M, 19800101}, {"B", F, 19570101}};
    given.parents = {{"A", "D", ""}, {"G", "A", ""}, {"B", "D", ""}};
    given.decedent = "D";
    struct Case {
        const char* name;
        QStringList swapped; // whose stored kind is the other line kind
        QStringList findings;
    } cases[] = {
        {"the grandson recorded as 法定相続人", {"G"}, {"G:kind"}},
        {"the daughter recorded as 代襲相続人", {"B"}, {"B:kind"}},
        {"both swapped", {"G", "B"}, {"G:kind", "B:kind"}},
        {"as set", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(given);
        SetRecords(family);
        ASSERT_EQ(ResetRows(family), QStringList({"G|13|1|1/2", "B|11|1|1/2"}));
        for (const QString& name : c.swapped) {
            QVector<InheritanceData> records;
            ASSERT_EQ(family.Store().GetInheritanceDataBySuccessorID(family.Id(name), records), 1);
            InheritanceData& r = records[0];
            r.inheritanceKind = r.inheritanceKind == InheritanceKind::LegalHeir ? InheritanceKind::Representative
                                                                                : InheritanceKind::LegalHeir;
            family.Store().SetInheritanceData(r);
        }
        EXPECT_EQ(Findings(family), c.findings);
    }
}

// Records as the user left them are no finding: a child born outside
// marriage before 2013 given a whole share (the half-share box unticked),
// a share written as an unreduced fraction, or a records set made by hand
// without heir kinds; and records of the old law are the user's choice.
TEST(HeirRecordCheck, TheUsersOwnRecordsAreNoFinding) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19500101, 20100101}, {"A", M, 19750101}, {"I", F, 19800101}};
    given.parents = {{"A", "D", ""}, {"I", "D", "", FamilyType::Illegitimate}};
    given.decedent = "D";
    struct Case {
        const char* name;
        QStringList shares; // A's and I's stored shares
        int16_t kind;
        uint8_t law;
        QStringList findings;
    } cases[] = {
        {"half share for the child outside marriage", {"2/3", "1/3"}, 11, CivilLawType::Current, {}},
        {"the box unticked: equal shares", {"1/2", "1/2"}, 11, CivilLawType::Current, {}},
        {"an unreduced fraction", {"4/6", "2/6"}, 11, CivilLawType::Current, {}},
        {"a share of neither setting", {"3/4", "1/4"}, 11, CivilLawType::Current, {"A:share", "I:share"}},
        {"no heir kinds", {"3/4", "1/4"}, 0, CivilLawType::Current, {}},
        {"the old law", {"3/4", "1/4"}, 15, CivilLawType::OldEstate, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(given);
        for (int i = 0; i < 2; ++i) {
            HeirFamily::Record r;
            r.decedent = "D";
            r.heir = i == 0 ? "A" : "I";
            r.category = HeirCategory::Descendant;
            r.kind = c.kind;
            r.share = c.shares[i];
            r.law = c.law;
            r.date = 20100101;
            family.StoreRecord(r);
        }
        EXPECT_EQ(Findings(family), c.findings);
    }
}

// Shares are compared by value however long their parts: a stored share
// whose numerator times the table's denominator passes 64 bits is not taken
// for the share the family gives. D (died 2020) leaves his wife W (1/2) and
// his sons A and B (1/4 each); A's stored share is changed by hand.
TEST(HeirRecordCheck, LongSharesAreComparedByValue) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19400101, 20200101}, {"W", F, 19420101}, {"A", M, 19700101}, {"B", M, 19720101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"A", "D", "W"}, {"B", "D", "W"}};
    given.decedent = "D";
    struct Case {
        const char* share;
        QStringList findings;
    } cases[] = {
        {"4611686018427387905/4", {"A:share"}},                   // (2^62 + 1) * 4 wraps to 4 in 64 bits
        {"9223372036854775807/9223372036854775807", {"A:share"}}, // the largest parts: the whole
        {"2305843009213693951/9223372036854775804", {}},          // a quarter in long parts
        {"1/4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        HeirFamily family(given);
        SetRecords(family);
        QVector<InheritanceData> records;
        ASSERT_EQ(family.Store().GetInheritanceDataBySuccessorID(family.Id("A"), records), 1);
        ASSERT_EQ(records[0].share, QStringLiteral("1/4"));
        records[0].share = QString::fromLatin1(c.share);
        family.Store().SetInheritanceData(records[0]);
        EXPECT_EQ(Findings(family), c.findings);
    }
}

// What the heir rules make of the family for the named person: every cell of
// the table the check builds, the inheritance date, and the records
// 相続再設定 gives.
QStringList RuleOutcome(HeirFamily& family, const QString& name) {
    HeirTable table(family.Store(), family.Material(), family.Calendar());
    table.SetRowsForCheck(true);
    table.SetPersonData(family.Id(name));
    table.SetInheritanceNow(true);
    table.CalcRate();
    QStringList out{QString::number(table.InhDate())};
    for (int row = 1; row < table.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < HeirCol::Count; ++col)
            cells << table.TextMatrix(row, col);
        out << cells.join(QLatin1Char('|'));
    }
    HeirRecordCheck check(family.Store(), family.Material(), family.Calendar());
    for (const InheritanceData& r : check.ResetRecords(family.Id(name)))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(r.heirId)
                   .arg(r.inheritanceKind)
                   .arg(r.condition)
                   .arg(r.share)
                   .arg(r.inheritanceDate)
                   .arg(r.civilLawType)
                   .arg(r.inheritanceCause);
    return out;
}

// Names every person field, so that a field added to the person stops this
// file building until the test below is given a row for it.
[[maybe_unused]] void EveryPersonFieldHasARowBelow(const PersonData& p) {
    [[maybe_unused]] const auto& [id, code, surnameKana, surname, givenNameKana, givenName, address, postalCode, phone,
                                  registeredAddress, domicile, birth, deceased, death, retired, retirement, isDecedent,
                                  sex, representative, relationName, attrPrintMode, remarks, extra, extraCount,
                                  shareNumerator, shareDenominator] = p;
}

// The kept findings stay true only while the check compares every person
// field the heir rules read: each field changed on every person of the
// family either leaves the rules' outcome as it was, or is a change the
// check tells apart. D (died 2020) leaves his wife W and children A and B
// (who died in 2021); the rules are asked of D, whose records are set, and
// of A, who has none (so that the kind and date come from the person).
TEST(HeirRecordCheck, TheCheckComparesEveryPersonFieldTheRulesRead) {
    HeirFamilyData given;
    given.persons = {
        {"D", M, 19400101, 20200101}, {"W", F, 19420101}, {"A", M, 19700101}, {"B", F, 19720101, 20210101}};
    given.couples = {{"D", "W", 1}};
    given.parents = {{"A", "D", "W"}, {"B", "D", "W"}};
    given.decedent = "D";
    const QString text = QStringLiteral("変更");
    struct Case {
        const char* field;
        std::function<void(PersonData&)> change;
        bool read; // the rules read it: the change turns their outcome
    } cases[] = {
        {"sex", [](PersonData& p) { p.sex = p.sex == M ? F : M; }, true},
        {"birth", [](PersonData& p) { p.birth.adDate -= 10000; }, true},
        {"deceased", [](PersonData& p) { p.deceased = p.deceased ? 0 : 1; }, true},
        {"death", [](PersonData& p) { p.death.adDate = p.death.adDate > 0 ? p.death.adDate - 10000 : 0; }, true},
        {"retired", [](PersonData& p) {
             p.retired = 1;
             p.retirement.adDate = 19300101;
         },
         true},
        {"era of birth", [](PersonData& p) { p.birth.era = QStringLiteral("昭和"); }, false},
        {"code", [&](PersonData& p) { p.code = text; }, false},
        {"surname", [&](PersonData& p) { p.surname = text; }, false},
        {"surname kana", [&](PersonData& p) { p.surnameKana = text; }, false},
        {"given name", [&](PersonData& p) { p.givenName = text; }, false},
        {"given name kana", [&](PersonData& p) { p.givenNameKana = text; }, false},
        {"address", [&](PersonData& p) { p.address = text; }, false},
        {"postal code", [&](PersonData& p) { p.postalCode = text; }, false},
        {"phone", [&](PersonData& p) { p.phone = text; }, false},
        {"registered address", [&](PersonData& p) { p.registeredAddress = text; }, false},
        {"domicile", [&](PersonData& p) { p.domicile = text; }, false},
        {"decedent flag", [](PersonData& p) { p.isDecedent = p.isDecedent ? 0 : 1; }, false},
        {"representative", [](PersonData& p) { p.representative = 1; }, false},
        {"relation name", [&](PersonData& p) { p.relationName = text; }, false},
        {"attribute print mode", [](PersonData& p) { p.attrPrintMode = 2; }, false},
        {"remarks", [&](PersonData& p) { p.remarks = text; }, false},
        {"extra items", [&](PersonData& p) {
             p.extra[0].heading = text;
             p.extra[0].date.adDate = 19300101;
             p.extraCount = 1;
         },
         false},
        {"share totals", [](PersonData& p) {
             p.shareNumerator = 1;
             p.shareDenominator = 3;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        HeirFamily family(given);
        SetRecords(family);
        const QStringList before = RuleOutcome(family, "D") + RuleOutcome(family, "A");
        QVector<PersonData> persons;
        family.Store().GetPersonDataAll(persons);
        bool checkSeesIt = false;
        for (const PersonData& was : persons) {
            PersonData now = was;
            c.change(now);
            checkSeesIt = checkSeesIt || !HeirRecordCheck::SameForHeirs(was, now);
            family.Store().UpdatePersonData(now);
        }
        const bool outcomeTurned = RuleOutcome(family, "D") + RuleOutcome(family, "A") != before;
        EXPECT_EQ(outcomeTurned, c.read);
        if (outcomeTurned) {
            EXPECT_TRUE(checkSeesIt) << "the heir rules read a person field the check does not compare";
        }
    }
}

// The data check's rows name the person, the decedent and what is wrong.
TEST(HeirRecordCheck, CheckResultsNamePersonAndDecedent) {
    HeirFamily family(ParentsAsHeirs());
    SetRecords(family);
    family.Builder().person("C", M, 19800101);
    family.Builder().child("C", "D", "", 31);
    for (const char* name : {"C", "D"}) {
        PersonData p = family.Builder().get(name);
        p.surname = QStringLiteral("山田");
        family.Store().UpdatePersonData(p);
    }
    HeirRecordCheck check(family.Store(), family.Material(), family.Calendar());
    QVector<CheckResultData> results;
    HeirRecordCheck::AddCheckResults(family.Store(), check.CompareAll(), results);
    ASSERT_EQ(results.size(), 3);
    const CheckResultData& child = results[0];
    EXPECT_EQ(child.category, QStringLiteral("相続情報"));
    EXPECT_EQ(child.personId, family.Id("C"));
    EXPECT_EQ(child.personName, QStringLiteral("山田　C"));
    EXPECT_EQ(child.message, QStringLiteral("相続人ですが、相続情報に入っていません（被相続人 山田　D）"));
    EXPECT_EQ(child.hint, QStringLiteral("相続情報入力で相続再設定を行ってください"));
    EXPECT_EQ(check.UnrecordedHeirNamesOfDecedent(), QStringList({"山田　C"}));

    // A decedent without a surname is named without a blank before the name.
    PersonData decedent = family.Builder().get("D");
    decedent.surname.clear();
    family.Store().UpdatePersonData(decedent);
    results.clear();
    HeirRecordCheck::AddCheckResults(family.Store(), check.CompareAll(), results);
    ASSERT_FALSE(results.isEmpty());
    EXPECT_EQ(results[0].message, QStringLiteral("相続人ですが、相続情報に入っていません（被相続人 D）"));
}

// Records stored when a person had a row for each path: D's sister S, adopted
// with him by their uncle and aunt, holds 1/3 twice beside her brother B's
// 1/3. They stay as they are until the user acts; the check names S's records
// as repeated and B's share, and 相続再設定 gives each of them one record of
// a half, in both kinds of check table.
TEST(HeirRecordCheck, RecordsOfOnePersonTwiceOverAreNamed) {
    HeirFamilyData given;
    given.persons = {{"D", M, 19600101, 20180601}, {"P1", M, 19300101, 19900101}, {"P2", F, 19320101, 19950101},
                     {"U", M, 19280101, 20000101}, {"A", F, 19290101, 20050101},  {"S", F, 19620101},
                     {"B", M, 19580101}};
    given.parents = {{"D", "P1", "P2"}, {"S", "P1", "P2"}, {"B", "P1", "P2"},
                     {"D", "U", "A", FamilyType::Adopted}, {"S", "U", "A", FamilyType::Adopted}};
    given.decedent = "D";
    for (const bool wholeTable : {false, true}) {
        SCOPED_TRACE(wholeTable ? "whole table" : "check table");
        HeirFamily family(given);
        for (const char* heir : {"S", "B", "S"})
            family.StoreRecord({"D", heir, HeirCategory::Sibling, 11, 1, "1/3", "", CivilLawType::Current,
                                InheritanceCause::Death, 20180601});
        HeirRecordCheck check(family.Store(), family.Material(), family.Calendar(), wholeTable);
        QStringList found;
        for (const HeirRecordFinding& f : check.Compare(family.Id("D")))
            found << GivenName(family, f.personId) + ":" + FaultName(f.fault);
        EXPECT_EQ(found, QStringList({"B:share", "S:repeated"}));
        QStringList reset;
        for (const InheritanceData& r : check.ResetRecords(family.Id("D")))
            reset << GivenName(family, r.heirId) + "|" + r.share;
        EXPECT_EQ(reset, QStringList({"B|1/2", "S|1/2"}));
        EXPECT_EQ(family.RecordsOf("D").size(), 3);

        QVector<CheckResultData> results;
        HeirRecordCheck::AddCheckResults(family.Store(), check.CompareAll(), results);
        ASSERT_EQ(results.size(), 2);
        EXPECT_EQ(results[1].personId, family.Id("S"));
        EXPECT_EQ(results[1].message, QStringLiteral("相続情報に同じ相続人が重複して入っています（被相続人 D）"));
        EXPECT_EQ(results[1].hint, QStringLiteral("相続情報入力で相続再設定を行ってください"));
    }
}

// The check builds its tables without the lines that take nothing (below a
// person alive on the date who inherits in his own right) and without the
// other persons who hold no record: it finds and re-sets what the whole
// table, as the dialog builds it, finds and re-sets.
TEST(HeirRecordCheck, TheCheckTableFindsWhatTheWholeTableFinds) {
    constexpr ADDate Unknown = HeirFamilyData::Unknown;
    // D (died 2020 unless the case says) and W; A alive with A1 and A2 (A1
    // with A11); B dead with B1; C renounced with C1; E disqualified with E1.
    // Births earlier by the given years.
    auto children = [](ADDate deathOfD, ADDate deathOfB, int earlier = 0) {
        const auto born = [earlier](ADDate date) { return date - earlier * 10000; };
        HeirFamilyData given;
        given.persons = {{"D", M, born(19400101), deathOfD}, {"W", F, born(19420101)}, {"A", M, born(19650101)},
                         {"A1", M, born(19900101)},        {"A2", F, born(19920101)}, {"A11", M, born(20150101)},
                         {"B", M, born(19670101), deathOfB}, {"B1", F, born(19950101)}, {"C", F, born(19690101)},
                         {"C1", M, born(19960101)},        {"E", M, born(19710101)},  {"E1", F, born(19970101)}};
        given.couples = {{"D", "W", 1}};
        given.parents = {{"A", "D", "W"}, {"B", "D", "W"},  {"C", "D", "W"}, {"E", "D", "W"},
                         {"A1", "A", ""}, {"A2", "A", ""}, {"A11", "A1", ""}, {"B1", "B", ""},
                         {"C1", "", "C"}, {"E1", "E", ""}};
        given.decedent = "D";
        return given;
    };
    // D without spouse or descendants; his parents dead; S1 alive with S11,
    // S2 dead with S21.
    HeirFamilyData siblings;
    siblings.persons = {{"D", M, 19400101, 20200101}, {"Fa", M, 19100101, 20000101}, {"Mo", F, 19120101, 20010101},
                        {"S1", M, 19420101},          {"S11", M, 19700101},          {"S2", F, 19440101, 20100101},
                        {"S21", F, 19720101}};
    siblings.parents = {{"D", "Fa", "Mo"}, {"S1", "Fa", "Mo"}, {"S2", "Fa", "Mo"}, {"S11", "S1", ""}, {"S21", "", "S2"}};
    siblings.decedent = "D";
    const auto addChild = [](const char* child, const char* parent, ADDate birth = 20180101) {
        return [child, parent, birth](HeirFamily& f) {
            f.Builder().person(child, M, birth);
            f.Builder().child(child, parent, "", 31);
        };
    };
    struct Case {
        const char* name;
        HeirFamilyData given;
        std::vector<Condition> conditions;
        std::function<void(HeirFamily&)> change;
        bool findings; // the change leaves the records wrong
    } cases[] = {
        {"a child below the living son", children(20200101, 20100101),
         {{"C", Cond::Renounced}, {"E", Cond::Disqualified}}, addChild("A3", "A"), false},
        {"a child below the dead son", children(20200101, 20100101),
         {{"C", Cond::Renounced}, {"E", Cond::Disqualified}}, addChild("B2", "B"), true},
        {"a child below the renouncer", children(20200101, 20100101), {{"C", Cond::Renounced}}, addChild("C2", "C"),
         false},
        {"a child below the disqualified son", children(20200101, 20100101), {{"E", Cond::Disqualified}},
         addChild("E2", "E"), true},
        {"a stale record below the living son", children(20200101, 20100101), {},
         [](HeirFamily& f) {
             HeirFamily::Record r;
             r.decedent = "D";
             r.heir = "A11";
             r.category = HeirCategory::Descendant;
             r.share = QStringLiteral("1/9");
             r.date = 20200101;
             f.StoreRecord(r);
         },
         true},
        {"the living son's death", children(20200101, 20100101), {}, [](HeirFamily& f) { SetDeath(f, "A", 20190101); },
         true},
        {"nearest degree: D died in 1955", children(19550101, 19500101, 50), {{"C", Cond::Renounced}},
         addChild("B2", "B", 19490101), true},
        {"D alive, B dead without a date", children(0, Unknown), {}, addChild("A3", "A1"), false},
        {"a child below the living brother", siblings, {}, addChild("S12", "S1"), false},
        {"a child below the dead sister", siblings, {}, addChild("S22", "S2"), true},
        {"the grandson adopted by D", children(20200101, 20100101), {},
         [](HeirFamily& f) { f.Builder().child("A1", "D", "W", 31, FamilyType::Adopted); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeirFamily family(c.given);
        SetRecords(family, c.conditions);
        c.change(family);
        HeirRecordCheck check(family.Store(), family.Material(), family.Calendar());
        HeirRecordCheck whole(family.Store(), family.Material(), family.Calendar(), true);
        const std::vector<HeirRecordFinding> found = whole.CompareAll();
        EXPECT_EQ(check.CompareAll(), found);
        EXPECT_EQ(!found.empty(), c.findings);
        EXPECT_EQ(check.ResetRecords(family.Id("D")), whole.ResetRecords(family.Id("D")));
    }
}

} // namespace
