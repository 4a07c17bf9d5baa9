#pragma once
// The change of writing direction of a whole diagram: every entity a quarter
// turn about the drawing origin, texts between upright and sideways, the
// paper turned round and the page grid rebuilt for it.
#include "drawing/DiagramState.h"

#include <QString>

// The other face of a text style: "MSGothic" <-> "VMSGothic", "MSMincho" <->
// "VMSMincho" and the bold "_B" forms of each; any other name is given back
// as it is.
QString DgTwinTextStyle(const QString& strStyle);

// Turns the drawing from vertical into horizontal writing or back, its boxes
// as they are:
// - every point (x, y) goes to (s*y, u*x), with s = -1, u = 1 from vertical
//   writing and s = 1, u = -1 from horizontal writing; a rectangle's new
//   width is s * its old height, its new height u * its old width (signs
//   kept); circles, lines and polylines turn point by point;
// - a text takes the turned image of the box corner that stays its anchor
//   (its box keeps its place), becomes sideways (DgVerticalTextRotation) when
//   it was at rotation 0 and upright (0) otherwise, and takes its style's twin;
// - Direction flips (0 to 1, any other value to 0);
// - the paper turns between portrait and landscape with its margins moved
//   round, page height and width and the sheets down and across are
//   exchanged, a title or last page number above 1 follows its page into the
//   transposed grid, the page grid is rebuilt and every page printed.
// The person boxes are left for the caller to renew. Opens no undo group.
// The new paper and grid are worked out before anything changes, so a grid
// that cannot be built stops it with its run-time error and changes nothing.
void DgTurnDrawing(DiagramState& state);

// The change of writing direction: the drawing turned (DgTurnDrawing) and
// every person box renewed for the new direction (RenewAllPersonBoxes,
// which clears CanUndo; a box that cannot be laid out stops the change with
// its run-time error). Opens no undo group and traps nothing: an error in
// the renewal leaves Direction, paper and grid as they were and the canvas
// to the caller's edit scope. Returns true.
bool DgChangeDirection(DiagramState& state);
