// The print preview window: its start, the page set it is handed, zoom,
// page frames, page selection, help and closing.
#include "output/frmDgPrint.h"

#include "common/AppPaths.h"
#include "common/widgets/ToolbarIcons.h"
#include "model/CMaterial.h"
#include "output/PrintDrawingPerson.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Pages of across x down A4 portrait sheets, in print order, all printed.
PrintPageData Grid(int across, int down, const QString& title = QStringLiteral("山田家"), int orientation = 1) {
    PrintPageData record;
    record.title = title;
    record.paperName = QStringLiteral("A4");
    record.orientation = int16_t(orientation);
    for (int row = 0; row < down; ++row)
        for (int col = 0; col < across; ++col)
            record.pages.push_back({210.0 * col, -297.0 * row, 210.0 * (col + 1), -297.0 * (row - 1)});
    record.flags.assign(record.pages.size(), 0);
    record.pageCount = int16_t(record.pages.size());
    record.scale = 0.5;
    record.margins.left = 11;
    record.margins.bottom = 12;
    record.margins.right = 13;
    record.margins.top = 14;
    record.margins.certification = 40;
    return record;
}

class frmDgPrintTest : public testing::Test {
protected:
    CMaterial material;
    ScriptedUi ui;
};

} // namespace

TEST_F(frmDgPrintTest, StartsWithOneA4Page) {
    frmDgPrint frm(material);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("印刷"));
    const PrintPreviewState& s = frm.State();
    ASSERT_EQ(s.pageCount, 1);
    EXPECT_EQ(s.extents, (CanvasBox{0, 0, 210, 297}));
    EXPECT_EQ(s.paperName, QStringLiteral("A4"));
    EXPECT_EQ(s.orientation, 1);
    EXPECT_EQ(s.margins.certification, 50);
    // The print drawing's styles and its nine layers, Base first.
    EXPECT_EQ(s.document.textStyleCount(), 8);
    QStringList layers;
    for (int i = 0; i < s.document.layerCount(); ++i)
        layers << s.document.layer(i).name;
    EXPECT_EQ(layers, (QStringList{"0", "Base", "BackGround", "RelationLine", "RelationLineDblBG", "RelationLineDbl",
                                   "AttrRect", "AttrText", "FreeFigure", "Decoration"}));
    const CanvasTextStyle* bold = s.document.findTextStyle(QStringLiteral("VMSMincho_B"));
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->isBold());
    EXPECT_TRUE(bold->isVertical());
    for (const char* name : {"mnuPrintPrint", "mnuFileExportImage", "Toolbar1_Print"})
        EXPECT_TRUE(frm.MenuItem(QString::fromLatin1(name))->isEnabled()) << name;
}

// The caption by orientation; an unknown orientation keeps the window's and
// adds nothing; a record without pages changes nothing.
// The toolbar's pictures are the program's own, the same as the main
// window's for the same command, and no two keys look alike.
TEST_F(frmDgPrintTest, ToolbarShowsTheProgramsPictures) {
    frmDgPrint frm(material);
    const auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(24, 24)).toImage(); };
    struct Case {
        const char* key;
        const char* mainWindowKey;
    } cases[] = {{"ZoomIn", "ZoomIn"},   {"ZoomOut", "ZoomOut"}, {"ZoomAll", "ZoomAll"},
                 {"SelPage", "SelPage"}, {"Print", "Print"},     {"Exit", "Close"}};
    std::vector<QImage> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QAction* button = frm.MenuItem(QStringLiteral("Toolbar1_") + QString::fromLatin1(c.key));
        ASSERT_NE(button, nullptr);
        const QImage shown = picture(button->icon());
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, picture(ToolbarIcon(QString::fromLatin1(c.mainWindowKey), frm.style())));
        for (const QImage& other : seen)
            EXPECT_NE(shown, other);
        seen.push_back(shown);
    }
}

TEST_F(frmDgPrintTest, CaptionAndOrientation) {
    struct Case {
        int orientation;
        const char* caption;
        int kept;
    } cases[] = {
        {1, "印刷 - 山田家 - A4 縦", 1},
        {2, "印刷 - 山田家 - A4 横", 2},
        {0, "印刷 - 山田家 - A4", 2},
        {3, "印刷 - 山田家 - A4", 2},
    };
    frmDgPrint frm(material);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        if (c.orientation != 1)
            frm.SetPrintPage(Grid(1, 1, QStringLiteral("山田家"), 2)); // landscape before
        frm.SetPrintPage(Grid(1, 1, QStringLiteral("山田家"), c.orientation));
        EXPECT_EQ(frm.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(frm.State().orientation, c.kept);
        EXPECT_EQ(frm.State().imageBaseName, QStringLiteral("山田家"));
    }

    frmDgPrint fresh(material);
    PrintPageData none = Grid(2, 1);
    none.pageCount = 0;
    fresh.SetPrintPage(none);
    PrintPageData shortOfPages = Grid(2, 1);
    shortOfPages.pageCount = 3;
    fresh.SetPrintPage(shortOfPages);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(fresh.State().pageCount, 1);
    EXPECT_EQ(fresh.State().extents, (CanvasBox{0, 0, 210, 297}));
}

TEST_F(frmDgPrintTest, PageSetOfThreeByThree) {
    frmDgPrint frm(material);
    PrintPageData record = Grid(3, 3);
    record.flags[4] = 1;
    frm.SetPrintPage(record);
    const PrintPreviewState& s = frm.State();
    EXPECT_EQ(s.pageCount, 9);
    EXPECT_EQ(s.extents, (CanvasBox{0, -594, 630, 297}));
    EXPECT_EQ(s.scale, 0.5);
    EXPECT_EQ(s.margins.left, 11);
    EXPECT_EQ(s.margins.bottom, 12);
    EXPECT_EQ(s.margins.right, 13);
    EXPECT_EQ(s.margins.top, 14);
    EXPECT_EQ(s.margins.certification, 40);

    // The flags are the preview's own copy, both ways.
    record.flags[0] = 1;
    EXPECT_EQ(s.flags[0], 0);
    frm.VDStd1->resize(400, 300);
    frm.mnuPrintSelPage_Click();
    frm.VDStd1_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(s.flags[0], 2);
    EXPECT_EQ(record.flags[0], 1);
    EXPECT_EQ(s.flags[4], 1);
}

// Zoom to all in both aspect cases: the tighter direction gets a tenth free
// on each side, centred on the pages.
TEST_F(frmDgPrintTest, ZoomAllFitsThePages) {
    frmDgPrint frm(material);
    frm.SetPrintPage(Grid(3, 3)); // extents 630 x 891
    struct Case {
        int width, height;
        double viewHeight;
    } cases[] = {
        {400, 300, 891 * 1.2},               // flatter than the pages: their height decides
        {300, 900, 900.0 / 300 * 630 * 1.2}, // taller: their width decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        frm.VDStd1->resize(c.width, c.height);
        frm.mnuViewZoomAll_Click();
        EXPECT_DOUBLE_EQ(frm.VDStd1->viewHeight(), c.viewHeight);
        EXPECT_EQ(frm.VDStd1->viewCenter(), QPointF(315, -148.5));
    }
}

TEST_F(frmDgPrintTest, ZoomInStopsBelowTheSmallestPixel) {
    frmDgPrint frm(material);
    frm.VDStd1->resize(400, 500);
    frm.VDStd1->setViewHeight(10); // 0.02 per pixel: still zooms
    frm.mnuViewZoomIn_Click();
    EXPECT_DOUBLE_EQ(frm.VDStd1->viewHeight(), 7.0);
    frm.VDStd1->setViewHeight(9.95); // 0.0199
    frm.mnuViewZoomIn_Click();
    EXPECT_DOUBLE_EQ(frm.VDStd1->viewHeight(), 9.95);
}

// Zoom out goes to all pages only when twice the view is more than 1.2 x the
// pages in both directions; exactly 1.2 x still zooms out by 1.6.
TEST_F(frmDgPrintTest, ZoomOutNeverBeyondAllPages) {
    frmDgPrint frm(material); // one page 210 x 297
    frm.VDStd1->resize(400, 400);
    frm.VDStd1->setViewHeight(178.2); // 2 x 178.2 = 1.2 x 297
    frm.mnuViewZoomOut_Click();
    EXPECT_DOUBLE_EQ(frm.VDStd1->viewHeight(), 178.2 * 1.6);
    frm.mnuViewZoomOut_Click(); // now beyond in both: all pages
    EXPECT_DOUBLE_EQ(frm.VDStd1->viewHeight(), 297 * 1.2);
    EXPECT_EQ(frm.VDStd1->viewCenter(), QPointF(105, 148.5));
}

TEST_F(frmDgPrintTest, WheelRefusedAtBothLimits) {
    frmDgPrint frm(material);
    frm.VDStd1->resize(400, 500);
    struct Case {
        double viewHeight; // pixel size = viewHeight / 500
        int step;
        bool cancel;
    } cases[] = {
        {9.95, 1, true}, {10, 1, false}, {9.95, -1, false}, {5000, -1, false}, {5005, -1, true}, {5005, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewHeight << " step " << c.step);
        frm.VDStd1->setViewHeight(c.viewHeight);
        bool cancel = false;
        emit frm.VDStd1->wheelZoom(c.step, cancel);
        EXPECT_EQ(cancel, c.cancel);
    }
}

TEST_F(frmDgPrintTest, SelectionNeedsTwoPages) {
    frmDgPrint frm(material);
    frm.mnuPrintSelPage_Click();
    EXPECT_EQ(frm.State().selectionMode, 0);
    EXPECT_EQ(frm.VDStd1->mousePointer(), CanvasPointer::Arrow);
    frm.VDStd1_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(frm.State().flags[0], 0);
}

// Two pages side by side sharing the edge x = 210, and a third page marked
// non-printing in the diagram.
TEST_F(frmDgPrintTest, PageSelectionClicks) {
    frmDgPrint frm(material);
    PrintPageData record = Grid(3, 1);
    record.flags[2] = 1;
    frm.SetPrintPage(record);
    const auto& flags = frm.State().flags;

    frm.VDStd1_MouseUp(1, 0, 100, 100); // not selecting: nothing
    EXPECT_EQ(flags, (std::vector<PagePrintFlag>{0, 0, 1}));

    frm.Toolbar1_ButtonClick(QStringLiteral("SelPage"));
    EXPECT_EQ(frm.State().selectionMode, 1);
    EXPECT_EQ(frm.VDStd1->mousePointer(), CanvasPointer::Custom);
    struct Click {
        double x, y;
        std::vector<PagePrintFlag> after;
    } clicks[] = {
        {210, 100, {2, 0, 1}}, // the shared edge: only the first page
        {300, 297, {2, 2, 1}}, // the top edge of the second
        {500, 100, {2, 2, 1}}, // a non-printing page stays
        {210, 0, {0, 2, 1}},   // a shared corner: the first page again
        {700, 100, {0, 2, 1}}, // outside every page
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        frm.VDStd1_MouseUp(1, 0, c.x, c.y);
        EXPECT_EQ(flags, c.after);
    }
    // The right button ends selection; left clicks then change nothing.
    emit frm.VDStd1->mouseUp(2, 0, 100, 100);
    EXPECT_EQ(frm.State().selectionMode, 0);
    EXPECT_EQ(frm.VDStd1->mousePointer(), CanvasPointer::Arrow);
    frm.VDStd1_MouseUp(1, 0, 300, 100);
    EXPECT_EQ(flags, (std::vector<PagePrintFlag>{0, 2, 1}));
}

// Frames: colour 5 for printed pages, 253 crossed for the others.
TEST_F(frmDgPrintTest, PageFramesShowWhatPrints) {
    frmDgPrint frm(material);
    DgCopyPalette(frm.State(), CanvasPalette());
    PrintPageData record = Grid(3, 1);
    record.flags[1] = 1;
    record.flags[2] = 2;
    frm.SetPrintPage(record);
    QImage image(630, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        CanvasViewTransform t(QPointF(315, 148.5), 1.0, QRectF(0, 0, 630, 297), 96 / 25.4);
        CanvasPainter paint(p, frm.State().document, t);
        frm.VDStd1_PaintOverlay(paint);
    }
    auto around = [&](int cx, int cy, const QColor& want) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(cx + dx, cy + dy) == want)
                    return true;
        return false;
    };
    const QColor blue = CanvasPalette().color(5);
    const QColor grey = CanvasPalette().color(253);
    EXPECT_TRUE(around(0, 150, blue));    // left edge of the printed page
    EXPECT_FALSE(around(105, 148, blue)); // no cross on it
    EXPECT_FALSE(around(105, 148, grey));
    EXPECT_TRUE(around(315, 148, grey)); // the centre of the non-printing page
    EXPECT_TRUE(around(525, 148, grey)); // and of the one left out
}

TEST_F(frmDgPrintTest, HelpOpensTheManualAtTheChapterOnPrinting) {
    QTemporaryDir dir;
    SetMaterialFolder(dir.filePath(QStringLiteral("Material")));
    frmDgPrint frm(material);
    frm.MenuItem(QStringLiteral("mnuHelpPrint"))->trigger(); // no manual: nothing
    EXPECT_TRUE(ui.openedFiles().isEmpty());
    EXPECT_TRUE(ui.startedPrograms().empty());

    QFile pdf(ManualFilePath());
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    ui.setDesktopHandler(QStringLiteral("/usr/bin/evince"));
    frm.MenuItem(QStringLiteral("mnuHelpPrint"))->trigger();
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    EXPECT_EQ(ui.startedPrograms()[0].arguments, (QStringList{"--page-index=60", ManualFilePath()}));
    SetMaterialFolder(QString());
}

TEST_F(frmDgPrintTest, ClosingEmptiesThePrintDrawing) {
    for (const char* how : {"mnuFileExit", "Toolbar1_Exit", "closeBox"}) {
        SCOPED_TRACE(how);
        frmDgPrint frm(material);
        frm.SetPrintPage(Grid(2, 1));
        frm.show();
        frm.mnuPrintSelPage_Click();
        DgAddText(frm.State(), QStringLiteral("表題"), 0, 0, 5, QStringLiteral("MSMincho"), PrintLayer::Decoration);
        if (QLatin1String(how) == QLatin1String("closeBox"))
            frm.close();
        else
            frm.MenuItem(QString::fromLatin1(how))->trigger();
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.State().document.entityCount(), 0);
        EXPECT_EQ(frm.State().selectionMode, 0);
    }
}

// A zoomed preview can be moved about: scroll bars while it shows less than
// all pages, none at all pages; an arrow key scrolls by a tenth of the view
// and a middle drag moves the pages with the pointer.
TEST_F(frmDgPrintTest, ZoomedPreviewScrollsAndPans) {
    frmDgPrint frm(material);
    frm.SetPrintPage(Grid(2, 2));
    frm.resize(600, 800); // the pages' width limits the view
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    auto* across = frm.findChild<QScrollBar*>(QStringLiteral("hsbCanvas"));
    auto* down = frm.findChild<QScrollBar*>(QStringLiteral("vsbCanvas"));
    ASSERT_TRUE(across && down);
    EXPECT_FALSE(across->isVisible() || down->isVisible()) << "all pages in view";

    for (int i = 0; i < 3; ++i)
        frm.mnuViewZoomIn_Click();
    EXPECT_TRUE(across->isVisible() && down->isVisible());
    CanvasView* view = frm.VDStd1;
    const double pixel = view->pixelSize();
    QPointF before = view->viewCenter();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_NEAR(view->viewCenter().x() - before.x(), view->width() / 10.0 * pixel, 1e-9);
    before = view->viewCenter();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_NEAR(view->viewCenter().y() - before.y(), -view->height() / 10.0 * pixel, 1e-9);

    before = view->viewCenter();
    const QPoint from = view->mapTo(&frm, view->rect().center());
    QTest::mousePress(frm.windowHandle(), Qt::MiddleButton, {}, from);
    QTest::mouseMove(frm.windowHandle(), from + QPoint(40, 30));
    QTest::mouseRelease(frm.windowHandle(), Qt::MiddleButton, {}, from + QPoint(40, 30));
    EXPECT_NEAR(view->viewCenter().x() - before.x(), -40 * pixel, 1e-9);
    EXPECT_NEAR(view->viewCenter().y() - before.y(), 30 * pixel, 1e-9);
    EXPECT_EQ(frm.State().flags[0], 0) << "a middle drag picks no page";

    frm.mnuViewZoomAll_Click();
    EXPECT_FALSE(across->isVisible() || down->isVisible());
    // All pages (420 x 594) fit the canvas as it is without the bars.
    const double ratio = double(view->height()) / view->width();
    EXPECT_NEAR(view->viewHeight(), ratio > 594.0 / 420 ? ratio * 420 * 1.2 : 594 * 1.2, 1e-9);
    EXPECT_NEAR(view->viewWidth(), ratio > 594.0 / 420 ? 420 * 1.2 : 594 * 1.2 / ratio, 1e-9);
}

// Zoomed in four steps on nine pages, the preview moves sideways wherever
// there is room, as the canvas does: the arrow keys and Shift with the wheel
// either way, each by a tenth of the view, the height kept.
TEST_F(frmDgPrintTest, ZoomedPreviewMovesSideways) {
    frmDgPrint frm(material);
    frm.SetPrintPage(Grid(3, 3));
    frm.resize(900, 700);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    for (int i = 0; i < 4; ++i)
        frm.mnuViewZoomIn_Click();
    CanvasView* view = frm.VDStd1;
    const QPointF middle = view->viewCenter();
    const double step = view->width() / 10.0 * view->pixelSize();
    const auto shiftWheel = [view](int delta) {
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ShiftModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    };
    struct Case {
        const char* name;
        std::function<void()> move;
        double across; // in steps; + rightwards
    } cases[] = {
        {"Right", [&] { QTest::keyClick(view, Qt::Key_Right); }, 1},
        {"Left", [&] { QTest::keyClick(view, Qt::Key_Left); }, -1},
        {"Shift+wheel towards", [&] { shiftWheel(-120); }, 1},
        {"Shift+wheel away", [&] { shiftWheel(120); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setViewCenter(middle);
        c.move();
        EXPECT_NEAR(view->viewCenter().x() - middle.x(), c.across * step, 1e-9);
        EXPECT_NEAR(view->viewCenter().y(), middle.y(), 1e-9);
    }
}

// Esc closes the preview as 閉じる does, with the focus on its pages too.
TEST_F(frmDgPrintTest, EscapeCloses) {
    frmDgPrint frm(material);
    frm.SetPrintPage(Grid(2, 1));
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    DgAddText(frm.State(), QStringLiteral("表題"), 0, 0, 5, QStringLiteral("MSMincho"), PrintLayer::Decoration);
    QTest::keyClick(frm.VDStd1, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.State().document.entityCount(), 0) << "closed as by 閉じる";
}
