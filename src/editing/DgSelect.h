#pragma once
// Area selection on the canvas: a dragged rectangle or a lasso takes the
// person boxes (by their frames) and free figures lying wholly inside it,
// with the partners of the taken figures (an arrow's head, a mark's other
// stroke). One person box taken alone becomes the selected person and the
// person grid follows; anything else is framed by the selected-area box.
//
// Contract:
// - The document's selection set "Selection" is emptied first and then holds
//   each taken entity once; AreaActive is reset.
// - Box texts and relation lines are never taken; an arrow head only with
//   its shaft.
// - With snapping on, the area box is widened outward to the grid: its
//   minimum edges rounded down, its maximum edges rounded up, wherever the
//   box lies.
// - Nothing is trapped: a failure of the canvas reaches the caller.
#include "drawing/DiagramState.h"
#include "editing/CanvasEditorPorts.h"

// The rectangle of two opposite corners (any order, bounds included).
// Returns true when something was taken.
bool DgSelectRect(DiagramState& state, CanvasEditorWindow& window, double x1, double y1, double x2, double y2);

// The lasso of the edit state's rubber band (its first RubberBandCount
// points). Returns true when something was taken.
bool DgSelectFree(DiagramState& state, CanvasEditorWindow& window);
