// Free figures through the main window and the real view: the 自由図形
// items follow the open diagram, a line drawn with the mouse in the panel's
// style, picked, restyled with 更新, deleted with the Delete key and brought
// back by 元に戻す; the text tool's preview reads its panel; the closing notes
// of a statutory list; the window with each panel as it shows.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "editing/CanvasEditor.h"
#include "editing/widgets/FreeStylePanels.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace {

const char* const FreeItems[] = {"mnuMapFreeAddLine", "mnuMapFreeAddArrow", "mnuMapFreeAddRect", "mnuMapFreeAddCircle",
                                 "mnuMapFreeAddText", "mnuMapFreeAddMark",  "mnuMapFreeDelete"};

class frmDiagramFreeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
    }
    void open(int16_t kind) {
        newDiagram(*w, kind);
        // A view of 100 x 60 units around the origin, clear of the box.
        w->VDStd1->fitBox({-200, -200, -100, -140});
        w->VDStd1->redraw();
        QApplication::processEvents();
        m_ui.clearRecord();
    }
    QPoint pixel(double x, double y) { return w->VDStd1->toPixel(QPointF(x, y)).toPoint(); }
    void item(const char* name) { w->MenuItem(QString::fromLatin1(name))->trigger(); }
    std::vector<CanvasEntity*> freeFigures() {
        std::vector<CanvasEntity*> found;
        for (CanvasEntity* entity : w->State().Document.entities())
            if (entity->layer() == DgLayer::FreeFigure)
                found.push_back(entity);
        return found;
    }

    std::unique_ptr<frmDiagram> w;
};

TEST_F(frmDiagramFreeTest, ItemsFollowTheDiagram) {
    // Without a diagram the menu and the key that reach the items are off.
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMap"))->isEnabled());
    EXPECT_FALSE(w->Toolbar1Button(QStringLiteral("AddFreeFigure"))->isEnabled());
    open(DiagramKind::Explanation);
    for (const char* name : FreeItems)
        EXPECT_TRUE(w->MenuItem(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(w->Toolbar1Button(QStringLiteral("AddFreeFigure"))->isEnabled());
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
    EXPECT_TRUE(w->StylePanels->isHidden());
}

// Draw, pick, restyle, delete, undo, all with the mouse, the panels and
// the keys; the tool's style outlives the diagram.
TEST_F(frmDiagramFreeTest, LineDrawnPickedRestyledDeletedAndBack) {
    open(DiagramKind::Explanation);
    FreeStylePanels& panels = *w->StylePanels;
    item("mnuMapFreeAddLine");
    ASSERT_FALSE(panels.isHidden());
    EXPECT_FALSE(panels.fraLineStyle->isHidden());
    EXPECT_TRUE(panels.cmdRenewLineStyle->isHidden());
    EXPECT_TRUE(w->lblNavigation->text().startsWith(QStringLiteral("【線追加】")));
    panels.cmbLineStyle->setCurrentIndex(1); // 破線
    panels.cmbLineWidth->setCurrentIndex(6); // 1.0

    const QPoint a = pixel(-190, -170), b = pixel(-110, -170);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, b);
    QTest::mouseDClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, b);
    QTest::mouseRelease(w->VDStd1, Qt::LeftButton, Qt::NoModifier, b);
    ASSERT_EQ(freeFigures().size(), 1u);
    CanvasEntity* line = freeFigures()[0];
    EXPECT_EQ(line->vertexCount(), 2);
    EXPECT_EQ(line->lineType(), CanvasLineType::ThickDashed);
    EXPECT_EQ(line->lineWeight(), 100);
    EXPECT_EQ(w->ToolStyles().LineToolStyle, (LineStyle{PanelLineType::Dashed, 100, 7}));
    EXPECT_TRUE(w->State().IsModified);

    QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, a);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_TRUE(panels.isHidden());

    // The pick brings the line panel with 更新, the heavy type shown as 破線.
    panels.cmbLineStyle->setCurrentIndex(0);
    const QPointF centre = (line->vertex(0) + line->vertex(1)) / 2;
    const QPoint middle = pixel(centre.x(), centre.y());
    QTest::mousePress(w->VDStd1, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(w->VDStd1, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_EQ(w->Edit().SelKind, DgDataType::FreeLine);
    EXPECT_FALSE(panels.cmdRenewLineStyle->isHidden());
    EXPECT_EQ(panels.cmbLineStyle->currentText(), QStringLiteral("破線"));
    panels.cmbLineWidth->setCurrentIndex(1); // 0.2
    QTest::mouseClick(panels.cmdRenewLineStyle, Qt::LeftButton);
    EXPECT_EQ(line->lineWeight(), 20);
    EXPECT_EQ(line->lineType(), CanvasLineType::Dashed) << "thin again";

    QTest::keyClick(w->VDStd1, Qt::Key_Delete);
    EXPECT_TRUE(line->isDeleted());
    EXPECT_TRUE(panels.isHidden());
    item("mnuMapUndo");
    EXPECT_FALSE(line->isDeleted());
    EXPECT_TRUE(m_ui.boxes().empty());

    // The line tool keeps the restyled line's style into the next diagram.
    m_ui.answer(MsgResult::No);
    item("mnuFileClose");
    open(DiagramKind::Explanation);
    item("mnuMapFreeAddLine");
    EXPECT_EQ(panels.GetLineStyle(), (LineStyle{PanelLineType::Dashed, 20, 7}));
}

// The text tool's preview is the panel's text, as long as it reads.
// The clicks arrive as the desktop sends them, through the window system,
// so that Qt makes the double click itself. A quick click at the place of
// the double click that made a line or an arrow (the third of a triple
// click) holds no vertex, and one right click ends the tool; a click there
// after the double-click time starts a new figure.
TEST_F(frmDiagramFreeTest, TripleClickEndsAFigureAndOneRightClickTheTool) {
    open(DiagramKind::Explanation);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QWindow* window = w->windowHandle();
    const auto at = [&](double x, double y) { return w->VDStd1->mapTo(w.get(), pixel(x, y)); };
    const auto drawLine = [&](const char* tool) {
        item(tool);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(-190, -170));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(-150, -170));
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at(-110, -160));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(-110, -160));
    };
    for (const char* tool : {"mnuMapFreeAddLine", "mnuMapFreeAddArrow"}) {
        SCOPED_TRACE(tool);
        const size_t before = freeFigures().size();
        drawLine(tool);
        ASSERT_GT(freeFigures().size(), before) << "the double click made no figure";
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(-110, -160));
        EXPECT_EQ(w->Edit().JointPointCount, 0) << "the third click started a figure";
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at(-150, -150));
        EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    }
    drawLine("mnuMapFreeAddLine");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(-110, -160));
    EXPECT_EQ(w->Edit().JointPointCount, 1) << "a later click starts a new line where the last one ended";
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::AddLine);
}

TEST_F(frmDiagramFreeTest, TextPreviewReadsThePanel) {
    open(DiagramKind::Explanation);
    item("mnuMapFreeAddText");
    w->StylePanels->txtFreeText->setText(QStringLiteral("相続放棄"));
    w->StylePanels->cmbTextSize->setEditText(QStringLiteral("5"));
    w->VDStd1_MouseMove(0, 0, -150, -170);
    EXPECT_EQ(w->Edit().RubberBandCount, 5) << "the text's outline";
    EXPECT_NEAR(w->Edit().RubberBand[2].x - w->Edit().RubberBand[0].x, 20, 1e-9) << "8 bytes x 5 / 2";
    w->StylePanels->cmdClearFreeText_Click();
    w->VDStd1_MouseMove(0, 0, -150, -170);
    EXPECT_EQ(w->Edit().RubberBandCount, 0);
}

// The closing note's item shows in a statutory list and puts one note on
// every page.
TEST_F(frmDiagramFreeTest, ClosingNotesOfAStatutoryList) {
    open(DiagramKind::StatutoryList);
    QAction* note = w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"));
    ASSERT_TRUE(note->isVisible());
    ASSERT_TRUE(note->isEnabled());
    const size_t before = freeFigures().size();
    note->trigger();
    EXPECT_EQ(freeFigures().size(), before + w->State().Pages.Areas.size());
    EXPECT_EQ(w->State().CanUndo, 1);
}

// The window with each panel as a user sees it: a rectangle and an arrow
// drawn, then the line tool waiting with its line panel; a text written
// with the text tool's panel; the rectangle picked with its paint panel.
// Each figure lands and the picture changes with each step; with
// QUORVANE_SCREENSHOTS each picture is kept.
TEST_F(frmDiagramFreeTest, PanelsAsShown) {
    open(DiagramKind::Explanation);
    if (const std::optional<CanvasBox> box = w->State().Document.entityExtents())
        w->VDStd1->fitBox({box->minX - 60, box->minY - 60, box->maxX + 60, box->maxY + 20});
    const CanvasBox view = *w->State().Document.entityExtents();
    const double x = view.minX - 50, y = view.minY - 50;
    const size_t before = freeFigures().size();
    item("mnuMapFreeAddRect");
    w->StylePanels->SetPaintStyle({PanelLineType::Solid, 20, 7, 6, 3}); // green 水平ハッチング
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y);
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x + 40, y + 25);
    item("mnuMapFreeAddArrow");
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x + 50, y);
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x + 90, y + 25);
    w->VDStd1_DblClick();
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x + 90, y + 25);
    EXPECT_EQ(freeFigures().size(), before + 3) << "a rectangle, an arrow's shaft and head";
    item("mnuMapFreeAddLine");
    const QImage lineTool = TakeScreenshot(*w, QStringLiteral("free_line_tool"));
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::AddLine);
    EXPECT_TRUE(w->StylePanels->fraLineStyle->isVisibleTo(w.get()));

    item("mnuMapFreeAddText");
    w->StylePanels->txtFreeText->setText(QStringLiteral("相続放棄"));
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x + 100, y + 10);
    EXPECT_EQ(freeFigures().size(), before + 4);
    EXPECT_TRUE(w->StylePanels->fraTextStyle->isVisibleTo(w.get()));
    const QImage textTool = TakeScreenshot(*w, QStringLiteral("free_text_tool"));
    EXPECT_NE(textTool, lineTool);

    w->VDStd1_MouseDown(CanvasEditor::RightButton, 0, x, y);
    w->VDStd1_MouseUp(CanvasEditor::RightButton, 0, x, y);
    w->VDStd1_MouseDown(CanvasEditor::LeftButton, 0, x, y + 10);
    w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y + 10);
    EXPECT_EQ(w->Edit().SelKind, DgDataType::FreeRect);
    EXPECT_TRUE(w->StylePanels->fraPaintStyle->isVisibleTo(w.get()));
    EXPECT_NE(TakeScreenshot(*w, QStringLiteral("free_rect_picked")), textTool);
}

} // namespace
