// Canvas services: entity look-up by extended data, reading and rewriting a
// relation line's vertices (a double line's background along), the layer
// order, ending the canvas command and the grip list.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/support/DrawingFixture.h"

#include "support/RecordingObserver.h"
#include <gtest/gtest.h>

namespace {

std::vector<PointData> Points(std::initializer_list<PointData> list) {
    return std::vector<PointData>(list);
}

// Integers match number items, handle texts match text items, and the
// first entity in drawing order of that type and layer wins.
TEST(DgFindEntity, MatchesTypeLayerAndTypedValue) {
    DrawingFixture f;
    CanvasDocument& doc = f.state().Document;
    CanvasEntity* text = doc.addText("x", {0, 0}, 2.5);
    text->setLayer(DgLayer::AttrRect);
    text->addExtData(DgXData::PersonID, 1071, 7);
    CanvasEntity* first = doc.addRect({0, 0}, 5, 5);
    first->setLayer(DgLayer::AttrRect);
    first->addExtData(DgXData::PersonID, 1071, 7);
    CanvasEntity* second = doc.addRect({0, 0}, 5, 5);
    second->setLayer(DgLayer::AttrRect);
    second->addExtData(DgXData::PersonID, 1071, 7);
    CanvasEntity* joined = doc.addPolyline({{0, 0}, {1, 1}});
    joined->setLayer(DgLayer::RelationLine);
    joined->addExtData(DgXData::HJointLine, 1000, first->handle());

    EXPECT_EQ(DgFindEntity(doc, "VDRECT", DgLayer::AttrRect, DgXData::PersonID, 7), first);
    EXPECT_EQ(DgFindEntity(doc, "VDRECT", DgLayer::AttrText, DgXData::PersonID, 7), nullptr);
    EXPECT_EQ(DgFindEntity(doc, "VDRECT", DgLayer::AttrRect, DgXData::PersonID, 8), nullptr);
    EXPECT_EQ(DgFindEntity(doc, "VDPOLYLINE", DgLayer::RelationLine, DgXData::HJointLine, first->handle()), joined);
    EXPECT_EQ(DgFindEntity(doc, "VDPOLYLINE", DgLayer::RelationLine, DgXData::HJointLine, second->handle()), nullptr);
    first->deleteEntity();
    EXPECT_EQ(DgFindEntity(doc, "VDRECT", DgLayer::AttrRect, DgXData::PersonID, 7), second);
}

// The array becomes the vertices and nothing else: a longer array left over
// from a longer line must not keep a stale tail.
TEST(DgGetLinePoints, RedimensionsToTheVertices) {
    CanvasDocument doc;
    const CanvasEntity* line = doc.addPolyline({{1, 2}, {3, 4}, {5, 6}});
    std::vector<PointData> pts = Points({{9, 9}, {9, 9}, {9, 9}, {8, 8}});
    EXPECT_EQ(DgGetLinePoints(*line, pts), 3);
    EXPECT_EQ(pts, Points({{1, 2}, {3, 4}, {5, 6}}));
    std::vector<PointData> none;
    EXPECT_EQ(DgGetLinePoints(*line, none), 3);
    EXPECT_EQ(none.size(), 3u);
    const CanvasEntity* empty = doc.addPolyline({});
    std::vector<PointData> kept = Points({{7, 7}});
    EXPECT_EQ(DgGetLinePoints(*empty, kept), 0);
    EXPECT_EQ(kept, Points({{7, 7}}));
}

// The vertex list becomes exactly the first count points; a front line on
// RelationLineDbl takes its background along. Fewer than two points, or no
// line, change nothing.
TEST(DgModifyRelLine, RewritesVerticesAndTheBackground) {
    struct Case {
        const char* name;
        int16_t count;
        bool result;
        std::vector<QPointF> expected;
    } cases[] = {
        {"same count", 4, true, {{0, 0}, {0, 10}, {20, 10}, {20, 30}}},
        {"fewer", 2, true, {{0, 0}, {0, 10}}},
        {"more", 5, true, {{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}}},
        {"one point", 1, false, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    const std::vector<PointData> pts = Points({{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        CanvasDocument& doc = f.state().Document;
        const std::vector<QPointF> old = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
        CanvasEntity* back = doc.addPolyline(old);
        back->setLayer(DgLayer::RelationLineDblBG);
        CanvasEntity* front = doc.addPolyline(old);
        front->setLayer(DgLayer::RelationLineDbl);
        front->addExtData(DgXData::hLineBack, 1000, back->handle());
        CanvasEntity* single = doc.addPolyline(old);
        single->setLayer(DgLayer::RelationLine);
        single->addExtData(DgXData::hLineBack, 1000, back->handle()); // not a double line: ignored

        EXPECT_EQ(DgModifyRelLine(front, pts, c.count), c.result);
        EXPECT_EQ(front->vertices(), c.expected);
        EXPECT_EQ(back->vertices(), c.expected);
        back->setVertices(old);
        EXPECT_EQ(DgModifyRelLine(single, pts, c.count), c.result);
        EXPECT_EQ(single->vertices(), c.expected);
        EXPECT_EQ(back->vertices(), old);
    }
    EXPECT_FALSE(DgModifyRelLine(nullptr, pts, 3));
}

// A double line whose background is gone still takes the new vertices.
TEST(DgModifyRelLine, MissingBackgroundIsNoError) {
    DrawingFixture f;
    CanvasEntity* front = f.state().Document.addPolyline({{1, 1}, {2, 2}});
    front->setLayer(DgLayer::RelationLineDbl);
    front->addExtData(DgXData::hLineBack, 1000, QStringLiteral("FFFF"));
    EXPECT_TRUE(DgModifyRelLine(front, Points({{5, 5}, {6, 6}}), 2));
    EXPECT_EQ(front->vertices(), (std::vector<QPointF>{{5, 5}, {6, 6}}));
}

// Later layers above earlier ones, each keeping its inner order; the default
// layer stays below.
TEST(DgSortLayerOrder, RestacksByLayerTable) {
    DrawingFixture f;
    CanvasDocument& doc = f.state().Document;
    auto add = [&](const QString& layer) {
        CanvasEntity* e = doc.addLine({0, 0}, {1, 1});
        e->setLayer(layer);
        return e;
    };
    CanvasEntity* text1 = add(DgLayer::AttrText);
    CanvasEntity* line1 = add(DgLayer::RelationLine);
    CanvasEntity* rect = add(DgLayer::AttrRect);
    CanvasEntity* plain = add(QStringLiteral("0"));
    CanvasEntity* line2 = add(DgLayer::RelationLine);
    CanvasEntity* text2 = add(DgLayer::AttrText);
    CanvasEntity* back = add(DgLayer::RelationLineDblBG);
    DgSortLayerOrder(doc);
    std::vector<CanvasEntity*> order;
    for (CanvasEntity* e : doc.entities())
        order.push_back(e);
    EXPECT_EQ(order, (std::vector<CanvasEntity*>{plain, line1, line2, back, rect, text1, text2}));
}

// Ending the canvas command clears the lasso, the grips and the selection,
// then tells the views.
// Every count, the area box, the guides and the selected person go; the
// mode returns to 0; SelKind, the circle centre, the band pen, DblClick and
// CanUndo stay; a second call changes nothing and needs no window.
TEST(DgClearMode, ClearsEditStateAndCallsTheWindow) {
    DrawingFixture f;
    DiagramState& s = f.state();
    CanvasSelectionSet& selection = s.Document.addSelectionSet(QStringLiteral("Selection"));
    selection.add(s.Document.addLine({0, 0}, {1, 1}));
    CanvasEditState& e = s.EditState;
    e.Mode = CanvasModeCode::AddCircleRadius;
    e.RubberBandCount = 3;
    e.GripCount = 5;
    e.GripIndex = 2;
    e.JointPointCount = 4;
    e.TempCircleX = 7;
    e.TempCircleRadius = 3;
    e.AreaActive = true;
    e.GuideLines.resize(2);
    e.GuideLineCount = 2;
    e.SelPersonID = 12;
    e.SelKind = DgDataType::FreeCircle;
    e.RubberBandPen = 9;
    e.DblClick = true;
    s.CanUndo = 1;
    RecordingObserver observer;
    s.Observer = &observer;
    DgClearMode(s);
    EXPECT_EQ(e.Mode, CanvasModeCode::Select);
    EXPECT_EQ(e.RubberBandCount, 0);
    EXPECT_EQ(e.GripCount, 0);
    EXPECT_EQ(e.GripIndex, -1);
    EXPECT_EQ(e.JointPointCount, 0);
    EXPECT_EQ(e.TempCircleRadius, 0);
    EXPECT_FALSE(e.AreaActive);
    EXPECT_TRUE(e.GuideLines.empty());
    EXPECT_EQ(e.GuideLineCount, 0);
    EXPECT_EQ(e.SelPersonID, 0);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(e.SelKind, DgDataType::FreeCircle);
    EXPECT_EQ(e.TempCircleX, 7);
    EXPECT_EQ(e.RubberBandPen, 9);
    EXPECT_TRUE(e.DblClick);
    EXPECT_EQ(s.CanUndo, 1);
    EXPECT_EQ(observer.notices, QStringList{"mode cleared"});
    s.Observer = nullptr;
    DgClearMode(s); // without a window
    EXPECT_EQ(e.Mode, CanvasModeCode::Select);
}

// m vertices give m + 1 grips: the first vertex, each segment's middle, the
// last vertex.
TEST(MakeGripList, EndsAndSegmentMiddles) {
    CanvasDocument doc;
    CanvasEditState edit;
    edit.GripIndex = 3;
    MakeGripList(edit, *doc.addPolyline({{0, 0}, {0, 10}, {20, 10}}));
    EXPECT_EQ(edit.GripCount, 4);
    EXPECT_EQ(edit.Grips, Points({{0, 0}, {0, 5}, {10, 10}, {20, 10}}));
    EXPECT_EQ(edit.GripIndex, -1);
    MakeGripList(edit, *doc.addPolyline({}));
    EXPECT_EQ(edit.GripCount, 0);
}

} // namespace
