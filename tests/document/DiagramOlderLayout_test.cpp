// A diagram of the older layout (Version 100, Person.mdb): it opens
// converted, its first save writes everyone into Person11.mdb in the current
// layout and leaves Person.mdb as it was, a failed save leaves it of the
// older layout, and a damaged Person.mdb opens nothing.
#include "document/DiagramCommands.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"

#include "common/AppPaths.h"
#include "model/support/OldPersonDbFixture.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>

namespace {

SaveNameAsker noNameDialog() {
    return [](const QString&, const QString&, const std::function<bool(const QString&)>&, QString&, QString&) {
        ADD_FAILURE() << "a named diagram is saved without the name dialog";
        return false;
    };
}

class OlderDiagramTest : public DiagramFolderTest {
protected:
    // Saves a diagram of three persons and a couple and a child, then turns
    // its folder into one of the older layout holding the same family.
    void SetUp() override {
        DiagramFolderTest::SetUp();
        NewDiagramChoice choice;
        choice.PaperCode = 14;
        choice.PaperOrientation = 2;
        ASSERT_TRUE(session.New(choice));
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QStringLiteral("太郎");
        p.sex = Sex::Male;
        const int32_t father = DiagramCommands::AddPerson(session, p, DiagramCommands::NewRelation());
        DiagramCommands::NewRelation wife;
        wife.mode = RelType::Couple;
        wife.text = QStringLiteral("妻");
        wife.couple.coupleRelCode = 1;
        wife.couple.husbandId = father;
        p.givenName = QStringLiteral("花子");
        p.sex = Sex::Female;
        const int32_t mother = DiagramCommands::AddPerson(session, p, wife);
        DiagramCommands::NewRelation child;
        child.mode = RelType::Child;
        child.text = QStringLiteral("長男");
        child.relation.fatherId = father;
        child.relation.motherId = mother;
        p.givenName = QStringLiteral("一郎");
        p.sex = Sex::Male;
        DiagramCommands::AddPerson(session, p, child);
        ASSERT_TRUE(session.Save(SaveMode::Save,
                                 [](const QString&, const QString&, const std::function<bool(const QString&)>& accept,
                                    QString& name, QString& kana) {
                                     name = QStringLiteral("山田家");
                                     kana = QStringLiteral("ﾔﾏﾀﾞｹ");
                                     return accept(name);
                                 }));
        ASSERT_TRUE(session.Close(SaveTypeAsker(), noNameDialog()));

        folder = QDir(group()).filePath(QStringLiteral("DATA0001"));
        IniFile ini = IniFile::load(QDir(folder).filePath(QStringLiteral("Data.ini")));
        ASSERT_TRUE(ini.setValue(QStringLiteral("Data"), QStringLiteral("Version"), QStringLiteral("100")));
        ASSERT_TRUE(ini.save(QDir(folder).filePath(QStringLiteral("Data.ini"))));
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QStringLiteral("Person11.mdb"))));
        writeOlderDatabase(OldPersonRow());
    }

    // Person.mdb with the family; extra is a fourth row when it names columns.
    void writeOlderDatabase(const OldPersonRow& extra) {
        QFile::remove(olderDb());
        std::vector<OldPersonRow> rows{oldPerson(1, 1, QStringLiteral("山田")), oldPerson(2, 2, QStringLiteral("山田")),
                                       oldPerson(3, 3, QStringLiteral("山田"))};
        rows[0][QStringLiteral("名漢字")] = QStringLiteral("太郎");
        rows[0][QStringLiteral("相続種類ｺｰﾄﾞ")] = 2;
        rows[1][QStringLiteral("名漢字")] = QStringLiteral("花子");
        rows[1][QStringLiteral("相続種類ｺｰﾄﾞ")] = 11;
        rows[1][QStringLiteral("相続状態ｺｰﾄﾞ")] = 14;
        rows[1][QStringLiteral("ﾒﾓ")] = QStringLiteral("覚え書き");
        rows[2][QStringLiteral("名漢字")] = QStringLiteral("一郎");
        if (!extra.empty())
            rows.push_back(extra);
        makeOldPersonDb(folder, rows,
                        {QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (1, 1, 2, 1)"),
                         QStringLiteral("INSERT INTO \"親子情報\" VALUES (2, 3, 1, 2, 31, 0)")});
        olderBytes = readBytes(olderDb());
    }

    QString olderDb() const { return QDir(folder).filePath(QStringLiteral("Person.mdb")); }
    QString currentDb() const { return QDir(folder).filePath(QStringLiteral("Person11.mdb")); }
    int16_t iniVersion() const {
        return int16_t(Ini::getInteger(QDir(folder).filePath(QStringLiteral("Data.ini")), QStringLiteral("Data"),
                                       QStringLiteral("Version"), 0));
    }
    QStringList names(const CPerson& store) const {
        QVector<PersonData> all;
        store.GetPersonDataAll(all);
        QStringList list;
        for (const PersonData& p : all)
            list << p.givenName;
        return list;
    }
    void expectFamily(const CPerson& store) const {
        EXPECT_EQ(names(store), (QStringList{"太郎", "花子", "一郎"}));
        QVector<CoupleRelData> couples;
        EXPECT_EQ(store.GetCoupleRelDataAll(couples), 1);
        QVector<RelationData> relations;
        EXPECT_EQ(store.GetRelationDataAll(relations), 1);
        QVector<InheritanceData> records;
        store.GetInheritanceDataByInheriteeID(0, records);
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].DataVersion, DataVersion::Old);
        EXPECT_EQ(records[0].heirId, 2);
    }

    DiagramSession session;
    QString folder;
    QByteArray olderBytes;
};

// Opened converted and unmodified; the first save writes everyone into
// Person11.mdb, Version 110, Person.mdb untouched; later saves need no
// template.
TEST_F(OlderDiagramTest, OpensConvertedAndFirstSaveConverts) {
    ASSERT_TRUE(session.Open(QStringLiteral("DATA0001")));
    EXPECT_TRUE(m_ui.boxes().empty()) << "the window, not the session, says it was converted";
    EXPECT_EQ(session.FileData.DiagramVersion, DiagramFolder::OlderVersion);
    EXPECT_FALSE(session.State().IsModified);
    expectFamily(session.State().gclsPerson);
    EXPECT_FALSE(QFileInfo::exists(currentDb()));

    ASSERT_TRUE(session.Save(SaveMode::Save, noNameDialog()));
    EXPECT_EQ(session.FileData.DiagramVersion, DiagramFolder::CurrentVersion);
    EXPECT_EQ(iniVersion(), 110);
    EXPECT_EQ(readBytes(olderDb()), olderBytes) << "the older file is only read";
    CPerson written;
    ASSERT_TRUE(written.LoadFromDB(currentDb()));
    expectFamily(written);

    // The second save writes into the diagram's own database: even without
    // the Material folder's template it succeeds and keeps everyone.
    ASSERT_TRUE(QFile::remove(QDir(MaterialFolder()).filePath(QStringLiteral("Person11.mdb"))));
    ASSERT_TRUE(session.Save(SaveMode::Save, noNameDialog()));
    ASSERT_TRUE(written.LoadFromDB(currentDb()));
    expectFamily(written);

    ASSERT_TRUE(session.Close(SaveTypeAsker(), noNameDialog()));
    ASSERT_TRUE(session.Open(QStringLiteral("DATA0001")));
    EXPECT_EQ(session.FileData.DiagramVersion, DiagramFolder::CurrentVersion);
    expectFamily(session.State().gclsPerson);
}

// A save that fails at the database leaves the folder of the older layout,
// opening with everyone.
TEST_F(OlderDiagramTest, FailedSaveLeavesOlderLayout) {
    ASSERT_TRUE(session.Open(QStringLiteral("DATA0001")));
    // A template of another layout: the store cannot be written into it.
    const QString templatePath = QDir(MaterialFolder()).filePath(QStringLiteral("Person11.mdb"));
    {
        Database db = Database::openReadWrite(templatePath);
        db.execute(QStringLiteral("DROP TABLE \"配偶者情報\""));
    }
    m_ui.answer(MsgResult::OK); // the store's own box
    m_ui.answer(MsgResult::OK); // 人物情報の保存に失敗しました。
    EXPECT_FALSE(session.Save(SaveMode::Save, noNameDialog()));
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("人物情報の保存に失敗しました。"));
    EXPECT_EQ(session.FileData.DiagramVersion, DiagramFolder::OlderVersion);
    EXPECT_EQ(iniVersion(), 100);
    EXPECT_FALSE(QFileInfo::exists(currentDb()));
    EXPECT_EQ(readBytes(olderDb()), olderBytes);

    ASSERT_TRUE(session.Close(SaveTypeAsker(), noNameDialog()));
    ASSERT_TRUE(session.Open(QStringLiteral("DATA0001")));
    EXPECT_EQ(session.FileData.DiagramVersion, DiagramFolder::OlderVersion);
    expectFamily(session.State().gclsPerson);
}

// A Person.mdb that fails half-way opens nothing: no part of the family is
// left for a save to write as the whole.
TEST_F(OlderDiagramTest, DamagedOlderDatabaseOpensNothing) {
    OldPersonRow broken = oldPerson(4, 4, QStringLiteral("壊"));
    broken[QStringLiteral("ID")] = DbValue();
    writeOlderDatabase(broken);
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(session.Open(QStringLiteral("DATA0001")));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
    EXPECT_TRUE(m_ui.boxes()[0].text.contains(QStringLiteral("を開けません"))) << m_ui.boxes()[0].text.toStdString();
    EXPECT_FALSE(session.IsOpen);
    EXPECT_EQ(session.State().gclsPerson.GetPersonNum(), 0);
    EXPECT_EQ(session.State().Document.entityCount(), 0);
}

} // namespace
