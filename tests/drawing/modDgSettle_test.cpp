#include "drawing/modDgSettle.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/PageMargins.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageFit.h"
#include "drawing/support/ListFamily.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

namespace {

bool meets(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// A box standing on the 作成者 block of a one-page list, the settling step
// run after a step that did not touch it: where the page has room it moves
// there, up before down and back, whole in the page's room and clear of the
// other boxes; where the page has none it stays, for the check before
// printing to name. The closing note ends the list below the lowest box.
TEST(DgSettleBoxes, ABoxOnTheCreatorBlockFindsRoomOnItsPage) {
    struct Case {
        const char* what;
        bool pageFull;
    } cases[] = {{"room above the tree", false}, {"the page full above the block", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFamily fixture(1);
        DiagramState& state = fixture.state();
        const PageArea& page = state.Pages.Areas.front();
        const CanvasBox block =
            ListCreatorBlock(page, state.Pages.CreatorBoxOffset, state.PaperSetting.creatorHeight, 1.0);
        const std::vector<PageRoom> rooms =
            ListPageRooms(state.Pages, state.PaperSetting, 1.0, ListPrintTitle(state));
        ASSERT_EQ(rooms.size(), 1u);
        const CanvasBox& room = rooms.front().printable;

        std::vector<CanvasBox> others;
        if (c.pageFull) {
            // Boxes 3 units apart over every place above the block's band.
            for (double y = room.maxY; y - 12 > block.maxY + 20; y -= 12)
                for (double x = room.minX; x + 10 <= room.maxX; x += 12)
                    others.push_back({x, y - 10, x + 10, y});
        } else {
            others = {{room.minX, room.maxY - 30, room.minX + 60, room.maxY}};
        }
        for (size_t i = 0; i < others.size(); ++i)
            AddPersonFrame(state, int32_t(i + 2), others[i]);
        const CanvasBox onBlock{block.minX + 8, block.maxY - 8, block.minX + 68, block.maxY + 16};
        CanvasEntity* frame = AddPersonFrame(state, 1, onBlock);

        DgSettleBoxes(state, PersonBoxExtents(state), DgSettleScope::WholeList);

        const CanvasBox now = frame->boundingBox();
        if (c.pageFull) {
            EXPECT_EQ(now, onBlock) << "moved where it has no room";
            continue;
        }
        EXPECT_FALSE(meets(now, block)) << "still on the creator block";
        EXPECT_TRUE(now.minX >= room.minX && now.maxX <= room.maxX && now.minY >= room.minY &&
                    now.maxY <= room.maxY)
            << "not whole in the printable area";
        for (const CanvasBox& other : others)
            EXPECT_FALSE(meets(now, other)) << "on another box";
        EXPECT_GT(now.minY, onBlock.minY) << "it went down, not up";
        EXPECT_GE(now.minX, onBlock.minX) << "it went back, with room above";
        const CanvasEntity* note = nullptr;
        for (const CanvasEntity* e : state.Document.entities())
            if (e->kind() == CanvasEntityKind::Text && e->text() == DgMarginInfoText)
                note = e;
        ASSERT_NE(note, nullptr);
        EXPECT_LT(note->boundingBox().maxY, std::min(now.minY, others.front().minY)) << "the note is not below the boxes";
    }
}

} // namespace
