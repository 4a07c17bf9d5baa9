// The print drawing's relation lines built on a preview state from a
// diagram's canvas document, without a window.
#include "output/PrintRelLine.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "output/support/PreviewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CanvasEntity* Polyline(CanvasDocument& doc, const QString& layer, std::vector<QPointF> vertices,
                       int16_t lineType = CanvasLineType::Solid) {
    CanvasEntity* e = doc.addPolyline(vertices);
    e->setLayer(layer);
    e->setLineType(lineType);
    e->setLineWeight(20);
    e->addExtData(DgXData::DataType, CanvasXDataCode::Int16, DgDataType::RelationLine);
    return e;
}

void OnePage(PrintPreviewState& s) {
    s.pages = {{0, 0, 210, 297}};
    s.flags = {0};
    s.pageCount = 1;
    s.footerPage = -1;
}

} // namespace

// Vertical pieces, then the other pieces, then the hops, all in pen 7 on
// Base; an adopted child's line prints with the adoption dash at weight 9 in
// an explanation diagram and solid at weight 20 in a statutory list. A double
// line's background is never read.
TEST(PrintRelLine, OrderLookAndAdoptionLinesPerFigureType) {
    CanvasDocument diagram;
    Polyline(diagram, DgLayer::RelationLine, {{60, 150}, {160, 150}}, 2); // an adopted child's line
    Polyline(diagram, DgLayer::RelationLine, {{100, 50}, {100, 250}});
    CanvasEntity* back = Polyline(diagram, DgLayer::RelationLineDblBG, {{20, 20}, {20, 280}});
    back->setLineWeight(80);
    struct Case {
        int16_t figure;
        int16_t adoptionType, adoptionWeight;
    } cases[] = {{0, CanvasLineType::AdoptionDash, 9}, {1, CanvasLineType::Solid, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        PrintPreviewState s;
        OnePage(s);
        ASSERT_TRUE(DgAddRelLine(s, c.figure, 1, diagram, 1));
        const auto out = All(s.document);
        ASSERT_EQ(out.size(), 4u); // the vertical line, two halves of the other, one hop
        for (const CanvasEntity* e : out) {
            EXPECT_EQ(e->colorIndex(), 7);
            EXPECT_EQ(e->layer(), PrintLayer::Base);
        }
        EXPECT_EQ(out[0]->typeName(), QStringLiteral("VDLINE"));
        EXPECT_EQ(out[0]->startPoint(), QPointF(100, 50));
        EXPECT_EQ(out[0]->endPoint(), QPointF(100, 250));
        EXPECT_EQ(out[0]->lineType(), CanvasLineType::Solid);
        EXPECT_EQ(out[0]->lineWeight(), 20);
        for (int i : {1, 2}) {
            EXPECT_EQ(out[i]->typeName(), QStringLiteral("VDLINE"));
            EXPECT_EQ(out[i]->lineType(), c.adoptionType);
            EXPECT_EQ(out[i]->lineWeight(), c.adoptionWeight);
        }
        EXPECT_EQ(out[1]->endPoint(), QPointF(99, 150));
        EXPECT_EQ(out[2]->startPoint(), QPointF(101, 150));
        // The hop is solid whatever the piece it belongs to.
        const CanvasEntity& hop = *out[3];
        EXPECT_EQ(hop.typeName(), QStringLiteral("VDPOLYLINE"));
        EXPECT_EQ(hop.lineType(), CanvasLineType::Solid);
        EXPECT_EQ(hop.lineWeight(), 20);
        EXPECT_EQ(hop.vertices().front(), QPointF(99, 150));
        EXPECT_EQ(hop.vertices().back(), QPointF(101, 150));
    }
}

// Crossing arcs off: every line whole, no hop. The double line's centre line
// gives two strokes; a child line whose HJointLine names a couple line stops
// 0.2 short of it.
TEST(PrintRelLine, DoubleLinesJointsAndNoHops) {
    CanvasDocument diagram;
    CanvasEntity* couple = Polyline(diagram, DgLayer::RelationLineDbl, {{40, 200}, {160, 200}});
    couple->setColorIndex(255);
    CanvasEntity* child = Polyline(diagram, DgLayer::RelationLine, {{100, 100}, {100, 200}});
    child->addExtData(DgXData::HJointLine, CanvasXDataCode::Text, couple->handle());
    Polyline(diagram, DgLayer::RelationLine, {{130, 120}, {130, 280}}); // crosses the couple line
    PrintPreviewState s;
        OnePage(s);
    ASSERT_TRUE(DgAddRelLine(s, 0, 0, diagram, 0));
    const auto out = All(s.document);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->endPoint(), QPointF(100, 199.8));
    EXPECT_EQ(out[1]->startPoint(), QPointF(130, 120));
    EXPECT_EQ(out[2]->startPoint(), QPointF(40, 200.2));
    EXPECT_EQ(out[2]->endPoint(), QPointF(160, 200.2));
    EXPECT_EQ(out[3]->startPoint(), QPointF(40, 199.8));
    for (const CanvasEntity* e : out) {
        EXPECT_EQ(e->typeName(), QStringLiteral("VDLINE"));
        EXPECT_EQ(e->colorIndex(), 7); // the centre line's white pen is not copied
    }
}
