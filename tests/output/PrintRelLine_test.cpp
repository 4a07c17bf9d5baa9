// The print drawing's relation lines built on a preview state from a
// diagram's canvas document, without a window.
#include "output/PrintRelLine.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "output/support/PreviewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Vertical pieces, then the other pieces, each carrying its hops, all in pen
// 7 on Base; an adopted child's line prints with the adoption dash at weight
// 9 in an explanation diagram and solid at weight 20 in a statutory list,
// its hops solid at weight 20 either way. A double line's background is
// never read.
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
        ASSERT_EQ(out.size(), 2u); // the vertical line, the other line with its hop
        for (const CanvasEntity* e : out) {
            EXPECT_EQ(e->typeName(), QStringLiteral("VDLINE"));
            EXPECT_EQ(e->colorIndex(), 7);
            EXPECT_EQ(e->layer(), PrintLayer::Base);
        }
        EXPECT_EQ(out[0]->startPoint(), QPointF(100, 50));
        EXPECT_EQ(out[0]->endPoint(), QPointF(100, 250));
        EXPECT_EQ(out[0]->lineType(), CanvasLineType::Solid);
        EXPECT_EQ(out[0]->lineWeight(), 20);
        EXPECT_EQ(out[0]->hops(), nullptr); // vertical pieces never hop
        EXPECT_EQ(out[1]->startPoint(), QPointF(60, 150));
        EXPECT_EQ(out[1]->endPoint(), QPointF(160, 150));
        EXPECT_EQ(out[1]->lineType(), c.adoptionType);
        EXPECT_EQ(out[1]->lineWeight(), c.adoptionWeight);
        const CanvasLineHops* hops = out[1]->hops();
        ASSERT_NE(hops, nullptr);
        EXPECT_EQ(hops->centres, std::vector<QPointF>{QPointF(100, 150)});
        EXPECT_EQ(hops->halfWidth, 1.0);
        EXPECT_EQ(hops->rise, 1.0);
        EXPECT_EQ(hops->lineWeight, 20);
    }
}

// However many verticals a line crosses, it stays one entity holding all its
// hops; a double line's strokes hop with their own shapes (upper 1.0 wide by
// 0.7 high, lower 0.7 by 0.7), and a line crossing nothing carries none.
TEST(PrintRelLine, EachLineKeepsItsHopsInOneEntity) {
    CanvasDocument diagram;
    for (double x : {80.0, 100.0, 120.0})
        Polyline(diagram, DgLayer::RelationLine, {{x, 50}, {x, 250}});
    Polyline(diagram, DgLayer::RelationLine, {{60, 150}, {160, 150}});
    Polyline(diagram, DgLayer::RelationLineDbl, {{60, 200}, {110, 200}});
    Polyline(diagram, DgLayer::RelationLine, {{130, 60}, {160, 60}});
    PrintPreviewState s;
    OnePage(s);
    ASSERT_TRUE(DgAddRelLine(s, 0, 0, diagram, 1));
    const auto out = All(s.document);
    ASSERT_EQ(out.size(), 3u + 1 + 2 + 1);
    struct Case {
        size_t entity;
        std::vector<QPointF> centres;
        double halfWidth, rise;
    } cases[] = {
        {3, {{80, 150}, {100, 150}, {120, 150}}, 1.0, 1.0},
        {4, {{80, 200.2}, {100, 200.2}}, 1.0, 0.7},
        {5, {{80, 199.8}, {100, 199.8}}, 0.7, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        const CanvasLineHops* hops = out[c.entity]->hops();
        ASSERT_NE(hops, nullptr);
        std::vector<QPointF> centres = hops->centres;
        std::sort(centres.begin(), centres.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        EXPECT_EQ(centres, c.centres);
        EXPECT_EQ(hops->halfWidth, c.halfWidth);
        EXPECT_EQ(hops->rise, c.rise);
    }
    EXPECT_EQ(out[6]->hops(), nullptr);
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
