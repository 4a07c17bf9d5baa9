// Undo and stacking order: after each canvas edit that exists one undo gives
// back the drawing as it was (entities, geometry, extended data, order,
// handles) and drops the temporary figures and the selection; stacking moves
// a free figure and its partner to the front or back of the free figures.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgAutoLayout.h"
#include "drawing/modDgRelLineJoint.h"
#include "drawing/support/FamilyCanvas.h"
#include "editing/modDgUndo.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "support/RecordingObserver.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every live entity in drawing order: handle, type, layer, geometry and
// extended data.
QStringList Snapshot(const CanvasDocument& doc) {
    QStringList rows;
    for (const CanvasEntity* e : doc.entities()) {
        QString row = e->handle() + u' ' + e->typeName() + u' ' + e->layer();
        auto point = [](const QPointF& p) { return QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y()); };
        switch (e->kind()) {
        case CanvasEntityKind::Polyline:
            for (const QPointF& v : e->vertices())
                row += point(v);
            break;
        case CanvasEntityKind::Line:
            row += point(e->startPoint()) + point(e->endPoint());
            break;
        case CanvasEntityKind::Rect:
            row += point(e->insertionPoint()) + QStringLiteral(" %1x%2").arg(e->width()).arg(e->height());
            break;
        case CanvasEntityKind::Circle:
            row += point(e->center()) + QStringLiteral(" r%1").arg(e->radius());
            break;
        default:
            row += point(e->insertionPoint());
            break;
        }
        for (const CanvasXDataItem& item : e->extData())
            row += u' ' + item.name + u'=' + item.value().toString();
        rows << row;
    }
    return rows;
}

QString handles(const std::vector<CanvasEntity*>& entities) {
    QStringList list;
    for (const CanvasEntity* e : entities)
        list << e->handle();
    return list.join(u' ');
}

class UndoTest : public ::testing::Test {
public:
    FamilyCanvas f{WritingDirection::Vertical};
    DiagramState& state = f.state();
    CanvasDocument& doc = state.Document;
    CanvasSelectionSet& selection = doc.addSelectionSet(QStringLiteral("Selection"));
    RecordingObserver observer;
    ScriptedUi ui;
    int panelsHidden = 0;
    std::function<void()> hidePanels = [this] { ++panelsHidden; };

    CanvasEntity* shaft = nullptr;
    CanvasEntity* head = nullptr;
    CanvasEntity* stroke1 = nullptr;
    CanvasEntity* stroke2 = nullptr;
    CanvasEntity* rect = nullptr;
    CanvasEntity* text = nullptr;
    int32_t fatherId = 0;

    UndoTest() {
        doc.setPixelSize(1.0);
        state.Observer = &observer;
    }

    CanvasEntity* free(CanvasEntity* entity, int16_t dataType) {
        entity->setLayer(DgLayer::FreeFigure);
        entity->addExtData(DgXData::DataType, 1070, dataType);
        return entity;
    }
    // A family with a couple line and a child line, then the free figures:
    // a rectangle, an arrow (shaft and head), a strike-out mark (two strokes
    // naming each other) and a text, stacked by layers.
    void build() {
        const PersonData father = f.Draw(U("太郎"), Sex::Male, 0, 0);
        const PersonData mother = f.Draw(U("花子"), Sex::Female, -60, 0);
        const PersonData son = f.Draw(U("一郎"), Sex::Male, -30, -80);
        fatherId = father.id;
        PersonData decedent = father;
        decedent.isDecedent = 1;
        state.gclsPerson.UpdatePersonData(decedent);
        f.CoupleLine(f.Couple(father.id, mother.id));
        f.ChildLine(f.Child(son.id, father.id, mother.id));
        rect = free(doc.addRect({100, 100}, 30, 20), 521);
        shaft = free(doc.addPolyline({{0, 200}, {50, 200}}), 511);
        head = free(doc.addPolyline({{45, 203}, {50, 200}, {45, 197}}), 512);
        shaft->addExtData(QStringLiteral("HArrow"), 1000, head->handle());
        stroke1 = free(doc.addLine({0, 300}, {10, 310}), 551);
        stroke2 = free(doc.addLine({0, 310}, {10, 300}), 551);
        stroke1->addExtData(QStringLiteral("HOtherLine"), 1000, stroke2->handle());
        stroke2->addExtData(QStringLiteral("HOtherLine"), 1000, stroke1->handle());
        text = free(doc.addText(QStringLiteral("注"), {0, 400}, 3), 541);
        doc.sortByLayerOrder();
        state.CanUndo = 0;
    }
    // The free figures in drawing order, and true when no entity of another
    // layer lies above any of them.
    std::vector<CanvasEntity*> freeFigures(bool* onTop = nullptr) {
        std::vector<CanvasEntity*> figures;
        bool top = true;
        for (CanvasEntity* e : doc.entities()) {
            if (e->layer() == DgLayer::FreeFigure)
                figures.push_back(e);
            else if (!figures.empty())
                top = false;
        }
        if (onTop)
            *onTop = top;
        return figures;
    }
    void select(CanvasEntity* e) {
        selection.clear();
        selection.add(e);
    }
};

// Each canvas edit that exists is taken back whole by one undo, which also
// drops the temporary figures and the selection but keeps the modified flag,
// the mode, the selected person, the guide lines; a second undo does nothing.
TEST_F(UndoTest, OneUndoRestoresTheDrawingAfterEachCanvasEdit) {
    struct Case {
        const char* name;
        std::function<bool(UndoTest&)> edit;
    };
    const Case cases[] = {
        {"人物整列",
         [](UndoTest& t) {
             t.ui.answer(MsgResult::Yes);
             mnuMapAutoLayout_Click(t.state);
             return true;
         }},
        {"joint added",
         [](UndoTest& t) {
             CanvasEntity* line = t.f.Lines().front();
             const std::vector<QPointF> v = Vertices(*line);
             t.select(line);
             const QPointF mid = (v[0] + v[1]) / 2;
             return DgAddRelLineJoint(t.state, mid.x(), mid.y());
         }},
        {"to front", [](UndoTest& t) { t.select(t.shaft); return mnuMapZOrder_Click(t.state, ZOrder::Front); }},
        {"to back", [](UndoTest& t) { t.select(t.stroke2); return mnuMapZOrder_Click(t.state, ZOrder::Back); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        state.gclsPerson.InitData();
        build();
        const QStringList before = Snapshot(doc);
        ASSERT_TRUE(c.edit(*this));
        ASSERT_NE(Snapshot(doc), before) << "the edit changed the drawing";
        ASSERT_EQ(state.CanUndo, 1);

        CanvasEditState& e = state.EditState;
        e.Mode = CanvasModeCode::PickNotPrint;
        e.SelPersonID = 7;
        e.GuideLineCount = 2;
        e.GuideLines.resize(2);
        e.TempCircleRadius = 5;
        e.RubberBandCount = 3;
        e.JointPointCount = 4;
        e.GripIndex = 1;
        e.GripCount = 6;
        e.AreaActive = true;
        select(rect);
        state.IsModified = true;
        observer.notices.clear();
        panelsHidden = 0;

        EXPECT_TRUE(mnuMapUndo_Click(state, hidePanels));
        EXPECT_EQ(Snapshot(doc), before);
        EXPECT_EQ(state.CanUndo, 0);
        EXPECT_TRUE(state.IsModified);
        EXPECT_EQ(selection.count(), 0);
        EXPECT_EQ(panelsHidden, 1);
        EXPECT_EQ(observer.notices, QStringList{QStringLiteral("redraw")});
        EXPECT_EQ(e.TempCircleRadius, 0);
        EXPECT_EQ(e.RubberBandCount, 0);
        EXPECT_EQ(e.JointPointCount, 0);
        EXPECT_EQ(e.GripIndex, -1);
        EXPECT_EQ(e.GripCount, 0);
        EXPECT_FALSE(e.AreaActive);
        EXPECT_EQ(e.Mode, CanvasModeCode::PickNotPrint);
        EXPECT_EQ(e.SelPersonID, 7);
        EXPECT_EQ(e.GuideLineCount, 2);

        EXPECT_FALSE(mnuMapUndo_Click(state, hidePanels)) << "one level only";
        EXPECT_EQ(Snapshot(doc), before);
        EXPECT_EQ(panelsHidden, 1);
    }
}

// To the front: shaft, then head, above every other free figure, still in
// the free-figure layer (nothing of another layer above them). To the back:
// both the lowest free figures, the head below the shaft. The mark moves
// with its other stroke. One undo takes back figure, partner and restacking.
TEST_F(UndoTest, StackingMovesTheFigureAndItsPartner) {
    build();
    const QString others = rect->handle() + u' ' + stroke1->handle() + u' ' + stroke2->handle() + u' ' + text->handle();
    bool onTop = false;

    select(shaft);
    ASSERT_TRUE(mnuMapZOrder_Click(state, ZOrder::Front));
    EXPECT_EQ(handles(freeFigures(&onTop)), others + u' ' + shaft->handle() + u' ' + head->handle());
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(state.CanUndo, 1);

    select(shaft);
    ASSERT_TRUE(mnuMapZOrder_Click(state, ZOrder::Back));
    EXPECT_EQ(handles(freeFigures(&onTop)), head->handle() + u' ' + shaft->handle() + u' ' + others);
    EXPECT_TRUE(onTop) << "the back of the free figures, not of the drawing";

    select(stroke1);
    ASSERT_TRUE(mnuMapZOrder_Click(state, ZOrder::Front));
    const std::vector<CanvasEntity*> figures = freeFigures();
    EXPECT_EQ(handles({figures.end() - 2, figures.end()}), stroke1->handle() + u' ' + stroke2->handle());

    ASSERT_TRUE(mnuMapUndo_Click(state, hidePanels));
    EXPECT_EQ(handles(freeFigures()), head->handle() + u' ' + shaft->handle() + u' ' + others)
        << "only the last stacking is taken back";
}

// A person box selected, or nothing selected: nothing moves, no undo step,
// CanUndo and the modified flag as they were.
TEST_F(UndoTest, StackingIgnoresAnythingButAFreeFigure) {
    build();
    const QStringList before = Snapshot(doc);
    const int steps = doc.undoHistory().undoStepCount();
    CanvasEntity* frame = f.Frame(fatherId);
    ASSERT_NE(frame, nullptr);
    for (bool withBox : {true, false}) {
        SCOPED_TRACE(withBox);
        selection.clear();
        if (withBox)
            selection.add(frame);
        for (int16_t index : {ZOrder::Front, ZOrder::Back})
            EXPECT_FALSE(mnuMapZOrder_Click(state, index));
    }
    EXPECT_EQ(Snapshot(doc), before);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), steps);
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_FALSE(state.IsModified);
}

} // namespace
