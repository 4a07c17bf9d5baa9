#pragma once
// Editing a picked free figure on the canvas: the whole figure dragged to a
// new place, a grip dragged to reshape a line, arrow, rectangle or circle,
// and a vertex added to or taken out of a free line or arrow shaft.
//
// Contract:
// - Works on the first member of "Selection" (an arrow's shaft, a mark's
//   picked stroke) and on the edit state as the pick left it: the press
//   point (DownX, DownY), Mode, GripIndex, Grips and JointPoints (a circle's
//   centre as joint point 0, a rectangle's base corner as 0 and the corner
//   opposite as 2).
// - An arrow's head is the entity its shaft names in HArrow, a mark's other
//   stroke the one its stroke names in HOtherLine; a partner not found is
//   left out and the edit still lands.
// - Each edit that lands is one undo step (CanUndo 1), partners included,
//   after which the grips and joint points are rebuilt from the figure as
//   it now stands. A run-time error puts the drawing back as it was and
//   leaves no undo group open. Redrawing and IsModified are the caller's.
#include "drawing/DiagramState.h"

// The drag that ends at (x, y) in the running move (301 … 351) or grip
// (401 … 431) mode. With blnSnap a whole move lands a reference point of the
// figure on the grid (a line's or shaft's vertex 0, a rectangle's base
// corner, the middle of the picked mark stroke; a circle's centre and a
// text's insertion point are rounded themselves), and a grip goes to the
// rounded release point. A rectangle grip moves the base corner or the
// opposite corner, keeping signed extents; a circle grip sets the radius
// from the centre; an arrow grip 0 or 1 re-makes the head.
// False, changing nothing: the release on the press point, nothing
// selected, another mode. A run-time error shows the error box
// "DgEditFreeGeometry" and gives false.
bool DgEditFreeGeometry(DiagramState& state, double x, double y, bool blnSnap);

// One click in mode 441 (add a vertex) or 442 (remove one) on the selected
// polyline. Adding: below 100 vertices, the click within 4 pixels of a
// segment puts the foot of the perpendicular between that segment's two
// vertices. Removing: from 3 vertices, the first grip strictly within 6
// pixels on both axes goes; an arrow shaft that loses vertex 0 or 1 gets its
// head re-made at the new tip. False, changing nothing, for a refused click
// or another mode. A run-time error is not trapped here: it reaches the
// caller with the drawing as before.
bool DgEditFreeLinePoint(DiagramState& state, double x, double y);
