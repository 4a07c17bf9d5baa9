#include "drawing/modDgMarginInfo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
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
        {true, 1.0, {30, 78}},    // 10 + 20 across; 22 + 51 + 5 up
        {false, 1.0, {30, 25}},   // 20 + 5 up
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

} // namespace
