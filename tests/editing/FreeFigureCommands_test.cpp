// Free figures made and deleted through the canvas events: the six tools
// with their own styles, prompts and pointers; vertex collection, the right
// button, arrow heads, rectangles, circles, texts, marks and snapping; the
// closing notes on every page; deletion with partners and its undo; and an
// error in the middle of each edit leaving the drawing as it was.
#include "editing/support/FreeFigureFixture.h"

#include "drawing/modDgPageGrid.h"
#include "platform/canvas/CanvasEditScope.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

constexpr double Deg20 = 0.34906585039886556;

std::vector<QPointF> pts(std::initializer_list<QPointF> p) {
    return p;
}

using FreeFigureCommandsTest = FreeFigureTest;

// ---------------------------------------------------------------- tools

// Each tool shows its own default, not the style another tool just used;
// its panel without 更新 (the mark's without line type), its prompt, its
// pointer and its mode.
TEST_F(FreeFigureCommandsTest, ToolsArmWithTheirOwnStyle) {
    styles.LineToolStyle = {PanelLineType::Dashed, 50, 1};
    styles.ArrowToolStyle = {PanelLineType::Dotted, 70, 2};
    styles.MarkToolStyle = {PanelLineType::Solid, 140, 3};
    styles.RectToolStyle = {PanelLineType::None, 20, 4, 6, 5};
    styles.CircleToolStyle = {PanelLineType::DashDot, 30, 6, 1, 7};
    styles.TextToolStyle.Text = QStringLiteral("相続放棄");
    struct Case {
        void (FreeFigureCommands::*command)();
        int16_t mode;
        FreePanel panel;
        bool lineType;
        const char* prompt;
        const char* pointer;
    } cases[] = {
        {&FreeFigureCommands::mnuMapFreeAddLine_Click, AddLine, FreePanel::Line, true,
         "【線追加】\r\nマウス左ボタンで節点を指示してください。\r\n確定：ダブルクリック/キャンセル：右クリック",
         "AddLine"},
        {&FreeFigureCommands::mnuMapFreeAddArrow_Click, AddArrow, FreePanel::Line, true,
         "【矢印線追加】\r\nマウス左ボタンで節点を指示してください。\r\n確定：ダブルクリック/キャンセル：右クリック",
         "AddLine"},
        {&FreeFigureCommands::mnuMapFreeAddRect_Click, AddRectFirst, FreePanel::Paint, false,
         "【矩形追加】\r\nマウス左ボタンで対角となる位置を指示してください。\r\nキャンセル：右クリック", "AddRect"},
        {&FreeFigureCommands::mnuMapFreeAddCircle_Click, AddCircleCentre, FreePanel::Paint, false,
         "【円追加】\r\nマウス左ボタンで中心位置及び半径を指示してください。\r\nキャンセル：右クリック", "AddCircle"},
        {&FreeFigureCommands::mnuMapFreeAddText_Click, AddText, FreePanel::Text, false,
         "【文字追加】\r\n文字列を入力後、マウス左ボタンで追加位置を指示してください。", "AddText"},
        {&FreeFigureCommands::mnuMapFreeAddMark_Click, AddMark, FreePanel::Line, false,
         "【打ち消しマーク追加】\r\nマウス左ボタンで追加位置を指示してください。", "AddCorrect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Whatever the panel showed before: the style just used by another tool.
        panel.line = {PanelLineType::Solid, 200, 200};
        panel.paint = {PanelLineType::Solid, 200, 200, 1, 200};
        panel.text = TextStyle();
        window.calls.clear();
        (free.*c.command)();
        EXPECT_EQ(e.Mode, c.mode);
        EXPECT_TRUE(panel.visible);
        EXPECT_EQ(panel.shown, c.panel);
        EXPECT_EQ(panel.withLineType, c.lineType);
        EXPECT_FALSE(panel.withRenew);
        EXPECT_EQ(window.calls, (QStringList{QStringLiteral("nav ") + QString::fromUtf8(c.prompt),
                                             QStringLiteral("pointer ") + QString::fromLatin1(c.pointer)}));
        switch (c.mode) {
        case AddLine:
            EXPECT_EQ(panel.line, styles.LineToolStyle);
            break;
        case AddArrow:
            EXPECT_EQ(panel.line, styles.ArrowToolStyle);
            break;
        case AddMark:
            EXPECT_EQ(panel.line, styles.MarkToolStyle);
            break;
        case AddRectFirst:
            EXPECT_EQ(panel.paint, styles.RectToolStyle);
            break;
        case AddCircleCentre:
            EXPECT_EQ(panel.paint, styles.CircleToolStyle);
            break;
        default:
            EXPECT_EQ(panel.text, styles.TextToolStyle);
        }
    }
}

// Choosing a tool while a figure is picked drops the pick and its panel
// first, and the collected points of the tool before.
TEST_F(FreeFigureCommandsTest, ToolOverASelectionClearsItFirst) {
    CanvasEntity* line = doc.addPolyline(pts({{0, 0}, {50, 0}}));
    line->setLayer(DgLayer::FreeFigure);
    line->addExtData(DgXData::DataType, 1070, DgDataType::FreeLine);
    click(25, 0);
    ASSERT_EQ(selection.count(), 1);
    ASSERT_TRUE(panel.withRenew);
    free.mnuMapFreeAddLine_Click();
    click(10, 10);
    ASSERT_EQ(e.JointPointCount, 1);

    free.mnuMapFreeAddRect_Click();
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(e.JointPointCount, 0);
    EXPECT_EQ(panel.shown, FreePanel::Paint);
    EXPECT_FALSE(panel.withRenew);
    EXPECT_EQ(e.Mode, AddRectFirst);
}

// ---------------------------------------------------------------- lines

// Vertices are collected by clicks and the double click ends the line; the
// same point twice is one vertex; a double click with one vertex makes
// nothing and keeps it.
TEST_F(FreeFigureCommandsTest, LineVerticesAreCollectedUntilTheDoubleClick) {
    free.mnuMapFreeAddLine_Click();
    doubleClick(10, 10);
    EXPECT_EQ(e.JointPointCount, 1) << "a double click as first action";
    EXPECT_TRUE(figures(DgDataType::FreeLine).empty());
    EXPECT_EQ(state.CanUndo, 0);

    click(10, 10);
    EXPECT_EQ(e.JointPointCount, 1) << "the same point again";
    click(30, 10);
    click(30, 40);
    EXPECT_EQ(e.JointPointCount, 3);
    EXPECT_EQ(e.RubberBandCount, 3) << "the band shows the vertices so far";
    doubleClick(50, 40);
    CanvasEntity* line = only(DgDataType::FreeLine);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->vertices(), pts({{10, 10}, {30, 10}, {30, 40}, {50, 40}}));
    EXPECT_EQ(line->lineType(), CanvasLineType::Solid);
    EXPECT_EQ(line->lineWeight(), 9);
    EXPECT_EQ(line->colorIndex(), 7);
    EXPECT_EQ(e.JointPointCount, 0);
    EXPECT_EQ(e.RubberBandCount, 0);
    EXPECT_EQ(e.Mode, AddLine) << "the tool stays armed";
    EXPECT_EQ(state.CanUndo, 1);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);
}

// The hundredth vertex finishes the figure at once; the tool stays armed
// with no vertex. The arrow's hundred vertices run backwards.
TEST_F(FreeFigureCommandsTest, HundredthVertexFinishesTheFigure) {
    for (int16_t dataType : {DgDataType::FreeLine, DgDataType::ArrowShaft}) {
        SCOPED_TRACE(dataType);
        if (dataType == DgDataType::FreeLine)
            free.mnuMapFreeAddLine_Click();
        else
            free.mnuMapFreeAddArrow_Click();
        state.IsModified = false;
        const int16_t mode = e.Mode;
        for (int i = 0; i < 99; ++i)
            click(i, i % 2);
        EXPECT_TRUE(figures(dataType).empty());
        click(99, 1);
        CanvasEntity* figure = only(dataType);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->vertexCount(), 100);
        const QPointF last(99, 1);
        EXPECT_EQ(figure->vertex(dataType == DgDataType::FreeLine ? 99 : 0), last);
        EXPECT_EQ(e.JointPointCount, 0);
        EXPECT_EQ(e.RubberBandCount, 0);
        EXPECT_EQ(e.Mode, mode);
        EXPECT_TRUE(state.IsModified);
        EXPECT_TRUE(window.calls.contains(QStringLiteral("redraw")));
    }
}

// The right button throws the figure in progress away and keeps the tool,
// then ends the tool: the line's vertices all at once, the rectangle and
// circle back to their first point.
TEST_F(FreeFigureCommandsTest, RightButtonCancelsThenEnds) {
    free.mnuMapFreeAddArrow_Click();
    click(0, 0);
    click(10, 0);
    click(10, 10);
    rightClick(20, 20);
    EXPECT_EQ(e.JointPointCount, 0) << "the whole arrow is gone";
    EXPECT_EQ(e.Mode, AddArrow) << "the tool stays for the next one";
    click(5, 5);
    doubleClick(15, 5);
    CanvasEntity* shaft = only(DgDataType::ArrowShaft);
    ASSERT_TRUE(shaft);
    EXPECT_EQ(shaft->vertices(), pts({{15, 5}, {5, 5}})) << "none of the cancelled vertices";
    rightClick(0, 0);
    EXPECT_EQ(e.Mode, Select) << "no arrow in progress: the tool ends";
    EXPECT_FALSE(panel.visible);

    struct Case {
        void (FreeFigureCommands::*command)();
        int16_t first, second;
    } cases[] = {{&FreeFigureCommands::mnuMapFreeAddRect_Click, AddRectFirst, AddRectSecond},
                 {&FreeFigureCommands::mnuMapFreeAddCircle_Click, AddCircleCentre, AddCircleRadius}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        (free.*c.command)();
        click(0, 0);
        EXPECT_EQ(e.Mode, c.second);
        rightClick(5, 5);
        EXPECT_EQ(e.Mode, c.first);
        EXPECT_EQ(e.JointPointCount, 0);
        rightClick(5, 5);
        EXPECT_EQ(e.Mode, Select);
    }
}

// The panel's line type becomes the canvas's by the thick-line rule when the
// figure is made; the tool's default becomes the panel's style then, and
// only then.
TEST_F(FreeFigureCommandsTest, LineTakesThePanelStyleAndBecomesTheDefault) {
    free.mnuMapFreeAddLine_Click();
    panel.line = {PanelLineType::Dotted, 30, 5};
    click(0, 0);
    rightClick(0, 0);
    rightClick(0, 0);
    EXPECT_EQ(styles.LineToolStyle, LineStyle()) << "left without drawing";

    free.mnuMapFreeAddLine_Click();
    panel.line = {PanelLineType::Dotted, 30, 5};
    doubleClick(0, 0);
    EXPECT_EQ(styles.LineToolStyle, LineStyle()) << "a refused finish";
    doubleClick(10, 0);
    CanvasEntity* thick = only(DgDataType::FreeLine);
    ASSERT_TRUE(thick);
    EXPECT_EQ(thick->lineType(), CanvasLineType::ThickDotted);
    EXPECT_EQ(thick->lineWeight(), 30);
    EXPECT_EQ(thick->colorIndex(), 5);
    EXPECT_EQ(styles.LineToolStyle, (LineStyle{PanelLineType::Dotted, 30, 5}));
    EXPECT_EQ(styles.ArrowToolStyle, LineStyle());

    panel.line.Weight = 20;
    click(0, 10);
    doubleClick(10, 10);
    EXPECT_EQ(figures(DgDataType::FreeLine).back()->lineType(), CanvasLineType::Dotted);
}

// ---------------------------------------------------------------- arrows

// Clicks P1, P2, P3 give the shaft P3, P2, P1 and a head (wing, tip, wing)
// at P3 pointing away from P2: 2 long up to weight 90, weight x 3 / 100
// above, never beyond 0.4 of the last segment; the head solid, the shaft by
// the thick-line rule.
TEST_F(FreeFigureCommandsTest, ArrowHeadGeometry) {
    struct Case {
        int16_t weight;
        QPointF p2, p3;
        double length;
    } cases[] = {
        {9, {0, 20}, {30, 20}, 2},  {100, {0, 20}, {30, 20}, 3},
        {200, {0, 20}, {0, 60}, 6}, {200, {0, 20}, {5, 20}, 2.0}, // 0.4 of a 5 long segment
        {9, {0, 20}, {3, 24}, 2},                                 // a slanted segment of 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        SCOPED_TRACE(c.p3.x());
        for (CanvasEntity* entity : doc.entities())
            entity->deleteEntity();
        free.mnuMapFreeAddArrow_Click();
        panel.line = {PanelLineType::Dashed, c.weight, 3};
        click(-10, 0);
        click(c.p2.x(), c.p2.y());
        doubleClick(c.p3.x(), c.p3.y());
        CanvasEntity* shaft = only(DgDataType::ArrowShaft);
        CanvasEntity* head = only(DgDataType::ArrowHead);
        ASSERT_TRUE(shaft && head);
        EXPECT_EQ(shaft->vertices(), pts({c.p3, c.p2, {-10, 0}}));
        EXPECT_EQ(partnerOf(*shaft, DgXData::HArrow), head);
        EXPECT_EQ(head->findExtData(DgXData::HArrow), nullptr) << "no link back";
        EXPECT_EQ(shaft->lineType(), c.weight >= 21 ? CanvasLineType::ThickDashed : CanvasLineType::Dashed);
        EXPECT_EQ(head->lineType(), CanvasLineType::Solid);
        EXPECT_EQ(head->lineWeight(), c.weight);
        EXPECT_EQ(head->colorIndex(), 3);
        const double theta = std::atan2(c.p2.y() - c.p3.y(), c.p2.x() - c.p3.x());
        ASSERT_EQ(head->vertexCount(), 3);
        EXPECT_EQ(head->vertex(1), c.p3);
        for (int i : {0, 2}) {
            const double angle = i == 0 ? theta + Deg20 : theta - Deg20;
            EXPECT_NEAR(head->vertex(i).x(), c.p3.x() + c.length * std::cos(angle), 1e-9) << i;
            EXPECT_NEAR(head->vertex(i).y(), c.p3.y() + c.length * std::sin(angle), 1e-9) << i;
        }
        EXPECT_EQ(styles.ArrowToolStyle, (LineStyle{PanelLineType::Dashed, c.weight, 3}));
    }
}

// ---------------------------------------------------------------- rectangles and circles

TEST_F(FreeFigureCommandsTest, RectangleFromTwoCorners) {
    free.mnuMapFreeAddRect_Click();
    panel.paint = {PanelLineType::Dashed, 50, 1, 6, 3};
    click(10, 20);
    EXPECT_EQ(e.Mode, AddRectSecond);
    click(10, 40);
    click(2, 20);
    EXPECT_EQ(e.Mode, AddRectSecond) << "a corner on the same vertical or horizontal line";
    click(4, 30);
    CanvasEntity* rect = only(DgDataType::FreeRect);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->insertionPoint(), QPointF(4, 20));
    EXPECT_EQ(rect->width(), 6);
    EXPECT_EQ(rect->height(), 10);
    EXPECT_EQ(rect->lineType(), CanvasLineType::ThickDashed);
    EXPECT_EQ(rect->lineWeight(), 50);
    EXPECT_EQ(rect->colorIndex(), 1);
    EXPECT_EQ(rect->fillMode(), 6);
    EXPECT_EQ(rect->fillColor(), 3);
    EXPECT_EQ(e.Mode, AddRectFirst);
    EXPECT_EQ(state.CanUndo, 1);
    EXPECT_EQ(styles.RectToolStyle, panel.paint);
    EXPECT_EQ(styles.CircleToolStyle, PaintStyle());
}

// Without outline and fill nothing is taken, at either corner; without
// outline the rectangle is drawn with weight 0.
TEST_F(FreeFigureCommandsTest, InvisibleRectanglesAndCirclesAreRefused) {
    struct Case {
        void (FreeFigureCommands::*command)();
        int16_t first, second, dataType;
    } cases[] = {
        {&FreeFigureCommands::mnuMapFreeAddRect_Click, AddRectFirst, AddRectSecond, DgDataType::FreeRect},
        {&FreeFigureCommands::mnuMapFreeAddCircle_Click, AddCircleCentre, AddCircleRadius, DgDataType::FreeCircle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        (free.*c.command)();
        const PaintStyle before = c.dataType == DgDataType::FreeRect ? styles.RectToolStyle : styles.CircleToolStyle;
        panel.paint = {PanelLineType::None, 50, 1, PanelFillMode::None, 3};
        click(0, 0);
        EXPECT_EQ(e.Mode, c.first);
        EXPECT_EQ(e.JointPointCount, 0);
        panel.paint.FillMode = PanelFillMode::Solid;
        click(0, 0);
        ASSERT_EQ(e.Mode, c.second);
        panel.paint.FillMode = PanelFillMode::None;
        click(8, 6);
        EXPECT_EQ(e.Mode, c.second);
        EXPECT_TRUE(figures(c.dataType).empty());
        EXPECT_EQ(c.dataType == DgDataType::FreeRect ? styles.RectToolStyle : styles.CircleToolStyle, before);
        panel.paint.FillMode = PanelFillMode::Solid;
        click(8, 6);
        CanvasEntity* figure = only(c.dataType);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->lineWeight(), 0);
        EXPECT_EQ(figure->lineType(), CanvasLineType::None);
        EXPECT_EQ(figure->fillMode(), PanelFillMode::Solid);
    }
    EXPECT_DOUBLE_EQ(only(DgDataType::FreeCircle)->radius(), 10);
    EXPECT_TRUE(ui.boxes().empty()) << "refusals are silent";
}

TEST_F(FreeFigureCommandsTest, CircleOfRadiusZeroIsRefused) {
    free.mnuMapFreeAddCircle_Click();
    panel.paint = {PanelLineType::Solid, 20, 5, 7, 2};
    click(10, 10);
    click(10, 10);
    EXPECT_EQ(e.Mode, AddCircleRadius);
    EXPECT_TRUE(figures(DgDataType::FreeCircle).empty());
    click(13, 14);
    CanvasEntity* circle = only(DgDataType::FreeCircle);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->center(), QPointF(10, 10));
    EXPECT_DOUBLE_EQ(circle->radius(), 5);
    EXPECT_EQ(circle->fillMode(), 7);
    EXPECT_EQ(e.Mode, AddCircleCentre);
    EXPECT_EQ(e.TempCircleRadius, 0);
    EXPECT_EQ(styles.CircleToolStyle, panel.paint);
}

// ---------------------------------------------------------------- texts and marks

// A vertical text is placed one height to the left of the click and turned
// 270 degrees; each click places the text again; an empty text is refused.
TEST_F(FreeFigureCommandsTest, TextsHorizontalAndVertical) {
    free.mnuMapFreeAddText_Click();
    click(100, 50);
    EXPECT_TRUE(figures(DgDataType::FreeText).empty()) << "empty text";

    panel.text = {QStringLiteral("以下余白"), QStringLiteral("VMSMincho"), 5, 1, 1};
    click(100, 50);
    panel.text = {QStringLiteral("注"), QStringLiteral("MSGothic"), 3, 7, 0};
    click(100, 50);
    const std::vector<CanvasEntity*> texts = figures(DgDataType::FreeText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->insertionPoint(), QPointF(95, 50));
    EXPECT_DOUBLE_EQ(texts[0]->rotation(), 4.712388980384685);
    EXPECT_EQ(texts[0]->styleName(), QStringLiteral("VMSMincho"));
    EXPECT_EQ(texts[0]->height(), 5);
    EXPECT_EQ(texts[0]->colorIndex(), 1);
    EXPECT_EQ(texts[1]->insertionPoint(), QPointF(100, 50));
    EXPECT_EQ(texts[1]->rotation(), 0);
    EXPECT_EQ(texts[1]->text(), QStringLiteral("注"));
    EXPECT_EQ(e.Mode, AddText);
    EXPECT_EQ(styles.TextToolStyle, panel.text) << "the string included";
}

// A mark is an X of two solid strokes on a 4 x 4 square around the click,
// each naming the other, whatever line type the panel shows.
TEST_F(FreeFigureCommandsTest, MarkStrokesAreSolidAndLinked) {
    free.mnuMapFreeAddMark_Click();
    panel.line = {PanelLineType::Dashed, 100, 1};
    click(10, 10);
    const std::vector<CanvasEntity*> strokes = figures(DgDataType::MarkStroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->startPoint(), QPointF(8, 12));
    EXPECT_EQ(strokes[0]->endPoint(), QPointF(12, 8));
    EXPECT_EQ(strokes[1]->startPoint(), QPointF(12, 12));
    EXPECT_EQ(strokes[1]->endPoint(), QPointF(8, 8));
    for (CanvasEntity* stroke : strokes) {
        EXPECT_EQ(stroke->lineType(), CanvasLineType::Solid);
        EXPECT_EQ(stroke->lineWeight(), 100);
        EXPECT_EQ(stroke->colorIndex(), 1);
    }
    EXPECT_EQ(partnerOf(*strokes[0], DgXData::HOtherLine), strokes[1]);
    EXPECT_EQ(partnerOf(*strokes[1], DgXData::HOtherLine), strokes[0]);
    EXPECT_EQ(strokes[0]->findExtData(DgXData::HOtherLine)->code, CanvasXDataCode::Text);
    EXPECT_EQ(strokes[0]->findExtData(DgXData::DataType)->code, CanvasXDataCode::Int16);
    EXPECT_EQ(e.Mode, AddMark);
    EXPECT_EQ(styles.MarkToolStyle, panel.line);
}

// With snapping on, every tool acts at the nearest grid point.
TEST_F(FreeFigureCommandsTest, ClicksSnapToTheGrid) {
    window.snap = true;
    free.mnuMapFreeAddMark_Click();
    click(5.9, 2.1);
    EXPECT_EQ(figures(DgDataType::MarkStroke).front()->startPoint(), QPointF(2, 6));
    free.mnuMapFreeAddLine_Click();
    click(5.9, 2.1);
    click(5.1, 2.9);
    EXPECT_EQ(e.JointPointCount, 1) << "both clicks snap to (4, 4)";
    doubleClick(9.9, 2.1);
    EXPECT_EQ(only(DgDataType::FreeLine)->vertices(), pts({{4, 4}, {8, 4}}));
}

// Each figure is one undo step; undoing it removes the whole figure.
TEST_F(FreeFigureCommandsTest, EachFigureIsOneUndoStep) {
    free.mnuMapFreeAddArrow_Click();
    click(0, 0);
    doubleClick(20, 0);
    free.mnuMapFreeAddMark_Click();
    click(40, 40);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 2);
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(state.CanUndo, 1);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_TRUE(figures(DgDataType::MarkStroke).empty());
    EXPECT_EQ(figures(DgDataType::ArrowShaft).size(), 1u);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(doc.entityCount(), 0);
}

// ---------------------------------------------------------------- closing notes

// 2 x 2 pages with page 4 the last: a note on every page, the last one above
// the creator block, the others above the bottom margin; every use adds four
// more.
TEST_F(FreeFigureCommandsTest, ClosingNotesOnEveryPage) {
    DgMakePageArea(state.Pages, WritingDirection::Horizontal, 200, 300, 2, 2);
    state.Pages.FooterPageNo = 4;
    state.DrawScale = 2.0;
    state.PaperSetting.leftMargin = 20;
    state.PaperSetting.bottomMargin = 15;
    state.PaperSetting.creatorHeight = 40;
    state.PaperSetting.footerPos = 25;
    e.Mode = AddMark;
    free.mnuMapFreeAddMarginInfo_Click();
    std::vector<CanvasEntity*> notes = figures(DgDataType::FreeText);
    ASSERT_EQ(notes.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n + 1);
        const PageArea& page = state.Pages.Areas[n];
        EXPECT_EQ(notes[n]->text(), QStringLiteral("以下余白"));
        EXPECT_EQ(notes[n]->insertionPoint().x(), page.x1 + 20);
        EXPECT_EQ(notes[n]->insertionPoint().y(), page.y1 + (n == 3 ? 35 : 10));
    }
    EXPECT_EQ(state.CanUndo, 1);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(e.Mode, AddMark) << "the running command goes on";
    EXPECT_EQ(styles.TextToolStyle, TextStyle());
    free.mnuMapFreeAddMarginInfo_Click();
    EXPECT_EQ(figures(DgDataType::FreeText).size(), 8u);
}

// ---------------------------------------------------------------- deletion

class FreeFigureDeleteTest : public FreeFigureCommandsTest {
public:
    FreeFigureDeleteTest() {
        free.mnuMapFreeAddArrow_Click();
        click(0, 0);
        doubleClick(20, 0);
        free.mnuMapFreeAddMark_Click();
        click(40, 40);
        editor.DgClearMode();
        shaft = only(DgDataType::ArrowShaft);
        head = only(DgDataType::ArrowHead);
        strokes = figures(DgDataType::MarkStroke);
        relLine = doc.addPolyline(pts({{0, 100}, {50, 100}}));
        relLine->setLayer(DgLayer::RelationLine);
        frame = doc.addRect({100, 100}, 20, 10);
        frame->setLayer(DgLayer::AttrRect);
        frame2 = doc.addRect({200, 100}, 20, 10);
        frame2->setLayer(DgLayer::AttrRect);
        state.CanUndo = 0;
        state.IsModified = false;
        e.AreaActive = true;
    }
    CanvasEntity *shaft, *head, *relLine, *frame, *frame2;
    std::vector<CanvasEntity*> strokes;
};

// A shaft takes its head, a stroke the other stroke; relation lines stay;
// the selection is emptied; one undo brings back figures and partners with
// their handles.
TEST_F(FreeFigureDeleteTest, FiguresGoWithTheirPartners) {
    const QStringList before = drawing();
    const QString headHandle = head->handle();
    selection.add(shaft);
    selection.add(strokes[1]);
    selection.add(relLine);
    panel.visible = true;
    e.GripCount = 3;
    editor.VDStd1_KeyDown(CanvasEditor::DeleteKey, 0);
    for (CanvasEntity* gone : {shaft, head, strokes[0], strokes[1]})
        EXPECT_TRUE(gone->isDeleted()) << gone->handle().toStdString();
    EXPECT_FALSE(relLine->isDeleted());
    EXPECT_EQ(selection.count(), 0);
    EXPECT_FALSE(e.AreaActive);
    EXPECT_EQ(e.GripCount, 0);
    EXPECT_EQ(state.CanUndo, 1);
    EXPECT_TRUE(state.IsModified);
    EXPECT_FALSE(panel.visible);
    EXPECT_TRUE(window.calls.contains(QStringLiteral("redraw")));

    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(doc.findByHandle(headHandle), head);
    EXPECT_EQ(partnerOf(*strokes[0], DgXData::HOtherLine), strokes[1]);
}

// Person boxes are never deleted here: with a free figure or a second box
// the warning, nothing changed; one box alone, or relation lines alone,
// delete nothing and record nothing: the undo level the user had stays and
// the diagram is not marked modified.
TEST_F(FreeFigureDeleteTest, PersonBoxesAreRefusedOrLeftAlone) {
    // An earlier edit the user can still undo.
    CanvasEntity* earlier = nullptr;
    {
        CanvasEditScope edit(doc);
        earlier = doc.addRect({200, 200}, 4, 4);
        earlier->setLayer(DgLayer::FreeFigure);
        edit.commit();
    }
    const QStringList before = drawing();
    struct Case {
        std::vector<CanvasEntity*> selected;
        bool refused;
    } cases[] = {{{frame, shaft}, true}, {{frame, frame2}, true}, {{frame}, false}, {{relLine}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        ui.clearRecord();
        for (CanvasEntity* entity : c.selected)
            selection.add(entity);
        state.IsModified = false;
        state.CanUndo = 1;
        const int steps = doc.undoHistory().undoStepCount();
        e.Mode = AddRectSecond;
        if (c.refused)
            ui.answer(MsgResult::OK);
        free.mnuMapFreeDelete_Click();
        EXPECT_EQ(drawing(), before);
        EXPECT_EQ(e.Mode, AddRectSecond) << "the mode stays";
        if (c.refused) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("人物は、まとめて削除できません。"));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("削除"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(doc.undoHistory().undoStepCount(), steps);
            EXPECT_EQ(selection.count(), int(c.selected.size()));
            EXPECT_FALSE(state.IsModified);
            selection.clear();
        } else {
            EXPECT_TRUE(ui.boxes().empty());
            EXPECT_EQ(doc.undoHistory().undoStepCount(), steps) << "no empty undo step";
            EXPECT_EQ(selection.count(), 0);
            EXPECT_FALSE(state.IsModified);
            EXPECT_EQ(state.CanUndo, 1);
        }
    }
    // The undo level is still the earlier edit's.
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_TRUE(earlier->isDeleted());
}

TEST_F(FreeFigureDeleteTest, EmptySelectionIsSilent) {
    panel.visible = true;
    free.mnuMapFreeDelete_Click();
    EXPECT_FALSE(panel.visible) << "the panels hide all the same";
    EXPECT_FALSE(state.IsModified);
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(free.DgDeleteFreeGeometry());
}

// A head selected without its shaft goes alone; a partner handle that
// names nothing is skipped.
TEST_F(FreeFigureDeleteTest, LoneHeadAndMissingPartner) {
    strokes[0]->setExtData(DgXData::HOtherLine, QStringLiteral("FFFFF"));
    selection.add(head);
    selection.add(strokes[0]);
    EXPECT_TRUE(free.DgDeleteFreeGeometry());
    EXPECT_TRUE(head->isDeleted());
    EXPECT_FALSE(shaft->isDeleted());
    EXPECT_TRUE(strokes[0]->isDeleted());
    EXPECT_FALSE(strokes[1]->isDeleted());
}

// ---------------------------------------------------------------- failures

// A run-time error in the middle of an edit leaves the drawing, the undo
// history, CanUndo and the tool defaults as they were, with no group left
// open, after the error box titled with the procedure's name.
TEST_F(FreeFigureCommandsTest, FailedEditsChangeNothing) {
    // Something to delete, undo and restyle.
    free.mnuMapFreeAddMark_Click();
    click(40, 40);
    free.mnuMapFreeAddText_Click();
    panel.text.Text = QStringLiteral("注");
    click(60, 60);
    CanvasEntity* text = only(DgDataType::FreeText);
    free.mnuMapFreeAddCircle_Click();
    click(80, 80);
    click(85, 80);
    CanvasEntity* circle = only(DgDataType::FreeCircle);
    const std::vector<CanvasEntity*> strokes = figures(DgDataType::MarkStroke);
    DgMakePageArea(state.Pages, WritingDirection::Horizontal, 200, 300, 2, 2);
    state.Pages.FooterPageNo = 4;
    // A line of a damaged drawing: its DataType beyond 16 bits.
    CanvasEntity* damaged = doc.addLine({0, 0}, {1, 1});
    damaged->setLayer(DgLayer::FreeFigure);
    damaged->addExtData(DgXData::DataType, CanvasXDataCode::Int32, 70000);

    constexpr int16_t BadColour = 300;
    struct Case {
        const char* title;
        std::function<void()> edit;
    } cases[] = {
        {"DgAddFreeGeometry",
         [&] { // the head made, its colour refused
             free.mnuMapFreeAddArrow_Click();
             panel.line.ColorNo = BadColour;
             click(0, 0);
             doubleClick(20, 0);
         }},
        {"DgAddFreeGeometry",
         [&] {
             free.mnuMapFreeAddRect_Click();
             panel.paint.FillColorNo = BadColour;
             click(0, 0);
             click(10, 10);
         }},
        {"DgAddFreeGeometry",
         [&] {
             free.mnuMapFreeAddText_Click();
             panel.text = {QStringLiteral("注"), QStringLiteral("MSGothic"), 3, BadColour, 0};
             click(0, 0);
         }},
        {"DgAddFreeGeometry",
         [&] { // stroke A whole, stroke B refused
             free.mnuMapFreeAddMark_Click();
             panel.line.ColorNo = BadColour;
             click(0, 0);
         }},
        {"mnuMapFreeAddMarginInfo_Click",
         [&] { // three notes made, the last page's position overflows
             state.PaperSetting.creatorHeight = 32767;
             free.mnuMapFreeAddMarginInfo_Click();
             state.PaperSetting.creatorHeight = 0;
         }},
        {"cmdRenewLineStyle_Click",
         [&] {
             editor.DgClearMode();
             selection.add(strokes[1]);
             panel.line = {PanelLineType::Solid, 50, BadColour};
             free.cmdRenewLineStyle_Click();
         }},
        {"cmdRenewPaintStyle_Click",
         [&] { // the outline restyled, the fill colour refused
             editor.DgClearMode();
             selection.add(circle);
             panel.paint = {PanelLineType::Dashed, 50, 1, 1, BadColour};
             free.cmdRenewPaintStyle_Click();
         }},
        {"cmdRenewTextStyle_Click",
         [&] {
             editor.DgClearMode();
             selection.add(text);
             panel.text = {QStringLiteral("別"), QStringLiteral("MSMincho"), 8, BadColour, 1};
             free.cmdRenewTextStyle_Click();
         }},
        {"DgDeleteFreeGeometry",
         [&] { // one stroke deleted, then a damaged DataType
             editor.DgClearMode();
             selection.add(strokes[0]);
             selection.add(damaged);
             free.mnuMapFreeDelete_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        state.CanUndo = 1;
        const QStringList before = drawing();
        const int steps = doc.undoHistory().undoStepCount();
        const FreeToolStyles defaults = styles;
        ui.clearRecord();
        ui.answer(MsgResult::OK);
        c.edit();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(drawing(), before);
        EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
        EXPECT_EQ(doc.undoHistory().undoStepCount(), steps);
        EXPECT_EQ(state.CanUndo, 1);
        EXPECT_EQ(styles.LineToolStyle, defaults.LineToolStyle);
        EXPECT_EQ(styles.ArrowToolStyle, defaults.ArrowToolStyle);
        EXPECT_EQ(styles.MarkToolStyle, defaults.MarkToolStyle);
        EXPECT_EQ(styles.RectToolStyle, defaults.RectToolStyle);
        EXPECT_EQ(styles.CircleToolStyle, defaults.CircleToolStyle);
        EXPECT_EQ(styles.TextToolStyle, defaults.TextToolStyle);
    }
}

} // namespace
