// Free figures off a statutory list's paper brought back inside its
// printable area: together when they fit together, each on its own when they
// do not, an arrow's shaft and head always as one.
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFiguresOnPaper.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/support/DrawingFixture.h"

#include <gtest/gtest.h>

namespace {

// One A4 portrait page of a statutory list at scale 1: the page runs right
// and down from the origin; its printable area is x 10 .. 200, y -224 .. -31
// (the creator block and the certification field take the bottom).
struct ListPage : DrawingFixture {
    ListPage() {
        DiagramState& s = state();
        s.DiagramType = DiagramKind::StatutoryList;
        s.Direction = WritingDirection::Horizontal;
        SetDefaultPaperSetting(DiagramKind::StatutoryList, s.PaperSetting);
        DgMakePageArea(s.Pages, WritingDirection::Horizontal, s.PaperSetting.paperWidth, s.PaperSetting.paperHeight, 1,
                       1);
        s.Pages.FooterPageNo = 1;
    }
    CanvasEntity* figure(CanvasEntity* e, int16_t type) {
        e->setLayer(DgLayer::FreeFigure);
        SetEntityExtData(*e, DgXData::DataType, CanvasXDataCode::Int16, type);
        e->update();
        return e;
    }
};

bool inside(const CanvasBox& area, const CanvasBox& b) {
    return b.minX >= area.minX - 1e-9 && b.maxX <= area.maxX + 1e-9 && b.minY >= area.minY - 1e-9 &&
           b.maxY <= area.maxY + 1e-9;
}

TEST(DgPrintableAreas, ListPageLessMarginsCreatorAndCertification) {
    ListPage p;
    const std::vector<CanvasBox> areas = DgPrintableAreas(p.state());
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (CanvasBox{10, -224, 200, -31}));
}

TEST(DgBringFiguresOntoPaper, TogetherWhenTheyFitEachOnItsOwnWhenNot) {
    {
        SCOPED_TRACE("an arrow across the right edge: shaft and head move as one");
        ListPage p;
        CanvasDocument& doc = p.state().Document;
        CanvasEntity* head =
            p.figure(doc.addPolyline({{206, -98}, {210, -100}, {206, -102}}), DgDataType::ArrowHead);
        CanvasEntity* shaft = p.figure(doc.addPolyline({{210, -100}, {170, -100}}), DgDataType::ArrowShaft);
        SetEntityExtData(*shaft, DgXData::HArrow, CanvasXDataCode::Text, head->handle());
        EXPECT_EQ(DgBringFiguresOntoPaper(p.state()), 1);
        EXPECT_EQ(shaft->vertices(), (std::vector<QPointF>{{200, -100}, {160, -100}}));
        EXPECT_EQ(head->vertices(), (std::vector<QPointF>{{196, -98}, {200, -100}, {196, -102}}));
    }
    {
        SCOPED_TRACE("two boxes on either side of the page: too wide together");
        ListPage p;
        CanvasDocument& doc = p.state().Document;
        CanvasEntity* left = p.figure(doc.addRect({-60, -50}, 20, -10), DgDataType::FreeRect);
        CanvasEntity* right = p.figure(doc.addRect({260, -50}, 20, -10), DgDataType::FreeRect);
        CanvasEntity* kept = p.figure(doc.addRect({100, -100}, 20, -10), DgDataType::FreeRect);
        EXPECT_EQ(DgBringFiguresOntoPaper(p.state()), 2);
        EXPECT_EQ(left->insertionPoint(), QPointF(10, -50));
        EXPECT_EQ(right->insertionPoint(), QPointF(180, -50));
        EXPECT_EQ(kept->insertionPoint(), QPointF(100, -100));
    }
    {
        SCOPED_TRACE("nothing off the paper: nothing moves");
        ListPage p;
        CanvasEntity* rect = p.figure(p.state().Document.addRect({10, -31}, 190, -193), DgDataType::FreeRect);
        EXPECT_EQ(DgBringFiguresOntoPaper(p.state()), 0);
        EXPECT_EQ(rect->insertionPoint(), QPointF(10, -31));
        EXPECT_TRUE(inside(DgPrintableAreas(p.state())[0], rect->boundingBox()));
    }
}

} // namespace
