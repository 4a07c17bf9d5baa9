// The styles of free figures: the thick-line rule both ways, the panel a
// picked figure brings up with its own style, and the three 更新 buttons
// with their partners, their refusals and the tool defaults they change.
#include "editing/support/FreeFigureFixture.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

// 破線, 点線 and 点鎖線 turn heavy from weight 21; 実線 and なし never do;
// reading back gives the panel type again.
TEST(FreeFigureStyles, ThickLineRuleBothWays) {
    struct Case {
        int16_t panel, weight, canvas;
    } cases[] = {
        {PanelLineType::Dotted, 20, 2},    {PanelLineType::Dotted, 21, 117}, {PanelLineType::Dotted, 30, 117},
        {PanelLineType::Dashed, 100, 102}, {PanelLineType::Dashed, 9, 1},    {PanelLineType::DashDot, 200, 101},
        {PanelLineType::Solid, 200, 0},    {PanelLineType::None, 200, 5},    {PanelLineType::Solid, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel * 1000 + c.weight);
        EXPECT_EQ(CanvasLineTypeOf(c.panel, c.weight), c.canvas);
        EXPECT_EQ(PanelLineTypeOf(c.canvas), c.panel);
    }
}

class FreeFigureStyleTest : public FreeFigureTest {
public:
    FreeFigureStyleTest() {
        free.mnuMapFreeAddArrow_Click();
        click(0, 0);
        click(30, 0);
        doubleClick(30, 40);
        free.mnuMapFreeAddMark_Click();
        click(100, 100);
        free.mnuMapFreeAddRect_Click();
        click(0, 100);
        click(20, 120);
        free.mnuMapFreeAddCircle_Click();
        click(50, 100);
        click(55, 100);
        free.mnuMapFreeAddText_Click();
        panel.text.Text = QStringLiteral("注記");
        click(200, 50);
        editor.DgClearMode();
        shaft = only(DgDataType::ArrowShaft);
        head = only(DgDataType::ArrowHead);
        strokes = figures(DgDataType::MarkStroke);
        rect = only(DgDataType::FreeRect);
        circle = only(DgDataType::FreeCircle);
        text = only(DgDataType::FreeText);
        state.CanUndo = 0;
        state.IsModified = false;
        styles = FreeToolStyles();
    }
    void pick(CanvasEntity* entity) {
        editor.DgClearMode();
        selection.add(entity);
    }
    CanvasEntity *shaft, *head, *rect, *circle, *text;
    std::vector<CanvasEntity*> strokes;
};

// A picked figure loads its panel, with 更新, from its own look: heavy line
// types read back, a mark without line type, a text's direction from its
// rotation.
TEST_F(FreeFigureStyleTest, PickLoadsTheFigureIntoItsPanel) {
    shaft->setLineType(CanvasLineType::ThickDotted);
    shaft->setLineWeight(30);
    shaft->setColorIndex(3);
    click(30, 20);
    ASSERT_EQ(e.SelKind, DgDataType::ArrowShaft);
    EXPECT_EQ(panel.line, (LineStyle{PanelLineType::Dotted, 30, 3}));
    EXPECT_EQ(panel.shown, FreePanel::Line);
    EXPECT_TRUE(panel.withLineType);
    EXPECT_TRUE(panel.withRenew);

    for (CanvasEntity* stroke : strokes)
        stroke->setLineWeight(70);
    click(100, 100);
    ASSERT_EQ(e.SelKind, DgDataType::MarkStroke);
    EXPECT_EQ(panel.line, (LineStyle{PanelLineType::Solid, 70, 7}));
    EXPECT_FALSE(panel.withLineType);
    EXPECT_TRUE(panel.withRenew);

    rect->setLineType(CanvasLineType::ThickDashDot);
    rect->setLineWeight(50);
    rect->setFillMode(3);
    rect->setFillColor(4);
    click(0, 110);
    ASSERT_EQ(e.SelKind, DgDataType::FreeRect);
    EXPECT_EQ(panel.paint, (PaintStyle{PanelLineType::DashDot, 50, 7, 3, 4}));
    EXPECT_EQ(panel.shown, FreePanel::Paint);

    text->setRotation(DgVerticalTextRotation);
    text->setStyleName(QStringLiteral("VMSMincho"));
    text->setHeight(6);
    panel.text = TextStyle();
    editor.DgClearMode();
    editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, 201, 49);
    ASSERT_EQ(e.SelKind, DgDataType::FreeText);
    EXPECT_EQ(panel.text, (TextStyle{QStringLiteral("注記"), QStringLiteral("VMSMincho"), 6, 7, 1}));
    EXPECT_EQ(panel.shown, FreePanel::Text);
    EXPECT_TRUE(panel.withRenew);
}

// 更新 on an arrow regrows its head for the new weight, solid, in the new
// colour; the shaft by the thick-line rule; the arrow tool's default only.
TEST_F(FreeFigureStyleTest, RenewArrowRegrowsItsHead) {
    pick(shaft);
    panel.line = {PanelLineType::Dashed, 100, 5};
    free.cmdRenewLineStyle_Click();
    EXPECT_EQ(shaft->lineType(), CanvasLineType::ThickDashed);
    EXPECT_EQ(shaft->lineWeight(), 100);
    EXPECT_EQ(shaft->colorIndex(), 5);
    EXPECT_EQ(head->lineType(), CanvasLineType::Solid);
    EXPECT_EQ(head->lineWeight(), 100);
    EXPECT_EQ(head->colorIndex(), 5);
    // The tip (30, 40), the shaft coming from (30, 0) below: wings 3 long.
    EXPECT_EQ(head->vertex(1), QPointF(30, 40));
    for (int i : {0, 2}) {
        const QPointF wing = head->vertex(i) - QPointF(30, 40);
        EXPECT_NEAR(std::hypot(wing.x(), wing.y()), 3.0, 1e-9);
        EXPECT_LT(wing.y(), 0) << "pointing away from the shaft";
    }
    EXPECT_EQ(styles.ArrowToolStyle, panel.line);
    EXPECT_EQ(styles.LineToolStyle, LineStyle());
    EXPECT_EQ(state.CanUndo, 1);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);

    // One undo step takes back shaft and head together.
    const QPointF regrown = head->vertex(0);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(head->lineWeight(), 9);
    EXPECT_NE(head->vertex(0), regrown);
}

// A mark keeps both strokes solid, both taking the new weight and colour.
TEST_F(FreeFigureStyleTest, RenewMarkRestylesBothStrokes) {
    pick(strokes[1]);
    panel.line = {PanelLineType::Dashed, 140, 2};
    free.cmdRenewLineStyle_Click();
    for (CanvasEntity* stroke : strokes) {
        EXPECT_EQ(stroke->lineType(), CanvasLineType::Solid);
        EXPECT_EQ(stroke->lineWeight(), 140);
        EXPECT_EQ(stroke->colorIndex(), 2);
    }
    EXPECT_EQ(styles.MarkToolStyle, panel.line);
}

// A partner the drawing no longer has is skipped; the figure and the default
// change all the same.
TEST_F(FreeFigureStyleTest, MissingPartnerIsSkipped) {
    head->deleteEntity();
    pick(shaft);
    panel.line = {PanelLineType::Solid, 50, 4};
    free.cmdRenewLineStyle_Click();
    EXPECT_EQ(shaft->lineWeight(), 50);
    EXPECT_EQ(styles.ArrowToolStyle, panel.line);
    EXPECT_TRUE(ui.boxes().empty());
}

// The text takes the panel's string, size, face, colour and direction; its
// insertion point stays.
TEST_F(FreeFigureStyleTest, RenewTextKeepsItsInsertionPoint) {
    const QPointF at = text->insertionPoint();
    pick(text);
    panel.text = {QStringLiteral("相続放棄"), QStringLiteral("VMSMincho"), 4, 1, 1};
    free.cmdRenewTextStyle_Click();
    EXPECT_EQ(text->text(), QStringLiteral("相続放棄"));
    EXPECT_EQ(text->height(), 4);
    EXPECT_DOUBLE_EQ(text->rotation(), DgVerticalTextRotation);
    EXPECT_EQ(text->styleName(), QStringLiteral("VMSMincho"));
    EXPECT_EQ(text->colorIndex(), 1);
    EXPECT_EQ(text->insertionPoint(), at);
    EXPECT_EQ(styles.TextToolStyle, panel.text);

    panel.text.Vertical = 0;
    panel.text.StyleName = QStringLiteral("MSGothic");
    free.cmdRenewTextStyle_Click();
    EXPECT_EQ(text->rotation(), 0);
    EXPECT_EQ(text->insertionPoint(), at);
}

// A rectangle's 更新 changes the rectangle tool's default, a circle's the
// circle tool's; an outline of なし gives weight 0.
TEST_F(FreeFigureStyleTest, RenewPaintChangesOnlyItsKindsDefault) {
    pick(rect);
    panel.paint = {PanelLineType::None, 50, 2, 7, 3};
    free.cmdRenewPaintStyle_Click();
    EXPECT_EQ(rect->lineType(), CanvasLineType::None);
    EXPECT_EQ(rect->lineWeight(), 0);
    EXPECT_EQ(rect->colorIndex(), 2);
    EXPECT_EQ(rect->fillMode(), 7);
    EXPECT_EQ(rect->fillColor(), 3);
    EXPECT_EQ(styles.RectToolStyle, panel.paint);
    EXPECT_EQ(styles.CircleToolStyle, PaintStyle());

    pick(circle);
    panel.paint = {PanelLineType::Dotted, 30, 1, 1, 5};
    free.cmdRenewPaintStyle_Click();
    EXPECT_EQ(circle->lineType(), CanvasLineType::ThickDotted);
    EXPECT_EQ(styles.CircleToolStyle, panel.paint);
    EXPECT_EQ(styles.RectToolStyle.LineType, PanelLineType::None);
}

// Refusals change nothing and open no undo step: an empty selection, an
// entity off the free-figure layer, a paint style with neither outline nor
// fill, an empty text or a text command on another kind.
TEST_F(FreeFigureStyleTest, RefusalsAreSilent) {
    CanvasEntity* relLine = doc.addPolyline({{0, 200}, {50, 200}});
    relLine->setLayer(DgLayer::RelationLine);
    panel.line = {PanelLineType::Dashed, 200, 1};
    panel.paint = {PanelLineType::None, 50, 2, PanelFillMode::None, 3};
    panel.text = {QString(), QStringLiteral("MSGothic"), 4, 1, 0};
    struct Case {
        const char* name;
        CanvasEntity* selected;
        void (FreeFigureCommands::*command)();
    } cases[] = {
        {"empty", nullptr, &FreeFigureCommands::cmdRenewLineStyle_Click},
        {"relation line", relLine, &FreeFigureCommands::cmdRenewLineStyle_Click},
        {"invisible paint", rect, &FreeFigureCommands::cmdRenewPaintStyle_Click},
        {"empty text", text, &FreeFigureCommands::cmdRenewTextStyle_Click},
        {"text on a rectangle", rect, &FreeFigureCommands::cmdRenewTextStyle_Click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pick(c.selected);
        if (c.selected == rect && c.command == &FreeFigureCommands::cmdRenewTextStyle_Click)
            panel.text.Text = QStringLiteral("文字");
        (free.*c.command)();
        EXPECT_EQ(doc.undoHistory().undoStepCount(), 5) << "the five figures' steps only";
        EXPECT_EQ(state.CanUndo, 0);
        EXPECT_FALSE(state.IsModified);
        EXPECT_EQ(relLine->lineWeight(), 0);
        EXPECT_EQ(rect->lineWeight(), 9);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace
