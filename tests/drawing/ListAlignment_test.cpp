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
#include <limits>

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

// Runs 人物整列: Yes to its first question and, when given, the button of
// the offer pressed; the boxes shown and the stages told.
void Align(ListFamily& f, const QString& offer = QString(), std::vector<ScriptedUi::Box>* boxes = nullptr,
           std::vector<AutoLayoutStage>* stages = nullptr) {
    ScriptedUi ui;
    ui.answer(MsgResult::Yes);
    if (!offer.isEmpty())
        ui.answerChoice(offer);
    mnuMapAutoLayout_Click(f.state(), [stages](AutoLayoutStage stage) {
        if (stages)
            stages->push_back(stage);
    });
    if (boxes)
        *boxes = ui.boxes();
}

// The pages' boxes: how many lie on page n (0-based), by their centre.
int BoxesOnPage(const ListFamily& f, const DiagramState& s, size_t n) {
    const PageArea& p = s.Pages.Areas[n];
    int count = 0;
    for (int32_t id : f.personIds) {
        const CanvasBox b = Outline(f, id);
        const double cy = (b.minY + b.maxY) / 2;
        count += p.y1 <= cy && cy <= p.y2 ? 1 : 0;
    }
    return count;
}

const QString KeepPaper = QStringLiteral("用紙を変えずに整列");
const QString Cancel = QStringLiteral("キャンセル");

} // namespace

// Ten children on two A4 pages: the tree is longer than a page, and every
// box lands whole on page 1 or page 2, none across the band between them,
// in a title or in the creator block, without a further question.
TEST(ListAlignment, TenChildrenOnTwoPagesPrintWhole) {
    ListFamily f(2);
    f.TenChildren();
    std::vector<ScriptedUi::Box> boxes;
    Align(f, QString(), &boxes);
    EXPECT_EQ(boxes.size(), 1u) << "the tree fits the two pages: no offer";
    ExpectEveryBoxPrintsWhole(f, f.state());
    EXPECT_GT(BoxesOnPage(f, f.state(), 1), 0) << "the tree is longer than page 1";
    EXPECT_EQ(f.state().CanUndo, 1);
}

// The closing note stands once, just under the lowest box of the last page
// that holds boxes, on one page (at the scale offered) as on two (the tree
// reaching page 2) and three (the tree ending before the last page); it
// prints whole there, off the creator block.
TEST(ListAlignment, ClosingNoteJustBelowTheLowestBox) {
    for (int16_t sheets : {1, 2, 3}) {
        SCOPED_TRACE(sheets);
        ListFamily f(sheets);
        f.TenChildren();
        // One page is too short for ten children: the scale is taken.
        Align(f, sheets == 1 ? QStringLiteral("縮尺を70%にする") : QString());
        const DiagramState& s = f.state();
        ASSERT_EQ(s.Pages.SheetsDown, sheets);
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
        EXPECT_EQ(notePage, lastBoxPage) << "on the last heir's page";
        double lowest = std::numeric_limits<double>::infinity();
        for (int32_t id : f.personIds) {
            const CanvasBox b = Outline(f, id);
            if (Inside(b, pages[size_t(lastBoxPage)].printable()))
                lowest = std::min(lowest, b.minY);
        }
        EXPECT_LT(note.maxY, lowest) << "below every box of its page";
        EXPECT_GT(note.maxY, lowest - 5) << "just under the last heir, " << lowest;
        EXPECT_FALSE(Overlap(note, pages.back().creator())) << "not in the creator block";
    }
}

namespace {

// The list's A4 sheet at that scale, as 用紙設定 makes it.
void ScaleTo(ListFamily& f, double scale) {
    DiagramState& s = f.state();
    s.DrawScale = scale;
    s.PaperSetting.paperWidth = int16_t(std::lround(210 / scale));
    s.PaperSetting.paperHeight = int16_t(std::lround(297 / scale));
    f.SetSheetsDown(1);
}

} // namespace

// Three generations whose addresses make the tree wider than an A4 page at
// 150 %, even with the addresses wrapped to the page: the alignment says so
// and offers the largest scale that fits.
// Taken, the tree is laid out at that scale, whole inside the margins;
// keeping the paper lays out what fits and puts the rest right of the page,
// none cut at its edge; Cancel leaves the diagram as it was. The busy
// pointer is off while the offer is shown.
TEST(ListAlignment, TreeWiderThanThePageOffersTheScaleThatFits) {
    using S = AutoLayoutStage;
    const std::vector<S> laidOut = {S::Started, S::Asking, S::Started, S::BoxesMoved, S::Finished};
    struct Case {
        const char* what;
        QString button;
        std::vector<S> stages;
    } cases[] = {{"scale taken", QStringLiteral("縮尺を90%にする"), laidOut},
                 {"paper kept", KeepPaper, laidOut},
                 {"cancelled", Cancel, {S::Started, S::Asking, S::Finished}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFamily f(1);
        ScaleTo(f, 1.5);
        f.Grandchildren();
        std::vector<CanvasBox> before;
        for (int32_t id : f.personIds)
            before.push_back(Outline(f, id));
        std::vector<ScriptedUi::Box> boxes;
        std::vector<S> stages;
        Align(f, c.button, &boxes, &stages);
        const DiagramState& s = f.state();
        EXPECT_EQ(stages, c.stages);
        ASSERT_EQ(boxes.size(), 2u) << "the offer is made";
        const QString& offer = boxes[1].text;
        EXPECT_TRUE(offer.contains(QStringLiteral("収まりません"))) << offer.toStdString();
        EXPECT_EQ(boxes[1].chosen, c.button);
        if (c.button == Cancel) {
            EXPECT_EQ(s.DrawScale, 1.5);
            EXPECT_EQ(s.CanUndo, 0);
            for (size_t k = 0; k < f.personIds.size(); ++k)
                EXPECT_EQ(Outline(f, f.personIds[k]), before[k]) << f.names[k].toStdString();
        } else if (c.button == KeepPaper) {
            EXPECT_EQ(s.DrawScale, 1.5);
            const ListPage page = PagesOf(s).front();
            int right = 0;
            for (size_t k = 0; k < f.personIds.size(); ++k) {
                const CanvasBox b = Outline(f, f.personIds[k]);
                SCOPED_TRACE(f.names[k].toStdString() + " at " + Describe(b).toStdString());
                const bool offPaper = b.minX > page.page.x2;
                right += offPaper ? 1 : 0;
                EXPECT_TRUE(offPaper || Inside(b, page.printable())) << "cut at the page's edge";
            }
            EXPECT_GT(right, 0) << "the tree is wider than the page";
        } else {
            EXPECT_DOUBLE_EQ(s.DrawScale, 0.9);
            EXPECT_TRUE(offer.contains(QStringLiteral("縮尺を90%にすると収まります。"))) << offer.toStdString();
            EXPECT_EQ(s.PaperSetting.paperWidth, int16_t(std::lround(210 / s.DrawScale)));
            ExpectEveryBoxPrintsWhole(f, s);
        }
    }
}

// A tree too long for one page: the offer names every way out with a button
// of its own (the scale, the sheets down, the paper kept, cancel). A scale
// that takes the box text (6.4 pt at 100 %) below 5 pt is said to, and the
// sheets are the default button; a readable one stays the default.
TEST(ListAlignment, OfferHasAButtonForEachWayOutAndSaysWhenTextGetsTooSmall) {
    struct Case {
        const char* what;
        int children; // 0: the grandchildren
        double scale;
        QStringList buttons;
        int defaultButton;
        const char* said; // a line of the offer
    } cases[] = {
        {"ten children: 70 % too small",
         10,
         1.0,
         {QStringLiteral("縮尺を70%にする"), QStringLiteral("用紙を縦2枚にする"), KeepPaper, Cancel},
         2,
         "縮尺を70%にすると収まりますが、人物の文字が4.5ポイントと小さくなり、読みにくくなります。"},
        {"sixteen persons: 50 % too small",
         14,
         1.0,
         {QStringLiteral("縮尺を50%にする"), QStringLiteral("用紙を縦2枚にする"), KeepPaper, Cancel},
         2,
         "縮尺を変えずに用紙を縦2枚にしても収まります。"},
        {"grandchildren, wider than the page at 150 %: 90 % readable, more sheets no help",
         0,
         1.5,
         {QStringLiteral("縮尺を90%にする"), KeepPaper, Cancel},
         1,
         "縮尺を90%にすると収まります。"},
        {"ten children at 90 %: 70 % too small; two sheets at 90 % would hold them all on page 1, page 2 without a "
         "person, so no sheets are offered",
         10,
         0.9,
         {QStringLiteral("縮尺を70%にする"), KeepPaper, Cancel},
         1,
         "縮尺を70%にすると収まりますが、人物の文字が4.5ポイントと小さくなり、読みにくくなります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFamily f(1);
        if (c.scale != 1.0)
            ScaleTo(f, c.scale);
        if (c.children == 0)
            f.Grandchildren();
        else
            f.Children(c.children);
        std::vector<ScriptedUi::Box> boxes;
        Align(f, Cancel, &boxes);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].captions, c.buttons);
        EXPECT_EQ(boxes[1].defaultButton, c.defaultButton);
        EXPECT_TRUE(boxes[1].text.split(QStringLiteral("\r\n")).contains(QString::fromUtf8(c.said)))
            << boxes[1].text.toStdString();
    }
}

// The sheets taken from the offer: at the present scale, the tree laid
// across both pages, every box whole; then a scale taken and 用紙設定 two
// sheets down at that scale: the tree fits them, so nothing is offered.
TEST(ListAlignment, SheetsTakenHoldTheTreeAtItsScale) {
    ListFamily f(1);
    f.TenChildren();
    Align(f, QStringLiteral("用紙を縦2枚にする"));
    DiagramState& s = f.state();
    EXPECT_EQ(s.DrawScale, 1.0);
    ASSERT_EQ(s.Pages.SheetsDown, 2);
    ExpectEveryBoxPrintsWhole(f, s);
    EXPECT_GT(BoxesOnPage(f, s, 0), 0);
    EXPECT_GT(BoxesOnPage(f, s, 1), 0) << "both pages used";

    ListFamily g(1);
    g.TenChildren();
    Align(g, QStringLiteral("縮尺を70%にする"));
    g.SetSheetsDown(2);
    std::vector<ScriptedUi::Box> boxes;
    Align(g, QString(), &boxes);
    EXPECT_EQ(boxes.size(), 1u) << "a tree that fits one page at a scale fits two";
    EXPECT_DOUBLE_EQ(g.state().DrawScale, 0.7);
    ExpectEveryBoxPrintsWhole(g, g.state());
}

// Paper and scale kept for sixteen persons on one page: what fits is laid
// out, the rest below the page, off the paper; no box lies in the creator
// block, the closing note's line or the certification band, and the note
// prints on the page just under the lowest box there.
TEST(ListAlignment, PaperKeptPutsNothingInABand) {
    ListFamily f(1);
    f.Children(14);
    Align(f, KeepPaper);
    const DiagramState& s = f.state();
    ASSERT_EQ(s.DrawScale, 1.0);
    ASSERT_EQ(s.Pages.SheetsDown, 1);
    const ListPage page = PagesOf(s).front();
    const CanvasBox band{page.page.x1, page.page.y1, page.page.x2, page.creator().maxY + 5 + 4};
    int below = 0;
    double lowest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < f.personIds.size(); ++k) {
        const CanvasBox b = Outline(f, f.personIds[k]);
        SCOPED_TRACE(f.names[k].toStdString() + " at " + Describe(b).toStdString());
        const bool offPaper = b.maxY < page.page.y1;
        below += offPaper ? 1 : 0;
        EXPECT_FALSE(Overlap(b, band)) << "in the creator block, the note's line or the certification band";
        EXPECT_TRUE(offPaper || Inside(b, page.printable()));
        if (!offPaper)
            lowest = std::min(lowest, b.minY);
    }
    EXPECT_GT(below, 0) << "sixteen persons do not fit one page at 100 %";
    const std::vector<const CanvasEntity*> notes = Notes(s);
    ASSERT_EQ(notes.size(), 1u);
    const CanvasBox note = notes.front()->boundingBox();
    EXPECT_TRUE(Inside(note, page.printable())) << Describe(note).toStdString();
    EXPECT_LT(note.maxY, lowest);
    EXPECT_GT(note.maxY, lowest - 5);
}

// The fit on its own: rooms of two stacked pages with a band blocked on the
// second; what moves, how far, and where what cannot fit goes: past the
// sheets (210 wide, the second ending at -597) by 10, off the paper, with
// every box beyond it, the boxes before it staying fitted.
TEST(FitBoxesToRooms, MovesBoxesPastBandsKeepingTheirOrder) {
    const std::vector<PageRoom> rooms = {
        {{10, -277, 200, -31}, {}, {0, -297, 210, 0}},
        {{10, -547, 200, -331}, {{0, -450, 210, -430}}, {0, -597, 210, -300}},
    };
    struct Case {
        const char* what;
        std::vector<CanvasBox> boxes;
        size_t offPaper;
        std::vector<CanvasBox> expected;
    } cases[] = {
        {"boxes that fit stay",
         {{20, -100, 60, -40}, {80, -270, 120, -200}},
         0,
         {{20, -100, 60, -40}, {80, -270, 120, -200}}},
        {"a box across the page break goes to the next page's top, with every box below it",
         {{20, -100, 60, -40}, {20, -290, 60, -260}, {80, -320, 120, -280}},
         0,
         {{20, -100, 60, -40}, {20, -361, 60, -331}, {80, -391, 120, -351}}},
        {"a box beside it starting level with it goes along, though it fitted",
         {{20, -100, 60, -40}, {20, -290, 60, -260}, {80, -270, 120, -260}},
         0,
         {{20, -100, 60, -40}, {20, -361, 60, -331}, {80, -341, 120, -331}}},
        {"a box left of the margin moves right with the boxes beyond it",
         {{0, -100, 40, -40}, {60, -100, 100, -40}},
         0,
         {{10, -100, 50, -40}, {70, -100, 110, -40}}},
        {"a box in the blocked band goes below it", {{20, -445, 60, -400}}, 0, {{20, -495, 60, -450}}},
        {"a box taller than any room goes below the sheets", {{20, -300, 60, -40}}, 1, {{20, -867, 60, -607}}},
        {"the boxes after one that fits nowhere go with it; those before stay",
         {{20, -100, 60, -40}, {20, -360, 60, -110}, {80, -400, 120, -380}},
         2,
         {{20, -100, 60, -40}, {20, -857, 60, -607}, {80, -897, 120, -877}}},
        {"a box wider than the printable width goes right of the sheets, where it may lie at any height",
         {{20, -100, 215, -40}, {10, -200, 18, -150}},
         1,
         {{220, -100, 415, -40}, {10, -200, 18, -150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CanvasBox> boxes = c.boxes;
        size_t offPaper = 99;
        EXPECT_EQ(FitBoxesToRooms(boxes, rooms, &offPaper), c.offPaper == 0);
        EXPECT_EQ(offPaper, c.offPaper);
        ASSERT_EQ(boxes.size(), c.expected.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i], c.expected[i]) << Describe(boxes[i]).toStdString();
    }
}
