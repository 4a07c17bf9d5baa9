// The open diagram without a window: a new diagram, persons and links added
// by the commands, saved, closed and opened again; the observer's notices;
// the caption.
#include "document/DiagramCommands.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/ini/IniFile.h"
#include "support/RecordingObserver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <map>

namespace {

using DiagramCommands::NewRelation;

// A save-name "dialog" that takes the name offered, or the given one.
SaveNameAsker nameAs(const QString& given, int* asked = nullptr) {
    return [given, asked](const QString& presetName, const QString& presetKana,
                          const std::function<bool(const QString&)>& accept, QString& name, QString& kana) {
        if (asked)
            ++*asked;
        name = given.isEmpty() ? presetName : given;
        kana = presetKana.isEmpty() ? QStringLiteral("ﾔﾏﾀﾞｹ") : presetKana;
        return accept(name);
    };
}

PersonData person(const QString& given, uint8_t sex, bool decedent = false) {
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = given;
    p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    p.sex = sex;
    p.isDecedent = decedent ? 1 : 0;
    return p;
}

NewRelation partnerOf(int32_t partnerID, uint8_t newSex) {
    NewRelation r;
    r.mode = RelType::Couple;
    r.text = QStringLiteral("妻");
    r.couple.coupleRelCode = 1; // married
    if (newSex == Sex::Female)
        r.couple.husbandId = partnerID;
    else
        r.couple.wifeId = partnerID;
    return r;
}

NewRelation childOf(int32_t fatherID, int32_t motherID, const QString& name) {
    NewRelation r;
    r.mode = RelType::Child;
    r.text = name;
    r.relation.fatherId = fatherID;
    r.relation.motherId = motherID;
    r.relation.familyType = FamilyType::Legitimate;
    return r;
}

// What a reader of the drawing sees: entity kind, layer and person or
// relation id, counted.
std::map<QString, int> drawingShape(const CanvasDocument& document) {
    std::map<QString, int> shape;
    for (const CanvasEntity* e : document.entities()) {
        QString key = e->typeName() + QLatin1Char('/') + e->layer();
        if (const CanvasXDataItem* id = e->findExtData(QStringLiteral("PersonID")))
            key += QStringLiteral("/P") + id->value().toString();
        ++shape[key];
    }
    return shape;
}

QStringList personNames(const CPerson& store) {
    QVector<PersonData> all;
    store.GetPersonDataAll(all);
    QStringList names;
    for (const PersonData& p : all)
        names << p.givenName + QLatin1Char(':') + p.relationName;
    return names;
}

class DiagramSessionTest : public DiagramFolderTest {
protected:
    void SetUp() override {
        DiagramFolderTest::SetUp();
        session.SetObserver(&observer);
    }
    // A new explanation diagram on A4 landscape with a decedent, his wife and
    // their son.
    void buildFamily() {
        NewDiagramChoice choice;
        choice.PaperCode = 14;
        choice.PaperOrientation = 2;
        ASSERT_TRUE(session.New(choice));
        father = DiagramCommands::AddPerson(session, person(QStringLiteral("太郎"), Sex::Male, true), NewRelation());
        mother = DiagramCommands::AddPerson(session, person(QStringLiteral("花子"), Sex::Female),
                                            partnerOf(father, Sex::Female));
        son = DiagramCommands::AddPerson(session, person(QStringLiteral("一郎"), Sex::Male),
                                         childOf(father, mother, QStringLiteral("長男")));
    }

    DiagramSession session;
    RecordingObserver observer;
    int32_t father = 0, mother = 0, son = 0;
};

// The whole road without a widget: the store, boxes, lines and notices of the
// added persons; saved, closed and opened again with the same persons,
// drawing and Data.ini.
TEST_F(DiagramSessionTest, NewAddSaveCloseOpenWithoutAWindow) {
    ASSERT_EQ(QGuiApplication::instance()->inherits("QApplication"), false) << "no widget library in this test";
    buildFamily();
    const DiagramState& s = session.State();
    EXPECT_TRUE(session.IsOpen);
    EXPECT_TRUE(s.IsModified);
    EXPECT_EQ(session.Caption(), ProductTitle + QStringLiteral(" - <新規>"));
    EXPECT_EQ(personNames(s.gclsPerson), (QStringList{"太郎:", "花子:妻", "一郎:長男"}));
    QVector<CoupleRelData> couples;
    ASSERT_EQ(s.gclsPerson.GetCoupleRelDataAll(couples), 1);
    EXPECT_EQ(couples[0].husbandId, father);
    EXPECT_EQ(couples[0].wifeId, mother);
    QVector<RelationData> links;
    ASSERT_EQ(s.gclsPerson.GetRelationDataByChild(son, links), 1);
    const RelationData link = links[0];
    EXPECT_EQ(link.fatherId, father);
    EXPECT_EQ(link.motherId, mother);
    for (int32_t id : {father, mother, son})
        EXPECT_NE(s.Document.findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, QStringLiteral("PersonID"), id),
                  nullptr)
            << "box of " << id;
    EXPECT_NE(s.Document.findByExtData(QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine, QStringLiteral("RelationID"),
                                       link.id),
              nullptr)
        << "the son's line";
    EXPECT_EQ(observer.notices,
              (QStringList{"redraw", QStringLiteral("added %1").arg(father), "redraw",
                           QStringLiteral("added %1").arg(mother), "redraw", QStringLiteral("added %1").arg(son),
                           "redraw"}));

    const std::map<QString, int> drawn = drawingShape(s.Document);
    session.FileData.Memo = QStringLiteral("メモ");
    int asked = 0;
    ASSERT_TRUE(session.Save(SaveMode::Save, nameAs(QString(), &asked)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(session.DataFolder, QStringLiteral("DATA0001"));
    EXPECT_EQ(session.FileData.DiagramName, QStringLiteral("山田　太郎")) << "named after the decedent";
    EXPECT_FALSE(s.IsModified);
    EXPECT_EQ(session.Caption(true), QStringLiteral("相続関係説明図 - グループ１ - 山田　太郎"));
    const QString folder = QDir(group()).filePath(QStringLiteral("DATA0001"));
    const QByteArray iniSaved = readBytes(QDir(folder).filePath(QStringLiteral("Data.ini")));

    observer.notices.clear();
    ASSERT_TRUE(session.Close(SaveTypeAsker(), nameAs(QString())));
    EXPECT_TRUE(m_ui.boxes().empty()) << "an unmodified diagram closes without a question";
    EXPECT_FALSE(session.IsOpen);
    EXPECT_EQ(s.gclsPerson.GetPersonNum(), 0);
    EXPECT_EQ(s.Document.entityCount(), 0);
    EXPECT_EQ(session.Caption(), ProductTitle);
    EXPECT_EQ(observer.notices, (QStringList{"reordered", "redraw"}));

    observer.notices.clear();
    ASSERT_TRUE(session.Open(QStringLiteral("DATA0001")));
    EXPECT_TRUE(session.IsOpen);
    EXPECT_FALSE(s.IsModified);
    EXPECT_EQ(personNames(s.gclsPerson), (QStringList{"太郎:", "花子:妻", "一郎:長男"}));
    EXPECT_EQ(drawingShape(s.Document), drawn);
    EXPECT_EQ(session.FileData.Memo, QStringLiteral("メモ"));
    EXPECT_EQ(session.Caption(), ProductTitle + QStringLiteral(" - 山田　太郎"));
    EXPECT_EQ(s.Pages.Areas.size(), 1u) << "the page grid is rebuilt";
    // The grid hears of the opened list last, so that it fills it once with
    // the renewed persons.
    ASSERT_EQ(observer.notices.size(), 3);
    EXPECT_EQ(observer.notices[0], QStringLiteral("changed %1,%2,%3").arg(father).arg(mother).arg(son));
    EXPECT_EQ(observer.notices[1], QStringLiteral("redraw"));
    EXPECT_EQ(observer.notices[2], QStringLiteral("reordered"));

    // Saved again unchanged, Data.ini is the same to the byte.
    ASSERT_TRUE(session.Save(SaveMode::Save, nameAs(QString())));
    EXPECT_EQ(readBytes(QDir(folder).filePath(QStringLiteral("Data.ini"))), iniSaved);
}

// A statutory list names every relation anew after each link and tells the
// grid; a new partner who takes over the partner's child becomes 父 or 母.
TEST_F(DiagramSessionTest, StatutoryListRenamesAndPartnerTakesOverTheChild) {
    NewDiagramChoice choice;
    choice.FigureType = DiagramKind::StatutoryList;
    ASSERT_TRUE(session.New(choice));
    EXPECT_TRUE(session.State().IsStatutoryList());
    EXPECT_FALSE(session.State().IsVertical());
    const int32_t mother = DiagramCommands::AddPerson(session, person(QStringLiteral("花子"), Sex::Female, true),
                                                      NewRelation());
    const int32_t child =
        DiagramCommands::AddPerson(session, person(QStringLiteral("一郎"), Sex::Male), childOf(0, mother, "長男"));
    observer.notices.clear();
    observer.changed.clear();

    m_ui.answer(MsgResult::Yes); // 一郎 を 両親の子にしますか？
    PersonData husband = person(QStringLiteral("次郎"), Sex::Male);
    NewRelation marriage = partnerOf(mother, Sex::Male);
    marriage.text = QStringLiteral("夫");
    const int32_t second = DiagramCommands::AddPerson(session, husband, marriage);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.boxes()[0].text.contains(QStringLiteral("両親の子にしますか")));
    QVector<RelationData> links;
    ASSERT_EQ(session.State().gclsPerson.GetRelationDataByChild(child, links), 1);
    EXPECT_EQ(links[0].fatherId, second);
    PersonData stored;
    ASSERT_TRUE(session.State().gclsPerson.GetPersonData(second, stored));
    EXPECT_FALSE(stored.relationName.isEmpty());
    ASSERT_GE(observer.notices.size(), 3);
    EXPECT_EQ(observer.notices.front(), QStringLiteral("added %1").arg(second));
    EXPECT_EQ(observer.notices.back(), QStringLiteral("redraw"));
    // The last word on every row is the store's, after the renaming.
    QHash<int32_t, QString> lastShown;
    for (const PersonData& p : observer.changed)
        lastShown[p.id] = p.relationName;
    for (int32_t id : {mother, child, second}) {
        PersonData p;
        session.State().gclsPerson.GetPersonData(id, p);
        EXPECT_EQ(lastShown.value(id), p.relationName) << id;
    }
}

// The limit, the second decedent and the same-name question, without a window.
TEST_F(DiagramSessionTest, AddChecksAskThroughTheMessageBoxes) {
    buildFamily();
    EXPECT_TRUE(DiagramCommands::CanAddPerson(session));
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(DiagramCommands::AcceptNewPerson(session, person(QStringLiteral("二郎"), Sex::Male, true), true));
    m_ui.answer(MsgResult::No);
    EXPECT_FALSE(DiagramCommands::AcceptNewPerson(session, person(QStringLiteral("一郎"), Sex::Male), true));
    m_ui.answer(MsgResult::Yes);
    EXPECT_TRUE(DiagramCommands::AcceptNewPerson(session, person(QStringLiteral("一郎"), Sex::Male), true));
    EXPECT_TRUE(DiagramCommands::AcceptNewPerson(session, person(QStringLiteral("三郎"), Sex::Male), true));
    ASSERT_EQ(m_ui.boxes().size(), 3u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"));
}

// A diagram that cannot be read leaves the session closed and empty; a
// missing folder asks nothing.
TEST_F(DiagramSessionTest, DamagedDiagramLeavesTheSessionClosed) {
    buildFamily();
    ASSERT_TRUE(session.Save(SaveMode::Save, nameAs(QStringLiteral("山田家"))));
    ASSERT_TRUE(session.Close(SaveTypeAsker(), nameAs(QString())));
    ASSERT_TRUE(QFile::remove(QDir(group()).filePath(QStringLiteral("DATA0001/Diagram.vdf"))));
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(session.Open(QStringLiteral("DATA0001")));
    EXPECT_FALSE(session.IsOpen);
    EXPECT_TRUE(session.DataFolder.isEmpty());
    EXPECT_EQ(session.State().gclsPerson.GetPersonNum(), 0);
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_FALSE(session.Open(QStringLiteral("DATA0099")));
    EXPECT_EQ(m_ui.boxes().size(), 1u);
}

} // namespace
