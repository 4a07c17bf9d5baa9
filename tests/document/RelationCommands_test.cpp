// The relation edit applied without a window, from either partner's side:
// a removed couple takes its line and its children's records and lines; an
// added couple re-hangs the lines of its children and offers the children of
// one partner alone; codes and family types switch the line styles; refused
// duplicates draw nothing; the names by diagram kind; 続柄表記更新.
#include "document/RelationCommands.h"

#include "common/modQuorvane_canvas.h"
#include "document/DiagramCommands.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"
#include "document/support/NewRelations.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasEntity.h"
#include "support/RecordingObserver.h"

#include <QMap>
#include <functional>

namespace {

using DiagramCommands::NewRelation;
using DiagramCommands::RelationEditCopies;
using DiagramCommands::RelationEditResult;

PersonData person(const QString& given, uint8_t sex, bool decedent = false) {
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = given;
    p.sex = sex;
    p.isDecedent = decedent ? 1 : 0;
    return p;
}

class RelationCommandsTest : public DiagramFolderTest {
protected:
    void SetUp() override {
        DiagramFolderTest::SetUp();
        session.SetObserver(&observer);
    }
    void newDiagram(int16_t kind = DiagramKind::Explanation, int16_t direction = WritingDirection::Vertical) {
        NewDiagramChoice choice;
        choice.FigureType = kind;
        choice.Direction = direction;
        choice.PaperCode = 14;
        choice.PaperOrientation = 2;
        ASSERT_TRUE(session.New(choice));
    }
    int32_t add(const QString& given, uint8_t sex, const NewRelation& relation = NewRelation(), bool decedent = false) {
        return DiagramCommands::AddPerson(session, person(given, sex, decedent), relation);
    }
    CPerson& store() { return session.State().gclsPerson; }
    // The line of a relation record (the front line of a double line).
    CanvasEntity* lineOf(int32_t relationID) {
        for (CanvasEntity* e : session.State().Document.entities()) {
            if (e->typeName() == QLatin1String("VDPOLYLINE") &&
                GetEntityExtData(*e, DgXData::DataType, 0).toInt() == DgDataType::RelationLine &&
                GetEntityExtData(*e, DgXData::RelationID, 0).toInt() == relationID)
                return e;
        }
        return nullptr;
    }
    QString jointLineOf(int32_t relationID) {
        CanvasEntity* line = lineOf(relationID);
        return line ? GetEntityExtData(*line, DgXData::HJointLine, QString()).toString() : QStringLiteral("<none>");
    }
    RelationData relationOf(int32_t childID) {
        QVector<RelationData> links;
        EXPECT_EQ(store().GetRelationDataByChild(childID, links), 1);
        return links.value(0);
    }
    // Runs the edit as the editor would hand it back: the records as they
    // were, changed by edit, with the flags edit sets.
    void apply(int32_t personID, const std::function<void(RelationEditResult&)>& edit) {
        RelationEditCopies copies;
        ASSERT_TRUE(DiagramCommands::TakeRelationEditCopies(session, personID, copies));
        RelationEditResult result;
        result.couples = copies.couples;
        result.parents = copies.parents;
        result.relationDisp = copies.person.relationName;
        edit(result);
        observer.notices.clear();
        DiagramCommands::ApplyRelationEdit(session, copies, result);
    }

    DiagramSession session;
    RecordingObserver observer;
};

// Removing the couple, from the husband's or the wife's side, removes its
// line and the records and lines of exactly that pair's children; a child
// of the husband alone keeps its record and line.
TEST_F(RelationCommandsTest, RemovedCoupleTakesItsChildrensRecords) {
    for (bool fromWife : {false, true}) {
        SCOPED_TRACE(fromWife);
        newDiagram();
        const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
        const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
        const int32_t ichiro =
            add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("長男")));
        const int32_t jiro = add(QStringLiteral("二郎"), Sex::Male, ChildRelation(taro, 0, 32, QStringLiteral("二男")));
        QVector<CoupleRelData> couples;
        ASSERT_EQ(store().GetCoupleRelDataAll(couples), 1);
        const int32_t coupleID = couples[0].id;
        const int32_t ichiroLink = relationOf(ichiro).id;
        const int32_t jiroLink = relationOf(jiro).id;
        ASSERT_NE(lineOf(coupleID), nullptr);
        ASSERT_NE(lineOf(ichiroLink), nullptr);

        apply(fromWife ? hanako : taro, [](RelationEditResult& r) {
            r.coupleEdited = true;
            r.couples.clear();
        });
        EXPECT_EQ(store().GetCoupleRelDataAll(couples), 0);
        EXPECT_EQ(lineOf(coupleID), nullptr);
        QVector<RelationData> links;
        EXPECT_EQ(store().GetRelationDataByChild(ichiro, links), 0);
        EXPECT_EQ(lineOf(ichiroLink), nullptr);
        EXPECT_EQ(relationOf(jiro).id, jiroLink);
        EXPECT_NE(lineOf(jiroLink), nullptr);
        EXPECT_TRUE(session.State().IsModified);
        EXPECT_EQ(session.State().CanUndo, 0);
        EXPECT_EQ(observer.notices.back(), QStringLiteral("redraw"));
        session.Clear();
    }
}

// Adding the couple, from either side: the line of the child already
// recorded with both hangs on the new couple line; the children of one
// partner alone are asked about one by one; Yes moves the record and draws
// the line from the couple, No leaves record and line.
TEST_F(RelationCommandsTest, AddedCoupleRehangsAndOffersChildren) {
    for (bool fromWife : {false, true}) {
        SCOPED_TRACE(fromWife);
        newDiagram();
        const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
        const int32_t hanako = add(QStringLiteral("花子"), Sex::Female);
        const int32_t ichiro =
            add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("長男")));
        const int32_t jiro = add(QStringLiteral("二郎"), Sex::Male, ChildRelation(taro, 0, 32, QStringLiteral("二男")));
        const int32_t mitsuko =
            add(QStringLiteral("三子"), Sex::Female, ChildRelation(0, hanako, 51, QStringLiteral("長女")));
        const int32_t jiroLink = relationOf(jiro).id;
        const QString mitsukoLine = lineOf(relationOf(mitsuko).id)->handle();
        m_ui.clearRecord();
        m_ui.answer(MsgResult::Yes); // 二郎
        m_ui.answer(MsgResult::No);  // 三子
        apply(fromWife ? hanako : taro, [&](RelationEditResult& r) {
            r.coupleEdited = true;
            CoupleRelData couple;
            couple.husbandId = taro;
            couple.wifeId = hanako;
            couple.coupleRelCode = 1;
            r.couples.push_back(couple);
        });
        QVector<CoupleRelData> couples;
        ASSERT_EQ(store().GetCoupleRelDataAll(couples), 1);
        CanvasEntity* coupleLine = lineOf(couples[0].id);
        ASSERT_NE(coupleLine, nullptr);
        EXPECT_EQ(coupleLine->layer(), DgLayer::RelationLineDbl);
        EXPECT_EQ(jointLineOf(relationOf(ichiro).id), coupleLine->handle());

        ASSERT_EQ(m_ui.boxes().size(), 2u);
        EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("山田　二郎 を\r\n\r\n両親の子にしますか？"));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("関係変更"));
        EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("山田　三子 を\r\n\r\n両親の子にしますか？"));
        const RelationData moved = relationOf(jiro);
        EXPECT_EQ(moved.id, jiroLink);
        EXPECT_EQ(moved.fatherId, taro);
        EXPECT_EQ(moved.motherId, hanako);
        EXPECT_EQ(jointLineOf(jiroLink), coupleLine->handle());
        EXPECT_EQ(relationOf(mitsuko).fatherId, 0);
        EXPECT_EQ(lineOf(relationOf(mitsuko).id)->handle(), mitsukoLine) << "answered No: the line stays";
        session.Clear();
    }
}

// A couple the store already has is refused: no line and no question.
TEST_F(RelationCommandsTest, RefusedDuplicatesDrawNothing) {
    newDiagram();
    const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
    const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
    add(QStringLiteral("二郎"), Sex::Male, ChildRelation(taro, 0, 32, QStringLiteral("二男")));
    const int32_t ichiro = add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("長男")));
    const int before = session.State().Document.entityCount();
    m_ui.clearRecord();
    apply(taro, [&](RelationEditResult& r) {
        r.coupleEdited = true;
        CoupleRelData again = r.couples[0];
        again.id = 0;
        r.couples.push_back(again);
    });
    apply(ichiro, [&](RelationEditResult& r) {
        r.relationEdited = true;
        RelationData again = r.parents[0];
        again.id = 0;
        r.parents.push_back(again);
    });
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(session.State().Document.entityCount(), before);
    QVector<RelationData> links;
    EXPECT_EQ(store().GetRelationDataAll(links), 2);
}

// Codes and family types switch the style of the existing line: 夫婦 to 内縁
// single, to 前夫婦 still double; an adoption takes the adoption line. A new
// parent record is drawn, a removed one loses its line.
TEST_F(RelationCommandsTest, StylesFollowCodesAndParentRecordsTheirLines) {
    struct Case {
        int16_t code;
        QString layer;
    } cases[] = {{2, DgLayer::RelationLineDbl}, {3, DgLayer::RelationLine}, {1, DgLayer::RelationLineDbl}};
    newDiagram(DiagramKind::Explanation, WritingDirection::Horizontal);
    const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
    const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
    const int32_t ichiro = add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("長男")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        apply(hanako, [&](RelationEditResult& r) {
            r.coupleEdited = true;
            r.couples[0].coupleRelCode = c.code;
        });
        QVector<CoupleRelData> couples;
        store().GetCoupleRelDataAll(couples);
        EXPECT_EQ(couples[0].coupleRelCode, c.code);
        ASSERT_NE(lineOf(couples[0].id), nullptr);
        EXPECT_EQ(lineOf(couples[0].id)->layer(), c.layer);
    }
    const int32_t link = relationOf(ichiro).id;
    for (int16_t familyType : {FamilyType::Adopted, FamilyType::Legitimate}) {
        apply(ichiro, [&](RelationEditResult& r) {
            r.relationEdited = true;
            r.parents[0].familyType = familyType;
        });
        EXPECT_EQ(relationOf(ichiro).familyType, familyType);
        ASSERT_NE(lineOf(link), nullptr);
        EXPECT_EQ(lineOf(link)->lineType(), familyType == FamilyType::Adopted ? 2 : 0);
    }

    const int32_t aki = add(QStringLiteral("秋"), Sex::Female);
    apply(aki, [&](RelationEditResult& r) {
        r.relationEdited = true;
        RelationData added;
        added.childId = aki;
        added.fatherId = taro;
        added.motherId = hanako;
        added.relationCode = 51;
        added.familyType = FamilyType::Adopted;
        r.parents.push_back(added);
    });
    const RelationData stored = relationOf(aki);
    ASSERT_NE(lineOf(stored.id), nullptr);
    EXPECT_EQ(lineOf(stored.id)->lineType(), 2);
    EXPECT_FALSE(jointLineOf(stored.id).isEmpty()) << "hangs on the parents' couple line";
    apply(aki, [&](RelationEditResult& r) {
        r.relationEdited = true;
        r.parents.clear();
    });
    QVector<RelationData> links;
    EXPECT_EQ(store().GetRelationDataByChild(aki, links), 0);
    EXPECT_EQ(lineOf(stored.id), nullptr);
}

// In an explanation diagram the display text becomes the relation name even
// without a change; so it does in a statutory list without a change. With a
// change a statutory list names every relation anew and ignores the text.
TEST_F(RelationCommandsTest, NamesByDiagramKind) {
    struct Case {
        int16_t kind;
        bool changed;
        bool textTaken;
    } cases[] = {{DiagramKind::Explanation, false, true},
                 {DiagramKind::Explanation, true, true},
                 {DiagramKind::StatutoryList, false, true},
                 {DiagramKind::StatutoryList, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.changed ? " changed" : ""));
        newDiagram(c.kind);
        const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
        const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
        const int32_t ichiro =
            add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("長男")));
        PersonData before;
        store().GetPersonData(hanako, before);
        apply(ichiro, [&](RelationEditResult& r) {
            r.relationEdited = c.changed;
            r.relationDisp = QStringLiteral("手入力");
        });
        PersonData after;
        store().GetPersonData(ichiro, after);
        EXPECT_EQ(after.relationName == QStringLiteral("手入力"), c.textTaken) << after.relationName.toStdString();
        if (c.textTaken) {
            EXPECT_EQ(observer.notices.front(), QStringLiteral("changed %1").arg(ichiro));
        } else {
            EXPECT_EQ(after.relationName, QStringLiteral("長男"));
            EXPECT_EQ(observer.changed.size() >= 3, true) << "every row renewed";
        }
        session.Clear();
    }
}

// 続柄表記更新 names every relation from the family relations, replacing
// typed texts, and marks the diagram modified.
TEST_F(RelationCommandsTest, RenewRelationNamesReplacesTypedTexts) {
    newDiagram();
    const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
    const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
    const int32_t ichiro = add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31, QStringLiteral("手入力")));
    session.State().IsModified = false;
    session.State().CanUndo = 1;
    observer.notices.clear();
    DiagramCommands::RenewRelationNames(session);
    PersonData p;
    store().GetPersonData(ichiro, p);
    EXPECT_EQ(p.relationName, QStringLiteral("長男"));
    store().GetPersonData(hanako, p);
    EXPECT_EQ(p.relationName, QStringLiteral("妻"));
    EXPECT_TRUE(session.State().IsModified);
    EXPECT_EQ(session.State().CanUndo, 0);
    EXPECT_TRUE(observer.notices.contains(QStringLiteral("redraw")));
}

// In a statutory list an edit names every relation anew and renews the boxes
// it changes: each box then reads as a renewal of every box would leave it.
TEST_F(RelationCommandsTest, StatutoryListBoxesReadAsAfterRenewingEveryBox) {
    newDiagram(DiagramKind::StatutoryList);
    const int32_t taro = add(QStringLiteral("太郎"), Sex::Male, NewRelation(), true);
    const int32_t hanako = add(QStringLiteral("花子"), Sex::Female, WifeRelation(taro));
    const int32_t ichiro = add(QStringLiteral("一郎"), Sex::Male, ChildRelation(taro, hanako, 31));
    add(QStringLiteral("二郎"), Sex::Male, ChildRelation(taro, hanako, 32));
    add(QStringLiteral("良子"), Sex::Female, WifeRelation(ichiro));
    // Each person's box texts, by person.
    auto boxTexts = [this] {
        QMap<int, QStringList> texts;
        for (CanvasEntity* e : session.State().Document.entities())
            if (e->typeName() == QLatin1String("VDTEXT") && e->layer() == DgLayer::AttrText)
                texts[GetEntityExtData(*e, DgXData::PersonID, 0).toInt()] << e->text();
        return texts;
    };
    const QMap<int, QStringList> before = boxTexts();
    struct Case {
        const char* name;
        int32_t person;
        std::function<void(RelationEditResult&)> edit;
    } cases[] = {
        {"the decedent's marriage ended", taro,
         [](RelationEditResult& r) {
             r.coupleEdited = true;
             r.couples[0].coupleRelCode = 2;
         }},
        {"the eldest son made the second", ichiro,
         [](RelationEditResult& r) {
             r.relationEdited = true;
             r.parents[0].relationCode = 32;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apply(c.person, c.edit);
        const QMap<int, QStringList> edited = boxTexts();
        RenewAllPersonBoxes(session.State());
        EXPECT_EQ(edited, boxTexts());
    }
    EXPECT_NE(boxTexts()[hanako], before[hanako]) << "the wife's box reads as before: the edits changed nothing";
}

} // namespace
