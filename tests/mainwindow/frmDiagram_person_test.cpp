// Person > 人物追加: the person limit, the checks that send the user back to
// the editor, the relation step's back and skip, the line of each relation
// kind, and the offer to make a partner's children the children of both.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QDialog>
#include <QRadioButton>

namespace {

class frmDiagramPersonTest : public MainWindowTest {
protected:
    void add(frmDiagram& w) { w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger(); }
    static PersonEntry entry(const char16_t* surname, const char16_t* givenName, uint8_t sex) {
        return {QString::fromUtf16(surname), QString::fromUtf16(givenName), sex};
    }
    // The relation line of a record (the front line of a double line).
    static CanvasEntity* lineOf(frmDiagram& w, int32_t relationID, int16_t relationType) {
        for (CanvasEntity* entity : w.State().Document.entities()) {
            if (entity->typeName() == QLatin1String("VDPOLYLINE") &&
                GetEntityExtData(*entity, DgXData::RelationID, 0).toInt() == relationID &&
                GetEntityExtData(*entity, DgXData::RelationType, 0).toInt() == relationType)
                return entity;
        }
        return nullptr;
    }
    static RelationData relationOf(frmDiagram& w, int32_t childID) {
        QVector<RelationData> relations;
        w.State().gclsPerson.GetRelationDataByChild(childID, relations);
        EXPECT_EQ(relations.size(), 1);
        return relations.value(0);
    }
};

// At 9000 persons nothing but ending the canvas command happens; 8999 still
// lets the editor open.
TEST_F(frmDiagramPersonTest, PersonLimit) {
    for (int count : {8999, 9000}) {
        SCOPED_TRACE(count);
        auto w = started();
        chooseFormat(m_ui, DiagramKind::Explanation);
        closeDialog(m_ui);
        w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
        CPerson& store = w->State().gclsPerson;
        for (int i = 0; i < count; ++i)
            store.AddPersonData(PersonData());
        w->State().IsModified = false;
        w->Edit().Mode = 11;
        m_ui.clearRecord();
        if (count == 9000)
            m_ui.answer(MsgResult::OK);
        else
            closeDialog(m_ui);
        add(*w);
        EXPECT_EQ(w->Edit().Mode, 0) << "the running canvas command ends either way";
        if (count == 9000) {
            ASSERT_EQ(m_ui.boxes().size(), 1u);
            EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("これ以上追加できません。"));
            EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("相続人追加"));
            EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
        } else {
            EXPECT_EQ(m_ui.shownDialogs(), QStringList{QStringLiteral("人物情報")});
        }
        EXPECT_EQ(store.PersonNum(), count);
        EXPECT_FALSE(w->State().IsModified);
    }
}

// The first person: the editor preselects the decedent, no relation step is
// shown and no line drawn. Cancelling the editor stores and marks nothing.
TEST_F(frmDiagramPersonTest, FirstPersonIsTheDecedentWithoutRelationStep) {
    auto w = started();
    bool preselected = false;
    chooseFormat(m_ui, DiagramKind::Explanation);
    m_ui.thenDialog([&](QDialog& dialog) {
        preselected = static_cast<frmDgEditPerson&>(dialog).optTypeInheritee->isChecked();
        dialog.close();
    });
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    EXPECT_TRUE(preselected);
    EXPECT_TRUE(w->Session().IsOpen) << "cancelling the first person leaves the empty diagram open";
    EXPECT_EQ(w->State().gclsPerson.PersonNum(), 0);
    EXPECT_FALSE(w->State().IsModified);

    m_ui.clearRecord();
    enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male, true});
    add(*w);
    EXPECT_EQ(m_ui.shownDialogs(), QStringList{QStringLiteral("人物情報")});
    EXPECT_EQ(w->State().gclsPerson.PersonNum(), 1);
    EXPECT_EQ(w->vsfgPerson->rows(), 2);
    EXPECT_EQ(w->vsfgPerson->textMatrix(1, 2), QStringLiteral("被相続人"));
    EXPECT_NE(w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                          QStringLiteral("PersonID"), idOf(*w, QStringLiteral("太郎"))),
              nullptr);
    for (CanvasEntity* entity : w->State().Document.entities())
        EXPECT_NE(entity->typeName(), QStringLiteral("VDPOLYLINE")) << "no relation line";
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

// A second decedent, a name or a personal code already in the diagram send
// the user back to the editor with the entered values; answering Yes to the
// questions (or choosing その他関係者) lets the person through.
TEST_F(frmDiagramPersonTest, DuplicateChecksReturnToTheEditor) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    PersonEntry coded = entry(u"山田", u"一郎", Sex::Male);
    coded.code = QStringLiteral("123");
    enterPerson(m_ui, coded);
    skipRelation(m_ui);
    add(*w);
    ASSERT_EQ(w->State().gclsPerson.PersonNum(), 2);

    // A second decedent.
    m_ui.clearRecord();
    PersonEntry second = entry(u"鈴木", u"次郎", Sex::Male);
    second.decedent = true;
    enterPerson(m_ui, second);
    m_ui.answer(MsgResult::OK);
    confirmPerson(m_ui, QStringLiteral("次郎"), true);
    skipRelation(m_ui);
    add(*w);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("相続人追加"));
    PersonData jiro;
    w->State().gclsPerson.GetPersonData(idOf(*w, QStringLiteral("次郎")), jiro);
    EXPECT_EQ(jiro.isDecedent, 0);

    // The same kanji name: No goes back, Yes goes on to the code, whose
    // question comes only for a code already given.
    m_ui.clearRecord();
    PersonEntry same = entry(u"山田", u"一郎", Sex::Male);
    same.code = QStringLiteral("123");
    enterPerson(m_ui, same);
    m_ui.answer(MsgResult::No);
    confirmPerson(m_ui, QStringLiteral("一郎"));
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    confirmPerson(m_ui, QStringLiteral("一郎"));
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::Yes);
    skipRelation(m_ui);
    add(*w);
    QStringList texts;
    for (const ScriptedUi::Box& box : m_ui.boxes())
        texts << box.text;
    const QString nameQuestion = QStringLiteral("山田　一郎\r\n\r\nは、既に存在します。追加してよろしいですか？");
    const QString codeQuestion = QStringLiteral("個人コード 123 は、既に存在します。追加してよろしいですか？");
    EXPECT_EQ(texts, (QStringList{nameQuestion, nameQuestion, codeQuestion, nameQuestion, codeQuestion}));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(w->State().gclsPerson.PersonNum(), 4);
    EXPECT_EQ(w->vsfgPerson->rows(), 5);
}

// 戻る in the relation step brings the editor back with the entry and
// forgets the relation chosen; skipping stores the person without one.
TEST_F(frmDiagramPersonTest, RelationStepBackAndSkip) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    enterPerson(m_ui, entry(u"山田", u"花子", Sex::Female));
    backFromRelation(m_ui);
    confirmPerson(m_ui, QStringLiteral("花子"));
    skipRelation(m_ui);
    m_ui.clearRecord();
    add(*w);
    EXPECT_EQ(m_ui.shownDialogs(), (QStringList{QStringLiteral("人物情報"), QStringLiteral("関係入力"),
                                                QStringLiteral("人物情報"), QStringLiteral("関係入力")}));
    const int32_t hanako = idOf(*w, QStringLiteral("花子"));
    QVector<CoupleRelData> couples;
    EXPECT_EQ(w->State().gclsPerson.GetCoupleRelDataByPerson(taro, couples), 0);
    PersonData stored;
    w->State().gclsPerson.GetPersonData(hanako, stored);
    EXPECT_TRUE(stored.relationName.isEmpty());
    EXPECT_EQ(w->Edit().SelPersonID, hanako) << "the new person is selected";
}

// A couple line is double except for 内縁 and 愛人; an adopted child hangs
// on an adoption line.
TEST_F(frmDiagramPersonTest, LineStyleFollowsTheRelation) {
    struct Case {
        const char16_t* kind;
        int16_t code;
        bool doubleLine;
    } couples[] = {{u"夫婦", 1, true}, {u"前夫婦", 2, true}, {u"内縁", 3, false}, {u"愛人", 4, false}};
    for (const Case& c : couples) {
        SCOPED_TRACE(QString::fromUtf16(c.kind).toStdString());
        auto w = started();
        newDiagram(*w, DiagramKind::Explanation);
        enterPerson(m_ui, entry(u"山田", u"花子", Sex::Female));
        relateAsPartner(m_ui, idOf(*w, QStringLiteral("太郎")), QString::fromUtf16(c.kind));
        add(*w);
        QVector<CoupleRelData> stored;
        ASSERT_EQ(w->State().gclsPerson.GetCoupleRelDataByPerson(idOf(*w, QStringLiteral("花子")), stored), 1);
        EXPECT_EQ(stored[0].coupleRelCode, c.code);
        CanvasEntity* line = lineOf(*w, stored[0].id, DgRelationType::Couple);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->layer(), c.doubleLine ? DgLayer::RelationLineDbl : DgLayer::RelationLine);
    }
    for (int16_t type : {FamilyType::Legitimate, FamilyType::Adopted, FamilyType::Illegitimate}) {
        SCOPED_TRACE(type);
        auto w = started();
        newDiagram(*w, DiagramKind::Explanation);
        enterPerson(m_ui, entry(u"山田", u"一郎", Sex::Male));
        relateAsChild(m_ui, idOf(*w, QStringLiteral("太郎")), 0, QStringLiteral("長男"), type);
        add(*w);
        const RelationData relation = relationOf(*w, idOf(*w, QStringLiteral("一郎")));
        EXPECT_EQ(relation.familyType, type);
        CanvasEntity* line = lineOf(*w, relation.id, DgRelationType::ParentChild);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->layer(), DgLayer::RelationLine);
        EXPECT_EQ(line->lineType(), type == FamilyType::Adopted ? CanvasLineType::Dotted : CanvasLineType::Solid);
    }
}

// A new partner of a woman with two children recorded with her alone: one
// question per child; the child taken over hangs from the new couple line,
// the other keeps its line, and the new partner is named 父.
TEST_F(frmDiagramPersonTest, PartnersChildrenMayBecomeChildrenOfBoth) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    enterPerson(m_ui, entry(u"佐藤", u"良子", Sex::Female));
    skipRelation(m_ui);
    add(*w);
    const int32_t yoshiko = idOf(*w, QStringLiteral("良子"));
    enterPerson(m_ui, entry(u"佐藤", u"一", Sex::Male));
    relateAsChild(m_ui, 0, yoshiko, QStringLiteral("長男"));
    add(*w);
    enterPerson(m_ui, entry(u"佐藤", u"二三", Sex::Female));
    relateAsChild(m_ui, 0, yoshiko, QStringLiteral("長女"));
    add(*w);
    const int32_t hajime = idOf(*w, QStringLiteral("一"));
    const int32_t fumi = idOf(*w, QStringLiteral("二三"));
    const RelationData fumiBefore = relationOf(*w, fumi);
    const std::vector<QPointF> fumiLine = lineOf(*w, fumiBefore.id, DgRelationType::ParentChild)->vertices();

    m_ui.clearRecord();
    enterPerson(m_ui, entry(u"鈴木", u"次郎", Sex::Male));
    relateAsPartner(m_ui, yoshiko, QStringLiteral("夫婦"));
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    add(*w);
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("佐藤　一 を\r\n\r\n両親の子にしますか？"));
    EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("佐藤　二三 を\r\n\r\n両親の子にしますか？"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("関係変更"));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);

    const int32_t jiro = idOf(*w, QStringLiteral("次郎"));
    const RelationData hajimeAfter = relationOf(*w, hajime);
    EXPECT_EQ(hajimeAfter.fatherId, jiro);
    EXPECT_EQ(hajimeAfter.motherId, yoshiko);
    EXPECT_EQ(relationOf(*w, fumi), fumiBefore);
    QVector<CoupleRelData> couples;
    ASSERT_EQ(w->State().gclsPerson.GetCoupleRelDataByPerson(jiro, couples), 1);
    CanvasEntity* coupleLine = lineOf(*w, couples[0].id, DgRelationType::Couple);
    ASSERT_NE(coupleLine, nullptr);
    CanvasEntity* hajimeLine = lineOf(*w, hajimeAfter.id, DgRelationType::ParentChild);
    ASSERT_NE(hajimeLine, nullptr);
    EXPECT_EQ(GetEntityExtData(*hajimeLine, DgXData::HJointLine, QString()).toString(), coupleLine->handle())
        << "the child taken over hangs from the new couple line";
    EXPECT_EQ(lineOf(*w, fumiBefore.id, DgRelationType::ParentChild)->vertices(), fumiLine);

    PersonData stored;
    w->State().gclsPerson.GetPersonData(jiro, stored);
    EXPECT_EQ(stored.relationName, QStringLiteral("父"));
    EXPECT_EQ(w->vsfgPerson->textMatrix(w->vsfgPerson->rows() - 1, 2), QStringLiteral("父"));
}

} // namespace
