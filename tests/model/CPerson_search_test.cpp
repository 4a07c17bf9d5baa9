// SearchPersonDB on a person database written by SaveToDB: the two match
// modes over the kanji and kana columns, the saved order, the items, texts
// matched literally, and the missing and unreadable file.
#include "model/CPerson.h"

#include "model/support/CPersonTestPeer.h"
#include "model/support/PersonDbFixture.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PersonData named(const char16_t* surname, const char16_t* surnameKana, const char16_t* givenName,
                 const char16_t* givenNameKana) {
    PersonData p = makePerson(0, QString::fromUtf16(surname), QString::fromUtf16(givenName));
    p.surnameKana = QString::fromUtf16(surnameKana);
    p.givenNameKana = QString::fromUtf16(givenNameKana);
    return p;
}

class SearchPersonDbTest : public ::testing::Test {
protected:
    // Ids 1 … 8 saved in the order 2, 1, 3 … 8 (順番 differs from id).
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_db = makePersonDb(m_dir.path());
        CPerson store;
        store.AddPersonData(named(u"山田", u"ﾔﾏﾀﾞ", u"太郎", u"ﾀﾛｳ"));        // 1
        store.AddPersonData(named(u"山本", u"ﾔﾏﾓﾄ", u"花子", u"ﾊﾅｺ"));        // 2
        store.AddPersonData(named(u"小山", u"ｺﾔﾏ", u"次郎", u"ｼﾞﾛｳ"));        // 3
        store.AddPersonData(named(u"O'Neil", u"", u"100%", u""));            // 4
        store.AddPersonData(named(u"a_b", u"", u"X", u""));                  // 5
        store.AddPersonData(named(u"aXb", u"", u"100 per", u""));            // 6
        store.AddPersonData(named(u"鈴木", u"ｽｽﾞｷ", u"山男", u"ﾔﾏｵ"));        // 7
        PersonData items = named(u"田中", u"ﾀﾅｶ", u"一郎", u"ｲﾁﾛｳ");         // 8
        items.extra[0] = {1, QStringLiteral("学歴"), {19720401, QStringLiteral("昭和"), 47}, QStringLiteral("卒業")};
        items.extra[1] = {0, QStringLiteral("婚姻"), {}, QStringLiteral("入籍")};
        items.extraCount = 2;
        store.AddPersonData(items);
        ASSERT_TRUE(store.ChangePersonOrder(1, 2));
        ScriptedUi ui;
        ASSERT_TRUE(store.SaveToDB(m_db));
        ASSERT_TRUE(store.GetPersonData(8, m_tanaka));
    }

    // The ids found, in the order returned; no box may come.
    QVector<int32_t> ids(const QString& surname, const QString& givenName, int16_t method, int16_t items = 0) {
        ScriptedUi ui;
        QVector<PersonData> found(3); // replaced, not appended to
        const int16_t count = CPerson::SearchPersonDB(m_db, surname, givenName, method, items, found);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(count, found.size());
        QVector<int32_t> result;
        for (const PersonData& p : found)
            result << p.id;
        return result;
    }

    QTemporaryDir m_dir;
    QString m_db;
    PersonData m_tanaka; // as stored, with its two items
};

} // namespace

TEST_F(SearchPersonDbTest, NamesInBothModes) {
    using Ids = QVector<int32_t>;
    const struct Case {
        const char16_t* surname;
        const char16_t* givenName;
        int16_t method;
        Ids expected;
    } cases[] = {
        {u"山", u"", 0, {2, 1}},                 // 山田, 山本; not 小山
        {u"山", u"", 1, {2, 1, 3}},              // and 小山 (not 山男: a given name)
        {u"山", u"", 5, {2, 1, 3}},              // any other mode contains
        {u"ﾔﾏ", u"", 0, {2, 1}},                 // kana column
        {u"ﾔﾏ", u"", 1, {2, 1, 3}},              // ｺﾔﾏ
        {u"", u"山", 0, {7}},                    // given name only
        {u"", u"ﾛｳ", 1, {1, 3, 8}},
        {u"", u"ﾛｳ", 0, {}},
        {u"山", u"太", 0, {1}},                  // both parts must match
        {u"山", u"ﾊﾅ", 1, {2}},
        {u"", u"", 0, {2, 1, 3, 4, 5, 6, 7, 8}}, // every person, 順番 then ID
        {u"O'", u"", 0, {4}},                    // a quote is a character
        {u"", u"100%", 0, {4}},                  // "%" matches only itself
        {u"a_b", u"", 0, {5}},                   // "_" matches only itself, not aXb
        {u"_", u"", 1, {5}},
        {u"%", u"", 1, {}},
        {u"A", u"", 0, {5, 6}},                  // Latin letters ignore case, as the database compares
        {u"A", u"x", 0, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' '%2' %3")
                         .arg(QString::fromUtf16(c.surname), QString::fromUtf16(c.givenName))
                         .arg(c.method)
                         .toStdString());
        EXPECT_EQ(ids(QString::fromUtf16(c.surname), QString::fromUtf16(c.givenName), c.method), c.expected);
    }
}

// A found record is filled as a load fills the person; items only on request.
TEST_F(SearchPersonDbTest, RecordsAndItems) {
    for (int16_t readItems : {0, 1, -1}) {
        SCOPED_TRACE(readItems);
        ScriptedUi ui;
        QVector<PersonData> found;
        ASSERT_EQ(CPerson::SearchPersonDB(m_db, QStringLiteral("田中"), QString(), 0, readItems, found), 1);
        PersonData expected = m_tanaka;
        if (readItems == 0) {
            expected.extraCount = 0;
            expected.extra = {};
        }
        EXPECT_EQ(found[0], expected);
    }
}

// More than 20 items do not fit a record: the error box, nothing returned.
// Without the items the same person is found.
TEST_F(SearchPersonDbTest, TooManyItems) {
    QStringList rows;
    for (int no = 3; no <= 21; ++no)
        rows << QStringLiteral("INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\") VALUES (1, %1, 0)").arg(no);
    execSql(m_db, rows);
    {
        ScriptedUi ui;
        QVector<PersonData> found;
        EXPECT_EQ(CPerson::SearchPersonDB(m_db, QStringLiteral("山田"), QString(), 0, 0, found), 1);
        EXPECT_TRUE(ui.boxes().empty());
    }
    execSql(m_db, {QStringLiteral("INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\") VALUES (1, 1, 0)"),
                   QStringLiteral("INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\") VALUES (1, 2, 0)")});
    for (int16_t method : {0, 1}) {
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        QVector<PersonData> found;
        const int16_t count = CPerson::SearchPersonDB(m_db, QStringLiteral("山"), QString(), method, 1, found);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(found.isEmpty());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("SearchPersonDB"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    }
}

// A missing file: 0 without a box. A file that is no person database: the
// error box titled "SearchPersonDB" and 0.
TEST_F(SearchPersonDbTest, MissingAndGarbageFiles) {
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.mdb"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, '\x07'));
    file.close();
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "garbage");
        ScriptedUi ui;
        if (!missing)
            ui.answer(MsgResult::OK);
        QVector<PersonData> found(2);
        const QString path = missing ? m_dir.filePath(QStringLiteral("none.mdb")) : garbage;
        EXPECT_EQ(CPerson::SearchPersonDB(path, QStringLiteral("山"), QString(), 0, 1, found), 0);
        EXPECT_TRUE(found.isEmpty());
        if (missing) {
            EXPECT_TRUE(ui.boxes().empty());
        } else {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("SearchPersonDB"));
            EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("26 "))) << ui.boxes()[0].text.toStdString();
        }
    }
}
