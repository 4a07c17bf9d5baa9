/*
 * Exercises saving a CPerson store to its SQLite database file and loading it back, including how
 * both behave when the file or its rows are bad. Each test gets a fresh database in its own
 * temporary directory, mostly fills a store through the shared fixture, then compares the reloaded
 * store or reads the tables directly with SQL helpers. Message boxes are answered and recorded by
 * a ScriptedUi that must be alive before the save or load runs, with an answer queued where a box
 * is expected. Failures are judged from both sides: the file has to keep its content, while the
 * store has to keep its pending deletions after a save or end up empty after a load.
 */
#include "model/CPerson.h"

#include "model/CCalendar.h"

#include "platform/core/FileOps.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "model/support/CPersonTestPeer.h"
#include "model/support/PersonDbFixture.h"
#include "support/ChildProcess.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only the start of the box text: the path of the file follows it, as the missing-file save checks
// in full.
const QString NotFound = QStringLiteral("データベースが見つかりません。\n\n");
// A number or a count beyond what the store holds: the box says why, not only "overflow".
const QString TooLarge = QStringLiteral("6 データベースが壊れているか、大きすぎて読み込めません。");

// Every date here can survive a round trip: the death and retirement flags are set, and an era
// comes with its era year. A test that needs a droppable value should use lossyPerson instead,
// since the reloaded copy of this person is compared field for field.
PersonData fullPerson() {
    PersonData p;
    p.code = QStringLiteral("0012");
    p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    p.surname = QStringLiteral("山田");
    p.givenNameKana = QStringLiteral("ﾀﾛｳ");
    p.givenName = QStringLiteral("太郎");
    p.address = QStringLiteral("東京都千代田区千代田1-1\n2階");
    p.postalCode = QStringLiteral("100-0001");
    p.phone = QStringLiteral("03-1234-5678");
    p.registeredAddress = QStringLiteral("東京都千代田区千代田1番1");
    p.domicile = QStringLiteral("京都府京都市");
    p.birth = {19500101, QStringLiteral("昭和"), 25};
    p.deceased = 1;
    p.death = {20200505, QStringLiteral("令和"), 2};
    p.retired = 1;
    p.retirement = {19400101, QStringLiteral("昭和"), 15};
    p.isDecedent = 1;
    p.sex = Sex::Male;
    p.representative = 1;
    p.relationName = QStringLiteral("本人");
    p.attrPrintMode = 2;
    // Quotes, a semicolon and a double dash would break or cut short a statement built by pasting
    // text together, so this value comes back intact only if it is passed as data.
    p.remarks = QStringLiteral("O'Brien \"引用\"; --");
    // Three shapes of extra item: complete, content only, and heading only with a date whose month
    // and day are 00 and which has no era. Array index 0 is stored as No 1, so extra[2] is the row
    // with No 3.
    p.extra[0] = {1, QStringLiteral("学歴"), {19720401, QStringLiteral("昭和"), 47}, QStringLiteral("大学卒業")};
    p.extra[1] = {0, QString(), {}, QStringLiteral("内容のみ")};
    p.extra[2] = {1, QStringLiteral("見出のみ"), {19800000, QString(), 0}, QString()};
    p.extraCount = 3;
    p.shareNumerator = 1; // derived, never stored
    p.shareDenominator = 3;
    return p;
}

// What the file does not keep: a death or retirement date without its flag,
// an era without its era year (or the reverse), a date part without a
// western date.
PersonData lossyPerson() {
    PersonData p;
    p.surname = QStringLiteral("鈴木");
    p.sex = Sex::Female;
    p.birth = {19600101, QStringLiteral("昭和"), 0};
    // The deceased and retired flags are not set for this person, so these two otherwise complete
    // dates are dropped as a whole.
    p.death = {20000101, QStringLiteral("平成"), 12};
    p.retirement = {19900101, QStringLiteral("平成"), 2};
    // The two items lose different things: the first keeps 19850601 but not the era year 60, which
    // has no era, while the second has no western date and so loses 昭和 3 entirely.
    p.extra[0] = {1, QStringLiteral("婚姻"), {19850601, QString(), 60}, QStringLiteral("入籍")};
    p.extra[1] = {0, QStringLiteral("不明"), {0, QStringLiteral("昭和"), 3}, QString()};
    p.extraCount = 2;
    return p;
}

// Starts from lossyPerson and blanks just what the round trip drops, so a field added there is
// expected back unchanged unless it is also cleared here. The id is a parameter because the store
// assigns it on adding.
PersonData lossyPersonAsLoaded(int32_t id) {
    PersonData p = lossyPerson();
    p.id = id;
    p.birth = {19600101, QString(), 0};
    p.death = {};
    p.retirement = {};
    p.extra[0].date = {19850601, QString(), 0};
    p.extra[1].date = {};
    return p;
}

// The fixed fields give a record distinct enum values and a represented person, so that the round
// trip covers them as well. Date 0 and an empty share are valid input and stand for values that
// are absent.
InheritanceData inheritance(int32_t decedent, int32_t heir, ADDate date, const QString& share) {
    InheritanceData h;
    h.DataVersion = DataVersion::Old;
    h.decedentId = decedent;
    h.heirId = heir;
    h.civilLawType = CivilLawType::OldHouse;
    h.inheritanceCause = InheritanceCause::Retirement;
    h.inheritanceKind = InheritanceKind::LegalHeir;
    h.condition = InheritanceCondition::Divided;
    h.inheritanceDate = date;
    h.share = share;
    h.heirCategory = HeirCategory::Descendant;
    h.representedId = 3;
    return h;
}

// A snapshot of the store's four kinds of record, in the order the store returns them, so
// comparing two snapshots checks order as well as content.
struct Listing {
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> inheritances;
};

Listing listing(const CPerson& store) {
    Listing l;
    store.GetPersonDataAll(l.persons);
    store.GetRelationDataAll(l.relations);
    store.GetCoupleRelDataAll(l.couples);
    // Decedent id 0 selects the records of all decedents: the filled store has records for
    // decedents 1, 1 and 2, and the tests expect all three back.
    store.GetInheritanceDataByInheriteeID(0, l.inheritances);
    return l;
}

// Fixture that owns the temporary directory and the path of an empty person database inside it.
// Its helpers build the standard store and run the save and the failing load the same way for each
// test, so the ids fillStore asserts are relied on throughout.
class PersonDbTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so nothing one test writes to m_db can
    // reach another.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_db = makePersonDb(m_dir.path());
    }

    // Persons 1 (every field), 2 (nothing but a name), 3 (what the file
    // drops); relations 4 and 5, couple 6; inheritance records 2, 3, 4 after
    // the first of four was removed.
    void fillStore(CPerson& store) {
        // The asserted return values pin the ids, because later tests delete and look up records
        // by these literal numbers. An ASSERT leaves just the function it is in, which must return
        // void.
        ASSERT_EQ(store.AddPersonData(fullPerson()), 1);
        ASSERT_EQ(store.AddPersonData(makePerson(0, QStringLiteral("山田"), QStringLiteral("花子"))), 2);
        ASSERT_EQ(store.AddPersonData(lossyPerson()), 3);
        // Child 2 with father 1 and no mother: the mother id 0 is what must become Null in the
        // file. The adopted family type gives that column a value other than the default one.
        RelationData r = makeRelation(0, 2, 1, 0, 51);
        r.familyType = FamilyType::Adopted;
        ASSERT_EQ(store.AddRelationData(r), 1);
        ASSERT_EQ(store.AddRelationData(makeRelation(0, 3, 1, 2, 31)), 2);
        // The couple gets id 3 because relations and couples draw from one sequence, in which the
        // two relations already took 1 and 2.
        ASSERT_EQ(store.AddCoupleRelData(makeCouple(0, 1, 2, 2)), 3);
        InheritanceData h[4] = {inheritance(1, 9, 19450815, QStringLiteral("1/1")),
                                inheritance(1, 2, 19450815, QStringLiteral("2/6")),
                                inheritance(1, 3, 0, QString()), inheritance(2, 3, 20010101, QStringLiteral("全部"))};
        for (InheritanceData& record : h)
            store.SetInheritanceData(record);
        // Removing the first record leaves ids 2, 3 and 4, so ids and positions differ. Without
        // this gap a save that wrote the ids instead of the positions would go unnoticed.
        ASSERT_TRUE(store.DeleteInheritanceData(1));
    }

    bool save(CPerson& store, const QString& file) {
        ScriptedUi ui;
        return store.SaveToDB(file);
    }

    // Loads the file into a store holding a diagram: the load fails with one
    // critical box starting with boxStart and leaves the store empty.
    void expectFailedLoad(const QString& file, const QString& boxStart) {
        CPerson store;
        // Starting from a filled store makes the emptiness checks below meaningful; with a new
        // store they would hold even if the load had touched nothing.
        fillStore(store); // a diagram open before
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(store.LoadFromDB(file));
        // An ASSERT rather than an EXPECT, since the lines below index the first box and would
        // read past the end if none was shown.
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("LoadFromDB"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(ui.boxes()[0].text.startsWith(boxStart)) << ui.boxes()[0].text.toStdString();
        EXPECT_EQ(store.GetPersonNum(), 0);
        EXPECT_TRUE(relationIds(store).isEmpty());
        EXPECT_TRUE(coupleIds(store).isEmpty());
        EXPECT_TRUE(inheritanceIds(store).isEmpty());
        EXPECT_TRUE(CPersonTestPeer::deletedPersonIds(store).isEmpty());
        // An emptied store must not count as edited, although it held records that were never
        // saved.
        EXPECT_FALSE(store.IsEdit());
    }

    // Deletes the directory with everything in it when the fixture is destroyed, including any
    // journal or extra database a test puts there.
    QTemporaryDir m_dir;
    QString m_db;
};

} // namespace

// Everything the file keeps comes back; what it does not keep comes back empty.
TEST_F(PersonDbTest, SavedStoreLoadsBackEqual) {
    CPerson saved;
    fillStore(saved);
    ASSERT_TRUE(save(saved, m_db));
    EXPECT_FALSE(saved.IsEdit());

    CPerson loaded;
    // The loading store holds an unrelated person first, so the count of 3 below also shows that a
    // load replaces the content instead of adding to it.
    loaded.AddPersonData(makePerson(0, QStringLiteral("前の図")));
    {
        ScriptedUi ui;
        ASSERT_TRUE(loaded.LoadFromDB(m_db));
    }
    EXPECT_FALSE(loaded.IsEdit());

    const Listing before = listing(saved);
    const Listing after = listing(loaded);
    ASSERT_EQ(after.persons.size(), 3);
    PersonData full = before.persons[0];
    // The share fields are derived and never written, so the expected copy has them at 0 where the
    // saved person has 1 and 3.
    full.shareNumerator = full.shareDenominator = 0;
    EXPECT_TRUE(after.persons[0] == full) << "person with every field";
    EXPECT_TRUE(after.persons[1] == before.persons[1]) << "person with a name only";
    EXPECT_TRUE(after.persons[2] == lossyPersonAsLoaded(3)) << "dates the file does not keep";
    EXPECT_EQ(after.relations, before.relations);
    EXPECT_EQ(after.couples, before.couples);
    ASSERT_EQ(after.inheritances.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        InheritanceData expected = before.inheritances[i];
        // Positions 0, 1 and 2 held ids 2, 3 and 4 before the save and come back as 1, 2 and 3;
        // everything else in the record must match.
        expected.id = i + 1; // renumbered by position
        EXPECT_TRUE(after.inheritances[i] == expected);
    }
}

// Empty texts, missing dates, era years of 0, parent ids of 0 and inheritance
// dates of 0 are Null in the file; flags and the print mode as the file holds them.
TEST_F(PersonDbTest, FileHoldsNullForEmptyValues) {
    CPerson store;
    fillStore(store);
    ASSERT_TRUE(save(store, m_db));
    // Each case names one cell and its expected text, with NULL for a Null. The flag of person 1
    // is 5 because it packs two fields: representative 1 plus twice the print mode 2. Item No is
    // the array index plus 1, and inheritance ID is the position, so row 1 holds record 2 with its
    // share 2/6. Person 3 keeps the birth era 昭和 in the file although its year is Null; it is the
    // load that drops it.
    struct Case {
        const char* table;
        const char* column;
        const char* where;
        // Values bound to the question marks of the condition in order, so there must be one for
        // each: person id alone, or person id and item No.
        std::vector<int> keys;
        const char* expected;
    } cases[] = {
        {"人物情報", "姓ｶﾅ", "\"ID\" = ?", {1}, "ﾔﾏﾀﾞ"},
        {"人物情報", "順番", "\"ID\" = ?", {3}, "3"},
        {"人物情報", "代表者ﾌﾗｸﾞ", "\"ID\" = ?", {1}, "5"},
        {"人物情報", "故人ﾌﾗｸﾞ", "\"ID\" = ?", {1}, "1"},
        {"人物情報", "住所", "\"ID\" = ?", {2}, "NULL"},
        {"人物情報", "誕生日西暦年月日", "\"ID\" = ?", {2}, "NULL"},
        {"人物情報", "誕生日和暦元号", "\"ID\" = ?", {2}, "NULL"},
        {"人物情報", "誕生日和暦元号", "\"ID\" = ?", {3}, "昭和"},
        {"人物情報", "誕生日和暦年", "\"ID\" = ?", {3}, "NULL"},
        {"人物情報", "故人ﾌﾗｸﾞ", "\"ID\" = ?", {3}, "0"},
        {"人物情報", "命日西暦年月日", "\"ID\" = ?", {3}, "NULL"},
        {"人物情報", "命日和暦元号", "\"ID\" = ?", {3}, "NULL"},
        {"人物情報", "隠居日西暦年月日", "\"ID\" = ?", {3}, "NULL"},
        {"人物追加情報", "見出", "\"人物ID\" = ? AND \"No\" = ?", {1, 2}, "NULL"},
        {"人物追加情報", "西暦年月日", "\"人物ID\" = ? AND \"No\" = ?", {1, 2}, "NULL"},
        {"人物追加情報", "和暦元号", "\"人物ID\" = ? AND \"No\" = ?", {3, 2}, "NULL"},
        {"人物追加情報", "記載ﾌﾗｸﾞ", "\"人物ID\" = ? AND \"No\" = ?", {1, 3}, "1"},
        {"親子情報", "母親ID", "\"ID\" = ?", {1}, "NULL"},
        {"親子情報", "家系種別ｺｰﾄﾞ", "\"ID\" = ?", {1}, "1"},
        {"相続情報", "相続分", "\"ID\" = ?", {1}, "2/6"},
        {"相続情報", "相続年月日", "\"ID\" = ?", {2}, "NULL"},
        {"相続情報", "相続分", "\"ID\" = ?", {2}, "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(cell(m_db, QString::fromUtf8(c.table), QString::fromUtf8(c.column), QString::fromUtf8(c.where),
                       c.keys),
                  QString::fromUtf8(c.expected));
    }
}

// A re-save removes exactly the remembered rows, items beyond each count and
// inheritance rows beyond the record count; rows the store never held stay.
TEST_F(PersonDbTest, ResaveRemovesRememberedRowsAndTrims) {
    CPerson store;
    fillStore(store);
    ASSERT_TRUE(save(store, m_db));
    // Rows written behind the store's back: a person 99 with one item and a relation 98. The store
    // neither holds them nor remembers deleting them, so the save has no reason to remove them.
    execSql(m_db, {"INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", "
                   "\"被相続人ﾌﾗｸﾞ\", \"代表者ﾌﾗｸﾞ\") VALUES (99, 50, 0, 0, 0, 0, 0)",
                   "INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\") VALUES (99, 1, 0)",
                   "INSERT INTO \"親子情報\" VALUES (98, 99, NULL, NULL, 31, 0)"});

    PersonData first;
    ASSERT_TRUE(store.GetPersonData(1, first));
    // Lowering the count from 3 to 1 is how items are removed; items No 2 and 3 are not reported
    // as deletions, so the save has to trim them by the count.
    first.extraCount = 1;
    ASSERT_TRUE(store.UpdatePersonData(first));
    ASSERT_TRUE(store.DeletePersonData(3));
    // Deleting person 3 does not remove the relation that names it as a child, which is why this
    // separate call still finds relation 2.
    ASSERT_TRUE(store.DeleteRelationData(2));
    ASSERT_TRUE(store.DeleteCoupleRelData(3));
    ASSERT_TRUE(store.DeleteInheritanceData(3)); // the second of 2, 3, 4
    ASSERT_TRUE(save(store, m_db));

    // Collects one column of a table as comma-separated text. A dumped row is a list of name=value
    // fields split by bars, and matching from the start of the field keeps ID from also picking up
    // 人物ID. Values containing a bar would be split, so it suits the id columns used here. A table
    // without rows gives an empty string.
    auto column = [&](const char* table, const char* col) {
        QStringList values;
        for (const QString& row : dumpTable(m_db, QString::fromUtf8(table)))
            for (const QString& field : row.split(QLatin1Char('|')))
                if (field.startsWith(QString::fromUtf8(col) + QLatin1Char('=')))
                    values << field.section(QLatin1Char('='), 1);
        return values.join(QLatin1Char(','));
    };
    EXPECT_EQ(column("人物情報", "ID"), QStringLiteral("1,2,99"));
    EXPECT_EQ(column("人物追加情報", "人物ID"), QStringLiteral("1,99")) << "items beyond the count or of a deleted person";
    EXPECT_EQ(column("親子情報", "ID"), QStringLiteral("1,98"));
    EXPECT_EQ(column("配偶者情報", "ID"), QString());
    // The records left are 2 and 4, which take rows 1 and 2, so the old row 3 lies beyond the
    // record count and goes.
    EXPECT_EQ(column("相続情報", "ID"), QStringLiteral("1,2"));
    EXPECT_EQ(column("相続情報", "相続人ID"), QStringLiteral("2,3")) << "rows 1 and 2 hold the first and third record";
    // Once the save has succeeded the remembered ids must be forgotten, or a later save would
    // delete rows again that may since have been written anew.
    EXPECT_TRUE(CPersonTestPeer::deletedPersonIds(store).isEmpty());
    EXPECT_TRUE(CPersonTestPeer::deletedRelationIds(store).isEmpty());
    EXPECT_TRUE(CPersonTestPeer::deletedCoupleIds(store).isEmpty());
    EXPECT_FALSE(store.IsEdit());

    const QStringList content = dumpAll(m_db);
    ASSERT_TRUE(save(store, m_db));
    EXPECT_EQ(dumpAll(m_db), content) << "saving again without a change changed the file";

    // Persons go only through remembered deletions, and a new store has none. Inheritance rows go
    // by count, and a count of 0 leaves no row.
    CPerson empty;
    ASSERT_TRUE(save(empty, m_db));
    EXPECT_EQ(column("人物情報", "ID"), QStringLiteral("1,2,99")) << "an empty store deletes no person";
    EXPECT_EQ(column("相続情報", "ID"), QString()) << "an empty store empties the inheritance table";
}

// A save that fails part-way leaves the file as it was and the store with
// the deletions and flags the next save still needs.
TEST_F(PersonDbTest, FailedSaveChangesNeitherFileNorStore) {
    CPerson store;
    fillStore(store);
    ASSERT_TRUE(save(store, m_db));
    // One deletion of each kind, all still unsaved, so that each remembered list has something to
    // lose if the failing save cleared it too early.
    ASSERT_TRUE(store.DeletePersonData(3));
    ASSERT_TRUE(store.DeleteRelationData(2));
    ASSERT_TRUE(store.DeleteCoupleRelData(3));
    // Two inheritance records stay on purpose: the triggers below fire only when a record is
    // written, so a store without any would save without failing.
    ASSERT_TRUE(store.DeleteInheritanceData(2));
    // The inheritance records are written last: persons, items and deletions
    // have all run when this fires.
    execSql(m_db, {"CREATE TRIGGER fail_insert BEFORE INSERT ON \"相続情報\" BEGIN "
                   "SELECT RAISE(ABORT, 'injected failure'); END",
                   "CREATE TRIGGER fail_update BEFORE UPDATE ON \"相続情報\" BEGIN "
                   "SELECT RAISE(ABORT, 'injected failure'); END"});
    // Taken after the triggers are in place and before the save, so any difference afterwards can
    // only come from the failed save.
    const QStringList before = dumpAll(m_db);
    const auto flags = CPersonTestPeer::flags(store);
    {
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(store.SaveToDB(m_db));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("SaveToDB"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        // RAISE(ABORT) fails the statement with SQLite's constraint error, whose code 19 opens the
        // box text.
        EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("19 "))) << ui.boxes()[0].text.toStdString();
    }
    EXPECT_EQ(dumpAll(m_db), before) << "a failed save left part of its work in the file";
    EXPECT_EQ(CPersonTestPeer::deletedPersonIds(store), QVector<int32_t>{3});
    EXPECT_EQ(CPersonTestPeer::deletedRelationIds(store), QVector<int32_t>{2});
    EXPECT_EQ(CPersonTestPeer::deletedCoupleIds(store), QVector<int32_t>{3});
    EXPECT_EQ(CPersonTestPeer::flags(store), flags);

    // With the cause gone, the same store is saved again. The three rows can disappear only if the
    // store still remembers their ids, which makes this the practical proof of the checks above.
    execSql(m_db, {"DROP TRIGGER fail_insert", "DROP TRIGGER fail_update"});
    ASSERT_TRUE(save(store, m_db));
    EXPECT_EQ(cell(m_db, "人物情報", "ID", "\"ID\" = ?", {3}), QStringLiteral("<no row>"));
    EXPECT_EQ(cell(m_db, "親子情報", "ID", "\"ID\" = ?", {2}), QStringLiteral("<no row>"));
    EXPECT_EQ(cell(m_db, "配偶者情報", "ID", "\"ID\" = ?", {3}), QStringLiteral("<no row>"));
}

// A file that is missing or not a person database is refused before anything
// is written; a missing one is not created.
TEST_F(PersonDbTest, SaveRefusesMissingAndForeignFiles) {
    struct Case {
        const char* name;
        QByteArray bytes; // the file's content; empty name of a schema below
        // Null means no database is built and the bytes decide, where empty bytes mean no file at
        // all. An empty string asks for a file of zero length, and other text is the SQL that
        // creates a database with a different layout.
        const char* schema;
        QString boxStart;
    } cases[] = {
        {"missing", {}, nullptr, NotFound},
        {"garbage", QByteArray("Standard Jet DB").repeated(200), nullptr, QStringLiteral("26 ")},
        {"empty file", QByteArray(), "", QStringLiteral("1 ")},
        {"other layout", {}, "CREATE TABLE \"人物情報\" (\"ID\" INTEGER PRIMARY KEY, \"順番\" INTEGER);",
         QStringLiteral("1 ")},
    };
    // SQLite takes a file of zero length for a valid empty database, so that case fails like the
    // other layout, for want of the expected tables, and not like the garbage, which is no
    // database at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = m_dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".mdb"));
        if (c.schema && *c.schema)
            Database::create(file, QString::fromUtf8(c.schema));
        else if (c.schema || !c.bytes.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // Read before the save is tried, so the bytes can be compared afterwards. For the missing
        // file it stays empty and is not used.
        QByteArray before;
        if (QFile f(file); f.open(QIODevice::ReadOnly))
            before = f.readAll();

        CPerson store;
        fillStore(store);
        // Gives the store a pending deletion, which the refusal must leave in place so that the
        // user can still save to a proper file.
        ASSERT_TRUE(store.DeletePersonData(2));
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(store.SaveToDB(file));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("SaveToDB"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(ui.boxes()[0].text.startsWith(c.boxStart)) << ui.boxes()[0].text.toStdString();
        if (QString::fromUtf8(c.name) == QLatin1String("missing")) {
            EXPECT_EQ(ui.boxes()[0].text, NotFound + file);
            EXPECT_FALSE(QFile::exists(file)) << "the save created the file";
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before) << "a foreign file was written";
        }
        EXPECT_EQ(CPersonTestPeer::deletedPersonIds(store), QVector<int32_t>{2});
        EXPECT_TRUE(store.IsEdit());
    }
}

// Rows written by hand: order by position then id, items renumbered and
// capped at 20, inheritance ids by position, the date and flag rules.
TEST_F(PersonDbTest, LoadOrdersRenumbersAndAppliesTheDateRule) {
    {
        // The inner block ends the transaction and closes this connection before the store opens
        // the same file.
        Database db = Database::openReadWrite(m_db);
        Transaction tx(db);
        // The deceased and retired flags are fixed at 1, so a missing flag cannot be why a date
        // comes back empty; only the incomplete date parts can.
        const QString person = QStringLiteral(
            "INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", \"被相続人ﾌﾗｸﾞ\", "
            "\"代表者ﾌﾗｸﾞ\", \"誕生日西暦年月日\", \"誕生日和暦元号\", \"誕生日和暦年\", \"命日西暦年月日\", "
            "\"命日和暦元号\", \"命日和暦年\", \"隠居日西暦年月日\", \"隠居日和暦元号\", \"隠居日和暦年\") "
            "VALUES (?, ?, 0, 1, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Persons 5 and 2 share position 1 and are inserted with the higher id first, so only a
        // tie broken by id puts 2 before 5. Person 9 is inserted last but has position 0 and must
        // lead.
        db.execute(person, {5, 1, 5, DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(),
                            DbValue(), DbValue()});
        // Each date of person 2 lacks a different part: the birth its era, the death its era year,
        // the retirement its western date. The first two keep the western date alone and the third
        // becomes empty.
        db.execute(person, {2, 1, 4, 19500101, DbValue(), 25, 20000101, QStringLiteral("平成"), DbValue(),
                            DbValue(), QStringLiteral("昭和"), 3});
        db.execute(person, {9, 0, 0, 19890108, QStringLiteral("平成"), 1, DbValue(), DbValue(), DbValue(), DbValue(),
                            DbValue(), DbValue()});
        const QString item = QStringLiteral(
            "INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\", \"内容\") VALUES (?, ?, 1, ?)");
        // Inserted out of order and with a gap, so the load has to sort by No and then close the
        // gap.
        for (int no : {5, 1, 2})
            db.execute(item, {2, no, QStringLiteral("item%1").arg(no)});
        for (int no = 25; no >= 1; --no)
            db.execute(item, {5, no, QStringLiteral("n%1").arg(no)});
        db.execute(QStringLiteral("INSERT INTO \"親子情報\" VALUES (4, 2, NULL, 9, 51, 2), (1, 9, 5, NULL, 31, 0)"));
        db.execute(QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (8, 5, 2, 3), (6, 9, 2, 1)"));
        const QString inh = QStringLiteral("INSERT INTO \"相続情報\" VALUES (?, 110, 5, ?, 2, 1, 11, 1, 2, 0, NULL, NULL)");
        // The heir is set to ten times the row id, so a record can still be traced to its row
        // after renumbering: rows 3, 7 and 9 become ids 1, 2 and 3 with heirs 30, 70 and 90.
        for (int id : {9, 3, 7})
            db.execute(inh, {id, id * 10});
        tx.commit();
    }
    CPerson store;
    {
        ScriptedUi ui;
        ASSERT_TRUE(store.LoadFromDB(m_db));
    }
    const Listing l = listing(store);
    EXPECT_EQ(idsOf(l.persons), (QVector<int32_t>{9, 2, 5})) << "順番, then ID";
    ASSERT_EQ(l.persons.size(), 3);
    const PersonData& p2 = l.persons[1];
    EXPECT_EQ(p2.birth, (DateData{19500101, QString(), 0})) << "a western date without its era";
    EXPECT_EQ(p2.death, (DateData{20000101, QString(), 0})) << "an era without its era year";
    EXPECT_EQ(p2.retirement, DateData{}) << "an era without a western date";
    EXPECT_EQ(l.persons[0].birth, (DateData{19890108, QStringLiteral("平成"), 1}));
    // The flag column is split again on loading: 4 gives representative 0 and print mode 2, while
    // 5 for person 5 gives 1 and 2.
    EXPECT_EQ(p2.representative, 0);
    EXPECT_EQ(p2.attrPrintMode, 2);
    EXPECT_EQ(l.persons[2].representative, 1);
    EXPECT_EQ(l.persons[2].attrPrintMode, 2);
    EXPECT_EQ(p2.deceased, 1);
    ASSERT_EQ(p2.extraCount, 3);
    EXPECT_EQ(p2.extra[2].content, QStringLiteral("item5")) << "items 1, 2, 5 become 1, 2, 3";
    // Of the 25 rows the first 20 by No are kept, so the last one is n20 even though n25 was
    // inserted first.
    ASSERT_EQ(l.persons[2].extraCount, 20);
    EXPECT_EQ(l.persons[2].extra[19].content, QStringLiteral("n20"));
    EXPECT_EQ(idsOf(l.relations), (QVector<int32_t>{1, 4}));
    EXPECT_EQ(l.relations[1].fatherId, 0) << "a Null father";
    EXPECT_EQ(l.relations[0].motherId, 0);
    EXPECT_EQ(idsOf(l.couples), (QVector<int32_t>{6, 8}));
    EXPECT_EQ(idsOf(l.inheritances), (QVector<int32_t>{1, 2, 3}));
    EXPECT_EQ(l.inheritances[0].heirId, 30);
    EXPECT_EQ(l.inheritances[2].heirId, 90);

    // The load leaves rows 21 to 25 in the file. They go with this save, which trims the items of
    // person 5 to the count of 20 the store now holds.
    ASSERT_TRUE(save(store, m_db));
    EXPECT_EQ(dumpTable(m_db, QStringLiteral("人物追加情報")).filter(QRegularExpression(QStringLiteral("^人物ID=5\\|"))).size(),
              20)
        << "the next save drops the items past the 20th";
}

namespace {
// The schema without its row keys, for files holding an id twice.
QString withoutRowKeys(QString schema) {
    // In SQLite an INTEGER PRIMARY KEY column is the row's own key and rejects duplicates. As a
    // plain INTEGER it accepts them, and each row still has a separate hidden rowid.
    return schema.replace(QRegularExpression(QStringLiteral("INTEGER\\s+PRIMARY KEY")), QStringLiteral("INTEGER"));
}

// A person row every load accepts.
const QString validPerson = QStringLiteral(
    "INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", \"被相続人ﾌﾗｸﾞ\", "
    "\"代表者ﾌﾗｸﾞ\") VALUES (1, 1, 1, 0, 0, 0, 0)");

// A file a load refuses, and how its error box starts.
struct FailedLoad {
    const char* name;
    std::function<QString()> make; // the file to load
    QString boxStart;
};
} // namespace

// A load of a file that is no diagram fails and leaves an empty store, never
// a part of the diagram open before.
TEST_F(PersonDbTest, FailedLoadOfAFileThatIsNoDiagramLeavesTheStoreEmpty) {
    const FailedLoad cases[] = {
        {"missing", [&] { return m_dir.filePath(QStringLiteral("none.mdb")); }, NotFound},
        {"garbage",
         [&] {
             const QString f = m_dir.filePath(QStringLiteral("garbage.mdb"));
             // The local QFile is closed when the lambda returns, so all the bytes are on disk
             // before the load opens the file.
             QFile file(f);
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray(5000, '\x07'));
             return f;
         },
         QStringLiteral("26 ")},
        {"empty file",
         [&] {
             const QString f = m_dir.filePath(QStringLiteral("empty.mdb"));
             // Opening for writing is enough to create a file of zero length; the temporary object
             // closes it at once.
             QFile(f).open(QIODevice::WriteOnly);
             return f;
         },
         QStringLiteral("1 ")},
        {"other layout",
         [&] {
             QString schema = personDbSchema();
             // Renames a single column and leaves the rest of the schema alone, so one missing
             // column has to be enough for a refusal.
             schema.replace(QStringLiteral("\"備考\""), QStringLiteral("\"メモ\""));
             return makePersonDb(m_dir.path(), QStringLiteral("other.mdb"), schema);
         },
         QStringLiteral("1 ")},
        // A view that never ends its rows: only a real table is read.
        {"endless view for the persons",
         [&] {
             QString schema = personDbSchema();
             schema.replace(QStringLiteral("CREATE TABLE \"人物情報\""), QStringLiteral("CREATE TABLE \"人物情報_old\""));
             // The indexes have to follow the renamed table, or their statements would name a
             // table that the schema no longer creates.
             schema.replace(QStringLiteral("ON \"人物情報\""), QStringLiteral("ON \"人物情報_old\""));
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("view.mdb"), schema);
             // The view has the name and columns of the real table and joins its one row to an
             // endless counter. Checking the columns would not reveal it, and reading it would
             // never finish, so the load has to look at the kind of object first.
             execSql(f, {QString(validPerson).replace(QStringLiteral("\"人物情報\""), QStringLiteral("\"人物情報_old\"")),
                         "CREATE VIEW \"人物情報\" AS WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 "
                         "FROM n) SELECT p.* FROM n, \"人物情報_old\" p"});
             return f;
         },
         QStringLiteral("1 ")},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.name);
        expectFailedLoad(c.make(), c.boxStart);
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none.mdb")))) << "the load created the file";
}

// A load of rows the store refuses (a Null or out-of-range value, more persons
// than it counts, an id not positive or not unique) fails and leaves an empty
// store, never a part of the diagram open before.
TEST_F(PersonDbTest, FailedLoadOfBadRowsLeavesTheStoreEmpty) {
    // This schema lets the Null and out-of-range values below into the file, so that it is the
    // load that has to reject them and not SQLite.
    const QString relaxed = relaxedPersonDbSchema();
    const FailedLoad cases[] = {
        {"Null sex",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("nullsex.mdb"), relaxed);
             // The second person leaves out the sex column, which makes it Null. The valid person
             // before it shows that a good row already read does not stay in the store.
             execSql(f, {validPerson, "INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", "
                                      "\"被相続人ﾌﾗｸﾞ\", \"代表者ﾌﾗｸﾞ\") VALUES (2, 2, 0, 0, 0, 0)"});
             return f;
         },
         QStringLiteral("94 ")},
        {"sex out of range",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("range.mdb"), relaxed);
             execSql(f, {validPerson, "UPDATE \"人物情報\" SET \"性別ｺｰﾄﾞ\" = 300"});
             return f;
         },
         TooLarge},
        // More persons than a diagram's lists can count.
        {"33000 persons",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("many.mdb"), relaxed);
             // The recursive query counts k from 1 to 33000 and uses it as both id and position,
             // so each row is valid by itself and only their number is too high.
             execSql(f, {"INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", "
                         "\"被相続人ﾌﾗｸﾞ\", \"代表者ﾌﾗｸﾞ\") WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 "
                         "FROM n WHERE k < 33000) SELECT k, k, 1, 0, 0, 0, 0 FROM n"});
             return f;
         },
         TooLarge},
        // Ids the store finds records by: positive, and each once.
        {"person id twice",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("twice.mdb"), withoutRowKeys(relaxed));
             // Both rows start with id 1 and position 1. Setting the position from the rowid makes
             // the positions 1 and 2, which leaves the repeated id as the only fault.
             execSql(f, {validPerson, validPerson, "UPDATE \"人物情報\" SET \"順番\" = rowid"});
             return f;
         },
         QStringLiteral("11 ")},
        {"person id 0",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("zero.mdb"));
             // The normal schema will do here, because an SQLite integer key may be 0 or negative;
             // the rule that ids are positive belongs to the store.
             execSql(f, {validPerson, "UPDATE \"人物情報\" SET \"ID\" = 0"});
             return f;
         },
         QStringLiteral("11 ")},
        {"negative person id",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("negative.mdb"));
             execSql(f, {validPerson, "UPDATE \"人物情報\" SET \"ID\" = -3"});
             return f;
         },
         QStringLiteral("11 ")},
        {"relation id twice",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("reltwice.mdb"), withoutRowKeys(relaxed));
             // The two relations share id 4 but differ in their type code, so they are not plain
             // copies of one row.
             execSql(f, {validPerson, "INSERT INTO \"親子情報\" VALUES (4, 1, NULL, NULL, 31, 0)",
                         "INSERT INTO \"親子情報\" VALUES (4, 1, NULL, NULL, 51, 0)"});
             return f;
         },
         QStringLiteral("11 ")},
        {"relation id 0",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("relzero.mdb"));
             execSql(f, {validPerson, "INSERT INTO \"親子情報\" VALUES (0, 1, NULL, NULL, 31, 0)"});
             return f;
         },
         QStringLiteral("11 ")},
        {"couple id twice",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("coupletwice.mdb"), withoutRowKeys(relaxed));
             execSql(f, {validPerson, "INSERT INTO \"配偶者情報\" VALUES (2, 1, 1, 1)",
                         "INSERT INTO \"配偶者情報\" VALUES (2, 1, 1, 2)"});
             return f;
         },
         QStringLiteral("11 ")},
        {"negative couple id",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("coupleneg.mdb"));
             execSql(f, {validPerson, "INSERT INTO \"配偶者情報\" VALUES (-1, 1, 1, 1)"});
             return f;
         },
         QStringLiteral("11 ")},
        {"Null wife after good persons",
         [&] {
             const QString f = makePersonDb(m_dir.path(), QStringLiteral("nullwife.mdb"), relaxed);
             // The person and the relation are valid and only the couple is not, so whatever was
             // read from the good rows must be dropped as well.
             execSql(f, {validPerson, "INSERT INTO \"親子情報\" VALUES (1, 1, NULL, NULL, 31, 0)",
                         "INSERT INTO \"配偶者情報\" VALUES (2, 1, NULL, 1)"});
             return f;
         },
         QStringLiteral("94 ")},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.name);
        expectFailedLoad(c.make(), c.boxStart);
    }
}

// A save that died just before its commit leaves a journal beside the file;
// the next load gets the diagram as it was last saved.
TEST_F(PersonDbTest, LoadAfterACrashedSaveGivesThePreviousContent) {
    CPerson store;
    fillStore(store);
    ASSERT_TRUE(save(store, m_db));
    const QStringList before = dumpAll(m_db);

    // The save runs in a child process, which can then die in the middle of it without ending the
    // test. This process sees only what is left on disk.
    const int code = exitCodeOfChild([&] {
        // More than SQLite's page cache holds, so that the changes reach the
        // file itself before the commit and only the journal can undo them.
        for (int i = 0; i < 1000; ++i) {
            // A thousand remarks of a thousand characters, each three bytes in UTF-8, come to
            // about 3,000,000 bytes of changes.
            PersonData p = makePerson(0, QStringLiteral("新しい人"));
            p.remarks = QString(1000, u'備');
            store.AddPersonData(p);
        }
        store.DeletePersonData(2);
        // Restarting the count before setting the plan keeps file operations from earlier work out
        // of it, so the fault falls within the save that follows.
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({1, true});
        ScriptedUi ui;
        store.SaveToDB(m_db);
    });
    // Any other code would mean that the child finished its save or stopped somewhere else, and
    // the checks below would then prove nothing about recovery.
    ASSERT_EQ(code, 86) << "the save was to die at its commit";
    const QFileInfo journal(m_db + QStringLiteral("-journal"));
    // SQLite rolls an interrupted transaction back from this journal when the database is next
    // opened. Without it the half-written pages would stay.
    ASSERT_TRUE(journal.exists() && journal.size() > 0) << "no journal to recover from";

    CPerson loaded;
    ScriptedUi ui;
    EXPECT_TRUE(loaded.LoadFromDB(m_db));
    EXPECT_TRUE(ui.boxes().empty());
    // Person 2, deleted in the child, is back, and none of the thousand new persons is there.
    EXPECT_EQ(personIds(loaded), (QVector<int32_t>{1, 2, 3}));
    // Compares every table as well, since the ids alone would not show a changed field or a
    // leftover row.
    EXPECT_EQ(dumpAll(m_db), before);
}

// Relations that name a missing person, or a person as their own parent,
// are the diagram's own business: the file still opens.
TEST_F(PersonDbTest, LooseRelationsStillLoad) {
    // Relation 1 makes person 1 their own father, relation 2 names the missing child 7 and mother
    // 8, and couple 3 has the missing wife 9. The ids of the records themselves are positive and
    // unique, which is all the load insists on.
    execSql(m_db, {"INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", "
                   "\"被相続人ﾌﾗｸﾞ\", \"代表者ﾌﾗｸﾞ\") VALUES (1, 1, 1, 0, 0, 0, 0)",
                   "INSERT INTO \"親子情報\" VALUES (1, 1, 1, NULL, 31, 0)",
                   "INSERT INTO \"親子情報\" VALUES (2, 7, 1, 8, 31, 0)",
                   "INSERT INTO \"配偶者情報\" VALUES (3, 1, 9, 1)"});
    CPerson store;
    ScriptedUi ui;
    ASSERT_TRUE(store.LoadFromDB(m_db));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(personIds(store), (QVector<int32_t>{1}));
    EXPECT_EQ(relationIds(store), (QVector<int32_t>{1, 2}));
    EXPECT_EQ(coupleIds(store), (QVector<int32_t>{3}));
}

// Extra items of a person the file lacks are shown nowhere: the data check
// names them by the person's id, a save leaves them in the file, and a person
// added later takes neither their id nor one a relation names, or it would
// come to own them without a word.
TEST_F(PersonDbTest, ItemsOfMissingPersonsAreNamedAndKept) {
    // Persons 1 and 2 exist, relation 2 names a missing child 7, and items belong to persons 1, 3
    // and 5. The highest id in use anywhere is therefore 7, although the highest person is 2.
    execSql(m_db, {"INSERT INTO \"人物情報\" (\"ID\", \"順番\", \"姓漢字\", \"性別ｺｰﾄﾞ\", \"故人ﾌﾗｸﾞ\", \"隠居ﾌﾗｸﾞ\", "
                   "\"被相続人ﾌﾗｸﾞ\", \"代表者ﾌﾗｸﾞ\") VALUES (1, 1, '山田', 1, 0, 0, 1, 0), (2, 2, '山田', 2, 0, 0, 0, 0)",
                   "INSERT INTO \"配偶者情報\" VALUES (1, 1, 2, 1)",
                   "INSERT INTO \"親子情報\" VALUES (2, 7, 1, 2, 31, 0)",
                   "INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\", \"見出\", \"内容\") VALUES "
                   "(1, 1, 1, '学歴', '大学卒業'), (3, 1, 1, '職歴', '会社員'), "
                   "(5, 1, 0, '趣味', '囲碁'), (5, 2, 0, '資格', '宅建')"});
    // Returns the dumped item rows of one person. The bar after the number keeps id 3 from also
    // matching 30 or 31.
    auto itemsOf = [this](int32_t id) {
        QStringList rows;
        for (const QString& row : dumpTable(m_db, QStringLiteral("人物追加情報")))
            if (row.startsWith(QStringLiteral("人物ID=%1|").arg(id)))
                rows << row;
        return rows;
    };
    const QStringList third = itemsOf(3), fifth = itemsOf(5);
    ASSERT_EQ(third.size(), 1);
    ASSERT_EQ(fifth.size(), 2);

    CPerson store;
    ScriptedUi ui;
    ASSERT_TRUE(store.LoadFromDB(m_db));
    QVector<CheckResultData> rows;
    ASSERT_GE(store.CheckData(0, 0, rows, CCalendar()), 0);
    // The check may report other findings on this data, such as the missing child, so only
    // messages about extra items are compared.
    QStringList items;
    for (const CheckResultData& row : rows)
        if (row.message.contains(QStringLiteral("追加情報")))
            items << row.message;
    EXPECT_EQ(items, (QStringList{QStringLiteral("存在しない人物の追加情報があります（人物ID 3：1件）"),
                                  QStringLiteral("存在しない人物の追加情報があります（人物ID 5：2件）")}));

    // The new person has an item of their own on purpose. Had they been given id 5, saving would
    // write over the first stored item there and trim the second, since the count is 1.
    PersonData added;
    added.surname = QStringLiteral("山田");
    added.givenName = QStringLiteral("三郎");
    added.extra[0].content = QStringLiteral("新しい項目");
    added.extraCount = 1;
    const int32_t id = store.AddPersonData(added);
    // Id 3 would already be free among the persons, and 6 is used by nothing, but the new id has
    // to lie above the highest one any record names.
    EXPECT_GT(id, 7) << "a new person took the id of records the file holds";
    ASSERT_TRUE(save(store, m_db));
    EXPECT_EQ(itemsOf(3), third);
    EXPECT_EQ(itemsOf(5), fifth);

    ASSERT_TRUE(store.LoadFromDB(m_db));
    PersonData reloaded;
    ASSERT_TRUE(store.GetPersonData(id, reloaded));
    // Exactly one item shows that the new person came back with their own entry and took over none
    // of the ownerless ones.
    EXPECT_EQ(reloaded.extraCount, 1);
    // The save must not hide the ownerless items from later checks: both findings have to appear
    // again after the reload, with the count for person 5 still at 2.
    ASSERT_TRUE(store.CheckData(0, 0, rows, CCalendar()) >= 2);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const CheckResultData& r) {
        return r.message.contains(QStringLiteral("人物ID 5：2件"));
    })) << "the check names them after the save as well";
}
