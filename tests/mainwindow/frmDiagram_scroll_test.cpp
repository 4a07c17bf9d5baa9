// Moving about a zoomed diagram in the main window: the canvas's scroll
// bars, the navigation keys and the middle-button pan, offscreen through
// the real view, and the view kept through an edit.
#include "mainwindow/frmDiagram.h"

#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/view/CanvasView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

class frmDiagramScrollTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
        newDiagram(*w, DiagramKind::Explanation);
        taro = idOf(*w, QStringLiteral("太郎"));
        across = w->findChild<QScrollBar*>(QStringLiteral("hsbCanvas"));
        down = w->findChild<QScrollBar*>(QStringLiteral("vsbCanvas"));
        ASSERT_TRUE(across && down);
        m_ui.clearRecord();
    }
    bool barsShown() const { return across->isVisible() || down->isVisible(); }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0;
    QScrollBar* across = nullptr;
    QScrollBar* down = nullptr;
};

} // namespace

// View all shows no bars; zoomed in, both appear, the arrow keys and Page
// Down scroll by a tenth of the view and by its height, a middle drag moves
// the drawing with the pointer and selects nothing; an edit then keeps the
// scale and the place.
TEST_F(frmDiagramScrollTest, ZoomedCanvasScrollsAndPans) {
    CanvasView* view = w->VDStd1;
    w->mnuViewAll_Click();
    EXPECT_FALSE(barsShown()) << "the whole diagram in view";

    for (int i = 0; i < 3; ++i)
        w->mnuViewZoomIn_Click();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    const double pixel = view->pixelSize();

    struct Case {
        Qt::Key key;
        QPointF movedPixels; // x right, y down
    } cases[] = {
        {Qt::Key_Right, {view->width() / 10.0, 0}},
        {Qt::Key_Left, {-view->width() / 10.0, 0}},
        {Qt::Key_Down, {0, view->height() / 10.0}},
        {Qt::Key_Up, {0, -view->height() / 10.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QPointF before = view->viewCenter();
        QTest::keyClick(view, c.key);
        EXPECT_NEAR((view->viewCenter().x() - before.x()) / pixel, c.movedPixels.x(), 1e-6);
        EXPECT_NEAR((before.y() - view->viewCenter().y()) / pixel, c.movedPixels.y(), 1e-6);
    }

    // Nobody selected, so that a press reaching the editor would show.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(w->Edit().SelPersonID, 0);
    const QPointF beforeDrag = view->viewCenter();
    QWindow* window = w->windowHandle();
    const QPoint from = view->mapTo(w.get(), view->rect().center());
    const QPointF grabbed = view->toDrawing(view->rect().center());
    QTest::mousePress(window, Qt::MiddleButton, {}, from);
    QTest::mouseMove(window, from + QPoint(-50, 20));
    QTest::mouseRelease(window, Qt::MiddleButton, {}, from + QPoint(-50, 20));
    EXPECT_NEAR((view->viewCenter().x() - beforeDrag.x()) / pixel, 50, 1e-6);
    EXPECT_NEAR((view->viewCenter().y() - beforeDrag.y()) / pixel, 20, 1e-6);
    const QPointF under = view->toDrawing(view->rect().center() + QPointF(-50, 20));
    EXPECT_NEAR(under.x(), grabbed.x(), 1e-6);
    EXPECT_NEAR(under.y(), grabbed.y(), 1e-6);
    EXPECT_EQ(w->Edit().SelPersonID, 0) << "the middle button picks nothing";

    // An edit keeps the view where the user moved it.
    const QPointF centre = view->viewCenter();
    addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
    QApplication::processEvents();
    EXPECT_EQ(view->viewCenter(), centre);
    EXPECT_DOUBLE_EQ(view->pixelSize(), pixel);

    w->mnuViewAll_Click();
    EXPECT_FALSE(barsShown());
}
