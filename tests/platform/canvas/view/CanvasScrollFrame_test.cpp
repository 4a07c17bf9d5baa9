// Moving about a zoomed drawing: the scroll bars around the view, the
// navigation keys, the middle-button pan and the sideways wheel.
#include "platform/canvas/view/CanvasScrollFrame.h"

#include "platform/canvas/support/CanvasScene.h"
#include "platform/canvas/view/CanvasView.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A 400 x 300 view in its frame over a 300 x 400 page with one line
// reaching out above it: the drawing is 300 x 450.
class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpProgramDocument(doc);
        doc.addPolyline({{0, 0}, {150, 450}});
        view = new CanvasView;
        frame = new CanvasScrollFrame(view);
        view->setDocument(&doc);
        view->setPageExtents({0, 0, 300, 400});
        frame->resize(400, 300);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QObject::connect(view, &CanvasView::mouseDown, [this](int b, int, double, double) { reported << b; });
        QObject::connect(view, &CanvasView::mouseUp, [this](int b, int, double, double) { reported << b; });
        QObject::connect(view, &CanvasView::keyDown, [this](int code, int) { reported << code; });
    }
    void TearDown() override { delete frame; }

    // Zoomed in about the middle of the drawing, far enough from every edge
    // that a few steps in any direction stay inside it.
    void zoomIntoMiddle() {
        view->viewAll();
        view->setViewCenter({150, 225});
        view->setViewHeight(view->viewHeight() / 4);
    }
    bool barsShown() const { return frame->horizontalBar()->isVisible() || frame->verticalBar()->isVisible(); }
    // The view's movement in pixels since `from` (x right, y down).
    QPointF movedPixels(const QPointF& from) const {
        const QPointF d = view->viewCenter() - from;
        return QPointF(d.x(), -d.y()) / view->pixelSize();
    }
    void wheel(int delta, Qt::KeyboardModifiers modifiers, bool sidewaysWheel = false) {
        const QPointF at(200, 150);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), sidewaysWheel ? QPoint(delta, 0) : QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }

    CanvasDocument doc;
    CanvasScrollFrame* frame = nullptr;
    CanvasView* view = nullptr;
    QList<int> reported;
};

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace

// No bar while the whole drawing (pages and entities) is in view; both when
// zoomed into its middle, sized to the part shown, and only the one down
// when the view is as wide as the drawing but lower.
TEST_F(ScrollTest, BarsOnlyWhileThePictureShowsLessThanTheDrawing) {
    view->viewAll();
    EXPECT_FALSE(barsShown()) << "view all leaves nothing to scroll to";

    zoomIntoMiddle();
    ASSERT_TRUE(frame->horizontalBar()->isVisible());
    ASSERT_TRUE(frame->verticalBar()->isVisible());
    // The drawing is 300 wide and 450 high; the bar's page is the part shown.
    const double pixel = view->pixelSize();
    EXPECT_NEAR(frame->horizontalBar()->maximum() + frame->horizontalBar()->pageStep(), 300 / pixel, 1.0);
    EXPECT_NEAR(frame->verticalBar()->maximum() + frame->verticalBar()->pageStep(), 450 / pixel, 1.0);
    EXPECT_EQ(frame->horizontalBar()->pageStep(), view->width());
    EXPECT_NEAR(frame->horizontalBar()->value(), (view->viewTransform().visibleBox().minX - 0) / pixel, 1.0);
    EXPECT_NEAR(frame->verticalBar()->value(), (450 - view->viewTransform().visibleBox().maxY) / pixel, 1.0);

    // As wide as the drawing with room, lower than it.
    view->setViewCenter({150, 225});
    view->setViewHeight(240);
    EXPECT_FALSE(frame->horizontalBar()->isVisible());
    EXPECT_TRUE(frame->verticalBar()->isVisible());

    view->viewAll();
    EXPECT_FALSE(barsShown()) << "the bars go again";
}

// A bar that appears takes its room from the view without zooming it or
// moving its centre, and a bar moved by the user moves the view by as many
// pixels.
TEST_F(ScrollTest, BarsKeepTheScaleAndMoveTheView) {
    view->viewAll();
    const double height = view->viewHeight() / 4;
    const QPointF centre(100, 225);
    view->setViewCenter(centre);
    const double pixelBefore = height / view->height();
    view->setViewHeight(height);
    ASSERT_TRUE(barsShown());
    EXPECT_NEAR(view->pixelSize(), pixelBefore, 1e-9) << "the bars' room does not change the scale";
    expectNear(view->viewCenter(), centre);

    const QPointF before = view->viewCenter();
    frame->horizontalBar()->setValue(frame->horizontalBar()->value() + 40);
    expectNear(movedPixels(before), {40, 0});
    const QPointF middle = view->viewCenter();
    frame->verticalBar()->setValue(frame->verticalBar()->value() - 25);
    expectNear(movedPixels(middle), {0, -25});
}

// The navigation keys scroll by a tenth of the view, Page Up/Down by its
// height, and are not reported as key events; at the drawing's edge they
// stop there.
TEST_F(ScrollTest, KeysScrollTheZoomedView) {
    zoomIntoMiddle();
    const QSizeF step = view->scrollStep();
    ASSERT_NEAR(step.width(), view->width() / 10.0, 1e-9);
    struct Case {
        Qt::Key key;
        QPointF moved;
    } cases[] = {
        {Qt::Key_Right, {step.width(), 0}},
        {Qt::Key_Left, {-step.width(), 0}},
        {Qt::Key_Down, {0, step.height()}},
        {Qt::Key_Up, {0, -step.height()}},
        {Qt::Key_PageDown, {0, double(view->height())}},
        {Qt::Key_PageUp, {0, -double(view->height())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        zoomIntoMiddle();
        const QPointF before = view->viewCenter();
        QTest::keyClick(view, c.key);
        expectNear(movedPixels(before), c.moved);
    }
    EXPECT_TRUE(reported.isEmpty()) << "navigation keys are the view's own";

    // Near the left edge: Left goes only as far as the drawing's edge.
    zoomIntoMiddle();
    const double pixel = view->pixelSize();
    view->setViewCenter({view->viewWidth() / 2 + 3 * pixel, 225});
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_NEAR(view->viewTransform().visibleBox().minX, 0, 1e-9);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_NEAR(view->viewTransform().visibleBox().minX, 0, 1e-9) << "nothing further left to show";

    // With the whole drawing in view the keys move nothing.
    view->viewAll();
    const QPointF all = view->viewCenter();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown})
        QTest::keyClick(view, key);
    expectNear(view->viewCenter(), all);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(reported, (QList<int>{46})) << "other keys still reach the program";
}

// A middle drag moves the drawing with the pointer: the point under the
// pointer stays under it, and the drag is not reported as mouse events.
TEST_F(ScrollTest, MiddleDragPans) {
    zoomIntoMiddle();
    QWindow* window = frame->windowHandle();
    const QPoint from = view->mapTo(frame, QPoint(200, 150));
    const QPoint to = from + QPoint(60, -35);
    const QPointF grabbed = view->toDrawing(QPointF(200, 150));
    const QPointF before = view->viewCenter();
    QTest::mousePress(window, Qt::MiddleButton, {}, from);
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(window, from + QPoint(20, -10));
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::MiddleButton, {}, to);
    expectNear(movedPixels(before), {-60, 35});
    expectNear(view->toDrawing(view->mapFrom(frame, to)), grabbed);
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor) << "the program's pointer comes back";
    QTest::mousePress(window, Qt::LeftButton, {}, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    EXPECT_EQ(reported, (QList<int>{1, 1})) << "the left button is reported as before";
}

// Shift with the wheel, or a sideways wheel, scrolls across by a step per
// notch; the plain wheel still zooms.
TEST_F(ScrollTest, ShiftWheelScrollsSideways) {
    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
        bool sidewaysWheel;
        double movedSteps;
    } cases[] = {
        {120, Qt::ShiftModifier, false, -1},
        {-120, Qt::ShiftModifier, false, 1},
        {-120, Qt::NoModifier, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        zoomIntoMiddle();
        const double height = view->viewHeight();
        const QPointF before = view->viewCenter();
        wheel(c.delta, c.modifiers, c.sidewaysWheel);
        expectNear(movedPixels(before), {c.movedSteps * view->scrollStep().width(), 0});
        EXPECT_EQ(view->viewHeight(), height) << "no zoom";
    }
    zoomIntoMiddle();
    const double height = view->viewHeight();
    wheel(120, Qt::NoModifier);
    EXPECT_NEAR(view->viewHeight(), height * CanvasView::WheelZoomFactor, 1e-9);
}
