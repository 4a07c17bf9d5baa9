// Person > 関係編集 (and the person toolbar's key "Relation") and Person >
// 続柄表記更新 through the main window: the selection they need, the editor
// run on the selected person, what OK and Cancel leave behind, the question
// before every relation name is renewed.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "entry/frmDgEditRelation.h"
#include "entry/frmDgInpCoupleRel.h"
#include "entry/frmDgSelPerson.h"
#include "entry/support/EntryDriver.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class frmDiagramRelationTest : public MainWindowTest {
protected:
    // A started window with 太郎 (the decedent) and his wife 花子, named 妻.
    std::unique_ptr<frmDiagram> couple() {
        auto w = started();
        newDiagram(*w, DiagramKind::Explanation);
        enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female});
        relateAsPartner(m_ui, idOf(*w, QStringLiteral("太郎")), QStringLiteral("夫婦"));
        w->MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        w->State().IsModified = false;
        w->State().CanUndo = 1;
        m_ui.clearRecord();
        return w;
    }
    // The next dialog is the relation editor; step fills it and closes it.
    void editRelations(std::function<void(frmDgEditRelation&)> step) {
        m_ui.thenDialog([step](QDialog& dialog) {
            auto* editor = qobject_cast<frmDgEditRelation*>(&dialog);
            ASSERT_NE(editor, nullptr) << "expected the relation editor";
            dialog.show();
            QApplication::processEvents();
            step(*editor);
        });
    }
    // A person stored and boxed at (x, y); returns the id.
    static int32_t boxed(frmDiagram& w, const QString& givenName, uint8_t sex, double x, double y) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = givenName;
        p.sex = sex;
        p.id = w.State().gclsPerson.AddPersonData(p);
        EXPECT_TRUE(DgAddPerson(w.State(), p, x, y));
        return p.id;
    }
    static int32_t childOf(frmDiagram& w, int32_t child, int32_t father, int32_t mother, int16_t code) {
        RelationData r;
        r.childId = child;
        r.fatherId = father;
        r.motherId = mother;
        r.relationCode = code;
        r.id = w.State().gclsPerson.AddRelationData(r);
        DgAddRelLineInDirection(w.State(), r.id, child, father, mother, DgRelationType::ParentChild, 0);
        return r.id;
    }
    // The front line of a relation record.
    static CanvasEntity* lineOf(frmDiagram& w, int32_t relationID) {
        for (CanvasEntity* e : w.State().Document.entities())
            if (e->typeName() == QLatin1String("VDPOLYLINE") &&
                GetEntityExtData(*e, DgXData::DataType, 0).toInt() == DgDataType::RelationLine &&
                GetEntityExtData(*e, DgXData::RelationID, 0).toInt() == relationID)
                return e;
        return nullptr;
    }
    // The drawing close up, when pictures are wanted.
    static void lookAt(frmDiagram& w, const QString& name) {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        if (const std::optional<CanvasBox> all = w.State().Document.entityExtents())
            w.VDStd1->fitBox(*all);
        w.VDStd1->redraw();
        QApplication::processEvents();
        w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    static QString gridRelation(frmDiagram& w, int32_t personID) {
        for (int r = 1; r < w.vsfgPerson->rows(); ++r)
            if (w.vsfgPerson->valueMatrix(r, 0) == personID)
                return w.vsfgPerson->textMatrix(r, 2);
        return QStringLiteral("<no row>");
    }
    static QString relationName(frmDiagram& w, int32_t personID) {
        PersonData p;
        w.State().gclsPerson.GetPersonData(personID, p);
        return p.relationName;
    }
};

// Without a selected person the command says so; an id the store does not
// know ends it silently. Neither opens the editor or marks the diagram.
TEST_F(frmDiagramRelationTest, NeedsAKnownSelectedPerson) {
    auto w = couple();
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuPersonRelation"))->isEnabled());
    EXPECT_TRUE(w->tlbPersonButton(QStringLiteral("Relation"))->isEnabled());
    w->Edit().SelPersonID = 0;
    m_ui.answer(MsgResult::OK);
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("関係を編集したい人物を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("関係編集"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    w->Edit().SelPersonID = 999;
    w->tlbPersonButton(QStringLiteral("Relation"))->trigger();
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
    EXPECT_FALSE(w->State().IsModified);
}

// The toolbar key opens the editor on the selected person. Cancel changes
// nothing; OK takes the typed display text (no relation changed) into the
// store, the grid row and the box, and marks the diagram.
TEST_F(frmDiagramRelationTest, EditorOnTheSelectedPersonTakesTheDisplayText) {
    auto w = couple();
    const int32_t hanako = idOf(*w, QStringLiteral("花子"));
    ASSERT_EQ(w->Edit().SelPersonID, hanako);
    editRelations([](frmDgEditRelation& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("関係情報 編集"));
        EXPECT_EQ(editor.lblPersonName->text(), QStringLiteral("山田　花子"));
        EXPECT_EQ(editor.txtRelation->text(), QStringLiteral("妻"));
        EXPECT_EQ(editor.vsfgCoupleRel->textMatrix(1, 4), QStringLiteral("山田　太郎"));
        EXPECT_EQ(editor.vsfgCoupleRel->textMatrix(1, 6), QStringLiteral("夫"));
        editor.txtRelation->setText(QStringLiteral("後妻"));
        editor.cmdCancel->click();
    });
    w->tlbPersonButton(QStringLiteral("Relation"))->trigger();
    EXPECT_EQ(relationName(*w, hanako), QStringLiteral("妻"));
    EXPECT_FALSE(w->State().IsModified);

    editRelations([](frmDgEditRelation& editor) {
        editor.txtRelation->setText(QStringLiteral("後妻"));
        editor.cmdOK->click();
    });
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(relationName(*w, hanako), QStringLiteral("後妻"));
    EXPECT_EQ(gridRelation(*w, hanako), QStringLiteral("後妻"));
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

// A couple deleted in the editor leaves the store and the drawing with OK.
TEST_F(frmDiagramRelationTest, DeletedCoupleLeavesStoreAndDrawing) {
    auto w = couple();
    QVector<CoupleRelData> couples;
    ASSERT_EQ(w->State().gclsPerson.GetCoupleRelDataAll(couples), 1);
    auto lineCount = [&] {
        int lines = 0;
        for (CanvasEntity* e : w->State().Document.entities())
            lines += e->typeName() == QLatin1String("VDPOLYLINE");
        return lines;
    };
    ASSERT_EQ(lineCount(), 2) << "a double line: front and background";
    editRelations([this](frmDgEditRelation& editor) {
        clickCell(editor.vsfgCoupleRel, 1, 4);
        m_ui.answer(MsgResult::Yes);
        editor.cmdDelCouple->click();
        EXPECT_TRUE(editor.txtRelation->text().isEmpty());
        editor.cmdOK->click();
    });
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    EXPECT_EQ(w->State().gclsPerson.GetCoupleRelDataAll(couples), 0);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(relationName(*w, idOf(*w, QStringLiteral("花子"))).isEmpty());
    EXPECT_TRUE(w->State().IsModified);
}

// A couple added in the editor, seen on the canvas: the child already
// recorded with both hangs on the new double line, the child of the wife
// alone is moved to the couple on Yes. Set QUORVANE_SCREENSHOTS to see the
// drawing before and after.
TEST_F(frmDiagramRelationTest, AddedCoupleInTheDrawing) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    const int32_t hanako = boxed(*w, QStringLiteral("花子"), Sex::Female, 60, 0);
    const int32_t ichiro = boxed(*w, QStringLiteral("一郎"), Sex::Male, 40, -60);
    const int32_t jiro = boxed(*w, QStringLiteral("二郎"), Sex::Male, 80, -60);
    const int32_t ichiroLink = childOf(*w, ichiro, taro, hanako, 31);
    const int32_t jiroLink = childOf(*w, jiro, 0, hanako, 32);
    w->State().Observer->personsReordered();
    lookAt(*w, QStringLiteral("relation_couple_before"));

    w->Edit().SelPersonID = hanako;
    editRelations([&](frmDgEditRelation& editor) {
        m_ui.thenDialog([&](QDialog& dialog) {
            auto* input = qobject_cast<frmDgInpCoupleRel*>(&dialog);
            ASSERT_NE(input, nullptr);
            m_ui.thenDialog([&](QDialog& picker) {
                ASSERT_TRUE(qobject_cast<frmDgSelPerson*>(&picker)->SetDefault(taro));
                qobject_cast<frmDgSelPerson*>(&picker)->cmdOK->click();
            });
            input->cmdSelRelPerson->click();
            input->cmdOK->click(); // 夫婦, preselected
        });
        editor.cmdAddCouple->click();
        EXPECT_EQ(editor.txtRelation->text(), QStringLiteral("妻"));
        editor.cmdOK->click();
    });
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    lookAt(*w, QStringLiteral("relation_couple_after"));

    QVector<CoupleRelData> couples;
    ASSERT_EQ(w->State().gclsPerson.GetCoupleRelDataAll(couples), 1);
    EXPECT_EQ(couples[0].husbandId, taro);
    EXPECT_EQ(couples[0].wifeId, hanako);
    CanvasEntity* coupleLine = lineOf(*w, couples[0].id);
    ASSERT_NE(coupleLine, nullptr);
    EXPECT_EQ(coupleLine->layer(), DgLayer::RelationLineDbl);
    for (int32_t link : {ichiroLink, jiroLink}) {
        ASSERT_NE(lineOf(*w, link), nullptr);
        EXPECT_EQ(GetEntityExtData(*lineOf(*w, link), DgXData::HJointLine, QString()).toString(), coupleLine->handle());
    }
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("山田　二郎 を\r\n\r\n両親の子にしますか？"));
    EXPECT_EQ(relationName(*w, hanako), QStringLiteral("妻"));
}

// 続柄表記更新 asks first: No leaves names and the modified flag alone; Yes
// names every relation from the family and renews the grid.
TEST_F(frmDiagramRelationTest, RenewRelationNamesAsksFirst) {
    auto w = couple();
    const int32_t hanako = idOf(*w, QStringLiteral("花子"));
    PersonData p;
    w->State().gclsPerson.GetPersonData(hanako, p);
    p.relationName = QStringLiteral("手入力");
    w->State().gclsPerson.UpdatePersonData(p);
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuPersonRenewRelationName"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("家族関係をもとに、続柄の表記を更新します。\r\nよろしいですか？"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("続柄表記更新"));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(relationName(*w, hanako), QStringLiteral("手入力"));
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 1);

    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonRenewRelationName"))->trigger();
    EXPECT_EQ(relationName(*w, hanako), QStringLiteral("妻"));
    EXPECT_EQ(gridRelation(*w, hanako), QStringLiteral("妻"));
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

} // namespace
