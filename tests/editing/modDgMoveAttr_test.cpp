// Moving person boxes and selected areas through the canvas state machine's
// events (press on a frame or in the area box, move, release) on a small
// family, in both writing directions. Points are written in vertical
// writing's coordinates and turned for horizontal writing. After every move
// the relation lines must still be attached and orthogonal.
#include "drawing/DgCanvasNames.h"
#include "editing/CanvasEditor.h"
#include "editing/DgPreview.h"
#include "editing/DgSelect.h"
#include "editing/modDgEditRelLine.h"
#include "editing/modDgGuide.h"
#include "editing/modDgMoveAttr.h"
#include "editing/support/CanvasDoubles.h"
#include "editing/support/MoveFamily.h"
#include "editing/support/PointChecks.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

void PrintTo(const QPointF& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

using namespace CanvasModeCode;

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

// The moves, the grip drag and the rectangle selection completed by the real
// procedures.
class MoveCompletions : public UnexpectedCompletions {
public:
    MoveCompletions(DiagramState& state, QuietWindow& window) : m_state(state), m_window(window) {}
    bool provides(int16_t mode) const override {
        return mode == PersonDrag || mode == AreaDrag || mode == SelectRect || mode == RelLineGripDrag;
    }
    bool DgEditRelLine(double x, double y, bool snap) override { return ::DgEditRelLine(m_state, x, y, snap); }
    bool DgMoveAttr(CanvasEntity& frame, double dx, double dy, bool snap) override {
        return ::DgMoveAttr(m_state, frame, dx, dy, snap);
    }
    bool DgMoveAttrArea(double dx, double dy, bool snap) override { return ::DgMoveAttrArea(m_state, dx, dy, snap); }
    void DgSelectRect(double x1, double y1, double x2, double y2) override {
        ::DgSelectRect(m_state, m_window, x1, y1, x2, y2);
    }
    void DgGetInheritanceGuide(int16_t, int32_t id) override { DgShowInheritanceGuide(m_state, id); }
    void DgDragPreview(double x, double y) override { ::DgDragPreview(m_state, x, y, m_window.snap); }

private:
    DiagramState& m_state;
    QuietWindow& m_window;
};

constexpr int Left = CanvasEditor::LeftButton;

// The family on a canvas of a quarter unit per pixel, driven by events.
struct Moves : MoveFamily {
    QuietWindow window;
    MoveCompletions done{state(), window};
    CanvasEditor editor{state(), window, done};

    explicit Moves(int16_t direction, int16_t coupleCode = 3) : MoveFamily(direction, coupleCode) {
        state().Document.setPixelSize(0.25);
    }
    CanvasEditState& edit() { return state().EditState; }

    // Press, one move halfway, a move to the end and the release, at
    // vertical-writing points.
    void drag(const QPointF& from, const QPointF& to) {
        const QPointF a = Turn(from, v);
        const QPointF b = Turn(to, v);
        const QPointF half = (a + b) / 2;
        editor.VDStd1_MouseDown(Left, 0, a.x(), a.y());
        editor.VDStd1_MouseMove(Left, 0, half.x(), half.y());
        editor.VDStd1_MouseMove(Left, 0, b.x(), b.y());
        editor.VDStd1_MouseUp(Left, 0, b.x(), b.y());
    }
    QPointF centre(int32_t id) const {
        const CanvasBox b = unturnedBox(id);
        return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    }
    void dragBox(int32_t id, const QPointF& by) { drag(centre(id), centre(id) + by); }
    // A rectangle selection from an empty place around the vertical-writing
    // box.
    void selectAround(const CanvasBox& box) {
        drag({box.maxX + 2, box.maxY + 2}, {box.minX - 2, box.minY - 2});
        ASSERT_TRUE(edit().AreaActive);
    }
    void dragArea(const QPointF& by) {
        const double* a = edit().AreaBox;
        const QPointF inside = Unturn({(a[0] + a[2]) / 2, (a[1] + a[3]) / 2}, v);
        drag(inside, inside + by);
    }
    // A free rectangle with the vertical-writing corners.
    CanvasEntity* figure(const QPointF& p, const QPointF& q) {
        const QPointF a = Turn(p, v), b = Turn(q, v);
        CanvasEntity* rect = state().Document.addRect({std::min(a.x(), b.x()), std::min(a.y(), b.y())},
                                                      std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y()));
        rect->setLayer(DgLayer::FreeFigure);
        rect->addExtData(DgXData::DataType, 1070, 521);
        return rect;
    }
    std::vector<QPointF> textPoints(int32_t id) const {
        std::vector<QPointF> out;
        for (const CanvasEntity* t : f.Texts(id))
            out.push_back(Unturn(t->insertionPoint(), v));
        return out;
    }
};

CanvasBox Around(const CanvasBox& a, const CanvasBox& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// One spouse's box dragged alone: the box with its texts moves, the couple
// line's end on it follows with only its neighbour's x (vertical writing)
// along, the other bends stay, the son's line goes back onto the couple line,
// and one undo takes every entity back (a double line's background too).
TEST(DgMoveAttr, OneSpouseAloneThroughEvents) {
    for (int16_t direction : {0, 1}) {
        for (int16_t code : {3, 1}) {
            SCOPED_TRACE(testing::Message() << Name(direction) << (code == 1 ? ", double" : ", single"));
            Moves m(direction, code);
            DiagramState& s = m.state();
            const auto before = DrawingGeometry(s.Document);
            const QPointF corner = m.unturnedCorner(m.father);
            const std::vector<QPointF> texts = m.textPoints(m.father);
            const std::vector<QPointF> couple = m.unturned(*m.couple);
            const std::vector<QPointF> child = m.unturned(*m.child);
            const QPointF by(-30, 8);

            m.dragBox(m.father, by);

            EXPECT_EQ(m.edit().Mode, Select);
            EXPECT_TRUE(s.IsModified);
            EXPECT_EQ(s.CanUndo, 1);
            EXPECT_EQ(s.Document.undoHistory().undoStepCount(), 1);
            ExpectNear({m.unturnedCorner(m.father)}, {corner + by});
            ExpectNear(m.textPoints(m.father), Shifted(texts, by));
            std::vector<QPointF> expected = couple;
            expected[0] += by;
            expected[1].setX(expected[0].x());
            ExpectNear(m.unturned(*m.couple), expected);
            EXPECT_NE(m.unturned(*m.child).back(), child.back()); // the couple line no longer reaches x -24
            ExpectLinesAttached(s);

            ASSERT_TRUE(s.Document.undoHistory().undoLast());
            EXPECT_EQ(DrawingGeometry(s.Document), before);
        }
    }
}

// A line joined at both ends to one frame is reshaped at both ends; a move
// snapped to the grid puts the frame's corner, not the pointer, on it.
TEST(DgMoveAttr, BothEndsOnOneFrameAndSnapping) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        Moves m(direction);
        DiagramState& s = m.state();
        const CanvasBox box = m.unturnedBox(m.father);
        CanvasEntity* loop = s.Document.addPolyline({});
        loop->setLayer(DgLayer::RelationLine);
        loop->addExtData(DgXData::HJoint1, 1000, m.f.Handle(m.father));
        loop->addExtData(DgXData::HJoint2, 1000, m.f.Handle(m.father));
        const std::vector<QPointF> shape = {{box.minX + 2, -4}, {box.minX + 2, 20}, {-2, 20}, {-2, -4}};
        m.reshape(*loop, shape);

        m.dragBox(m.father, {-12, -8});
        ExpectNear(m.unturned(*loop), {{box.minX - 10, -12}, {box.minX - 10, 20}, {-14, 20}, {-14, -12}});
        ExpectLinesAttached(s);

        m.window.snap = true;
        const QPointF corner = m.unturnedCorner(m.father);
        m.dragBox(m.father, {5.3, -7.1});
        const QPointF snapped = Turn(m.unturnedCorner(m.father), m.v);
        EXPECT_EQ(std::fmod(snapped.x(), 4.0), 0.0);
        EXPECT_EQ(std::fmod(snapped.y(), 4.0), 0.0);
        ExpectNear({m.unturnedCorner(m.father)}, {corner + QPointF(4, -8)});
        EXPECT_EQ(s.Document.undoHistory().undoStepCount(), 2);
        ExpectLinesAttached(s);
    }
}

// Both spouses in the area: their couple line moves whole and the son's
// line takes its last end along (the vertex before it aligned); with the son
// selected too, his line moves whole. The area box moves by the vector.
TEST(DgMoveAttrArea, BothSpousesMoveTheirCoupleLineWhole) {
    for (int16_t direction : {0, 1}) {
        for (bool withSon : {false, true}) {
            SCOPED_TRACE(testing::Message() << Name(direction) << (withSon ? ", with the son" : ""));
            Moves m(direction);
            DiagramState& s = m.state();
            CanvasBox area = Around(m.unturnedBox(m.father), m.unturnedBox(m.mother));
            if (withSon)
                area = Around(area, m.unturnedBox(m.son));
            m.selectAround(area);
            const std::vector<QPointF> couple = m.unturned(*m.couple);
            const std::vector<QPointF> child = m.unturned(*m.child);
            const std::vector<double> box(m.edit().AreaBox, m.edit().AreaBox + 4);
            s.IsModified = false;
            const QPointF by(-8, 12);

            m.dragArea(by);

            EXPECT_TRUE(s.IsModified);
            EXPECT_EQ(s.CanUndo, 1);
            ExpectNear(m.unturned(*m.couple), Shifted(couple, by));
            std::vector<QPointF> expected = child;
            if (withSon) {
                expected = Shifted(child, by);
            } else {
                expected[3] += by;
                expected[2].setX(expected[3].x());
            }
            ExpectNear(m.unturned(*m.child), expected);
            const QPointF turned = Turn(by, m.v);
            const double* a = m.edit().AreaBox;
            EXPECT_DOUBLE_EQ(a[0], box[0] + turned.x());
            EXPECT_DOUBLE_EQ(a[1], box[1] + turned.y());
            EXPECT_DOUBLE_EQ(a[2], box[2] + turned.x());
            EXPECT_DOUBLE_EQ(a[3], box[3] + turned.y());
            ExpectLinesAttached(s);
        }
    }
}

// One spouse in the area with a free figure: a single couple line takes its
// first bends along across the end segment, a double one keeps them; either
// way its middle segment no longer meets the son's line where it hung, and
// the son's line goes back onto it. One undo takes it all back.
TEST(DgMoveAttrArea, OneSpouseInTheAreaKeepsTheHangingLinesOnTheCoupleLine) {
    for (int16_t direction : {0, 1}) {
        for (int16_t code : {3, 1}) {
            const bool single = code == 3;
            SCOPED_TRACE(testing::Message() << Name(direction) << (single ? ", single" : ", double"));
            Moves m(direction, code);
            DiagramState& s = m.state();
            CanvasEntity* note = m.figure({10, -20}, {18, -10});
            const std::vector<QPointF> noteBefore = note->data().points;
            m.selectAround(Around(m.unturnedBox(m.father), {10, -20, 18, -10}));
            const auto before = DrawingGeometry(s.Document);
            const std::vector<QPointF> couple = m.unturned(*m.couple);
            const QPointF by(-30, 8);

            m.dragArea(by);

            std::vector<QPointF> expected = couple;
            expected[0] += by;
            expected[1].setX(expected[0].x());
            if (single) {
                expected[1].ry() += by.y();
                expected[2].ry() += by.y();
            }
            ExpectNear(m.unturned(*m.couple), expected);
            ExpectNear(note->data().points, Shifted(noteBefore, Turn(by, m.v)));
            ExpectLinesAttached(s);

            ASSERT_TRUE(s.Document.undoHistory().undoLast());
            EXPECT_EQ(DrawingGeometry(s.Document), before);
        }
    }
}

// Free figures alone move as they are, and no line or box with them.
TEST(DgMoveAttrArea, FreeFiguresOnly) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        Moves m(direction);
        CanvasEntity* a = m.figure({30, -20}, {38, -10});
        CanvasEntity* b = m.figure({44, -20}, {52, -14});
        const auto before = DrawingGeometry(m.state().Document);
        m.selectAround({30, -20, 52, -10});
        m.dragArea({12, -4});
        const QPointF turned = Turn({12, -4}, m.v);
        for (const auto& [handle, points] : DrawingGeometry(m.state().Document)) {
            const auto was =
                std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == handle; });
            ASSERT_NE(was, before.end());
            const bool moved = handle == a->handle() || handle == b->handle();
            EXPECT_EQ(points, moved ? Shifted(was->second, turned) : was->second) << handle.toStdString();
        }
    }
}

// Zero moves, also after snapping, refuse: nothing changes, no undo step,
// CanUndo as it was. With snapping the area box's top corner on the side
// where writing starts lands on the grid, and everything moves by the
// vector that took it there.
TEST(DgMoveAttrArea, ZeroMovesAndTheSnappedCorner) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        Moves m(direction);
        DiagramState& s = m.state();
        const auto drawn = DrawingGeometry(s.Document);
        s.CanUndo = 0;
        m.dragBox(m.father, {0, 0});
        m.window.snap = true;
        m.dragBox(m.father, {0.9, -1.1});
        m.window.snap = false;
        m.figure({10, -20}, {18.5, -10});
        m.selectAround(Around(m.unturnedBox(m.father), {10, -20, 18.5, -10}));
        m.dragArea({0, 0});
        EXPECT_EQ(s.CanUndo, 0);
        EXPECT_EQ(s.Document.undoHistory().undoStepCount(), 0);
        EXPECT_FALSE(s.IsModified);
        const auto unchanged = DrawingGeometry(s.Document);
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), unchanged.begin()));

        m.window.snap = true;
        const int corner = m.v ? 2 : 0; // top right in vertical, top left in horizontal writing
        const double x = m.edit().AreaBox[corner], y = m.edit().AreaBox[3];
        const QPointF raw = Turn({5.3, -7.1}, m.v);
        ASSERT_NE(std::fmod(x + raw.x(), 4.0), 0.0); // the pointer's own place is off the grid
        const QPointF before = m.f.Frame(m.father)->insertionPoint();
        m.dragArea({5.3, -7.1});
        const double nx = m.edit().AreaBox[corner], ny = m.edit().AreaBox[3];
        EXPECT_EQ(std::fmod(nx, 4.0), 0.0);
        EXPECT_EQ(std::fmod(ny, 4.0), 0.0);
        EXPECT_EQ(m.f.Frame(m.father)->insertionPoint(), before + QPointF(nx - x, ny - y));
        EXPECT_EQ(s.CanUndo, 1);
        ExpectLinesAttached(s);

        // A short drag that snaps back onto the same corner refuses.
        const int steps = s.Document.undoHistory().undoStepCount();
        m.dragArea({0.9, -1.1});
        EXPECT_EQ(s.Document.undoHistory().undoStepCount(), steps);
        EXPECT_EQ(m.edit().AreaBox[corner], nx);
    }
}

// A failure inside the move puts the drawing back and closes the group: the
// error box titled with the procedure, false, and no undo step.
TEST(DgMoveAttr, RunTimeErrorPutsTheDrawingBack) {
    ScriptedUi ui;
    Moves m(0);
    DiagramState& s = m.state();
    // A relation line of one vertex on the father's frame cannot keep its
    // end segment.
    CanvasEntity* broken = s.Document.addPolyline({{-4, -4}});
    broken->setLayer(DgLayer::RelationLine);
    broken->addExtData(DgXData::HJoint2, 1000, m.f.Handle(m.father));
    const auto before = DrawingGeometry(s.Document);
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(DgMoveAttr(s, *m.f.Frame(m.father), 8, 8, false));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("DgMoveAttr"));
    EXPECT_EQ(DrawingGeometry(s.Document), before);
    EXPECT_EQ(s.Document.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(s.Document.undoHistory().undoStepCount(), 0);
    EXPECT_EQ(s.CanUndo, 0);
}

} // namespace
