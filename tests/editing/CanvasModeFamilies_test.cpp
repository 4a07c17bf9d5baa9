// The table of canvas mode families: every mode code is served by exactly
// one family, so that no event of a running command falls through unheard
// and no two families answer the same mode; codes outside have no family.
#include "editing/CanvasModeFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace CanvasModeCode;

const int16_t AllModes[] = {
    Select,        PickTitlePage,  PickLastPage, PickNotPrint,  RelLineGripDrag, RelLineAddJoint, RelLineDelJoint,
    PersonDrag,    SelectRect,     SelectFree,   AreaDrag,      AddLine,         AddArrow,        AddRectFirst,
    AddRectSecond, AddCircleCentre, AddCircleRadius, AddText,   AddMark,         MoveLine,        MoveArrow,
    MoveRect,      MoveCircle,     MoveText,     MoveMark,      LineGripDrag,    ArrowGripDrag,   RectGripDrag,
    CircleGripDrag, AddVertex,     DelVertex,    ImportPlace,   CreatorWait,     CreatorDrag,     Properties,
};

TEST(CanvasModeFamilies, EveryModeHasExactlyOneFamily) {
    for (int16_t mode : AllModes) {
        SCOPED_TRACE(mode);
        int serving = 0;
        for (const CanvasModeFamilyEntry& family : CanvasModeFamilies())
            serving += static_cast<int>(std::count(family.codes.begin(), family.codes.end(), mode));
        EXPECT_EQ(serving, 1);
        const CanvasModeFamilyEntry* found = FindCanvasModeFamily(mode);
        ASSERT_NE(found, nullptr);
        EXPECT_NE(std::find(found->codes.begin(), found->codes.end(), mode), found->codes.end());
    }
}

TEST(CanvasModeFamilies, CodesOutsideHaveNone) {
    for (int16_t mode : {int16_t(-1), int16_t(1), int16_t(200), int16_t(223), int16_t(443), int16_t(9998)}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(FindCanvasModeFamily(mode), nullptr);
    }
}

} // namespace
