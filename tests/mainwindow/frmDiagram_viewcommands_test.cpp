// The 図面表示 menu and the main toolbar in the real window, offscreen: zoom
// in and out against view all, the grid and snap options on their menu checks
// and keys with and without a diagram, and every enabled key reaching its
// command or popping up its menu at the pointer.
#include "mainwindow/frmDiagram.h"

#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>

namespace {

class frmDiagramViewCommandsTest : public MainWindowTest {
protected:
    void closeDiagram(frmDiagram& w) {
        w.State().IsModified = false;
        w.mnuFileClose_Click();
        ASSERT_FALSE(w.Session().IsOpen);
    }
    static bool checked(frmDiagram& w, const char* item) { return w.MenuItem(QString::fromUtf8(item))->isChecked(); }
    static bool pressed(frmDiagram& w, const char* key) { return w.Toolbar1Button(QString::fromUtf8(key))->isChecked(); }
    // Clicks a key as the toolbar does: the key flips itself first.
    static void clickKey(frmDiagram& w, const char* key) {
        QAction* button = w.Toolbar1Button(QString::fromUtf8(key));
        if (button->isCheckable())
            button->setChecked(!button->isChecked());
        w.Toolbar1_ButtonClick(QString::fromUtf8(key));
    }
};

TEST_F(frmDiagramViewCommandsTest, ZoomInAndOutAgainstViewAll) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    CanvasView& view = *w->VDStd1;
    w->mnuViewAll_Click();
    const double all = view.viewHeight();
    const double allPixel = view.pixelSize();
    const QPointF centre = view.viewCenter();

    w->mnuViewZoomOut_Click();
    EXPECT_DOUBLE_EQ(view.viewHeight(), all) << "zoom out at view all stays there";
    EXPECT_EQ(view.viewCenter(), centre);

    // Zooming changes the scale by its factor; the scroll bars that come
    // with it take their room from the view, not from the scale.
    w->mnuViewZoomIn_Click();
    w->mnuViewZoomIn_Click();
    EXPECT_NEAR(view.pixelSize(), allPixel * 0.49, 1e-12);
    w->mnuViewZoomOut_Click();
    EXPECT_NEAR(view.pixelSize(), allPixel * 0.49 * 1.6, 1e-12);
    w->MenuItem(QStringLiteral("mnuViewZoomOut"))->trigger();
    EXPECT_DOUBLE_EQ(view.viewHeight(), all) << "doubling passes the pages: view all";

    // The finest pixel size still zooms in; a finer one does not.
    view.setViewHeight(0.02 * view.height());
    ASSERT_DOUBLE_EQ(view.pixelSize(), 0.02);
    w->MenuItem(QStringLiteral("mnuViewZoomIn"))->trigger();
    EXPECT_DOUBLE_EQ(view.viewHeight(), 0.02 * view.height() * 0.7);
    view.setViewHeight(0.0199 * view.height());
    w->mnuViewZoomIn_Click();
    EXPECT_DOUBLE_EQ(view.viewHeight(), 0.0199 * view.height());

    closeDiagram(*w);
    view.setViewHeight(100);
    w->mnuViewZoomIn_Click();
    w->mnuViewZoomOut_Click();
    w->mnuViewAll_Click();
    EXPECT_DOUBLE_EQ(view.viewHeight(), 100) << "nothing without an open diagram";
}

// Grid and snap from the menu and from the keys keep check and key equal;
// without a diagram snapping still switches and the grid does not.
TEST_F(frmDiagramViewCommandsTest, GridAndSnapSwitches) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    const struct {
        const char* item;
        const char* key;
    } options[] = {{"mnuViewGrid", "Grid"}, {"mnuViewSnap", "Snap"}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.key);
        ASSERT_TRUE(checked(*w, o.item));
        w->MenuItem(QString::fromUtf8(o.item))->trigger(); // as the menu does
        EXPECT_FALSE(checked(*w, o.item));
        EXPECT_FALSE(pressed(*w, o.key));
        clickKey(*w, o.key);
        EXPECT_TRUE(checked(*w, o.item));
        EXPECT_TRUE(pressed(*w, o.key));
        clickKey(*w, o.key);
        EXPECT_FALSE(checked(*w, o.item));
        EXPECT_FALSE(pressed(*w, o.key));
        w->MenuItem(QString::fromUtf8(o.item))->trigger();
        EXPECT_TRUE(checked(*w, o.item));
        EXPECT_TRUE(pressed(*w, o.key));
    }
    EXPECT_TRUE(checked(*w, "mnuViewSnap"));

    // The options outlive the diagram; without one only snapping switches.
    closeDiagram(*w);
    EXPECT_TRUE(checked(*w, "mnuViewGrid"));
    w->mnuViewGrid_Click();
    EXPECT_TRUE(checked(*w, "mnuViewGrid"));
    EXPECT_TRUE(pressed(*w, "Grid"));
    w->mnuViewSnap_Click();
    EXPECT_FALSE(checked(*w, "mnuViewSnap"));
    EXPECT_FALSE(pressed(*w, "Snap"));
    newDiagram(*w, DiagramKind::Explanation);
    EXPECT_FALSE(checked(*w, "mnuViewSnap")) << "a new diagram keeps the run's choice";
}

// Every enabled key, with a diagram and without, reaches its menu command
// (the commands themselves are cut off here) or pops its menu up at the
// pointer; an unknown key does nothing.
TEST_F(frmDiagramViewCommandsTest, EveryEnabledKeyReachesItsCommand) {
    auto w = started();
    QList<QAction*> items = w->findChildren<QAction*>();
    for (QAction* item : items)
        QObject::disconnect(item, &QAction::triggered, w.get(), nullptr);
    const QStringList keys = {"New",    "Open",    "Save",  "Close",  "PaperSetting", "FormPerson", "Import",
                              "AddFreeFigure", "Undo", "ZoomIn", "ZoomOut", "ZoomAll",  "Grid",       "Snap",
                              "SelRect", "SelFree", "Print", "Config", "Help",         "Exit"};
    const QPoint pointer(300, 240);
    for (bool open : {false, true}) {
        w->State().DiagramType = DiagramKind::Explanation;
        w->DgEnableControls(open);
        for (const QString& key : keys) {
            SCOPED_TRACE((open ? "open: " : "closed: ") + key.toStdString());
            QAction* button = w->Toolbar1Button(key);
            ASSERT_NE(button, nullptr);
            if (!button->isEnabled())
                continue;
            QAction* item = w->MenuItem(button->data().toString());
            if (QMenu* menu = item->menu()) {
                QCursor::setPos(pointer);
                w->Toolbar1_ButtonClick(key);
                QApplication::processEvents();
                EXPECT_TRUE(menu->isVisible());
                EXPECT_EQ(menu->pos(), QCursor::pos());
                menu->close();
            } else if (key == QLatin1String("Grid") || key == QLatin1String("Snap")) {
                const bool before = item->isChecked();
                clickKey(*w, key.toUtf8().constData());
                // The keys are enabled by hand here, no diagram is open: the
                // grid keeps its state, snapping switches.
                EXPECT_EQ(item->isChecked(), key == QLatin1String("Grid") ? before : !before);
                EXPECT_EQ(button->isChecked(), item->isChecked());
            } else {
                QSignalSpy ran(item, &QAction::triggered);
                w->Toolbar1_ButtonClick(key);
                EXPECT_EQ(ran.count(), 1);
            }
        }
    }
    const QList<bool> before = [&] {
        QList<bool> states;
        for (QAction* item : items)
            states.append(item->isChecked());
        return states;
    }();
    w->Toolbar1_ButtonClick(QStringLiteral("grid"));
    w->Toolbar1_ButtonClick(QStringLiteral("Nothing"));
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->isChecked(), before[i]) << "keys compare exactly";
}

// The window at view all with its grid, after two zoom-ins, and with the
// free-figure menu popped up at the pointer, as a user sees them: the canvas
// picture changes with the zoom and the menu shows. With
// QUORVANE_SCREENSHOTS the pictures are kept, the menu's of the whole screen
// so as to take it in.
TEST_F(frmDiagramViewCommandsTest, ViewsAsShown) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    CanvasView& view = *w->VDStd1;
    w->mnuViewAll_Click();
    const double all = view.viewHeight();
    const QImage allPicture = TakeScreenshot(view, QStringLiteral("view-all-grid"));
    w->mnuViewZoomIn_Click();
    w->mnuViewZoomIn_Click();
    EXPECT_LT(view.viewHeight(), all);
    EXPECT_NE(TakeScreenshot(view, QStringLiteral("view-zoomed-in-twice")), allPicture) << "the canvas shows the zoom";

    QCursor::setPos(w->mapToGlobal(QPoint(500, 300)));
    w->Toolbar1_ButtonClick(QStringLiteral("AddFreeFigure"));
    QApplication::processEvents();
    EXPECT_TRUE(w->mnuMapFree->isVisible());
    if (const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
        if (shot.isNull())
            shot = w->grab();
        shot.save(QDir(folder).filePath(QStringLiteral("free-figure-popup.png")));
    }
    w->mnuMapFree->close();
}

} // namespace
