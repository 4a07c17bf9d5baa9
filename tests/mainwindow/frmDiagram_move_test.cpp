// Moving boxes and reshaping relation lines in the real window, offscreen,
// in both writing directions, on a three-generation family: a parent's box
// dragged with its lines following, three boxes taken with a rectangle and
// the area box dragged, a couple line's middle grip dragged; each undone with
// 元に戻す. With QUORVANE_SCREENSHOTS set, the canvas before and after each.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgGeometry.h"
#include "drawing/support/RelLineChecks.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPick.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

class frmDiagramMoveTest : public MainWindowTest, public ::testing::WithParamInterface<int16_t> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
        newDiagram(*w, DiagramKind::Explanation, GetParam());
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, childOf(taro, hanako, 1, QStringLiteral("長男")));
        jiro = addPerson(*w, QStringLiteral("二郎"), Sex::Male, childOf(taro, hanako, 1, QStringLiteral("二男")));
        yoshiko = addPerson(*w, QStringLiteral("良子"), Sex::Female, wifeOf(ichiro));
        saburo = addPerson(*w, QStringLiteral("三郎"), Sex::Male, childOf(ichiro, yoshiko, 1, QStringLiteral("長男")));
        if (const std::optional<CanvasBox> box = w->State().Document.entityExtents()) {
            const double m = 20;
            w->VDStd1->fitBox({box->minX - m, box->minY - m, box->maxX + m, box->maxY + m});
        }
        w->VDStd1->redraw();
        QApplication::processEvents();
        w->State().IsModified = false;
        m_ui.clearRecord();
    }
    bool vertical() const { return GetParam() == 0; }
    CanvasEntity* frameOf(int32_t id) {
        return w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                           QStringLiteral("PersonID"), id);
    }
    QPointF middleOf(int32_t id) {
        const CanvasBox b = frameOf(id)->boundingBox();
        return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    }
    QPoint pixel(const QPointF& drawing) { return w->VDStd1->toPixel(drawing).toPoint(); }
    void drag(const std::vector<QPointF>& points) { dragThrough(*w->VDStd1, points); }
    // The drag's end in drawing units, as the view delivers it (whole pixels).
    QPointF landed(const QPointF& drawing) { return w->VDStd1->toDrawing(QPointF(pixel(drawing))); }
    // Where snapping (on in a new window) puts a reference point dragged by
    // the vector.
    static QPointF snapped(const QPointF& reference, const QPointF& by) {
        return {RoundByUnit(reference.x() + by.x(), 4.0, 0), RoundByUnit(reference.y() + by.y(), 4.0, 0)};
    }
    CanvasEntity* coupleLineOf(int32_t husband) {
        const QString handle = frameOf(husband)->handle();
        for (CanvasEntity* e : w->State().Document.indexes().entitiesWithExtData(DgXData::HJoint1, handle))
            if (GetEntityExtData(*e, DgXData::RelationType, 0).toInt() == DgRelationType::Couple)
                return e;
        return nullptr;
    }
    void shot(const char* name) {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QApplication::processEvents();
        w->grab().save(
            QDir(folder).filePath(QStringLiteral("move_%1_%2.png")
                                      .arg(vertical() ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
                                      .arg(QString::fromLatin1(name))));
    }
    void undo() {
        w->Toolbar1_ButtonClick(QStringLiteral("Undo"));
        QApplication::processEvents();
    }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0, yoshiko = 0, saburo = 0;
};

// 一郎's box dragged: its corner lands on the grid point nearest to where the
// pointer took it, every line stays
// attached and orthogonal, the diagram is modified, and 元に戻す puts the
// drawing back.
TEST_P(frmDiagramMoveTest, ParentBoxDragAndUndo) {
    DiagramState& s = w->State();
    shot("1_before");
    const auto before = DrawingGeometry(s.Document);
    const QPointF corner = frameOf(ichiro)->insertionPoint();
    const QPointF from = middleOf(ichiro);
    const QPointF by = vertical() ? QPointF(-30, -20) : QPointF(24, -30);
    drag({from, from + by / 2, from + by});

    const QPointF moved = landed(from + by) - landed(from);
    EXPECT_EQ(frameOf(ichiro)->insertionPoint(), snapped(corner, moved));
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_TRUE(s.IsModified);
    ExpectLinesAttached(s);
    shot("2_box_moved");
    undo();
    EXPECT_EQ(DrawingGeometry(s.Document), before);
    EXPECT_TRUE(m_ui.boxes().empty());
}

// A rectangle over 一郎, 良子 and 三郎 takes the three boxes; dragging the
// area box moves them with their couple line and 三郎's line whole, and the
// lines to 太郎 and 花子 follow.
TEST_P(frmDiagramMoveTest, AreaOfThreeBoxesDragAndUndo) {
    DiagramState& s = w->State();
    const auto before = DrawingGeometry(s.Document);
    CanvasBox around = frameOf(ichiro)->boundingBox();
    for (int32_t id : {yoshiko, saburo}) {
        const CanvasBox b = frameOf(id)->boundingBox();
        around = {std::min(around.minX, b.minX), std::min(around.minY, b.minY), std::max(around.maxX, b.maxX),
                  std::max(around.maxY, b.maxY)};
    }
    const double m = 3;
    drag({{around.maxX + m, around.maxY + m}, {around.minX - m, around.minY - m}});
    ASSERT_TRUE(w->Edit().AreaActive);
    ASSERT_EQ(s.Document.selectionSet(QStringLiteral("Selection"))->count(), 3);
    shot("3_area_selected");

    const QPointF corner = frameOf(saburo)->insertionPoint();
    const double* area = w->Edit().AreaBox;
    const QPointF reference(vertical() ? area[2] : area[0], area[3]);
    const QPointF from((area[0] + area[2]) / 2, (area[1] + area[3]) / 2);
    const QPointF by = vertical() ? QPointF(-40, -16) : QPointF(20, -40);
    drag({from, from + by / 2, from + by});
    const QPointF applied = snapped(reference, landed(from + by) - landed(from)) - reference;
    EXPECT_EQ(frameOf(saburo)->insertionPoint(), corner + applied);
    EXPECT_EQ(QPointF(vertical() ? area[2] : area[0], area[3]), reference + applied);
    EXPECT_TRUE(s.IsModified);
    EXPECT_EQ(s.CanUndo, 1);
    ExpectLinesAttached(s);
    shot("4_area_moved");
    undo();
    EXPECT_EQ(DrawingGeometry(s.Document), before);
    EXPECT_TRUE(m_ui.boxes().empty());
}

// 太郎 and 花子's couple line picked and its middle grip dragged across:
// the line keeps its ends on both boxes, the lines of their sons hang on it
// where it now runs, and 元に戻す puts it all back.
TEST_P(frmDiagramMoveTest, CoupleLineGripDragAndUndo) {
    DiagramState& s = w->State();
    const auto before = DrawingGeometry(s.Document);
    CanvasEntity* couple = coupleLineOf(taro);
    ASSERT_NE(couple, nullptr);
    const std::vector<QPointF> drawn = couple->vertices();
    ASSERT_EQ(drawn.size(), 4u);
    // A click on the middle segment where nothing lies above it (no box, no
    // son's line) picks the couple line and shows its grips.
    CanvasPicker picker;
    QPointF onLine;
    for (int i = 1; i < 20 && onLine.isNull(); ++i) {
        const QPointF p = drawn[1] + (drawn[2] - drawn[1]) * i / 20;
        if (picker.entityAt(s.Document, landed(p)) == couple)
            onLine = p;
    }
    ASSERT_FALSE(onLine.isNull());
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, pixel(onLine));
    ASSERT_EQ(w->Edit().SelKind, DgDataType::RelationLine);
    ASSERT_EQ(w->Edit().GripCount, 5);
    shot("5_line_selected");

    const QPointF grip(w->Edit().Grips[2].x, w->Edit().Grips[2].y);
    const QPointF by = vertical() ? QPointF(0, -12) : QPointF(12, 0);
    drag({grip, grip + by / 2, grip + by});
    const std::vector<QPointF> after = couple->vertices();
    EXPECT_EQ(after.front(), drawn.front());
    EXPECT_EQ(after.back(), drawn.back());
    const QPointF landing = snapped(landed(grip + by), {0, 0});
    if (vertical()) {
        EXPECT_EQ(after[1].y(), landing.y());
        EXPECT_EQ(after[2].y(), landing.y());
    } else {
        EXPECT_EQ(after[1].x(), landing.x());
        EXPECT_EQ(after[2].x(), landing.x());
    }
    EXPECT_TRUE(s.IsModified);
    ExpectLinesAttached(s);
    shot("6_line_reshaped");
    undo();
    EXPECT_EQ(DrawingGeometry(s.Document), before);
    EXPECT_TRUE(m_ui.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDirections, frmDiagramMoveTest, ::testing::Values(int16_t(0), int16_t(1)),
                         [](const testing::TestParamInfo<int16_t>& info) {
                             return info.param == 0 ? "Vertical" : "Horizontal";
                         });

} // namespace
