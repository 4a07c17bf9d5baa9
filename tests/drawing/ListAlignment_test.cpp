// 人物整列 on a statutory list: the boxes land whole inside the printable
// areas of its pages, off the bands between the pages, the title, the
// creator block and the certification band; a tree too large for the paper
// is said so with the scale that fits; the closing note "以下余白" stands
// once, below the last box.
#include "drawing/modDgAutoLayout.h"
#include "drawing/modDgPageFit.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/support/ListFamily.h"
#include "platform/canvas/CanvasEntity.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The frame with every text of the person, as it prints.
CanvasBox Outline(const ListFamily& f, int32_t id) {
    CanvasBox box = f.Frame(id)->boundingBox();
    for (const CanvasEntity* t : f.Texts(id))
        box = box.united(t->boundingBox());
    return box;
}

bool Inside(const CanvasBox& b, const CanvasBox& area) {
    const double e = 1e-6;
    return b.minX >= area.minX - e && b.maxX <= area.maxX + e && b.minY >= area.minY - e && b.maxY <= area.maxY + e;
}

bool Overlap(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

QString Describe(const CanvasBox& b) {
    return QStringLiteral("x %1..%2 y %3..%4").arg(b.minX).arg(b.maxX).arg(b.minY).arg(b.maxY);
}

// What an A4 portrait page of the list keeps for boxes at the scale, in
// drawing units, with the preset paper: 10 mm at the sides, 31 at the top,
// 20 at the bottom or, on the last page, the 50 mm certification band; the
// last page's creator block 108 wide and 22 high, its left 123 mm from the
// page's right edge and its bottom 51 mm above the page's bottom edge.
struct ListPage {
    PageArea page;
    bool last = false;
    double scale = 1.0;
    CanvasBox printable() const {
        return {page.x1 + 10 / scale, page.y1 + (last ? 50 : 20) / scale, page.x2 - 10 / scale, page.y2 - 31 / scale};
    }
    CanvasBox creator() const {
        const double left = page.x2 - 123 / scale;
        return {left, page.y1 + 51 / scale, left + 108 / scale, page.y1 + 73 / scale};
    }
};

std::vector<ListPage> PagesOf(const DiagramState& s) {
    std::vector<ListPage> out;
    for (size_t i = 0; i < s.Pages.Areas.size(); ++i)
        out.push_back({s.Pages.Areas[i], int(i) + 1 == s.Pages.FooterPageNo, s.DrawScale});
    return out;
}

// Every box whole in one page's printable area and clear of the creator
// block, and no two boxes on each other.
void ExpectEveryBoxPrintsWhole(const ListFamily& f, const DiagramState& s) {
    const std::vector<ListPage> pages = PagesOf(s);
    std::vector<CanvasBox> outlines;
    for (size_t k = 0; k < f.personIds.size(); ++k) {
        const CanvasBox b = Outline(f, f.personIds[k]);
        outlines.push_back(b);
        SCOPED_TRACE(f.names[k].toStdString() + " at " + Describe(b).toStdString());
        bool whole = false;
        for (const ListPage& p : pages) {
            whole = whole || Inside(b, p.printable());
            if (p.last) {
                EXPECT_FALSE(Overlap(b, p.creator())) << "in the creator block";
            }
        }
        EXPECT_TRUE(whole) << "not whole inside a page's printable area";
    }
    for (size_t a = 0; a < outlines.size(); ++a)
        for (size_t b = a + 1; b < outlines.size(); ++b)
            EXPECT_FALSE(Overlap(outlines[a], outlines[b]))
                << f.names[a].toStdString() << " on " << f.names[b].toStdString();
}

std::vector<const CanvasEntity*> Notes(const DiagramState& s) {
    std::vector<const CanvasEntity*> out;
    for (const CanvasEntity* e : s.Document.entities())
        if (e->layer() == DgLayer::FreeFigure && e->kind() == CanvasEntityKind::Text &&
            e->text() == QStringLiteral("以下余白"))
            out.push_back(e);
    return out;
}

// Runs 人物整列 with the answers; the boxes shown and the stages told.
void Align(ListFamily& f, std::vector<MsgResult> answers, std::vector<ScriptedUi::Box>* boxes = nullptr,
           std::vector<AutoLayoutStage>* stages = nullptr) {
    ScriptedUi ui;
    for (MsgResult a : answers)
        ui.answer(a);
    mnuMapAutoLayout_Click(f.state(), [stages](AutoLayoutStage stage) {
        if (stages)
            stages->push_back(stage);
    });
    if (boxes)
        *boxes = ui.boxes();
}

} // namespace

// Ten children on two A4 pages: the tree is longer than a page, and every
// box lands whole on page 1 or page 2, none across the band between them,
// in a title or in the creator block, without a further question.
TEST(ListAlignment, TenChildrenOnTwoPagesPrintWhole) {
    ListFamily f(2);
    f.TenChildren();
    std::vector<ScriptedUi::Box> boxes;
    Align(f, {MsgResult::Yes}, &boxes);
    EXPECT_EQ(boxes.size(), 1u) << "the tree fits the two pages: no offer";
    ExpectEveryBoxPrintsWhole(f, f.state());
    int onPage2 = 0;
    for (int32_t id : f.personIds)
        onPage2 += Outline(f, id).maxY < -300 ? 1 : 0;
    EXPECT_GT(onPage2, 0) << "the tree is longer than page 1";
    EXPECT_EQ(f.state().CanUndo, 1);
}

// The closing note stands once, on the last page that holds boxes (or a
// later one), below the lowest box there: on one page (at the scale
// offered, every box clear of the creator block and the certification
// band) where a new list has it, just above the creator block; with two
// pages (the tree reaching page 2) and three (the tree ending before the
// last page) just under the last heir.
TEST(ListAlignment, ClosingNoteOnceBelowTheLastHeir) {
    for (int16_t sheets : {1, 2, 3}) {
        SCOPED_TRACE(sheets);
        ListFamily f(sheets);
        f.TenChildren();
        std::vector<ScriptedUi::Box> boxes;
        // One page is too short for ten children: the offer is taken.
        Align(f,
              sheets == 1 ? std::vector<MsgResult>{MsgResult::Yes, MsgResult::Yes}
                          : std::vector<MsgResult>{MsgResult::Yes},
              &boxes);
        const DiagramState& s = f.state();
        ExpectEveryBoxPrintsWhole(f, s);
        const std::vector<const CanvasEntity*> notes = Notes(s);
        ASSERT_EQ(notes.size(), 1u);
        const CanvasBox note = notes.front()->boundingBox();
        const std::vector<ListPage> pages = PagesOf(s);
        int notePage = -1;
        int lastBoxPage = -1;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (Inside(note, pages[i].printable()))
                notePage = int(i);
            for (int32_t id : f.personIds)
                if (Inside(Outline(f, id), pages[i].printable()))
                    lastBoxPage = int(i);
        }
        ASSERT_GE(notePage, 0) << "the note prints: " << Describe(note).toStdString();
        ASSERT_GE(lastBoxPage, 0);
        EXPECT_GE(notePage, lastBoxPage) << "not before the last heir's page";
        double lowest = 0;
        for (int32_t id : f.personIds) {
            const CanvasBox b = Outline(f, id);
            if (notePage == lastBoxPage && Inside(b, pages[size_t(notePage)].printable())) {
                EXPECT_LT(note.maxY, b.minY) << "below every box of its page: " << Describe(b).toStdString();
                lowest = std::min(lowest, b.minY);
            }
        }
        const PageArea& page = pages[size_t(notePage)].page;
        if (sheets == 1) {
            // Where a new list has it: 30 mm from the left, its baseline
            // 22 + 51 + 5 mm above the bottom edge.
            EXPECT_DOUBLE_EQ(notes.front()->insertionPoint().x(), page.x1 + 30 / s.DrawScale);
            EXPECT_DOUBLE_EQ(notes.front()->insertionPoint().y(), page.y1 + 78 / s.DrawScale);
        } else {
            EXPECT_GT(note.maxY, lowest - 10) << "just under the last heir, " << lowest;
        }
        EXPECT_FALSE(Overlap(note, pages.back().creator())) << "not in the creator block";
    }
}

// Three generations whose addresses make the tree wider than an A4 page at
// 100 %: the alignment says so and offers the largest scale that fits. Yes
// lays the tree out at that scale, whole inside the margins; No lays it out
// on the paper as it is (the addresses run past the right margin); Cancel
// leaves the diagram as it was. The busy pointer is off while the offer is
// shown.
TEST(ListAlignment, TreeWiderThanThePageOffersTheScaleThatFits) {
    using S = AutoLayoutStage;
    const std::vector<S> laidOut = {S::Started, S::Asking, S::Started, S::BoxesMoved, S::Finished};
    struct Case {
        MsgResult answer;
        const char* what;
        std::vector<S> stages;
    } cases[] = {{MsgResult::Yes, "scale taken", laidOut},
                 {MsgResult::No, "paper kept", laidOut},
                 {MsgResult::Cancel, "cancelled", {S::Started, S::Asking, S::Finished}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFamily f(1);
        f.Grandchildren();
        std::vector<CanvasBox> before;
        for (int32_t id : f.personIds)
            before.push_back(Outline(f, id));
        std::vector<ScriptedUi::Box> boxes;
        std::vector<S> stages;
        Align(f, {MsgResult::Yes, c.answer}, &boxes, &stages);
        const DiagramState& s = f.state();
        EXPECT_EQ(stages, c.stages);
        ASSERT_EQ(boxes.size(), 2u) << "the offer is made";
        const QString& offer = boxes[1].text;
        EXPECT_TRUE(offer.contains(QStringLiteral("収まりません"))) << offer.toStdString();
        if (c.answer == MsgResult::Yes) {
            ASSERT_LT(s.DrawScale, 1.0);
            const int percent = int(std::lround(s.DrawScale * 100));
            EXPECT_TRUE(offer.contains(QStringLiteral("縮尺を%1%").arg(percent))) << offer.toStdString();
            EXPECT_EQ(s.PaperSetting.paperWidth, int16_t(std::lround(210 / s.DrawScale)));
            ExpectEveryBoxPrintsWhole(f, s);
        } else if (c.answer == MsgResult::No) {
            EXPECT_EQ(s.DrawScale, 1.0);
            double right = 0;
            for (int32_t id : f.personIds)
                right = std::max(right, Outline(f, id).maxX);
            EXPECT_GT(right, 200.0) << "at 100 % the tree is wider than the margins";
        } else {
            EXPECT_EQ(s.DrawScale, 1.0);
            EXPECT_EQ(s.CanUndo, 0);
            for (size_t k = 0; k < f.personIds.size(); ++k)
                EXPECT_EQ(Outline(f, f.personIds[k]), before[k]) << f.names[k].toStdString();
        }
    }
}

// The fit on its own: rooms of two stacked pages with a band blocked on the
// second; what moves, how far, and what cannot fit.
TEST(FitBoxesToRooms, MovesBoxesPastBandsKeepingTheirOrder) {
    const std::vector<PageRoom> rooms = {
        {{10, -277, 200, -31}, {}},
        {{10, -547, 200, -331}, {{0, -450, 210, -430}}},
    };
    struct Case {
        const char* what;
        std::vector<CanvasBox> boxes;
        bool fits;
        std::vector<CanvasBox> expected;
    } cases[] = {
        {"boxes that fit stay",
         {{20, -100, 60, -40}, {80, -270, 120, -200}},
         true,
         {{20, -100, 60, -40}, {80, -270, 120, -200}}},
        {"a box across the page break goes to the next page's top, with every box below it",
         {{20, -100, 60, -40}, {20, -290, 60, -260}, {80, -320, 120, -280}},
         true,
         {{20, -100, 60, -40}, {20, -361, 60, -331}, {80, -391, 120, -351}}},
        {"a box beside it starting level with it goes along, though it fitted",
         {{20, -100, 60, -40}, {20, -290, 60, -260}, {80, -270, 120, -260}},
         true,
         {{20, -100, 60, -40}, {20, -361, 60, -331}, {80, -341, 120, -331}}},
        {"a box left of the margin moves right with the boxes beyond it",
         {{0, -100, 40, -40}, {60, -100, 100, -40}},
         true,
         {{10, -100, 50, -40}, {70, -100, 110, -40}}},
        {"a box in the blocked band goes below it", {{20, -445, 60, -400}}, true, {{20, -495, 60, -450}}},
        {"a box taller than any room does not fit", {{20, -300, 60, -40}}, false, {}},
        {"a box wider than the printable width does not fit", {{5, -100, 200, -40}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CanvasBox> boxes = c.boxes;
        EXPECT_EQ(FitBoxesToRooms(boxes, rooms), c.fits);
        if (!c.fits)
            continue;
        ASSERT_EQ(boxes.size(), c.expected.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i], c.expected[i]) << Describe(boxes[i]).toStdString();
    }
}
