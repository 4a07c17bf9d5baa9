#pragma once
// Person boxes of a statutory list kept whole on its printed pages after a
// step that grew, moved or added boxes, as the alignment lays them.
#include "drawing/DiagramState.h"
#include "drawing/modDgPageFit.h"

#include <QHash>
#include <vector>

// For the boxes a step grew, moved or added on a statutory list in
// horizontal writing (those whose frame differs from `before`,
// PersonBoxExtents taken before the step), `rooms` being the list's printed
// pages (ListPageRooms) and `outlines` the drawing's boxes (PersonOutlines),
// which follow every move: such a box pushed past the right edge of the
// printable area its corner point lies in is renewed there, its addresses
// wrapped to the room (GetPersonBoxRows), and what it then covers moves out
// of its way (DgMoveCoveredBoxes); one that still reaches past that edge
// moves left until it ends there (not past the area's left edge), what it
// covers again moving out of its way. When one of them still does not lie
// whole in a printed page's room, they and every box that does are fitted as
// the alignment fits them (FitBoxesToRooms): a box that does not fit moves
// right or down to the next room that holds it, with every box beyond it,
// and the lines of the moved boxes are joined anew. A box the user left
// outside the pages stays where it is. A fit that cannot place them all
// moves nothing and answers false (true otherwise). Part of the settling step (DgSettleBoxes), which places
// the closing note and finds room for what is left. Opens no undo group; the
// first box that cannot be renewed stops it with its run-time error.
bool DgKeepBoxesOnListPages(DiagramState& state, const QHash<int32_t, CanvasBox>& before,
                            const std::vector<PageRoom>& rooms, std::vector<PersonOutline>& outlines);

// On a statutory list in horizontal writing (0 otherwise): renews, where it
// lies, every person box that reaches past the right edge of the printable
// area its corner point lies in, its addresses wrapped to the room
// (GetPersonBoxRows); moves nothing. Returns how many were renewed. Opens no
// undo group; a box that cannot be renewed stops it with its run-time error.
int DgWrapBoxesPastRightEdge(DiagramState& state);

// On a statutory list in horizontal writing (0 otherwise): renews, where it
// lies, every person box with an address or domicile whose lines differ
// from those its rows take at their usual width (they were wrapped to the
// room of some earlier place or paper), with its addresses at their usual width again,
// as the alignment lays boxes out before it wraps any to the room of their
// new place. Moves nothing.
// Returns how many were renewed. Opens no undo group; a box that cannot be
// renewed stops it with its run-time error.
int DgUnwrapListBoxes(DiagramState& state);
