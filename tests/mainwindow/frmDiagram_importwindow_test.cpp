// File > インポート... with the program's own import window: a couple and
// their son of another saved diagram, checked on its drawing, are placed by
// a click beside the open diagram's decedent with their lines. With
// QUORVANE_SCREENSHOTS set, pictures of the import window and of the result.
#include "mainwindow/frmDiagram.h"

#include "document/DiagramSession.h"
#include "document/support/SessionDiagram.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "folders/frmDgImport.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

class ImportWindowCommandTest : public MainWindowTest {
protected:
    // Another diagram of vertical writing: 佐藤 一郎 and 花子, a married
    // couple (double line), their son 次郎 (single line) and 佐藤 四郎
    // with no relation.
    QString saveOtherDiagram() {
        // A session of its own, apart from the main window. What the test later imports is
        // therefore read back from the saved folder, whose name is all that is handed on.
        DiagramSession session;
        EXPECT_TRUE(NewSessionDiagram(session, WritingDirection::Vertical));
        DiagramState& s = session.State();
        auto add = [&](const QString& given, uint8_t sex, const QString& relation, double x, double y) {
            PersonData p;
            p.surname = QStringLiteral("佐藤");
            p.givenName = given;
            p.sex = sex;
            p.relationName = relation;
            // The store assigns the id, and it must be in the record before the drawing is made,
            // because boxes are later looked up by person id.
            p.id = s.gclsPerson.AddPersonData(p);
            EXPECT_TRUE(DgAddPerson(s, p, x, y));
            return p.id;
        };
        // The order counts: the test clicks ids 1, 2 and 3 and expects 四郎 in row 4. The son stands
        // below his parents, midway between them: (-20 + -70) / 2 = -45.
        const int32_t husband = add(QStringLiteral("一郎"), Sex::Male, QStringLiteral("夫"), -20, -20);
        const int32_t wife = add(QStringLiteral("花子"), Sex::Female, QStringLiteral("妻"), -70, -20);
        const int32_t son = add(QStringLiteral("次郎"), Sex::Male, QStringLiteral("長男"), -45, -90);
        add(QStringLiteral("四郎"), Sex::Male, QStringLiteral("叔父"), -120, -20);
        // The id is passed as 0 and the store returns the real one, which ties the line to the
        // record. A couple's line takes two persons and 0 for the third; the parent-child line
        // below takes child, father and mother.
        const int32_t couple = s.gclsPerson.AddCoupleRelData(CoupleRelData{0, husband, wife, 1});
        EXPECT_NE(DgAddRelLineInDirection(s, couple, husband, wife, 0, DgRelationType::Couple, RelLineStyle::Double),
                  nullptr);
        RelationData child;
        child.childId = son;
        child.fatherId = husband;
        child.motherId = wife;
        child.relationCode = 31;
        const int32_t relation = s.gclsPerson.AddRelationData(child);
        EXPECT_NE(DgAddRelLineInDirection(s, relation, son, husband, wife, DgRelationType::ParentChild,
                                          RelLineStyle::Single),
                  nullptr);
        EXPECT_TRUE(SaveSessionDiagram(session, QStringLiteral("佐藤家"), QStringLiteral("ｻﾄｳｹ")));
        return session.DataFolder;
    }
};

// Counts the layers holding a line with this id, so the result is 0, 1 or 2, and two lines on one
// layer count once. A couple drawn double and a child drawn single would give 2 if their ids were
// equal, so a result of 1 also shows that the ids stay distinct.
int relationLinesOf(const CanvasDocument& document, int32_t lngID) {
    int count = 0;
    for (const QString& layer : {DgLayer::RelationLine, DgLayer::RelationLineDbl})
        if (document.indexes().findByExtData(QStringLiteral("VDPOLYLINE"), layer, DgXData::RelationID, lngID))
            ++count;
    return count;
}

TEST_F(ImportWindowCommandTest, ThreeCheckedPersonsArePlacedWithTheirLines) {
    const QString other = saveOtherDiagram();
    auto w = started();
    // Vertical like the saved diagram, since a different direction would be refused.
    newDiagram(*w, DiagramKind::Explanation, WritingDirection::Vertical);
    // Set before the save, which needs the name; the second answer is the folder the import
    // chooser returns later.
    answerFileDialogs(
        m_ui, [] { return QStringLiteral("山田家"); }, [&other] { return other; });
    ASSERT_TRUE(w->SaveData(0));
    // If both were the same folder, the choice would be refused as the open diagram.
    ASSERT_NE(w->Session().DataFolder, other);
    ASSERT_TRUE(w->MenuItem(QStringLiteral("mnuFileImport"))->isEnabled());

    const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    // Registered before the command is triggered, because the dialog opens and is answered inside
    // trigger(). A failed assertion here leaves just this handler; the check for ImportPlace mode
    // afterwards then stops the test.
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* frm = qobject_cast<frmDgImport*>(&dialog);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("インポート - 佐藤家"));
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm));
        auto* view = frm->findChild<CanvasView*>(QStringLiteral("VDStd1"));
        ASSERT_NE(view, nullptr);
        // The centre of each box is sent straight to the view's signals in drawing coordinates, so
        // no pixel conversion is involved. Press and release are both sent, as a click consists of
        // the two.
        for (int32_t id : {1, 2, 3}) {
            const CanvasBox e = RectExtent(*FindImportBox(frm->Document(), id));
            const QPointF at((e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2);
            emit view->mouseDown(1, 0, at.x(), at.y());
            emit view->mouseUp(1, 0, at.x(), at.y());
        }
        auto* list = frm->findChild<GridControl*>(QStringLiteral("vsfgPerson"));
        // 四郎 was not clicked and must stay unchecked, or he would be imported too.
        EXPECT_EQ(list->cellChecked(4, 1), GridControl::Unchecked);
        if (!shots.isEmpty()) {
            QApplication::processEvents();
            frm->grab().save(QDir(shots).filePath(QStringLiteral("import_window.png")));
        }
        // Comes last in the handler: it confirms the import, so the checks and the picture have to
        // be done by then.
        frm->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    w->MenuItem(QStringLiteral("mnuFileImport"))->trigger();
    ASSERT_EQ(w->Edit().Mode, CanvasModeCode::ImportPlace);

    // The click left of the decedent's box places the three there.
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    const CanvasEntity* frame = w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                            DgXData::PersonID, taro);
    ASSERT_NE(frame, nullptr);
    const CanvasBox box = frame->boundingBox();
    // The wide margin on the left leaves room for the three persons and keeps the click point, 20
    // units left of the box, inside the view.
    w->VDStd1->fitBox(CanvasBox{box.minX - 180, box.minY - 120, box.maxX + 20, box.maxY + 20});
    QApplication::processEvents();
    const QPoint pixel = w->VDStd1->toPixel(QPointF(box.minX - 20, box.maxY)).toPoint();
    QTest::mouseMove(w->VDStd1, pixel);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, pixel);
    QApplication::processEvents();

    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_ui.boxes().empty()) << m_ui.boxes().front().text.toStdString();
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    // 太郎 and the three checked persons make 4, and the heading makes 5 rows; a fifth person would
    // mean that 四郎 had come along.
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 4);
    EXPECT_EQ(w->vsfgPerson->rows(), 5);
    for (const QString& name : {QStringLiteral("一郎"), QStringLiteral("花子"), QStringLiteral("次郎")}) {
        const CanvasEntity* placed = w->State().Document.indexes().findByExtData(
            QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, idOf(*w, name));
        ASSERT_NE(placed, nullptr) << name.toStdString();
        // The right edge is compared with the decedent's left edge, so the whole box has to lie
        // clear of his.
        EXPECT_LT(placed->boundingBox().maxX, box.minX) << name.toStdString();
    }
    QVector<CoupleRelData> couples;
    ASSERT_EQ(w->State().gclsPerson.GetCoupleRelDataAll(couples), 1);
    EXPECT_EQ(relationLinesOf(w->State().Document, couples[0].id), 1);
    QVector<RelationData> relations;
    ASSERT_EQ(w->State().gclsPerson.GetRelationDataByChild(idOf(*w, QStringLiteral("次郎")), relations), 1);
    // The parents must be the ids the persons have in this diagram, not those they had in the
    // saved one, where the father was 1 and the mother 2.
    EXPECT_EQ(relations[0].fatherId, idOf(*w, QStringLiteral("一郎")));
    EXPECT_EQ(relations[0].motherId, idOf(*w, QStringLiteral("花子")));
    EXPECT_EQ(relationLinesOf(w->State().Document, relations[0].id), 1);

    if (!shots.isEmpty()) {
        // The extents are optional, so the view is fitted only when there is something to measure.
        if (const std::optional<CanvasBox> family = w->State().Document.entityExtents())
            w->VDStd1->fitBox(*family);
        w->VDStd1->redraw();
        QApplication::processEvents();
        w->grab().save(QDir(shots).filePath(QStringLiteral("import_placed.png")));
    }
}

} // namespace
