#include "drawing/modDgMarginInfo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/support/DrawingFixture.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

// The statutory list's preset paper: margins left 10, bottom 20, creator
// position 51, creator-block height 22.
PaperSettingData statutoryPaper() {
    PaperSettingData paper;
    SetDefaultPaperSetting(1, paper);
    return paper;
}

// The note sits above the creator block on the last page and above the
// bottom margin elsewhere, both measured from the page's bottom-left corner
// and shrunk by the drawing scale.
TEST(DgAddMarginInfo, PlacesTheNoteByPageKindAndScale) {
    struct Case {
        bool lastPage;
        double scale;
        QPointF expected; // offset from the page's bottom-left corner
    } cases[] = {
        {true, 1.0, {30, 78}},  // 10 + 20 across; 22 + 51 + 5 up
        {false, 1.0, {30, 25}}, // 20 + 5 up
        {true, 2.0, {15, 39}},
        {false, 0.5, {60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("last %1 scale %2").arg(c.lastPage).arg(c.scale).toStdString());
        DrawingFixture fixture;
        DiagramState& state = fixture.state();
        state.PaperSetting = statutoryPaper();
        state.DrawScale = c.scale;
        const PageArea page{-300, -400, -90, -103};
        CanvasEntity* note = DgAddMarginInfo(state, page, c.lastPage);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("以下余白"));
        EXPECT_DOUBLE_EQ(note->insertionPoint().x(), page.x1 + c.expected.x());
        EXPECT_DOUBLE_EQ(note->insertionPoint().y(), page.y1 + c.expected.y());
        EXPECT_DOUBLE_EQ(note->height(), 4.0);
        EXPECT_DOUBLE_EQ(note->rotation(), 0.0) << "horizontal whatever the writing direction";
        EXPECT_EQ(note->styleName(), DgTextStyle::MSMincho);
        EXPECT_EQ(note->colorIndex(), 7);
        EXPECT_EQ(note->layer(), DgLayer::FreeFigure);
        EXPECT_EQ(GetEntityExtData(*note, DgXData::DataType, QVariant()).toInt(), DgDataType::FreeText);
    }
}

// Paper values whose sum leaves 16 bits are an overflow, and nothing is added.
TEST(DgAddMarginInfo, OverflowAddsNothing) {
    DrawingFixture fixture;
    DiagramState& state = fixture.state();
    state.PaperSetting = statutoryPaper();
    state.PaperSetting.creatorHeight = 32760;
    const int before = state.Document.entityCount();
    try {
        DgAddMarginInfo(state, PageArea{0, 0, 210, 297}, true);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    EXPECT_EQ(state.Document.entityCount(), before);
}

// The closing note placed once: the notes there were go (a free text of
// the user's stays), and one note stands just under the last heir, one page
// or several, unless it would not print there (in a bottom margin, in the
// certification band).
TEST(DgPlaceMarginInfo, OneNoteUnderTheLastHeir) {
    struct Case {
        const char* what;
        int16_t sheets;
        std::vector<CanvasBox> boxes;
        QPointF expected; // the note's baseline start
    } cases[] = {
        {"no box: on the last page above the creator block", 2, {}, {30, -597 + 78}},
        {"one page: just under its lowest box", 1, {{20, -100, 80, -40}}, {30, -100 - 3 - 4}},
        {"one page, the lowest box in the certification band: the note's own place above the creator block",
         1,
         {{20, -100, 80, -40}, {20, -280, 80, -240}},
         {30, -297 + 78}},
        {"two pages, the tree on page 1: just under its lowest box",
         2,
         {{20, -100, 80, -40}, {100, -160, 160, -120}},
         {30, -160 - 3 - 4}},
        {"two pages, the tree on both: under the lowest box of page 2",
         2,
         {{20, -270, 80, -200}, {20, -380, 80, -340}},
         {30, -380 - 3 - 4}},
        {"the lowest box of page 1 reaches its bottom margin: at the top of page 2's printable area",
         2,
         {{20, -100, 80, -40}, {20, -276, 80, -240}},
         {30, -300 - 31 - 3 - 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawingFixture fixture;
        DiagramState& state = fixture.state();
        state.DiagramType = DiagramKind::StatutoryList;
        state.Direction = WritingDirection::Horizontal;
        state.PaperSetting = statutoryPaper();
        DgMakePageArea(state.Pages, state.Direction, 210, 297, c.sheets, 1);
        state.Pages.PrintFlags.assign(state.Pages.Areas.size(), 0);
        state.Pages.FooterPageNo = c.sheets;
        for (const PageArea& page : state.Pages.Areas)
            DgAddMarginInfo(state, page, &page == &state.Pages.Areas.back());
        CanvasEntity* own = state.Document.addText(QStringLiteral("注記"), {50, -50}, 4.0);
        own->setLayer(DgLayer::FreeFigure);
        for (size_t i = 0; i < c.boxes.size(); ++i)
            AddPersonFrame(state, int32_t(i + 1), c.boxes[i]);

        const CanvasEntity* placed = DgPlaceMarginInfo(state);
        std::vector<const CanvasEntity*> notes;
        for (const CanvasEntity* e : state.Document.entities())
            if (e->kind() == CanvasEntityKind::Text && e->text() == QStringLiteral("以下余白"))
                notes.push_back(e);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes.front(), placed);
        EXPECT_DOUBLE_EQ(placed->insertionPoint().x(), c.expected.x());
        EXPECT_DOUBLE_EQ(placed->insertionPoint().y(), c.expected.y());
        EXPECT_FALSE(own->isDeleted()) << "the user's own free text stays";
    }
}

// The list's one note follows its boxes as the same text (its handle kept,
// nothing added); DgMoveMarginInfo leaves a drawing whose note the user
// deleted without one.
TEST(DgPlaceMarginInfo, ALoneNoteIsMovedNotWrittenAnew) {
    DrawingFixture fixture;
    DiagramState& state = fixture.state();
    state.DiagramType = DiagramKind::StatutoryList;
    state.Direction = WritingDirection::Horizontal;
    state.PaperSetting = statutoryPaper();
    DgMakePageArea(state.Pages, state.Direction, 210, 297, 1, 1);
    state.Pages.PrintFlags.assign(1, 0);
    state.Pages.FooterPageNo = 1;
    CanvasEntity* note = DgAddMarginInfo(state, state.Pages.Areas.front(), true);
    const QString handle = note->handle();
    AddPersonFrame(state, 1, {20, -100, 80, -40});
    const int entities = state.Document.entityCount();

    CanvasEntity* placed = DgMoveMarginInfo(state, PersonOutlines(state.Document));
    ASSERT_EQ(placed, note);
    EXPECT_EQ(placed->handle(), handle);
    EXPECT_DOUBLE_EQ(placed->insertionPoint().y(), -100 - 3 - 4);
    EXPECT_EQ(state.Document.entityCount(), entities);

    AddPersonFrame(state, 2, {20, -160, 80, -120});
    EXPECT_EQ(DgPlaceMarginInfo(state), note);
    EXPECT_DOUBLE_EQ(note->insertionPoint().y(), -160 - 3 - 4);

    note->deleteEntity();
    EXPECT_EQ(DgMoveMarginInfo(state, PersonOutlines(state.Document)), nullptr);
    for (const CanvasEntity* e : state.Document.entities())
        EXPECT_FALSE(e->kind() == CanvasEntityKind::Text && e->text() == QStringLiteral("以下余白"));
}

} // namespace
