#include "platform/canvas/view/CanvasView.h"

#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasViewCursors.h"
#include "platform/canvas/support/CanvasScene.h"

#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A shown 400 x 300 view of a programme document; mouse events go through
// the window, as the desktop delivers them.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpProgramDocument(doc);
        view.setDocument(&doc);
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QObject::connect(&view, &CanvasView::mouseDown, [this](int b, int s, double x, double y) {
            events.push_back(QStringLiteral("down %1 %2").arg(b).arg(s));
            last = QPointF(x, y);
        });
        QObject::connect(&view, &CanvasView::mouseMove, [this](int b, int s, double x, double y) {
            moves.push_back(QStringLiteral("move %1 %2").arg(b).arg(s));
            last = QPointF(x, y);
        });
        QObject::connect(&view, &CanvasView::mouseUp, [this](int b, int s, double x, double y) {
            events.push_back(QStringLiteral("up %1 %2").arg(b).arg(s));
            last = QPointF(x, y);
        });
        QObject::connect(&view, &CanvasView::dblClick, [this] { events.push_back(QStringLiteral("dbl")); });
        QObject::connect(&view, &CanvasView::keyDown,
                         [this](int code, int) { events.push_back(QStringLiteral("key %1").arg(code)); });
    }
    QWindow* window() { return view.windowHandle(); }

    CanvasDocument doc;
    CanvasView view;
    QStringList events; // everything but moves
    QStringList moves;
    QPointF last;
};

void expectNear(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

// A press reports the drawing point under the pointer (y upwards) at two
// zoom levels, with the button and shift masks.
TEST_F(ViewTest, MouseEventsInDrawingUnits) {
    struct Case {
        QPointF center;
        double height;
        QPoint pixel;
        QPointF expected;
    } cases[] = {
        {{50, 50}, 100, {200, 150}, {50, 50}},
        {{50, 50}, 100, {100, 60}, {50 - 100 / 3.0, 50 + 90 / 3.0}},
        {{10, 20}, 30, {300, 0}, {20, 35}},
        {{10, 20}, 30, {0, 299}, {-10, 5.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        view.setViewCenter(c.center);
        view.setViewHeight(c.height);
        EXPECT_NEAR(view.pixelSize(), c.height / 300, 1e-12);
        EXPECT_NEAR(doc.pixelSize(), c.height / 300, 1e-12) << "the document's pixel tolerances follow the view";
        events.clear();
        QTest::mousePress(window(), Qt::LeftButton, Qt::ShiftModifier, c.pixel);
        expectNear(last, c.expected);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::ShiftModifier, c.pixel);
        QTest::mousePress(window(), Qt::RightButton, {}, c.pixel);
        QTest::mouseRelease(window(), Qt::RightButton, {}, c.pixel);
        EXPECT_EQ(events, (QStringList{"down 1 1", "up 1 1", "down 2 0", "up 2 0"}));
    }
    moves.clear();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window(), QPoint(40, 40));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(window(), QPoint(60, 60));
    EXPECT_EQ(moves.mid(moves.size() - 2), (QStringList{"move 1 0", "move 0 0"})) << "a move reports the buttons held";
    expectNear(last, view.toDrawing(QPointF(60, 60)));
}

// The second press of a double click is the double-click event, not a press as well.
TEST_F(ViewTest, DoubleClickReplacesSecondPress) {
    QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(events, (QStringList{"down 1 0", "up 1 0", "dbl", "up 1 0"}));
}

TEST_F(ViewTest, KeysAsWindowsCodes) {
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(events, (QStringList{"key 46", "key 27", "key 65"}));
}

// The wheel asks first; a refused zoom leaves the view, an allowed one zooms
// about the pointer so that the point under it stays.
TEST_F(ViewTest, WheelZoomAsksAndKeepsPointUnderPointer) {
    view.setViewCenter({0, 0});
    view.setViewHeight(300);
    bool refuse = true;
    std::vector<int> steps;
    QObject::connect(&view, &CanvasView::wheelZoom, [&](int step, bool& cancel) {
        steps.push_back(step);
        cancel = refuse;
    });
    const QPointF pointer(100, 50);
    const QPointF under = view.toDrawing(pointer);
    auto wheel = [&](int delta) {
        QWheelEvent event(pointer, view.mapToGlobal(pointer), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    };
    wheel(120);
    EXPECT_EQ(view.viewHeight(), 300);
    refuse = false;
    wheel(120);
    EXPECT_NEAR(view.viewHeight(), 300 * CanvasView::WheelZoomFactor, 1e-9);
    expectNear(view.toDrawing(pointer), under);
    wheel(-240);
    EXPECT_NEAR(view.viewHeight(), 300 / CanvasView::WheelZoomFactor, 1e-9);
    EXPECT_EQ(steps, (std::vector<int>{1, 1, -2}));
}

// Pick rules: within 3 pixels of an outline, inside a filled shape or a
// text's box; locked layers are passed over; the topmost entity wins and
// becomes the only member of "Selection".
TEST_F(ViewTest, PickRules) {
    view.setViewCenter({50, 50});
    view.setViewHeight(150); // half a unit per pixel: the tolerance is 1.5 units
    CanvasEntity* line = doc.addPolyline({{0, 0}, {100, 0}});
    CanvasEntity* open = doc.addRect({10, 20}, 20, 20);
    CanvasEntity* ring = doc.addCircle({70, 70}, 10);
    CanvasEntity* frame = addPersonFrame(doc, {40, 60}, 20, -20, 255);
    CanvasEntity* name = addText(doc, QStringLiteral("山田"), {42, 50}, 4, QStringLiteral("MSGothic"));
    CanvasEntity* over = doc.addRect({55, 50}, 10, -10);
    over->setFillMode(1);
    CanvasEntity* freeText =
        addText(doc, QStringLiteral("注記"), {80, 20}, 4, QStringLiteral("MSGothic"), 0, QStringLiteral("FreeFigure"));
    struct Case {
        const char* what;
        QPointF at;
        CanvasEntity* expected;
    } cases[] = {
        {"on a line", {50, 1.4}, line},
        {"just past the tolerance", {50, 1.6}, nullptr},
        {"near an open rectangle's edge", {21, 38.6}, open},
        {"inside an open rectangle", {20, 30}, nullptr},
        {"on a circle", {80.9, 70}, ring},
        {"inside an open circle", {70, 70}, nullptr},
        {"inside a filled frame", {50, 45}, frame},
        {"on a name on the locked text layer", {44, 51}, frame},
        {"where a later filled rectangle lies over the frame", {57, 45}, over},
        {"inside a free text's box", {84, 22}, freeText},
    };
    CanvasSelectionSet* selection = doc.selectionSet(QStringLiteral("Selection"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selection->clear();
        selection->add(line == c.expected ? ring : line);
        EXPECT_EQ(view.pick(c.at), c.expected);
        if (c.expected) {
            ASSERT_EQ(selection->count(), 1);
            EXPECT_EQ(selection->item(0), c.expected);
        }
    }
    (void)name;
}

// The picture of the drawing is rebuilt by redraw() and by a change of the
// document, not by refresh(), which only paints the overlay again.
TEST_F(ViewTest, RefreshRepaintsOverlayOverCachedPicture) {
    view.setViewCenter({50, 50});
    view.setViewHeight(100);
    int pages = 0;
    int overlays = 0;
    QPointF overlayPoint(20, 20);
    QObject::connect(&view, &CanvasView::paintPages, [&](CanvasPainter&) { ++pages; });
    QObject::connect(&view, &CanvasView::paintOverlay, [&](CanvasPainter& paint) {
        ++overlays;
        paint.setPen(0, 1, 2 * paint.pixelSize());
        paint.circle(overlayPoint, 5);
    });
    QImage picture = view.grab().toImage();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(overlays, 1);
    const QPoint at = view.toPixel({25, 20}).toPoint();
    EXPECT_EQ(QColor(picture.pixel(at)).red(), 255) << "the overlay circle is drawn in red";

    overlayPoint = QPointF(70, 70);
    view.refresh();
    picture = view.grab().toImage();
    EXPECT_EQ(pages, 1) << "refresh must not rebuild the picture";
    EXPECT_EQ(overlays, 2);
    EXPECT_EQ(picture.pixel(at), qRgb(255, 255, 255)) << "the old overlay is gone";

    view.redraw();
    view.grab();
    EXPECT_EQ(pages, 2);

    CanvasEntity* box = doc.addRect({30, 30}, 10, 10);
    box->setFillMode(1);
    box->setFillColor(5);
    view.refresh();
    picture = view.grab().toImage();
    EXPECT_EQ(pages, 3) << "a changed document is painted anew";
    EXPECT_EQ(picture.pixel(view.toPixel({35, 35}).toPoint()), qRgb(0, 0, 255));
}

TEST_F(ViewTest, ViewAllShowsEveryEntityWithMargin) {
    doc.addLine({-100, 0}, {100, 50});
    view.viewAll();
    // 200 x 50 in a 4:3 view: the width limits, 5 % free on each side.
    expectNear(view.viewCenter(), {0, 25});
    EXPECT_NEAR(view.viewWidth(), 220, 1e-9);
}

// View all fits what the drawing holds now: after a paint, after entities
// moved, after the outermost one was deleted and after a thick line was added
// (its weight does not widen the fit), and on an emptied drawing it keeps the
// view where it was.
TEST_F(ViewTest, ViewAllFollowsTheDrawingsEdits) {
    CanvasEntity* wide = doc.addLine({-100, 0}, {100, 50});
    CanvasEntity* frame = doc.addRect({10, 10}, 20, -5);
    view.viewAll();
    view.grab(); // a paint builds the view's index
    expectNear(view.viewCenter(), {0, 25});
    EXPECT_NEAR(view.viewWidth(), 220, 1e-9);
    struct Step {
        const char* what;
        std::function<void()> edit;
        QPointF center;
        double width;
    };
    const Step steps[] = {
        {"the line moved up and right", [&] { wide->move({0, 0}, {10, 20}); }, {10, 37.5}, 220},
        {"the line deleted", [&] { wide->deleteEntity(); }, {20, 7.5}, 22},
        {"a thick line added", [&] { doc.addLine({20, 10}, {60, 10})->setLineWeight(200); }, {35, 7.5}, 55},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        view.viewAll();
        view.grab();
        expectNear(view.viewCenter(), step.center);
        EXPECT_NEAR(view.viewWidth(), step.width, 1e-9);
    }
    frame->deleteEntity();
    for (CanvasEntity* e : doc.entities())
        e->deleteEntity();
    view.viewAll();
    expectNear(view.viewCenter(), {35, 7.5});
}

// Pages twice as wide as high in a square view: the width limits, so the
// view is 1.1 times the pages' width high, centred on them.
TEST(CanvasViewFit, WidePagesInASquareView) {
    CanvasView view;
    view.resize(400, 400);
    view.setPageExtents({0, 0, 200, 100});
    view.viewAll();
    EXPECT_NEAR(view.viewHeight(), 220, 1e-9);
    EXPECT_NEAR(view.viewCenter().x(), 100, 1e-9);
    EXPECT_NEAR(view.viewCenter().y(), 50, 1e-9);
}

TEST_F(ViewTest, PointerCodes) {
    view.setMousePointer(CanvasPointer::Busy);
    EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor);
    view.setMouseIcon(canvasToolCursor(QStringLiteral("AddLine")));
    view.setMousePointer(CanvasPointer::Custom);
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);
    view.setMouseIcon(canvasToolCursor(QStringLiteral("UpDown")));
    EXPECT_EQ(view.cursor().shape(), Qt::SizeVerCursor) << "a new icon shows at once";
    view.setMousePointer(CanvasPointer::Arrow);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view.mousePointer(), CanvasPointer::Arrow);
}
