#pragma once
// The outlines a drag or a waiting tool shows while the pointer moves: the
// rubber band and the temporary circle of the edit state, computed from the
// pointer, the press point and the points the press or the arming command
// collected. A preview never changes the drawing; the completing procedure
// recomputes the edit on its own.
//
// Contract:
// - Only the band (sized to CanvasEditState::MaxRubberBand on first use)
//   and the circle are written; nothing else is allocated.
// - A mode's preview that would need more points than the edit state holds
//   (a relation line of fewer than three vertices, a missing corner) shows
//   nothing: no point list is read past its count.
// - Snapping rounds a point to the nearest grid point (GridUnit) per axis.
// - The caller refreshes the view; a preview never redraws the drawing.
// - Each mode's outline is its family's (CanvasModeFamilies).
#include "drawing/DiagramState.h"
#include "editing/PreviewBand.h"

// The outline of the running drag (left button held) at pointer (x, y).
void DgDragPreview(DiagramState& state, double x, double y, bool blnSnap);

// The preview of the waiting tool (no button held) at pointer (x, y); the
// text tool reads what it will write from text.
void DgToolPreview(DiagramState& state, double x, double y, bool blnSnap, const PreviewText& text);
