// The canvas events through the window and the real view, offscreen, at two
// zoom levels: a click on a person box makes its grid row current, a double
// click edits that person once, Delete asks and removes the person, a right
// click ends the running command.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class frmDiagramCanvasTest : public MainWindowTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
        newDiagram(*w, DiagramKind::Explanation);
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        // The family fills the view, then the zoom of the case.
        if (const std::optional<CanvasBox> family = w->State().Document.entityExtents())
            w->VDStd1->fitBox(*family);
        w->VDStd1->setViewHeight(w->VDStd1->viewHeight() * GetParam());
        w->VDStd1->redraw();
        QApplication::processEvents();
        w->State().IsModified = false;
        m_ui.clearRecord();
    }

    CanvasEntity* frameOf(int32_t id) {
        return w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                           QStringLiteral("PersonID"), id);
    }
    // The pixel at the middle of the person's box.
    QPoint boxPixel(int32_t id) {
        CanvasEntity* frame = frameOf(id);
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return {};
        const QPointF corner = frame->insertionPoint();
        return w->VDStd1->toPixel(corner + QPointF(frame->width() / 2, frame->height() / 2)).toPoint();
    }
    int rowOf(int32_t id) {
        for (int r = 1; r < w->vsfgPerson->rows(); ++r)
            if (w->vsfgPerson->textMatrix(r, 0).toInt() == id)
                return r;
        return -1;
    }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0;
};

TEST_P(frmDiagramCanvasTest, ClickOnBoxMakesItsRowCurrent) {
    for (int32_t id : {hanako, taro}) {
        QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(id));
        EXPECT_EQ(w->Edit().SelPersonID, id);
        EXPECT_EQ(w->vsfgPerson->row(), rowOf(id));
        EXPECT_FALSE(w->Edit().IsSettingGridRow);
        EXPECT_EQ(w->Edit().JointPointCount, 4);
        EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select) << "a click without a drag leaves no drag running";
    }
    // A click on empty canvas selects nobody and leaves the row.
    const int row = w->vsfgPerson->row();
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(w->Edit().SelPersonID, 0);
    EXPECT_EQ(w->vsfgPerson->row(), row);
    EXPECT_FALSE(w->State().IsModified);
}

TEST_P(frmDiagramCanvasTest, DoubleClickEditsThePersonOnce) {
    int shown = 0;
    m_ui.thenDialog([&](QDialog& dialog) {
        ++shown;
        auto* editor = qobject_cast<frmDgEditPerson*>(&dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->txtLNameKanji->text(), QStringLiteral("花子"));
        editor->cmdCancel->click();
    });
    // As the desktop sends a double click: press, release, the double-click
    // event in place of the second press, release.
    const QPoint at = boxPixel(hanako);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(shown, 0) << "the double click itself edits nothing";
    QTest::mouseRelease(w->VDStd1, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w->Edit().DblClick);
    EXPECT_EQ(w->Edit().SelPersonID, hanako);
}

TEST_P(frmDiagramCanvasTest, DeleteAsksAndRemovesThePerson) {
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(hanako));
    ASSERT_EQ(w->Edit().SelPersonID, hanako);
    m_ui.answer(MsgResult::No);
    QTest::keyClick(w->VDStd1, Qt::Key_Delete);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("指定した人物を削除します。よろしいですか？"));
    EXPECT_NE(frameOf(hanako), nullptr) << "No keeps the person";

    m_ui.answer(MsgResult::Yes);
    QTest::keyClick(w->VDStd1, Qt::Key_Delete);
    PersonData gone;
    EXPECT_FALSE(w->State().gclsPerson.GetPersonData(hanako, gone));
    EXPECT_EQ(frameOf(hanako), nullptr);
    EXPECT_EQ(rowOf(hanako), -1);
    EXPECT_EQ(w->Edit().SelPersonID, 0);
}

TEST_P(frmDiagramCanvasTest, RightClickEndsTheCommand) {
    w->MenuItem(QStringLiteral("mnuDebug"))->trigger();
    ASSERT_EQ(w->Edit().Mode, CanvasModeCode::Properties);
    w->DgSetNavigation(QStringLiteral("【インポート】\r\n挿入したい位置を指示してください。"));
    EXPECT_TRUE(w->fraNavigation->isVisible());
    QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, boxPixel(taro));
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_FALSE(w->fraNavigation->isVisible());
    EXPECT_EQ(w->VDStd1->mousePointer(), CanvasPointer::Arrow);
    EXPECT_TRUE(m_ui.boxes().empty()) << "the right click shows no properties";
}

// The wheel zooms within the limits only while a diagram is open.
TEST_P(frmDiagramCanvasTest, WheelRefusedWithoutDiagram) {
    bool cancel = false;
    w->VDStd1_WheelZoom(1, cancel);
    EXPECT_FALSE(cancel);
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    w->VDStd1_WheelZoom(-1, cancel);
    EXPECT_TRUE(cancel);
}

// The prompt strip of a starting or ending command takes its height from the
// canvas, but the drawing keeps its scale and its place in the window: a
// box stays under the pointer.
TEST_P(frmDiagramCanvasTest, DrawingStaysPutWhenThePromptComesAndGoes) {
    const auto boxInWindow = [this] { return w->VDStd1->mapTo(w.get(), boxPixel(hanako)); };
    const QPoint box = boxInWindow();
    const double pixelSize = w->VDStd1->pixelSize();
    const int canvasHeight = w->VDStd1->height();
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    const auto shot = [&](const char* name) {
        if (!folder.isEmpty() && GetParam() == 1.0 && QDir().mkpath(folder))
            w->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
    };
    shot("canvas_before_tool.png");
    for (const QString& prompt : {QStringLiteral("【直線】\r\n始点を指示してください。"), QString()}) {
        SCOPED_TRACE(prompt.toStdString());
        w->DgSetNavigation(prompt);
        QApplication::processEvents();
        EXPECT_EQ(w->fraNavigation->isVisible(), !prompt.isEmpty());
        if (prompt.isEmpty())
            EXPECT_EQ(w->VDStd1->height(), canvasHeight) << "the canvas gets its height back";
        else
            EXPECT_LT(w->VDStd1->height(), canvasHeight) << "the strip stands above the canvas, not over it";
        EXPECT_NEAR(w->VDStd1->pixelSize(), pixelSize, pixelSize * 1e-9) << "the scale is kept";
        const QPoint moved = boxInWindow() - box;
        EXPECT_LE(moved.manhattanLength(), 1) << "the box moved by " << moved.x() << ", " << moved.y();
        if (!prompt.isEmpty())
            shot("canvas_after_tool.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Zoom, frmDiagramCanvasTest, ::testing::Values(1.0, 4.0));

// The window after a click on a box, with a prompt in the navigation panel,
// as a user sees it: the box picked and highlighted, the prompt shown above
// the canvas. With QUORVANE_SCREENSHOTS the picture is kept.
TEST_F(MainWindowTest, CanvasClickAsShown) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = QStringLiteral("花子");
    p.sex = Sex::Female;
    DiagramCommands::NewRelation r;
    r.mode = RelType::Couple;
    r.couple.husbandId = r.couple.wifeId = taro;
    r.couple.coupleRelCode = 1;
    r.text = QStringLiteral("妻");
    const int32_t hanako = DiagramCommands::AddPerson(w->Session(), p, r);
    if (const std::optional<CanvasBox> family = w->State().Document.entityExtents())
        w->VDStd1->fitBox(*family);
    w->VDStd1->redraw();
    QApplication::processEvents();
    CanvasEntity* frame = w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                      QStringLiteral("PersonID"), hanako);
    ASSERT_NE(frame, nullptr);
    const QPointF middle = frame->insertionPoint() + QPointF(frame->width() / 2, frame->height() / 2);
    const QImage before = PaintedImage(*w);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, w->VDStd1->toPixel(middle).toPoint());
    w->DgSetNavigation(QStringLiteral("【インポート】\r\n挿入したい位置を指示してください。"));
    QApplication::processEvents();
    EXPECT_EQ(w->Edit().SelPersonID, hanako);
    EXPECT_TRUE(w->fraNavigation->isVisibleTo(w.get()));
    EXPECT_NE(TakeScreenshot(*w, QStringLiteral("canvas_click")), before);
}

} // namespace
