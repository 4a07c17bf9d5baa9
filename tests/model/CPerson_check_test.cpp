// The store's data check: every finding with its person and texts, the order
// of the rows across categories, and a failure that is not taken for a
// clean result.
#include "model/CCalendar.h"
#include "model/support/FamilyBuilder.h"
#include "support/ScriptedUi.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Packs the date into one decimal number, year, month and day in that order, so 1 January 2000
// becomes 20000101 and plain integer comparison orders dates.
ADDate adDate(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}
// Unpacks the number, lets QDate do the calendar arithmetic and packs it again, so month ends and
// leap years come out right: 281 days after 20000101 is 20001008. A negative count goes back. The
// start must be a full date, since a month or day of 0 makes an invalid QDate.
ADDate daysAfter(ADDate from, int days) {
    return adDate(QDate(from / 10000, from / 100 % 100, from % 100).addDays(days));
}

// A store with a builder and the tweaks the cases need.
struct Family {
    // Must stay declared before the builder, which is initialised from it: members are constructed
    // in declaration order.
    CPerson store;
    FamilyBuilder b{store};

    // Reads the person into a local copy, lets the callback edit it and writes the whole record
    // back. Fields the callback leaves alone keep their values, and nothing reaches the store
    // before the last line.
    void update(const QString& name, const std::function<void(PersonData&)>& change) {
        PersonData p = b.get(name);
        change(p);
        store.UpdatePersonData(p);
    }
    // The flag and the date are set separately, so a date of 0 gives a person who is dead on an
    // unknown day, as the widower case needs.
    void die(const QString& name, ADDate date) {
        update(name, [date](PersonData& p) {
            p.deceased = 1;
            p.death.adDate = date;
        });
    }
    // Adds one inheritance record between two people given by name, by default accepted and caused
    // by death. Calling it again for the same pair adds another record instead of replacing the
    // first, which the civil-law case and the overflow test rely on. A date of 0 leaves the record
    // undated.
    void record(const QString& decedent, const QString& heir, uint8_t law, ADDate date,
                int16_t condition = InheritanceCondition::Accepted, uint8_t cause = InheritanceCause::Death) {
        InheritanceData r;
        r.decedentId = b.id(decedent);
        r.heirId = b.id(heir);
        r.civilLawType = law;
        r.inheritanceDate = date;
        r.condition = condition;
        r.inheritanceCause = cause;
        store.SetInheritanceData(r);
    }
};

// One row as "given name: message"; a row for nobody starts with "-".
QStringList rowsOf(const QVector<CheckResultData>& rows, int16_t n) {
    // Reads exactly the first n rows, so the caller must have checked n against the list's size;
    // an n of -1 gives an empty list.
    QStringList out;
    for (int i = 0; i < n; ++i) {
        const CheckResultData& r = rows[i];
        out << (r.personId == 0 ? QStringLiteral("-") : r.personName.section(QStringLiteral("　"), 1)) +
                   QStringLiteral(": ") + r.message;
    }
    return out;
}

// The leading "-: " is what rowsOf writes for a row whose person id is 0.
const char* const NoDecedent = "-: 被相続人が指定されていません";
const char* const NoRecords = "-: 相続情報が入力されていません";

// The family of the parent cases: the decedent 父 (dead on 2000-01-01),
// his living wife 母 and their child 子.
constexpr ADDate FatherDied = 20000101;
// Only the child's birth date and family type vary. The father is a dead decedent and no
// inheritance is recorded, so the cases built on this also end with the NoRecords row, after
// whatever the birth dates give.
void parents(Family& f, ADDate childBirth, int16_t familyType = FamilyType::Legitimate) {
    f.b.decedent("父", Sex::Male, 19500101);
    f.b.person("母", Sex::Female, 19550101);
    f.b.person("子", Sex::Male, childBirth);
    f.b.couple("父", "母");
    f.b.child("子", "父", "母", 31, familyType);
    f.die("父", FatherDied);
}

// One line of the table: a builder that fills an empty family, the rows expected from it, and the
// arguments for the check. The last two members have defaults, so a case names them only for a
// list (type 1) or an applicant.
struct Case {
    const char* what;
    std::function<void(Family&)> build;
    QStringList rows;
    int16_t diagramType = 0;
    const char* applicant = "";
};

// Each diagram and the rows its check gives, in their order.
const Case findingCases[] = {
    {"empty diagram", [](Family&) {}, {}},
    {"one person, no decedent", [](Family& f) { f.b.person("一"); }, {NoDecedent}},
    {"dead decedent of two without records",
     [](Family& f) {
         f.b.decedent("夫", Sex::Male);
         f.b.person("妻", Sex::Female);
         f.b.couple("夫", "妻");
         // The death is what calls for records: the next case is the same couple with the husband
         // alive and expects no row.
         f.die("夫", 20000101);
     },
     {NoRecords}},
    {"living decedent of two without records",
     [](Family& f) {
         f.b.decedent("夫", Sex::Male);
         f.b.person("妻", Sex::Female);
         f.b.couple("夫", "妻");
     },
     {}},
    {"several decedents: the last, living, counts",
     [](Family& f) {
         f.b.decedent("甲", Sex::Male);
         f.b.decedent("乙", Sex::Female);
         f.b.couple("甲", "乙");
         // Only the decedent flagged first is dead. If he were the one that counted, the NoRecords
         // row would appear.
         f.die("甲", 20000101);
     },
     {}},
    {"several decedents: the last, dead, counts",
     [](Family& f) {
         f.b.decedent("甲", Sex::Male);
         f.b.decedent("乙", Sex::Female);
         f.b.couple("甲", "乙");
         f.die("乙", 20000101);
     },
     {NoRecords}},
    // On a list the rows about persons apart from the family speak of the
    // same decedent as the row about the records: the last one flagged.
    {"several decedents in two families of a list: the last, dead, counts",
     [](Family& f) {
         // The two couples share no relation, so whichever decedent the check goes by leaves the
         // other couple outside the family. The expected rows name 甲 and his wife, which shows
         // that 乙 is the reference.
         f.b.decedent("甲", Sex::Male);
         f.b.person("甲妻", Sex::Female);
         f.b.couple("甲", "甲妻");
         f.b.decedent("乙", Sex::Female);
         f.b.person("乙夫", Sex::Male);
         f.b.couple("乙夫", "乙");
         f.die("乙", 20000101);
     },
     {"甲: 被相続人の家族とつながっていません", "甲妻: 被相続人の家族とつながっていません", NoRecords},
     1},
    {"several decedents in two families of a list: the last, living, counts",
     [](Family& f) {
         f.b.decedent("甲", Sex::Male);
         f.b.person("甲妻", Sex::Female);
         f.b.couple("甲", "甲妻");
         f.b.decedent("乙", Sex::Female);
         f.b.person("乙夫", Sex::Male);
         f.b.couple("乙夫", "乙");
         // 甲 is dead without records, yet no NoRecords row is expected, because 乙 is the decedent
         // that counts and she is alive.
         f.die("甲", 20000101);
     },
     {"甲: 被相続人の家族とつながっていません", "甲妻: 被相続人の家族とつながっていません"},
     1},
    {"born on the father's death day", [](Family& f) { parents(f, FatherDied); }, {NoRecords}},
    {"born 200 days after",
     [](Family& f) { parents(f, daysAfter(FatherDied, 200)); },
     {"子: 父親が死亡した日にまだ生まれていませんが、胎児の可能性があります(200日後)", NoRecords}},
    {"born 280 days after",
     [](Family& f) { parents(f, daysAfter(FatherDied, 280)); },
     {"子: 父親が死亡した日にまだ生まれていませんが、胎児の可能性があります(280日後)", NoRecords}},
    {"born 281 days after",
     [](Family& f) { parents(f, daysAfter(FatherDied, 281)); },
     {"子: 出生前に父親が死亡しています", NoRecords}},
    {"born 300 days after",
     [](Family& f) { parents(f, daysAfter(FatherDied, 300)); },
     {"子: 出生前に父親が死亡しています", NoRecords}},
    {"adopted, born 10 days after the adoptive father's death",
     [](Family& f) { parents(f, daysAfter(FatherDied, 10), FamilyType::Adopted); },
     {"子: 出生前に養父が死亡しています", NoRecords}},
    {"born after the mother's death (no unborn-child grace)",
     [](Family& f) {
         // The child is born on 19991222, ten days before the father's death and one day after the
         // mother's on 19991221. Only the mother's row can result, and a gap of one day would have
         // been within the grace given for a father.
         parents(f, daysAfter(FatherDied, -10));
         f.die("母", daysAfter(FatherDied, -11));
     },
     {"子: 出生前に母親が死亡しています", NoRecords}},
    {"parents born after the child, father first",
     [](Family& f) {
         parents(f, 19400101);
         // Only the year is known here. With month and day 0 the number 19410000 is still greater
         // than the child's 19400101, so the mother is reported as well.
         f.update("母", [](PersonData& p) { p.birth.adDate = 19410000; });
     },
     {"父: 生年月日が子より後になっています", "母: 生年月日が子より後になっています", NoRecords}},
    {"a parent without a birth date is not compared",
     [](Family& f) {
         parents(f, 19400101);
         // Both parents start out younger than the child, as in the case above; clearing their
         // birth dates to 0 is what removes the two rows.
         f.update("父", [](PersonData& p) { p.birth.adDate = 0; });
         f.update("母", [](PersonData& p) { p.birth.adDate = 0; });
     },
     {NoRecords}},
    {"widower: first wife dead without a date, second alive",
     [](Family& f) {
         f.b.decedent("夫", Sex::Male);
         f.b.person("前妻", Sex::Female);
         f.b.person("後妻", Sex::Female);
         f.b.couple("夫", "前妻");
         f.b.couple("夫", "後妻");
         // The deceased flag alone ends the first marriage for the count of living spouses; no
         // death date is needed.
         f.die("前妻", 0);
     },
     {}},
    {"two living wives: a row for him only",
     [](Family& f) {
         // Each wife has a single husband, so the husband is the only person with two living
         // spouses.
         f.b.decedent("夫", Sex::Male);
         f.b.person("妻一", Sex::Female);
         f.b.person("妻二", Sex::Female);
         f.b.couple("夫", "妻一");
         f.b.couple("夫", "妻二");
     },
     {"夫: 配偶者の夫婦関係が２人以上存在します"}},
    {"a person without relation among several",
     [](Family& f) {
         f.b.decedent("夫", Sex::Male);
         f.b.person("妻", Sex::Female);
         // He has no relation at all. The one-person case above shows that someone alone in a
         // diagram does not get this row.
         f.b.person("他人");
         f.b.couple("夫", "妻");
     },
     {"他人: 家族関係が入力されていません"}},
    {"living person passing on by death, not by retirement",
     [](Family& f) {
         f.b.decedent("祖", Sex::Male);
         f.b.person("父", Sex::Male);
         f.b.person("子", Sex::Male);
         f.b.child("父", "祖", "", 31);
         f.b.child("子", "父", "", 31);
         // Lets 父 receive before he passes on; without it he would also be a giver who received
         // nothing.
         f.record("祖", "父", CivilLawType::Current, 0);
         f.record("父", "子", CivilLawType::Current, 0);
         // The 1 fills the condition argument so that the cause can be given. This record adds no
         // second row, since a living person can pass on a house by retirement.
         f.record("父", "子", CivilLawType::OldHouse, 0, 1, InheritanceCause::Retirement);
     },
     {"父: 死亡していないのに相続が発生しています"}},
    {"dead heir who passed nothing on, and dead giver who received nothing",
     [](Family& f) {
         f.b.decedent("祖", Sex::Male);
         f.b.person("父", Sex::Male);
         f.b.person("叔", Sex::Male);
         f.b.person("子", Sex::Male);
         f.b.child("父", "祖", "", 31);
         f.b.child("叔", "祖", "", 32);
         f.b.child("子", "叔", "", 31);
         f.die("父", 20100101);
         f.die("叔", 20100101);
         // 父 receives and dies without passing on, while 叔 passes on without having received, so
         // each gets a different row. The records are undated to keep the date comparisons out of
         // the result.
         f.record("祖", "父", CivilLawType::Current, 0);
         f.record("叔", "子", CivilLawType::Current, 0);
     },
     {"父: 相続を受けた後に死亡しています", "叔: 相続を受けていないのに相続が発生しています"}},
    {"the same in a statutory list: not checked",
     [](Family& f) {
         f.b.decedent("祖", Sex::Male);
         f.b.person("父", Sex::Male);
         f.b.child("父", "祖", "", 31);
         f.die("父", 20100101);
         // 父 is in the same position as in the previous case, but diagram type 1 leaves this
         // finding out.
         f.record("祖", "父", CivilLawType::Current, 0);
     },
     {},
     1},
    {"civil law against the record's date",
     [](Family& f) {
         f.b.decedent("祖", Sex::Male);
         f.b.person("父", Sex::Male);
         f.b.child("父", "祖", "", 31);
         // The records straddle the change of law on 3 May 1947. Current law is wrong on the 2nd
         // and right on the 3rd; the old house succession is right on the 2nd and wrong on the
         // 3rd. The three rows follow the order of the records.
         f.record("祖", "父", CivilLawType::Current, 19470502);
         f.record("祖", "父", CivilLawType::Current, 19470503);
         f.record("祖", "父", CivilLawType::OldHouse, 19470502);
         // Condition 0 replaces the default of accepted, and the expected rows hold no finding of
         // two house successions beside the record above.
         f.record("祖", "父", CivilLawType::OldHouse, 19470503, 0);
         f.record("祖", "父", CivilLawType::OldEstate, 19470503);
         f.record("祖", "父", CivilLawType::Current, 0); // no date: not compared
     },
     {"祖: 現民法は、昭和22年5月3日以降に適用されます",
      "祖: 家督相続（旧民法）は、昭和22年5月2日以前に適用されます",
      "祖: 遺産相続（旧民法）は、昭和22年5月2日以前に適用されます"}},
    {"three current-law records dated after the death",
     [](Family& f) {
         f.b.decedent("被", Sex::Male);
         for (const char* heir : {"一", "二", "三"}) {
             f.b.person(QString::fromUtf8(heir));
             f.b.child(QString::fromUtf8(heir), "被", "", 31);
             // Each record is one day later than the death set below, and each gives its own row:
             // equal rows for the same person are not merged.
             f.record("被", QString::fromUtf8(heir), CivilLawType::Current, 20000102);
         }
         f.die("被", 20000101);
     },
     {"被: 相続日と死亡日が異なります", "被: 相続日と死亡日が異なります", "被: 相続日と死亡日が異なります"}},
    {"two accepted house successions; an undated one counts too",
     [](Family& f) {
         f.b.decedent("戸主", Sex::Male);
         f.b.person("長男", Sex::Male);
         f.b.person("二男", Sex::Male);
         f.b.child("長男", "戸主", "", 31);
         f.b.child("二男", "戸主", "", 32);
         f.record("戸主", "長男", CivilLawType::OldHouse, 19300101);
         // The date of 0 does not take this record out of the count, so the house has two accepted
         // successors.
         f.record("戸主", "二男", CivilLawType::OldHouse, 0);
     },
     {"戸主: ２人以上に家督相続されています"}},
    {"one accepted and one refused house succession",
     [](Family& f) {
         f.b.decedent("戸主", Sex::Male);
         f.b.person("長男", Sex::Male);
         f.b.person("二男", Sex::Male);
         f.b.child("長男", "戸主", "", 31);
         f.b.child("二男", "戸主", "", 32);
         f.record("戸主", "長男", CivilLawType::OldHouse, 19300101);
         // A renounced succession is not counted, which leaves one accepted successor and no row.
         f.record("戸主", "二男", CivilLawType::OldHouse, 19300101, InheritanceCondition::Renounced);
     },
     {}},
    {"heirs born after the inheritance, and one dead on its date",
     [](Family& f) {
         f.b.decedent("被", Sex::Male);
         // The births fall 1, 280 and 281 days after the inheritance, on 20000102, 20001007 and
         // 20001008. The first two are still taken as a possible unborn child, the third is not.
         f.b.person("一", Sex::Male, daysAfter(20000101, 1));
         f.b.person("二", Sex::Male, daysAfter(20000101, 280));
         f.b.person("三", Sex::Male, daysAfter(20000101, 281));
         f.b.person("四", Sex::Male, 19700101);
         for (const char* heir : {"一", "二", "三", "四"}) {
             f.b.child(QString::fromUtf8(heir), "被", "", 31);
             f.record("被", QString::fromUtf8(heir), CivilLawType::Current, 20000101);
         }
         // Dying on the very day of the inheritance already counts as dead by then. Type 1 keeps
         // out the separate finding about heirs who die after inheriting.
         f.die("四", 20000101);
     },
     {"一: 相続を受けた日にまだ生まれていませんが、胎児の可能性があります(1日後)",
      "二: 相続を受けた日にまだ生まれていませんが、胎児の可能性があります(280日後)",
      "三: 相続を受けた日にまだ生まれていません", "四: 相続を受けた日以前に死亡しています"},
     1},
    {"order: loop, persons, applicant, decedent",
     [](Family& f) {
         // One diagram holds a fault for each stage of the check, so the expected list fixes the
         // order of the stages: 子 is an applicant without a record, 孤 has no relation, and 被 is
         // dead without records.
         f.b.decedent("被", Sex::Male);
         f.b.person("子", Sex::Male);
         f.b.person("孤");
         f.b.child("子", "被", "", 31);
         f.b.child("被", "子", "", 31); // a loop
         f.die("被", 20000101);
     },
     {"-: 親子関係がループ（循環）している箇所があります", "孤: 家族関係が入力されていません",
      "子: 相続人ではない人物が申出人になっています", NoRecords},
     1,
     "子"},
    {"an applicant who accepted is no finding",
     [](Family& f) {
         f.b.decedent("被", Sex::Male);
         f.b.person("子", Sex::Male);
         f.b.child("子", "被", "", 31);
         // The accepted record is what makes 子 a valid applicant; in the case above he has none
         // and is reported.
         f.record("被", "子", CivilLawType::Current, 0);
     },
     {},
     1,
     "子"},
};

} // namespace

// Runs each table line on a family of its own, since the builders change the store and the
// findings depend on everything in it.
TEST(CheckData, FindingsByCase) {
    CCalendar calendar;
    for (const Case& c : findingCases) {
        SCOPED_TRACE(c.what);
        Family f;
        c.build(f);
        QVector<CheckResultData> rows{CheckResultData{}}; // replaced, not appended to
        const int16_t n = f.store.CheckData(c.diagramType, f.b.id(QString::fromUtf8(c.applicant)), rows, calendar);
        // Stops the test before rowsOf reads n rows from a list of another size. A failed check,
        // which returns -1, ends here too, whereas a mere difference in the rows lets the
        // remaining cases run.
        ASSERT_EQ(n, rows.size());
        EXPECT_EQ(rowsOf(rows, n), c.rows);
    }
}

// Category, hint and the person's id and name of the rows whose hint varies
// or that name nobody.
TEST(CheckData, RowTextsAndPerson) {
    // The blocks share one list without clearing it, which works because each check replaces the
    // rows of the last.
    CCalendar calendar;
    QVector<CheckResultData> rows;
    {
        SCOPED_TRACE("unborn child of the decedent");
        Family f;
        // The birth falls on 20000410, within the 280 days, so the row is the one about a possible
        // unborn child.
        parents(f, daysAfter(FatherDied, 100));
        f.update("子", [](PersonData& p) { p.surname = QStringLiteral("山田"); });
        ASSERT_EQ(f.store.CheckData(0, 0, rows, calendar), 2);
        EXPECT_EQ(rows[0].category, "家族関係");
        // The father is the decedent, so his child may inherit from him and the hint also points
        // to the inheritance. The next block shows the shorter hint for a father who neither
        // inherited nor is the decedent.
        EXPECT_EQ(rows[0].hint, "生年月日または父親の死亡日または、相続を確認してください");
        EXPECT_EQ(rows[0].personId, f.b.id("子"));
        EXPECT_EQ(rows[0].personName, "山田　子");
        EXPECT_EQ(rows[1].category, "相続情報");
        EXPECT_EQ(rows[1].hint, "相続情報を入力してください");
        EXPECT_EQ(rows[1].personId, 0);
        EXPECT_EQ(rows[1].personName, "");
    }
    {
        SCOPED_TRACE("unborn child of a father who was no heir and no decedent");
        Family f;
        // The grandfather stays alive, so no NoRecords row joins the one under test.
        f.b.decedent("祖", Sex::Male);
        f.b.person("父", Sex::Male);
        f.b.person("子", Sex::Male, daysAfter(FatherDied, 100));
        f.b.child("父", "祖", "", 31);
        f.b.child("子", "父", "", 31);
        f.die("父", FatherDied);
        ASSERT_EQ(f.store.CheckData(0, 0, rows, calendar), 1);
        EXPECT_EQ(rows[0].hint, "生年月日または父親の死亡日を確認してください");
        // Becoming an heir is all that changes for the father, and it is enough to bring the
        // inheritance into the hint.
        f.record("祖", "父", CivilLawType::Current, 0);
        // Type 1 is needed: in type 0 the father, dead after inheriting and with nothing passed
        // on, would get a row of his own.
        ASSERT_EQ(f.store.CheckData(1, 0, rows, calendar), 1) << "in a list the dead heir is not reported";
        EXPECT_EQ(rows[0].hint, "生年月日または父親の死亡日または、相続を確認してください");
    }
    {
        SCOPED_TRACE("two wives and the remaining texts");
        Family f;
        f.b.decedent("夫", Sex::Male);
        f.b.person("妻一", Sex::Female);
        f.b.person("妻二", Sex::Female);
        f.b.couple("夫", "妻一");
        f.b.couple("夫", "妻二");
        f.b.person("子", Sex::Male, 20100101);
        // The child is tied to the mother only. With 夫 as father, the birth in 2010 after his
        // death in 2000 would add a fourth row.
        f.b.child("子", "", "妻一", 31);
        // Dated one day before the death and ten years before the heir's birth, so this single
        // record yields both the second and the third row.
        f.record("夫", "子", CivilLawType::Current, 20000101);
        f.die("夫", 20000102);
        ASSERT_EQ(f.store.CheckData(0, 0, rows, calendar), 3);
        EXPECT_EQ(rows[0].hint, "離婚した場合は、配偶者の関係を「前夫婦」に指定してください　"
                                "配偶者の死亡後に再婚した場合は、配偶者に死亡および死亡日を設定してください");
        EXPECT_EQ(rows[1].message, "相続日と死亡日が異なります");
        EXPECT_EQ(rows[1].hint, "相続情報の相続年月日と死亡日を確認してください");
        EXPECT_EQ(rows[2].message, "相続を受けた日にまだ生まれていません");
        EXPECT_EQ(rows[2].hint, "生年月日および相続情報の相続年月日を確認してください");
    }
}

// A check that fails part-way says so (-1 and its box) instead of reporting
// the diagram clean: here the rows outgrow their 16-bit count.
TEST(CheckData, FailureIsNotNothingFound) {
    Family f;
    f.b.decedent("被", Sex::Male);
    f.b.person("子", Sex::Male);
    f.b.child("子", "被", "", 31);
    f.die("被", 20000101);
    // 16384 records with two rows each make 32768, one more than a signed 16-bit count can hold,
    // so the check fails on the very last row. One record fewer would let it succeed.
    for (int i = 0; i < 16384; ++i) // two rows each: the old date and the differing death date
        f.record("被", "子", CivilLawType::Current, 19470501);
    ScriptedUi ui;
    // The answer has to be queued before the check runs, because the failure opens a message box
    // that waits for one.
    ui.answer(MsgResult::OK);
    QVector<CheckResultData> rows;
    EXPECT_EQ(f.store.CheckData(0, 0, rows, CCalendar()), -1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "CheckData");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].text, "6 オーバーフローしました。");
    EXPECT_EQ(rows.size(), 32767) << "the rows found before the failure stay";
}

// Records that name a person the store does not hold, and a couple of one
// person with itself (a damaged or crafted database), are listed last, each
// with the ids it names; a record converted from the older layout (decedent
// 0) and an id of 0 name nobody and are no fault.
TEST(CheckData, RecordsNamingMissingPersons) {
    Family f;
    const int32_t d = f.b.decedent("被", Sex::Male);
    const int32_t c = f.b.person("子", Sex::Male);
    f.b.child("子", "被", "", 31);
    RelationData ghostFather;
    // The relations are written straight to the store, as the builder works with names and cannot
    // point to a person who was never added. The ids from 901 up belong to nobody here.
    ghostFather.childId = c;
    ghostFather.fatherId = 901;
    const int32_t r1 = f.store.AddRelationData(ghostFather);
    RelationData ghostChild;
    // The mother exists, but the row is about the child, and since that person is missing it
    // carries the id 0.
    ghostChild.childId = 902;
    ghostChild.motherId = d;
    const int32_t r2 = f.store.AddRelationData(ghostChild);
    CoupleRelData self;
    self.husbandId = self.wifeId = d;
    const int32_t c1 = f.store.AddCoupleRelData(self);
    CoupleRelData ghostWife;
    ghostWife.husbandId = d;
    ghostWife.wifeId = 903;
    ghostWife.coupleRelCode = 2;
    const int32_t c2 = f.store.AddCoupleRelData(ghostWife);
    // Takes raw ids so that any of the three people can be missing. The id is read back after the
    // call that stores the record, because the expected messages quote it.
    auto record = [&f](int32_t from, int32_t to, int32_t represented) {
        InheritanceData r;
        r.decedentId = from;
        r.heirId = to;
        r.representedId = represented;
        f.store.SetInheritanceData(r);
        return r.id;
    };
    const int32_t i1 = record(904, c, 0);
    record(0, c, 0); // the older layout's records have no decedent
    const int32_t i3 = record(d, c, 905);

    QVector<CheckResultData> rows;
    const int16_t n = f.store.CheckData(0, 0, rows, CCalendar());
    // The loop below indexes from n - 6, so fewer rows would read before the start of the list.
    // More are allowed, since ordinary findings may come first.
    ASSERT_GE(n, 6);
    const QString rel = QStringLiteral("存在しない人物を指す親子関係があります（関係ID %1：子 %2、父 %3、母 %4）");
    // Shared tail of two messages: the part in front tells a couple of one person from a couple
    // with a missing one.
    const QString couple = QStringLiteral("夫婦関係があります（関係ID %1：夫 %2、妻 %3）");
    const QString inh = QStringLiteral("存在しない人物を指す相続情報があります（相続ID %1：被相続人 %2、相続人 %3、被代襲者 %4）");
    // Relations come first, then couples, then inheritances, each group in the order added. The
    // person of a row is the child, the husband or the heir, or 0 where the store does not hold
    // that child.
    const struct {
        QString message;
        int32_t personId;
    } expected[] = {
        {rel.arg(r1).arg(c).arg(901).arg(0), c},
        {rel.arg(r2).arg(902).arg(0).arg(d), 0},
        {QStringLiteral("同じ人物どうしの") + couple.arg(c1).arg(d).arg(d), d},
        {QStringLiteral("存在しない人物を指す") + couple.arg(c2).arg(d).arg(903), d},
        {inh.arg(i1).arg(904).arg(c).arg(0), c},
        {inh.arg(i3).arg(d).arg(c).arg(905), c},
    };
    for (int k = 0; k < 6; ++k) {
        const CheckResultData& row = rows[n - 6 + k];
        SCOPED_TRACE(row.message.toStdString());
        EXPECT_EQ(row.message, expected[k].message);
        EXPECT_EQ(row.personId, expected[k].personId);
        EXPECT_FALSE(row.hint.isEmpty());
    }
    // No earlier row may speak of missing people. If the record with decedent 0 were reported, it
    // would push the first of the six up into this range.
    for (int k = 0; k < n - 6; ++k)
        EXPECT_FALSE(rows[k].message.startsWith(QStringLiteral("存在しない"))) << rows[k].message.toStdString();
}
