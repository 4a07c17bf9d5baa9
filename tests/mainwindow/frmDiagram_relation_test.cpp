// Person > 関係編集 (and the person toolbar's key "Relation") and Person >
// 続柄表記更新 through the main window: the selection they need, the editor
// run on the selected person, what OK and Cancel leave behind, the question
// before every relation name is renewed.
#include "mainwindow/frmDiagram.h"

#include "entry/frmDgEditRelation.h"
#include "entry/support/EntryDriver.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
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
    w->SelPersonID = 0;
    m_ui.answer(MsgResult::OK);
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("関係を編集したい人物を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("関係編集"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    w->SelPersonID = 999;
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
    ASSERT_EQ(w->SelPersonID, hanako);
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
