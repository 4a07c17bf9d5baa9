// Picked free figures edited through the canvas events: whole moves with and
// without snapping, grip drags of lines, arrows, rectangles and circles,
// vertices added and removed from the free-line panel's modes, each edit one
// undo step, and a failure in the middle leaving the drawing as it was.
#include "editing/support/FreeFigureFixture.h"

#include "drawing/support/CanvasRender.h"
#include "editing/LineEditCommands.h"
#include "editing/support/PointChecks.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

std::vector<QPointF> vertices(const CanvasEntity* entity) {
    return entity ? entity->vertices() : std::vector<QPointF>();
}

class FreeFigureEditTest : public FreeFigureTest {
public:
    LineEditCommands lines{state, editor, window};

    FreeFigureEditTest() {
        done.edits = true;
        panel.line = {PanelLineType::Solid, 20, 7};
        panel.paint = {PanelLineType::Solid, 20, 7, 0, 255};
    }

    // A press, a move and a release of the left button.
    void drag(QPointF from, QPointF to) {
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, from.x(), from.y());
        editor.VDStd1_MouseMove(CanvasEditor::LeftButton, 0, to.x(), to.y());
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, to.x(), to.y());
    }

    // The figures as the tools make them, the tool ended afterwards.
    CanvasEntity* line(std::initializer_list<QPointF> points, bool arrow = false) {
        if (arrow)
            free.mnuMapFreeAddArrow_Click();
        else
            free.mnuMapFreeAddLine_Click();
        for (const QPointF& p : points)
            click(p.x(), p.y());
        doubleClick(points.end()[-1].x(), points.end()[-1].y());
        editor.DgClearMode();
        return figures(arrow ? DgDataType::ArrowShaft : DgDataType::FreeLine).back();
    }
    CanvasEntity* arrow(std::initializer_list<QPointF> points) { return line(points, true); }
    CanvasEntity* rect(QPointF a, QPointF b) {
        free.mnuMapFreeAddRect_Click();
        click(a.x(), a.y());
        click(b.x(), b.y());
        editor.DgClearMode();
        return figures(DgDataType::FreeRect).back();
    }
    CanvasEntity* circle(QPointF centre, double radius) {
        free.mnuMapFreeAddCircle_Click();
        click(centre.x(), centre.y());
        click(centre.x() + radius, centre.y());
        editor.DgClearMode();
        return figures(DgDataType::FreeCircle).back();
    }
    CanvasEntity* text(QPointF at) {
        free.mnuMapFreeAddText_Click();
        panel.text = {QStringLiteral("ABC"), QStringLiteral("MSGothic"), 5, 7, 0};
        click(at.x(), at.y());
        editor.DgClearMode();
        return figures(DgDataType::FreeText).back();
    }
    void mark(QPointF at) {
        free.mnuMapFreeAddMark_Click();
        click(at.x(), at.y());
        editor.DgClearMode();
    }
    // A pick that leaves the figure selected in select mode.
    void pick(QPointF at) {
        click(at.x(), at.y());
        ASSERT_GT(selection.count(), 0);
    }
    std::vector<QPointF> grips() const {
        std::vector<QPointF> out;
        for (int i = 0; i < e.GripCount; ++i)
            out.emplace_back(e.Grips[i].x, e.Grips[i].y);
        return out;
    }
};

// ---------------------------------------------------------------- whole moves

// A whole move with snap lands the figure's reference point on the grid; a
// circle's centre and a text's insertion point are rounded themselves.
// Without snap the figure moves by the drag exactly.
TEST_F(FreeFigureEditTest, WholeMoveWithAndWithoutSnap) {
    struct Case {
        const char* name;
        bool snap;
        QPointF origin; // vertex 0
        QPointF by;
        QPointF expected; // the displacement of the figure
    };
    const Case cases[] = {
        {"snap", true, {10, 10}, {1.3, 0.2}, {2, 2}},
        {"free", false, {10, 60}, {1.3, 0.2}, {1.3, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.snap = false;
        const QPointF o = c.origin;
        CanvasEntity* free1 = line({o, o + QPointF(40, 0), o + QPointF(40, 20)});
        const std::vector<QPointF> before = vertices(free1);
        window.snap = c.snap;
        drag(o + QPointF(20, 0), o + QPointF(20, 0) + c.by);
        ExpectNear(vertices(free1), Shifted(before, c.expected));
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(state.CanUndo, 1);
        EXPECT_TRUE(state.IsModified);
        // The grips follow the line.
        ExpectNear(grips(), vertices(free1));
        editor.DgClearMode();
    }
}

TEST_F(FreeFigureEditTest, WholeMoveOfEachKindWithSnap) {
    CanvasEntity* shaft = arrow({{110, 10}, {150, 10}}); // tip at (150, 10)
    CanvasEntity* head = partnerOf(*shaft, DgXData::HArrow);
    CanvasEntity* box = rect({20, 60}, {60, 80});
    CanvasEntity* round = circle({150, 60}, 10);
    CanvasEntity* label = text({50, 100});
    mark({101, 101});
    const std::vector<CanvasEntity*> strokes = figures(DgDataType::MarkStroke);
    ASSERT_EQ(strokes.size(), 2u);
    window.snap = true;

    // Arrow: vertex 0 (the tip) lands on the grid, the head moves along.
    const std::vector<QPointF> shaftBefore = vertices(shaft);
    const std::vector<QPointF> headBefore = vertices(head);
    drag({130, 10}, {131.3, 10.2});
    ExpectNear(vertices(shaft), Shifted(shaftBefore, {2, 2}));
    ExpectNear(vertices(head), Shifted(headBefore, {2, 2}));

    // Rectangle: the base corner (20, 60) + (2.3, 1.9) lands on (24, 60).
    drag({40, 60}, {42.3, 61.9});
    EXPECT_EQ(box->insertionPoint(), QPointF(24, 60));
    EXPECT_EQ(box->width(), 40);
    EXPECT_EQ(box->height(), 20);

    // Circle: the centre itself rounded; the one joint point is the centre.
    const double d = 10 / std::sqrt(2.0);
    drag({150 + d, 60 + d}, {151.3 + d, 60.2 + d});
    EXPECT_EQ(round->center(), QPointF(152, 60));
    EXPECT_EQ(round->radius(), 10);
    EXPECT_EQ(e.JointPoints.at(0), (PointData{152, 60}));
    EXPECT_EQ(e.TempCircleRadius, 0);

    // Text: the insertion point, not a box corner, on the grid.
    drag({51, 101}, {52.3, 102.9});
    EXPECT_EQ(label->insertionPoint(), QPointF(52, 100));

    // Mark: both strokes by the displacement that puts the picked stroke's
    // middle (101, 101) + (1.3, 0.2) on (104, 100).
    const QPointF a0 = strokes[0]->startPoint(), a1 = strokes[0]->endPoint();
    const QPointF b0 = strokes[1]->startPoint(), b1 = strokes[1]->endPoint();
    drag({102, 100}, {103.3, 100.2});
    EXPECT_EQ(strokes[0]->startPoint(), a0 + QPointF(3, -1));
    EXPECT_EQ(strokes[0]->endPoint(), a1 + QPointF(3, -1));
    EXPECT_EQ(strokes[1]->startPoint(), b0 + QPointF(3, -1));
    EXPECT_EQ(strokes[1]->endPoint(), b1 + QPointF(3, -1));
    EXPECT_TRUE(ui.boxes().empty());
}

// A release on the press point changes nothing and records no step; the
// mouse-up still ends the drag, a grip drag included.
TEST_F(FreeFigureEditTest, ReleaseOnThePressPointChangesNothing) {
    CanvasEntity* shaft = arrow({{110, 10}, {150, 10}, {150, 40}});
    state.CanUndo = 0;
    state.IsModified = false;
    const QStringList before = drawing();
    for (const QPointF at : {QPointF(130, 10), QPointF(150, 10)}) { // the shaft, then grip 0
        click(at.x(), at.y());
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(e.GripIndex, -1);
    }
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_FALSE(state.IsModified);
    ASSERT_GT(selection.count(), 0);
    EXPECT_EQ(selection.item(0), shaft);
}

// ---------------------------------------------------------------- grip drags

// Grip 4 dragged past the base corner gives negative extents, the corners
// not swapped: the next pick still shows grip 0 at the base corner.
TEST_F(FreeFigureEditTest, RectangleGripsKeepSignedExtents) {
    CanvasEntity* box = rect({20, 60}, {100, 100});
    pick({40, 60});
    ASSERT_EQ(e.GripCount, 8);
    drag({100, 100}, {-20, 20});
    EXPECT_EQ(box->insertionPoint(), QPointF(20, 60));
    EXPECT_EQ(box->width(), -40);
    EXPECT_EQ(box->height(), -40);
    EXPECT_EQ(e.Mode, Select);
    editor.DgClearMode();
    pick({10, 60});
    EXPECT_EQ(grips()[0], QPointF(20, 60));
    EXPECT_EQ(grips()[4], QPointF(-20, 20));

    // The edge grips move one coordinate of one corner.
    struct Case {
        int grip;
        QPointF to;
        QPointF base;
        double w, h;
    } cases[] = {
        {1, {30, 40}, {30, 60}, -50, -40}, // the edge x = Bx
        {3, {15, 0}, {30, 60}, -50, -60},  // the edge y = By + h
        {6, {70, 70}, {30, 70}, 40, -70},  // x of the far corner, y of the base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip);
        editor.DgClearMode();
        pick(QPointF(box->insertionPoint().x(), box->insertionPoint().y() + box->height() / 4));
        drag(grips()[c.grip], c.to);
        EXPECT_EQ(box->insertionPoint(), c.base);
        EXPECT_EQ(box->width(), c.w);
        EXPECT_EQ(box->height(), c.h);
    }
}

// Any of the four circle grips sets the radius from the centre; a release
// on the centre leaves radius 0.
TEST_F(FreeFigureEditTest, CircleGripsSetTheRadius) {
    CanvasEntity* round = circle({150, 60}, 10);
    for (int grip = 0; grip < 4; ++grip) {
        SCOPED_TRACE(grip);
        round->setRadius(10);
        editor.DgClearMode();
        pick({150 + 10 / std::sqrt(2.0), 60 + 10 / std::sqrt(2.0)});
        drag(grips()[grip], {153, 64});
        EXPECT_DOUBLE_EQ(round->radius(), 5);
        EXPECT_EQ(round->center(), QPointF(150, 60));
        EXPECT_EQ(grips()[0], QPointF(150, 65));
    }
    drag(grips()[0], {150, 60});
    EXPECT_EQ(round->radius(), 0);
}

// Grips 0 and 1 of an arrow re-make the head at the tip; a later grip
// leaves it.
TEST_F(FreeFigureEditTest, ArrowGripsAndTheHead) {
    CanvasEntity* shaft = arrow({{150, 40}, {150, 10}, {110, 10}}); // vertex 0 (110, 10)
    CanvasEntity* head = partnerOf(*shaft, DgXData::HArrow);
    pick({130, 10});
    const std::vector<QPointF> headBefore = vertices(head);
    drag({150, 40}, {160, 44}); // vertex 2
    EXPECT_EQ(shaft->vertex(2), QPointF(160, 44));
    EXPECT_EQ(vertices(head), headBefore);

    drag({110, 10}, {100, 20}); // vertex 0, the tip
    EXPECT_EQ(shaft->vertex(0), QPointF(100, 20));
    ASSERT_EQ(head->vertexCount(), 3);
    EXPECT_EQ(head->vertex(1), QPointF(100, 20)) << "the head's tip";
    // The wings reach back towards vertex 1 (150, 10), below and right.
    EXPECT_GT(head->vertex(0).x(), 100);
    EXPECT_GT(head->vertex(2).x(), 100);
    EXPECT_EQ(grips()[0], QPointF(100, 20));
}

// ---------------------------------------------------------------- undo and failure

TEST_F(FreeFigureEditTest, EveryEditIsOneUndoStep) {
    CanvasEntity* shaft = arrow({{150, 40}, {150, 10}, {110, 10}});
    pick({130, 10});
    const QStringList before = drawing();
    drag({130, 10}, {135, 20}); // shaft and head
    ASSERT_NE(drawing(), before);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(drawing(), before);

    pick({130, 10});
    drag({110, 10}, {100, 0}); // grip 0: shaft and head
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(drawing(), before);

    pick({130, 10});
    e.Mode = AddVertex;
    ASSERT_TRUE(done.DgEditFreeLinePoint(130, 11));
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(shaft->vertexCount(), 3);
}

// An arrow whose weight makes the head overflow: the grip drag is refused
// with its error box and the drawing is as before, no group left open; the
// vertex removal passes the error on to the canvas event.
TEST_F(FreeFigureEditTest, AFailureLeavesTheDrawingAsBefore) {
    CanvasEntity* shaft = arrow({{150, 40}, {150, 10}, {110, 10}});
    shaft->setLineWeight(20000);
    pick({130, 10});
    state.CanUndo = 0;
    state.IsModified = false;
    const QStringList before = drawing();

    ui.answer(MsgResult::OK);
    drag({110, 10}, {100, 20});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("DgEditFreeGeometry"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_FALSE(state.IsModified);

    e.Mode = DelVertex;
    EXPECT_THROW(editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, 110, 10), RuntimeError);
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(state.CanUndo, 0);
}

// ---------------------------------------------------------------- vertices

TEST_F(FreeFigureEditTest, VertexLimits) {
    std::vector<QPointF> points;
    for (int i = 0; i < 99; ++i)
        points.emplace_back(i * 10.0, 0);
    CanvasEntity* long1 = doc.addPolyline(points);
    long1->setLayer(DgLayer::FreeFigure);
    long1->addExtData(DgXData::DataType, 1070, DgDataType::FreeLine);
    pick({5, 0});
    lines.optFreeLineAddPoint_Click();
    ASSERT_EQ(e.Mode, AddVertex);
    click(15, 1); // on segment 1
    EXPECT_EQ(long1->vertexCount(), 100);
    EXPECT_EQ(long1->vertex(2), QPointF(15, 0));
    EXPECT_EQ(e.Mode, AddVertex) << "the mode stays armed";
    EXPECT_EQ(e.GripCount, 100);
    click(25, 1);
    EXPECT_EQ(long1->vertexCount(), 100);

    CanvasEntity* three = line({{0, 50}, {40, 50}, {40, 90}});
    pick({20, 50});
    lines.optFreeLineDelPoint_Click();
    ASSERT_EQ(e.Mode, DelVertex);
    click(40, 50);
    ExpectNear(vertices(three), {{0, 50}, {40, 90}});
    EXPECT_EQ(e.GripCount, 2);
    click(0, 50);
    EXPECT_EQ(three->vertexCount(), 2);
    EXPECT_EQ(e.Mode, DelVertex);
}

// The insertion takes the foot of the perpendicular within 4 pixels of a
// segment (the segment's own x on a vertical one); the removal the first
// grip strictly within 6 pixels on both axes.
TEST_F(FreeFigureEditTest, VertexTolerances) {
    doc.setPixelSize(0.5);
    CanvasEntity* zig = line({{0, 0}, {20, 10}, {20, 40}, {21, 40}});
    pick({10, 5});
    e.Mode = AddVertex;
    // 5 pixels (2.5 mm) from the slanted segment: nothing.
    const QPointF normal = QPointF(-1, 2) / std::sqrt(5.0);
    EXPECT_FALSE(done.DgEditFreeLinePoint(10 + 2.5 * normal.x(), 5 + 2.5 * normal.y()));
    EXPECT_EQ(zig->vertexCount(), 4);
    // 3 pixels: the foot, not the click.
    ASSERT_TRUE(done.DgEditFreeLinePoint(10 + 1.5 * normal.x(), 5 + 1.5 * normal.y()));
    ASSERT_EQ(zig->vertexCount(), 5);
    EXPECT_NEAR(zig->vertex(1).x(), 10, 1e-9);
    EXPECT_NEAR(zig->vertex(1).y(), 5, 1e-9);
    // A vertical segment keeps its x exactly.
    ASSERT_TRUE(done.DgEditFreeLinePoint(21.3, 25.37));
    EXPECT_EQ(zig->vertex(3), QPointF(20, 25.37));

    e.Mode = DelVertex;
    // Exactly 6 pixels (3 mm) on one axis: not taken.
    EXPECT_FALSE(done.DgEditFreeLinePoint(17, 40));
    EXPECT_EQ(zig->vertexCount(), 6);
    // (20, 40) and (21, 40) both within reach: the lower index goes.
    ASSERT_TRUE(done.DgEditFreeLinePoint(20.6, 40.5));
    ExpectNear(vertices(zig), {{0, 0}, {10, 5}, {20, 10}, {20, 25.37}, {21, 40}});
}

// Removing vertex 0 or 1 of a shaft re-aims the head found through its
// HArrow, whatever else the selection holds; a later vertex leaves it.
TEST_F(FreeFigureEditTest, VertexRemovalAndTheHead) {
    CanvasEntity* other = line({{0, 80}, {20, 80}, {20, 100}});
    CanvasEntity* shaft = arrow({{150, 40}, {150, 10}, {130, 10}, {110, 10}}); // vertex 0 (110, 10)
    CanvasEntity* head = partnerOf(*shaft, DgXData::HArrow);
    pick({120, 10});
    // The shaft first, another polyline second (an area selection may
    // leave it so); the head is not in the selection at all.
    selection.clear();
    selection.add(shaft);
    selection.add(other);
    const std::vector<QPointF> otherBefore = vertices(other);
    const std::vector<QPointF> headBefore = vertices(head);
    e.Mode = DelVertex;
    ASSERT_TRUE(done.DgEditFreeLinePoint(150, 40)); // vertex 3
    EXPECT_EQ(vertices(head), headBefore);
    ASSERT_TRUE(done.DgEditFreeLinePoint(110, 10)); // vertex 0
    ExpectNear(vertices(shaft), {{130, 10}, {150, 10}});
    EXPECT_EQ(head->vertex(1), QPointF(130, 10)) << "the tip at the former vertex 1";
    EXPECT_GT(head->vertex(0).x(), 130);
    EXPECT_EQ(vertices(other), otherBefore);

    // Inserting into the first segment leaves the head.
    const std::vector<QPointF> headNow = vertices(head);
    e.Mode = AddVertex;
    ASSERT_TRUE(done.DgEditFreeLinePoint(140, 10));
    EXPECT_EQ(vertices(head), headNow);
}

// ---------------------------------------------------------------- panels and menu

// Each option warns with its own text and title when the first selected
// entity is not its kind, and changes nothing else.
TEST_F(FreeFigureEditTest, OptionWarnings) {
    CanvasEntity* box = rect({20, 60}, {60, 80});
    line({{10, 10}, {50, 10}});
    struct Case {
        void (LineEditCommands::*command)();
        const char* text;
        const char* title;
    } cases[] = {
        {&LineEditCommands::mnuMapLineAddJoint_Click, "関係線を選択してください。", "節点追加"},
        {&LineEditCommands::mnuMapLineDelJoint_Click, "関係線を選択してください。", "節点削除"},
        {&LineEditCommands::optRelLineAddPoint_Click, "関係線を選択してください。", "節点追加"},
        {&LineEditCommands::optRelLineDelPoint_Click, "関係線を選択してください。", "節点削除"},
        {&LineEditCommands::optFreeLineAddPoint_Click, "自由線を選択してください。", "節点追加"},
        {&LineEditCommands::optFreeLineDelPoint_Click, "自由線を選択してください。", "節点追加"},
    };
    const QPointF picks[] = {{-50, -50}, {40, 60}, {30, 10}}; // nothing, a rectangle, a free line
    for (const Case& c : cases) {
        for (const QPointF& at : picks) {
            const bool freeLineOption = QString::fromUtf8(c.text).startsWith(QStringLiteral("自由線"));
            if (freeLineOption && at == picks[2])
                continue; // passes
            SCOPED_TRACE(testing::Message() << c.title << " at " << at.x());
            editor.DgClearMode();
            click(at.x(), at.y());
            e.Mode = MoveRect;
            window.calls.clear();
            ui.clearRecord();
            ui.answer(MsgResult::OK);
            (lines.*c.command)();
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QString::fromUtf8(c.text));
            EXPECT_EQ(ui.boxes()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
            EXPECT_EQ(e.Mode, MoveRect);
            EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(QLatin1Char('|')).toStdString();
        }
    }
    (void)box;
}

// Only the first selected entity is checked: an arrow (shaft first, head
// second) passes; the vertex options arm only their mode, the move options
// give back the arrow pointer at once and clear the prompt.
TEST_F(FreeFigureEditTest, FreeLineOptions) {
    arrow({{150, 40}, {150, 10}, {110, 10}});
    pick({130, 10});
    ASSERT_EQ(selection.count(), 2);
    window.calls.clear();
    lines.optFreeLineAddPoint_Click();
    EXPECT_EQ(e.Mode, AddVertex);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("refresh")});
    lines.optFreeLineDelPoint_Click();
    EXPECT_EQ(e.Mode, DelVertex);
    EXPECT_TRUE(ui.boxes().empty());

    state.CanUndo = 0;
    state.IsModified = false;
    for (void (LineEditCommands::*move)() : {&LineEditCommands::optFreeLineMove_Click,
                                             &LineEditCommands::optRelLineMove_Click}) {
        e.Mode = DelVertex;
        window.calls.clear();
        (lines.*move)();
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(window.calls, (QStringList{QStringLiteral("pointer "), QStringLiteral("nav "),
                                             QStringLiteral("refresh")}));
        EXPECT_EQ(selection.count(), 2) << "the selection stays";
    }
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_FALSE(state.IsModified);
}

// The joint commands prompt, set their pointer and arm 41 or 51; the next
// click on the relation line runs the joint procedure and returns to select
// mode with the move option marked.
TEST_F(FreeFigureEditTest, RelationLineJointCommands) {
    CanvasEntity* rel = doc.addPolyline({{0, 0}, {0, 20}, {40, 20}, {40, 40}});
    rel->setLayer(DgLayer::RelationLine);
    pick({20, 20});
    ASSERT_EQ(e.SelKind, DgDataType::RelationLine);

    window.calls.clear();
    lines.mnuMapLineAddJoint_Click();
    EXPECT_EQ(e.Mode, RelLineAddJoint);
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("nav 【節点追加】\r\n関係線の線上で節点を追加したい位置を指示してください。"),
                           QStringLiteral("pointer AddRelLineJoint"), QStringLiteral("refresh")}));
    window.calls.clear();
    click(20, 21);
    EXPECT_EQ(rel->vertexCount(), 6);
    EXPECT_EQ(e.Mode, Select);
    EXPECT_EQ(e.GripCount, 7);
    EXPECT_TRUE(window.calls.contains(QStringLiteral("markRelLineMove")));
    EXPECT_TRUE(window.calls.contains(QStringLiteral("pointer ")));

    window.calls.clear();
    lines.optRelLineDelPoint_Click();
    EXPECT_EQ(e.Mode, RelLineDelJoint);
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("nav 【節点削除】\r\n関係線の削除したい辺を指示してください。"),
                                         QStringLiteral("pointer DelRelLineJoint"), QStringLiteral("refresh")}));
    click(grips()[3].x(), grips()[3].y());
    EXPECT_EQ(rel->vertexCount(), 4);
    EXPECT_EQ(e.Mode, Select);
    EXPECT_TRUE(ui.boxes().empty());
}

// ---------------------------------------------------------------- as seen

// An arrow, a rectangle and a relation line before and after their edits,
// side by side in one image each: the arrow's head follows its tip and a
// vertex comes and goes, the rectangle flips past its base corner, the
// relation line gets a joint pulled out into a step.
TEST_F(FreeFigureEditTest, EditsAsSeen) {
    const QRgb white = qRgb(255, 255, 255);
    CanvasEntity* shaft = arrow({{60, 40}, {60, 10}, {10, 10}});
    CanvasEntity* box = rect({80, 10}, {120, 30});
    CanvasEntity* rel = doc.addPolyline({{140, 40}, {140, 25}, {190, 25}, {190, 10}});
    rel->setLayer(DgLayer::RelationLine);
    rel->setLineWeight(30);
    rel->update();
    const Rendered before = Render(doc, {0, 0, 200, 50});
    SaveForLook(before, QStringLiteral("free_edit_before.png"));

    pick({30, 10});
    drag({10, 10}, {15, 30}); // the tip
    lines.optFreeLineAddPoint_Click();
    click(60, 25); // a vertex in the last segment
    lines.optFreeLineDelPoint_Click();
    click(60, 10); // the bend goes
    lines.optFreeLineMove_Click();
    editor.DgClearMode();
    pick({100, 10});
    drag({120, 30}, {70, 45}); // grip 4 past the base corner
    editor.DgClearMode();
    pick({165, 25});
    lines.mnuMapLineAddJoint_Click();
    click(165, 25);
    ASSERT_EQ(e.GripCount, 7);
    drag(QPointF(grips()[2].x(), grips()[2].y()), {152.5, 35}); // the segment before the joint pulled up
    const Rendered after = Render(doc, {0, 0, 200, 50});
    SaveForLook(after, QStringLiteral("free_edit_after.png"));
    EXPECT_TRUE(ui.boxes().empty());

    // The arrow: the head's tip left (10, 10) for (15, 30).
    EXPECT_NE(PixelAt(before, {10.1, 10}), white);
    EXPECT_EQ(PixelAt(after, {10.1, 10}), white);
    EXPECT_NE(PixelAt(after, {15, 30}), white);
    EXPECT_EQ(shaft->vertexCount(), 3);
    EXPECT_EQ(PixelAt(after, {60, 12}), white) << "the bend is gone";
    // The rectangle now spans (70 … 80) x (10 … 45).
    EXPECT_EQ(box->width(), -10);
    EXPECT_NE(PixelAt(after, {70, 40}), white);
    EXPECT_EQ(PixelAt(after, {120, 20}), white);
    // The relation line steps up to y 35 before the joint.
    EXPECT_EQ(rel->vertexCount(), 6);
    EXPECT_NE(PixelAt(after, {152, 35}), white);
    EXPECT_EQ(PixelAt(after, {152, 25}), white);
    EXPECT_NE(PixelAt(after, {175, 25}), white);
}

} // namespace
