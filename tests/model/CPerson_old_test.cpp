/*
 * Checks how LoadFromDB_old turns a database in the older layout into the content of a CPerson
 * store. A test describes persons as rows of column names and values, has makeOldPersonDb write
 * them to a file, loads that file and compares what the store's getters give back. A load that
 * fails reports through a message box, which the scripted UI records. A test therefore queues an
 * answer before such a load and clears the record before it counts boxes again.
 */
#include "model/CCalendar.h"
#include "model/CPerson.h"

#include "model/support/OldPersonDbFixture.h"
#include "support/ScriptedUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so directory, store and recorded boxes start empty
// every time.
class OldLayoutTest : public ::testing::Test {
protected:
    // Loads the rows into a store that held another diagram before.
    bool load(const std::vector<OldPersonRow>& rows, const QStringList& extra = {}) {
        // The tests pass whole SQL statements in extra, to fill the relation and couple tables.
        const QString file = makeOldPersonDb(m_dir.path(), rows, extra);
        // This leftover person must be gone after the load, or the person counts come out one too
        // high. Adding it also marks the store as edited, so a later IsEdit() of false shows that
        // the load cleared the mark.
        m_store.AddPersonData(PersonData());
        return m_store.LoadFromDB_old(file, m_calendar);
    }
    QVector<PersonData> persons() const {
        QVector<PersonData> all;
        m_store.GetPersonDataAll(all);
        return all;
    }
    QVector<InheritanceData> records() const {
        QVector<InheritanceData> all;
        // Records made from the old layout carry decedent id 0, so 0 is the id to ask for here.
        m_store.GetInheritanceDataByInheriteeID(0, all);
        return all;
    }

    // Declared first and so destroyed last: the directory is removed only after the store is gone.
    QTemporaryDir m_dir;
    CCalendar m_calendar;
    CPerson m_store;
    // Never handed to a store, yet it also records the boxes of stores that a test creates
    // locally.
    ScriptedUi m_ui;
};

// Works on its own copy of the row, so a base row can serve several variants. A value of DbValue()
// makes the column Null, which is not the same as an empty text.
OldPersonRow with(OldPersonRow row, std::initializer_list<std::pair<const char*, DbValue>> values) {
    // The column names mix full-width and half-width characters and must match the table's
    // spelling exactly, hence the explicit UTF-8 conversion.
    for (const auto& [column, value] : values)
        row[QString::fromUtf8(column)] = value;
    return row;
}

} // namespace

// The person's own columns: texts, flags, dates with the era the calendar
// gives whatever the flags hold, the memo as the one item, the
// representative mark alone.
TEST_F(OldLayoutTest, PersonColumnsConvert) {
    // The deceased and retired flags are 0 although both dates are filled, which shows that the
    // loader does not make the dates depend on them.
    OldPersonRow full = with(oldPerson(7, 1, QStringLiteral("山田")), {{"姓ｶﾅ", QStringLiteral("ﾔﾏﾀﾞ")},
                                                                       {"名漢字", QStringLiteral("太郎")},
                                                                       {"本籍地", QStringLiteral("京都府")},
                                                                       {"性別ｺｰﾄﾞ", 2},
                                                                       {"生年月日", 19500101},
                                                                       {"故人ﾌﾗｸﾞ", 0},
                                                                       {"没年月日", 20200505},
                                                                       {"隠居ﾌﾗｸﾞ", 0},
                                                                       {"隠居年月日", 18000101},
                                                                       {"代表者ﾌﾗｸﾞ", 1},
                                                                       {"続柄", QStringLiteral("長男")},
                                                                       {"備考", QStringLiteral("備考欄")},
                                                                       {"ﾒﾓ", QStringLiteral("昔のメモ")}});
    OldPersonRow emptyMemo = with(oldPerson(3, 2, QStringLiteral("空")), {{"ﾒﾓ", QString()}});
    OldPersonRow noMemo = oldPerson(5, 3, QStringLiteral("無"));
    // The rows go in with places 3, 2, 1, the reverse of the expected result, so plain insertion
    // order cannot pass for sorting.
    ASSERT_TRUE(load({noMemo, emptyMemo, full}));
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_FALSE(m_store.IsEdit());

    const QVector<PersonData> all = persons();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, 7) << "rows in 順番 order";
    const PersonData& p = all[0];
    EXPECT_EQ(p.surnameKana, QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(p.givenName, QStringLiteral("太郎"));
    EXPECT_EQ(p.domicile, QStringLiteral("京都府"));
    EXPECT_EQ(p.sex, 2);
    // Shōwa 1 is 1926, so 1950 is year 1950 - 1925 = 25.
    EXPECT_TRUE(p.birth == (DateData{19500101, QStringLiteral("昭和"), 25}));
    EXPECT_EQ(p.deceased, 0);
    // Reiwa 1 is 2019, so 2020 is year 2020 - 2018 = 2.
    EXPECT_TRUE(p.death == (DateData{20200505, QStringLiteral("令和"), 2})) << "taken whatever the flag";
    EXPECT_TRUE(p.retirement == (DateData{18000101, QString(), 0})) << "before every era: western date only";
    EXPECT_EQ(p.representative, 1);
    EXPECT_EQ(p.attrPrintMode, 0);
    EXPECT_EQ(p.relationName, QStringLiteral("長男"));
    EXPECT_EQ(p.remarks, QStringLiteral("備考欄"));
    ASSERT_EQ(p.extraCount, 1);
    // The item gets print flag 1 and the memo as its content; the fields between stay empty.
    EXPECT_TRUE(p.extra[0] == (PersonExtraData{1, QString(), DateData(), QStringLiteral("昔のメモ")}));
    EXPECT_EQ(p.isDecedent, 0);

    EXPECT_EQ(all[1].extraCount, 1) << "an empty memo that is not Null is still an item";
    EXPECT_EQ(all[1].extra[0].content, QString());
    EXPECT_EQ(all[1].extra[0].printFlag, 1);
    EXPECT_EQ(all[2].extraCount, 0) << "a Null memo gives none";
    EXPECT_EQ(all[2].birth.adDate, 0);
}

// Each kind code: which rows mark the decedent and which give a record.
TEST_F(OldLayoutTest, KindCodesGiveDecedentOrRecord) {
    struct Case {
        const char* name;
        DbValue kind;
        int decedent;
        bool record;
    };
    // Codes 1 and 2 both mark the decedent; 0 and Null mark nobody. Only the heir kind makes the
    // loader build a record.
    const Case cases[] = {{"none", 0, 0, false},
                          {"owner", 1, 1, false},
                          {"decedent", 2, 1, false},
                          {"Null is none", DbValue(), 0, false},
                          {"heir kind", 11, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The condition is Null in each case. The first four load all the same, so the condition
        // matters only where a record is built.
        const QString file = makeOldPersonDb(
            dir.path(),
            {with(oldPerson(4, 1, QStringLiteral("甲")), {{"相続種類ｺｰﾄﾞ", c.kind}, {"相続状態ｺｰﾄﾞ", DbValue()}})});
        CPerson store;
        // A record needs its condition: a Null there fails the load.
        if (c.record)
            m_ui.answer(MsgResult::OK);
        EXPECT_EQ(store.LoadFromDB_old(file, m_calendar), !c.record);
        if (c.record) {
            EXPECT_EQ(store.GetPersonNum(), 0);
            ASSERT_EQ(m_ui.boxes().size(), 1u);
            EXPECT_EQ(m_ui.boxes().back().title, QStringLiteral("LoadFromDB_old"));
            m_ui.clearRecord();
            continue;
        }
        ASSERT_EQ(store.GetPersonNum(), 1);
        PersonData p;
        ASSERT_TRUE(store.GetPersonData(4, p));
        EXPECT_EQ(p.isDecedent, c.decedent);
        EXPECT_FALSE(store.CheckExistInheritanceDataOld());
    }
}

// Records: version 100, ids in row order, decedent 0, current law, cause by
// the retired flag, condition 14 read as accepted.
TEST_F(OldLayoutTest, InheritanceRecordsFromRows) {
    const auto heir = [](int id, int order, std::initializer_list<std::pair<const char*, DbValue>> values) {
        return with(oldPerson(id, order, QStringLiteral("相続人")), values);
    };
    // Row 21 has a decedent kind and gives no record, yet the record ids run 1, 2, 3 without a
    // gap. The heirs come out as 20, 30, 10, which follows the row order and not the person ids.
    ASSERT_TRUE(load(
        {heir(
             20, 1,
             {{"相続種類ｺｰﾄﾞ", 11}, {"相続状態ｺｰﾄﾞ", 14}, {"相続分", QStringLiteral("1/2")}, {"相続年月日", 20010203}}),
         heir(21, 2, {{"相続種類ｺｰﾄﾞ", 2}}), heir(30, 3, {{"相続種類ｺｰﾄﾞ", 12}, {"相続状態ｺｰﾄﾞ", 3}, {"隠居ﾌﾗｸﾞ", 1}}),
         heir(10, 4, {{"相続種類ｺｰﾄﾞ", 13}, {"相続状態ｺｰﾄﾞ", 0}, {"隠居ﾌﾗｸﾞ", DbValue()}})}));
    const QVector<InheritanceData> all = records();
    ASSERT_EQ(all.size(), 3);
    // Compared as a whole, so a field the loader fills unexpectedly shows up too.
    InheritanceData first;
    first.DataVersion = DataVersion::Old;
    first.id = 1;
    first.decedentId = 0;
    first.heirId = 20;
    first.civilLawType = CivilLawType::Current;
    first.inheritanceCause = InheritanceCause::Death;
    first.inheritanceKind = InheritanceKind::LegalHeir;
    first.condition = InheritanceCondition::Accepted;
    first.inheritanceDate = 20010203;
    first.share = QStringLiteral("1/2");
    first.heirCategory = HeirCategory::Other;
    EXPECT_TRUE(all[0] == first);
    EXPECT_EQ(all[1].id, 2);
    EXPECT_EQ(all[1].heirId, 30);
    EXPECT_EQ(all[1].inheritanceCause, InheritanceCause::Retirement);
    // Unlike 14, condition 3 is taken over as it stands.
    EXPECT_EQ(all[1].condition, 3);
    // This row names neither date nor share; they arrive as 0 and an empty text.
    EXPECT_EQ(all[1].inheritanceDate, 0);
    EXPECT_EQ(all[1].share, QString());
    EXPECT_EQ(all[2].id, 3);
    EXPECT_EQ(all[2].heirId, 10);
    EXPECT_EQ(all[2].inheritanceCause, InheritanceCause::Death) << "a Null retired flag";
    EXPECT_TRUE(m_store.CheckExistInheritanceDataOld());
    EXPECT_FALSE(m_store.IsEdit());
}

// Relations and couples as the current loader reads them: by id, a Null
// parent as 0.
TEST_F(OldLayoutTest, RelationsAndCouples) {
    // The table holds the two parents before code and type, RelationData after them: (5, 3, NULL,
    // 2, 51, 0) becomes {5, 3, 51, 0, 0, 2}. Row 9 is inserted before row 5, so the expected order
    // proves the sorting by id.
    ASSERT_TRUE(load({oldPerson(1, 1, QStringLiteral("父")), oldPerson(2, 2, QStringLiteral("母")),
                      oldPerson(3, 3, QStringLiteral("子"))},
                     {QStringLiteral("INSERT INTO \"親子情報\" VALUES (9, 3, 1, NULL, 31, 1)"),
                      QStringLiteral("INSERT INTO \"親子情報\" VALUES (5, 3, NULL, 2, 51, 0)"),
                      QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (4, 1, 2, 1)")}));
    QVector<RelationData> relations;
    m_store.GetRelationDataAll(relations);
    ASSERT_EQ(relations.size(), 2);
    EXPECT_TRUE(relations[0] == (RelationData{5, 3, 51, 0, 0, 2}));
    EXPECT_TRUE(relations[1] == (RelationData{9, 3, 31, 1, 1, 0}));
    QVector<CoupleRelData> couples;
    m_store.GetCoupleRelDataAll(couples);
    ASSERT_EQ(couples.size(), 1);
    EXPECT_TRUE(couples[0] == (CoupleRelData{4, 1, 2, 1}));
}

// Any failure leaves an empty store and reports itself: a Null id half-way,
// a missing table, a missing file.
TEST_F(OldLayoutTest, FailureLeavesEmptyStore) {
    const OldPersonRow good = oldPerson(1, 1, QStringLiteral("甲"));
    const OldPersonRow nullId = with(oldPerson(2, 2, QStringLiteral("乙")), {{"ID", DbValue()}});
    m_ui.answer(MsgResult::OK);
    // The valid person has the first place and the Null id the second, so a person already read
    // must be dropped again.
    EXPECT_FALSE(load({good, nullId}));
    EXPECT_EQ(m_store.GetPersonNum(), 0);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("LoadFromDB_old"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
    m_ui.clearRecord();

    QTemporaryDir other;
    // The person row is valid; only the missing couple table can make this load fail.
    const QString noCouples = makeOldPersonDb(other.path(), {good}, {QStringLiteral("DROP TABLE \"配偶者情報\"")});
    // The failure before emptied the store, so it needs a person again for the count of 0 to prove
    // anything.
    m_store.AddPersonData(PersonData());
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(m_store.LoadFromDB_old(noCouples, m_calendar));
    EXPECT_EQ(m_store.GetPersonNum(), 0);
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    m_ui.clearRecord();

    // The folder "none" is never created, so the path cannot exist.
    const QString missing = m_dir.filePath(QStringLiteral("none/Person.mdb"));
    m_store.AddPersonData(PersonData());
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(m_store.LoadFromDB_old(missing, m_calendar));
    EXPECT_EQ(m_store.GetPersonNum(), 0);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("データベースが見つかりません。\n\n") + missing);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("LoadFromDB_old"));
}
