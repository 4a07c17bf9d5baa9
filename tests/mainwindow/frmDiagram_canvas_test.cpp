// The canvas events through the window and the real view, offscreen, at two
// zoom levels: a click on a person box makes its grid row current, a double
// click edits that person once, Delete asks and removes the person, a right
// click ends the running command.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/CanvasViewTransform.h"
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
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <tuple>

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
    // A click on empty canvas selects nobody, and no row stays highlighted.
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(w->Edit().SelPersonID, 0);
    EXPECT_EQ(w->vsfgPerson->row(), -1);
    EXPECT_FALSE(w->State().IsModified);
}

// The highlighted row of the person list is the selected person, whatever
// dropped the selection on the canvas; a click on a row picks its person even
// where that row was current already.
TEST_P(frmDiagramCanvasTest, TheHighlightedRowIsTheSelectedPerson) {
    const auto clickRow = [&](int32_t id) {
        QTableView* table = w->vsfgPerson->table();
        const QRect cell = table->visualRect(table->model()->index(rowOf(id) - 1, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
    struct Case {
        const char* name;
        std::function<void()> drop; // what takes the selection away on the canvas
    } cases[] = {
        {"Esc over the canvas", [&] { QTest::keyClick(w->VDStd1, Qt::Key_Escape); }},
        {"a right click", [&] { QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, QPoint(3, 3)); }},
        {"a click beside the boxes",
         [&] { QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickRow(hanako);
        ASSERT_EQ(w->Edit().SelPersonID, hanako);
        ASSERT_EQ(w->vsfgPerson->row(), rowOf(hanako));
        c.drop();
        EXPECT_EQ(w->Edit().SelPersonID, 0);
        EXPECT_EQ(w->vsfgPerson->row(), -1) << "a highlighted row names nobody selected";
        TakeScreenshot(*w, QStringLiteral("frmDiagram_selection_dropped_") + QString::number(&c - cases));
        EXPECT_FALSE(w->Edit().IsSettingGridRow);
        // The same row clicked again selects her, and 人物削除 then asks about her.
        clickRow(hanako);
        EXPECT_EQ(w->Edit().SelPersonID, hanako);
        EXPECT_EQ(w->vsfgPerson->row(), rowOf(hanako));
        m_ui.answer(MsgResult::No);
        w->MenuItem(QStringLiteral("mnuPersonDelete"))->trigger();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text,
                  QStringLiteral("指定した人物を削除します。よろしいですか？\r\n\r\n山田　花子（妻）"));
        m_ui.clearRecord();
    }
    // Should any path drop the selected person and leave the row, a click on
    // the highlighted row picks that person again.
    w->Edit().SelPersonID = 0;
    clickRow(hanako);
    EXPECT_EQ(w->Edit().SelPersonID, hanako);
    EXPECT_EQ(w->State().Document.selectionSet(SelectionSetName)->item(0), frameOf(hanako));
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
    EXPECT_EQ(m_ui.boxes()[0].text,
              QStringLiteral("指定した人物を削除します。よろしいですか？\r\n\r\n山田　花子（妻）"));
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

// The prompt strip of a starting or ending command lies over the canvas's
// top: the canvas keeps its size, scale and place, so a box stays under the
// pointer.
TEST_P(frmDiagramCanvasTest, DrawingStaysPutWhenThePromptComesAndGoes) {
    const QPoint box = boxPixel(hanako);
    const double pixelSize = w->VDStd1->pixelSize();
    const QSize canvas = w->VDStd1->size();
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
        EXPECT_EQ(w->VDStd1->size(), canvas) << "the strip takes no room from the canvas";
        EXPECT_EQ(w->VDStd1->pixelSize(), pixelSize) << "the scale is kept";
        EXPECT_EQ(boxPixel(hanako), box) << "the box stays under the pointer";
        if (!prompt.isEmpty()) {
            EXPECT_EQ(w->fraNavigation->mapTo(w.get(), QPoint(0, 0)), w->VDStd1->mapTo(w.get(), QPoint(0, 0)))
                << "over the canvas's top left corner";
            EXPECT_EQ(w->fraNavigation->width(), canvas.width());
            shot("canvas_after_tool.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zoom, frmDiagramCanvasTest, ::testing::Values(1.0, 4.0));

// At 全体表示 a free-figure tool starts from the menu and ends by Esc and by
// a right click: the view's transform is the same throughout, and no scroll
// bar comes.
TEST_F(MainWindowTest, ViewStillWhileAToolStartsAndEndsAtViewAll) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->MenuItem(QStringLiteral("mnuViewAll"))->trigger();
    QApplication::processEvents();
    const auto transform = [&] {
        const CanvasViewTransform t = w->VDStd1->viewTransform();
        return std::make_tuple(t.center(), t.pixelSize(), t.deviceRect());
    };
    const auto before = transform();
    const QWidget* scrollFrame = w->VDStd1->parentWidget();
    const auto bars = [&] {
        int shown = 0;
        for (const QScrollBar* bar : scrollFrame->findChildren<QScrollBar*>())
            shown += bar->isVisible();
        return shown;
    };
    ASSERT_EQ(bars(), 0);
    struct Step {
        const char* tool;
        bool escape;
    } steps[] = {{"mnuMapFreeAddRect", true}, {"mnuMapFreeAddLine", false}, {"mnuMapFreeAddText", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tool);
        w->MenuItem(QString::fromLatin1(step.tool))->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(w->fraNavigation->isVisible());
        EXPECT_EQ(transform(), before) << "the tool's start moved the view";
        EXPECT_EQ(bars(), 0);
        if (step.escape)
            QTest::keyClick(w->vsfgPerson, Qt::Key_Escape); // the focus anywhere in the window
        else
            QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, QPoint(40, 200));
        QApplication::processEvents();
        EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
        EXPECT_FALSE(w->fraNavigation->isVisible());
        EXPECT_EQ(transform(), before) << "the tool's end moved the view";
    }
}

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
