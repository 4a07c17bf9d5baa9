#pragma once
// Moving the creator box of a statutory list: a position on the last page
// (PageGrid::CreatorBoxOffset), no canvas entity, so no undo group either.
#include "drawing/DiagramState.h"

// The box's width in paper millimetres (its height is the paper's
// creator-block height).
constexpr double CreatorBoxWidthMm = 108.0;

// The smallest offset a move stores: opening a statutory list reads an
// offset of 0 or below as "never placed" and puts the box back at its
// default place, so a box dragged flush to the left or top edge keeps this
// tiny distance instead (a thousandth of a unit, the precision it is saved
// with).
constexpr double CreatorFlushOffset = 0.001;

// Completes a drag of the box by (dx, dy) drawing units from its corner at
// the press (EditState.JointPoints[0]). With blnSnap the corner, not the
// pointer, lands on the grid (GridUnit). The corner is then clamped into the
// last page: left edge, top edge, then right and bottom edges, so on a page
// too small for the box those last two win. The new offsets are stored
// (an offset the clamp leaves at 0 or below becomes CreatorFlushOffset) and
// CanUndo is 0. False, changing nothing, for a zero move (also after
// snapping); true without a move when the last page is not in the grid.
// A run-time error shows the error box "DgMoveCreator" and gives false.
bool DgMoveCreator(DiagramState& state, double dx, double dy, bool blnSnap);

