// The open diagram without a window: a new diagram, persons and links added
// by the commands, saved, closed and opened again; the observer's notices;
// the caption.
#include "document/DiagramCommands.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/ini/IniFile.h"
#include "support/RecordingObserver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <functional>
#include <map>
#include <vector>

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
    EXPECT_EQ(session.Caption(), ProductTitle + QStringLiteral(" - 相続関係説明図 - <新規>"));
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
        EXPECT_NE(s.Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                     QStringLiteral("PersonID"), id),
                  nullptr)
            << "box of " << id;
    EXPECT_NE(s.Document.indexes().findByExtData(QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine,
                                                 QStringLiteral("RelationID"), link.id),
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
    EXPECT_EQ(session.Caption(), ProductTitle + QStringLiteral(" - 相続関係説明図 - 山田　太郎"))
        << "the same pattern as after opening";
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
    EXPECT_EQ(session.Caption(), ProductTitle + QStringLiteral(" - 相続関係説明図 - 山田　太郎"));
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

// Adding to a statutory list renews only the boxes the addition changed; the
// drawing must be exactly what renewing every box would make of it, for each
// kind of link, also when the partner's child is taken over by the new couple
// (the child's line redrawn, the new partner renamed).
TEST_F(DiagramSessionTest, StatutoryListAddLeavesNothingForAFullRenewal) {
    struct Case {
        const char* name;
        std::function<int32_t(DiagramSession&, int32_t decedent, int32_t wife, int32_t son)> add;
    } cases[] = {
        {"a child",
         [](DiagramSession& s, int32_t d, int32_t w, int32_t) {
             return DiagramCommands::AddPerson(s, person(QStringLiteral("二郎"), Sex::Male), childOf(d, w, "二男"));
         }},
        {"a child after the son's caption was edited by hand: the list names him anew",
         [](DiagramSession& s, int32_t d, int32_t w, int32_t son) {
             PersonData old, edited;
             s.State().gclsPerson.GetPersonData(son, old);
             edited = old;
             edited.relationName = QStringLiteral("跡取り");
             DiagramCommands::UpdatePerson(s, edited, old);
             return DiagramCommands::AddPerson(s, person(QStringLiteral("二郎"), Sex::Male), childOf(d, w, "二男"));
         }},
        {"a parent of the decedent",
         [](DiagramSession& s, int32_t d, int32_t, int32_t) {
             NewRelation parent;
             parent.mode = RelType::Parent;
             parent.childID = d;
             parent.childRelation = 31;
             return DiagramCommands::AddPerson(s, person(QStringLiteral("一蔵"), Sex::Male), parent);
         }},
        {"a wife of the son, taking over his child",
         [this](DiagramSession& s, int32_t, int32_t, int32_t son) {
             DiagramCommands::AddPerson(s, person(QStringLiteral("三太"), Sex::Male), childOf(son, 0, "長男"));
             m_ui.answer(MsgResult::Yes); // 三太 を 両親の子にしますか？
             return DiagramCommands::AddPerson(s, person(QStringLiteral("幸子"), Sex::Female),
                                               partnerOf(son, Sex::Female));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramSession list;
        RecordingObserver grid;
        list.SetObserver(&grid);
        NewDiagramChoice choice;
        choice.FigureType = DiagramKind::StatutoryList;
        ASSERT_TRUE(list.New(choice));
        const int32_t decedent =
            DiagramCommands::AddPerson(list, person(QStringLiteral("太郎"), Sex::Male, true), NewRelation());
        const int32_t wife =
            DiagramCommands::AddPerson(list, person(QStringLiteral("花子"), Sex::Female), partnerOf(decedent, Sex::Female));
        const int32_t son =
            DiagramCommands::AddPerson(list, person(QStringLiteral("一郎"), Sex::Male), childOf(decedent, wife, "長男"));

        ASSERT_GT(c.add(list, decedent, wife, son), 0);
        CanvasDocument& drawing = list.State().Document;
        const QString added = m_tmp.filePath(QStringLiteral("added.vdf"));
        const QString renewed = m_tmp.filePath(QStringLiteral("renewed.vdf"));
        ASSERT_TRUE(drawing.saveAs(added));
        // The grid's last word on every row is the store's name.
        QHash<int32_t, QString> shown;
        for (const PersonData& p : grid.changed)
            shown[p.id] = p.relationName;
        QVector<PersonData> stored;
        list.State().gclsPerson.GetPersonDataAll(stored);
        for (const PersonData& p : stored)
            EXPECT_EQ(shown.value(p.id, QStringLiteral("(no row notice)")), p.relationName)
                << "grid row of " << p.givenName.toStdString();

        RenewAllPersonBoxes(list.State());
        ASSERT_TRUE(drawing.saveAs(renewed));
        EXPECT_EQ(readBytes(added), readBytes(renewed)) << "a box the addition changed was left unrenewed";
        list.Clear();
    }
}

// Removing a person renews only the boxes the removal can change: the
// drawing must be exactly what renewing every box would make of it, in both
// diagram types, with the boxes showing shares, share totals and the givers'
// names: an heir whose estate passed on (the chain goes, the totals below
// change, a great-grandson's renouncing record goes while his totals stay), an
// heir with nothing passed on, a grandchild, a grandmother whose removal
// cuts a chain of representation two generations up from the heir, and a
// removal after which the user clears the records of a giver who inherited
// nothing (the heir's box loses a record, its totals stay nought).
TEST_F(DiagramSessionTest, DeletionLeavesNothingForAFullRenewal) {
    struct Record {
        const char* from;
        const char* to;
        const char* share;
        int16_t kind;
        int16_t condition;
        const char* represented;
    };
    const std::vector<Record> passedOn = {{"太郎", "一郎", "1/4", 11, 1, nullptr},
                                          {"一郎", "良子", "1/2", 11, 1, nullptr},
                                          {"一郎", "三太", "1/2", 11, 1, nullptr},
                                          {"一郎", "四郎", "", 11, 11, nullptr}};
    const std::vector<Record> represented = {{"太郎", "四郎", "1/4", 13, 1, "三太"}};
    const std::vector<Record> unfounded = {{"良子", "四郎", "1/2", 11, 1, nullptr}};
    struct Case {
        const char* name;
        const char* removed;
        const std::vector<Record>& records;
        bool asksAboutAGiver; // "… は、相続を受けていません。": Yes removes the giver's records
    } cases[] = {
        {"an heir who passed the estate on", "一郎", passedOn, false},
        {"an heir with nothing passed on", "二郎", passedOn, false},
        {"a grandchild", "三太", passedOn, false},
        {"a grandmother on a line of representation", "花子", represented, false},
        {"an heir, a giver without an estate about", "二郎", unfounded, true},
    };
    for (const int16_t figure : {DiagramKind::Explanation, DiagramKind::StatutoryList}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (figure == DiagramKind::StatutoryList ? " in a list" : ""));
            DiagramSession diagram;
            NewDiagramChoice choice;
            choice.FigureType = figure;
            choice.PaperCode = 14;
            choice.PaperOrientation = 2;
            ASSERT_TRUE(diagram.New(choice));
            DiagramState& state = diagram.State();
            state.Config.相続分記載 = 1;
            state.Config.相続分合計記載 = 1;
            QHash<QString, int32_t> id;
            const auto add = [&](const char* name, uint8_t sex, const NewRelation& link, bool decedent = false) {
                id[QString::fromUtf8(name)] =
                    DiagramCommands::AddPerson(diagram, person(QString::fromUtf8(name), sex, decedent), link);
            };
            add("太郎", Sex::Male, NewRelation(), true);
            add("花子", Sex::Female, partnerOf(id["太郎"], Sex::Female));
            add("一郎", Sex::Male, childOf(id["太郎"], id["花子"], "長男"));
            add("二郎", Sex::Male, childOf(id["太郎"], id["花子"], "二男"));
            add("良子", Sex::Female, partnerOf(id["一郎"], Sex::Female));
            add("三太", Sex::Male, childOf(id["一郎"], id["良子"], "長男"));
            add("四郎", Sex::Male, childOf(id["三太"], 0, "長男"));
            std::vector<Record> records = {{"太郎", "花子", "1/2", 11, 1, nullptr}, {"太郎", "二郎", "1/4", 11, 1, nullptr}};
            records.insert(records.end(), c.records.begin(), c.records.end());
            for (const Record& r : records) {
                InheritanceData record;
                record.decedentId = id[QString::fromUtf8(r.from)];
                record.heirId = id[QString::fromUtf8(r.to)];
                record.inheritanceKind = r.kind;
                record.condition = r.condition;
                record.share = QString::fromUtf8(r.share);
                record.representedId = r.represented ? id[QString::fromUtf8(r.represented)] : 0;
                ASSERT_TRUE(state.gclsPerson.SetInheritanceData(record));
            }
            RenewAllPersonBoxes(state); // the boxes in line with the records

            if (c.asksAboutAGiver)
                m_ui.answer(MsgResult::Yes);
            ASSERT_TRUE(DiagramCommands::DeletePerson(diagram, id[QString::fromUtf8(c.removed)]));
            const QString deleted = m_tmp.filePath(QStringLiteral("deleted.vdf"));
            const QString renewed = m_tmp.filePath(QStringLiteral("renewed.vdf"));
            ASSERT_TRUE(state.Document.saveAs(deleted));
            RenewAllPersonBoxes(state);
            ASSERT_TRUE(state.Document.saveAs(renewed));
            EXPECT_EQ(readBytes(deleted), readBytes(renewed)) << "a box the removal changed was left unrenewed";
            diagram.Clear();
        }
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

// A settings file with a number the diagram cannot be drawn with (one no
// member can take, or a 作成者 block that cannot be placed) refuses the
// diagram with a box that names it, the setting and the number, never a bare
// overflow.
TEST_F(DiagramSessionTest, SettingsRefusalsNameTheDiagramAndTheSetting) {
    buildFamily();
    ASSERT_TRUE(session.Save(SaveMode::Save, nameAs(QStringLiteral("山田家"))));
    ASSERT_TRUE(session.Close(SaveTypeAsker(), nameAs(QString())));
    const QString iniPath = QDir(group()).filePath(QStringLiteral("DATA0001/Data.ini"));
    const QByteArray saved = readBytes(iniPath);
    const struct {
        const char* what;
        bool statutory;
        const char* section;
        const char* key;
        const char* value;
        const char* says;
        int sheetsDown = 1;
    } cases[] = {
        {"凡例位置 beyond 32 bits", false, "Print", "凡例位置", "1e300", "凡例位置 (1e300)"},
        {"奥書位置 at the 16-bit limit", true, "Diagram", "奥書位置", "32767", "奥書位置 (32767)"},
        {"作成者欄高さ at the 16-bit limit", true, "InfoList", "作成者欄高さ", "32767", "作成者欄高さ (32767)"},
        {"作成者欄高さ with room for the block but not for 「以下余白」 above it", true, "InfoList", "作成者欄高さ",
         "32750", "作成者欄高さ (32750)"},
        {"a scale too small for three sheets", false, "Diagram", "縮尺", "1", "用紙、縮尺または用紙枚数", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = IniFile::fromBytes(saved);
        if (c.statutory) {
            ini.setValue(QStringLiteral("Data"), QStringLiteral("図面種別"), QStringLiteral("1"));
            ini.setValue(QStringLiteral("Diagram"), QStringLiteral("用紙余白認証欄"), QStringLiteral("50"));
        }
        ini.setValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        ini.setValue(QStringLiteral("Diagram"), QStringLiteral("用紙枚数縦"), QString::number(c.sheetsDown));
        writeBytes(iniPath, ini.toText().toUtf8());
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        EXPECT_FALSE(session.Open(QStringLiteral("DATA0001")));
        EXPECT_FALSE(session.IsOpen);
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        const QString said = m_ui.boxes()[0].text;
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
        EXPECT_TRUE(said.startsWith(QStringLiteral("321 "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("図面「山田家」"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
    }
    writeBytes(iniPath, saved);
    EXPECT_TRUE(session.Open(QStringLiteral("DATA0001"))) << "the saved settings open";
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
