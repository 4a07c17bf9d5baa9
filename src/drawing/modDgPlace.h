#pragma once
// Where the box of a newly added person goes.
#include "drawing/DiagramState.h"

#include <cstdint>

// Relation modes of GetNewPersonPos.
namespace NewPersonPlace {
constexpr int16_t None = 0;        // no related person
constexpr int16_t Spouse = 1;      // spouse of the first person (both-sides rule when 配偶者配置方法 is 0)
constexpr int16_t Child = 2;       // child of the first (father) and second (mother) person
constexpr int16_t Parent = 3;      // parent of the first person
constexpr int16_t SpouseOneSide = 4; // the spouse's place without the both-sides rule
constexpr int16_t AfterSibling = 5;  // in the first person's column, after that sibling's box
} // namespace NewPersonPlace

// Proposes the corner point of the new person's box next to the related
// persons' boxes (beside a partner, below or after the parents, above or
// before the child), or at a fixed spot of the page grid without related
// persons; then moves it past every person box that a test box of 16.5 x 52
// (52 x 16.5 in horizontal writing) there would overlap or touch, and snaps
// it to the grid. Ids of 0 or below are not related persons; related persons
// without a box are left out (one box found places by that one, none starts
// from the origin). Always true. Canvas errors reach the caller.
bool GetNewPersonPos(const DiagramState& state, int32_t lngPersonID1, int32_t lngPersonID2, int16_t intMode,
                     double& x, double& y);
