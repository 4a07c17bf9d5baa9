// The line panels and the 関係線 menu through the main window: the items
// follow the open diagram, a picked free line brings 線編集 with 移動・編集
// marked, its options add a vertex and give the pointer back, a drag moves
// the line, and a right click hides the panels; a picked relation line
// brings 関係線編集; the window with each panel as it shows.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "editing/CanvasEditor.h"
#include "editing/widgets/FreeStylePanels.h"
#include "editing/widgets/LineEditPanels.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

class frmDiagramLinesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
    }
    void open() {
        newDiagram(*w, DiagramKind::Explanation);
        w->VDStd1->fitBox({-200, -200, -100, -140});
        w->VDStd1->redraw();
        QApplication::processEvents();
        m_ui.clearRecord();
        w->MenuItem(QStringLiteral("mnuViewSnap"))->setChecked(false);
    }
    void item(const char* name) { w->MenuItem(QString::fromLatin1(name))->trigger(); }
    void up(double x, double y) { w->VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y); }
    void press(double x, double y) {
        w->VDStd1_MouseDown(CanvasEditor::LeftButton, 0, x, y);
        up(x, y);
    }
    void rightClick(double x, double y) {
        w->VDStd1_MouseDown(CanvasEditor::RightButton, 0, x, y);
        w->VDStd1_MouseUp(CanvasEditor::RightButton, 0, x, y);
    }
    CanvasEntity* drawLine() {
        item("mnuMapFreeAddLine");
        up(-190, -170);
        up(-150, -170);
        w->VDStd1_DblClick();
        up(-150, -170);
        rightClick(-120, -190);
        for (CanvasEntity* entity : w->State().Document.entities())
            if (entity->layer() == DgLayer::FreeFigure)
                return entity;
        return nullptr;
    }

    std::unique_ptr<frmDiagram> w;
};

TEST_F(frmDiagramLinesTest, ItemsFollowTheDiagram) {
    // Without a diagram the 図面編集 menu that holds them is off.
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMap"))->isEnabled());
    open();
    for (const char* name : {"mnuMapLineAddJoint", "mnuMapLineDelJoint"})
        EXPECT_TRUE(w->MenuItem(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(w->LinePanels->isHidden());

    // Nothing selected: the warning, and nothing armed.
    m_ui.answer(MsgResult::OK);
    item("mnuMapLineDelJoint");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("関係線を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("節点削除"));
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
}

TEST_F(frmDiagramLinesTest, FreeLinePanelOptionsAndDrag) {
    open();
    LineEditPanels& panels = *w->LinePanels;
    CanvasEntity* line = drawLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->vertexCount(), 2) << line->typeName().toStdString();
    ASSERT_EQ(line->vertex(0), QPointF(-190, -170));
    w->State().IsModified = false;

    press(-170, -170);
    ASSERT_EQ(w->Edit().SelKind, DgDataType::FreeLine);
    EXPECT_FALSE(panels.fraFreeLine->isHidden());
    EXPECT_TRUE(panels.fraRelLine->isHidden());
    EXPECT_TRUE(panels.optFreeLineMove->isChecked());
    EXPECT_FALSE(w->StylePanels->fraLineStyle->isHidden());

    panels.optFreeLineAddPoint->click();
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::AddVertex);
    press(-175, -170);
    ASSERT_EQ(line->vertexCount(), 3);
    EXPECT_EQ(line->vertex(1), QPointF(-175, -170));
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::AddVertex);

    w->VDStd1->setMouseIcon(QCursor(Qt::CrossCursor));
    w->VDStd1->setMousePointer(CanvasPointer::Custom);
    ASSERT_EQ(w->VDStd1->cursor().shape(), Qt::CrossCursor);
    panels.optFreeLineMove->click();
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_EQ(w->VDStd1->mousePointer(), CanvasPointer::Arrow);
    EXPECT_EQ(w->VDStd1->cursor().shape(), Qt::ArrowCursor) << "the arrow at once";

    // A drag of the line with the mouse.
    w->VDStd1_MouseDown(CanvasEditor::LeftButton, 0, -160, -170);
    w->VDStd1_MouseMove(CanvasEditor::LeftButton, 0, -160, -160);
    up(-160, -160);
    EXPECT_EQ(line->vertex(0), QPointF(-190, -160));
    EXPECT_TRUE(m_ui.boxes().empty());

    rightClick(-120, -190);
    EXPECT_TRUE(panels.isHidden());
    EXPECT_TRUE(w->StylePanels->isHidden());
}

// Deleting the picked free line, by the menu and by the Delete key, takes
// its 線編集 panel away with the style panels: nothing is picked any more.
TEST_F(frmDiagramLinesTest, DeletingThePickedLineHidesItsPanel) {
    open();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Delete key" : "menu");
        CanvasEntity* line = drawLine();
        ASSERT_NE(line, nullptr);
        press(-170, -170);
        ASSERT_FALSE(w->LinePanels->fraFreeLine->isHidden());
        if (byKey)
            w->VDStd1_KeyDown(CanvasEditor::DeleteKey, 0);
        else
            item("mnuMapFreeDelete");
        EXPECT_TRUE(line->isDeleted());
        EXPECT_TRUE(w->LinePanels->fraFreeLine->isHidden());
        EXPECT_TRUE(w->LinePanels->isHidden());
        EXPECT_TRUE(w->StylePanels->isHidden());
    }
}

// The window with a picked free line's panels and with a picked relation
// line's panel, as a user sees them: the panel of the picked kind shows,
// the other not, and the picture changes with the pick. With
// QUORVANE_SCREENSHOTS each picture is kept.
TEST_F(frmDiagramLinesTest, PickedLinePanelsAsShown) {
    open();
    drawLine();
    press(-170, -170);
    const QImage freeLine = TakeScreenshot(*w, QStringLiteral("window_free_line_picked"));
    EXPECT_FALSE(w->LinePanels->fraFreeLine->isHidden());
    EXPECT_TRUE(w->LinePanels->fraRelLine->isHidden());

    CanvasEntity* rel = w->State().Document.addPolyline({{-190, -150}, {-150, -150}});
    rel->setLayer(DgLayer::RelationLine);
    rightClick(-120, -190);
    press(-170, -150);
    EXPECT_FALSE(w->LinePanels->fraRelLine->isHidden());
    EXPECT_TRUE(w->LinePanels->fraFreeLine->isHidden());
    EXPECT_NE(TakeScreenshot(*w, QStringLiteral("window_rel_line_picked")), freeLine);
}

} // namespace
