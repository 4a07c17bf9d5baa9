#pragma once
// Reshaping the selected relation line by one of its grips (canvas mode 31):
// the grip's point goes to the release point while the line stays
// orthogonal, its ends stay on their person frames and the last end of a
// line hanging from a couple line stays on that couple line.
//
// Contract:
// - Works on the first member of "Selection" and on the edit state as the
//   pick left it: the press point (DownX, DownY), the line's vertices
//   (JointPoints, JointPointCount), its grips (GripCount = vertices + 1) and
//   the dragged grip (GripIndex). It never reads the vertices from the line.
// - Segment k (from vertex k-1 to k) runs vertically for odd k in vertical
//   writing and horizontally for odd k in horizontal writing.
// - A frame is its position point with a signed width and height; a couple
//   line's limits are its bounding box.
// - IsModified and the rebuilding of the grips are the caller's.
#include "drawing/DiagramState.h"

// Applies the drag of grip GripIndex to (x, y) (with blnSnap each coordinate
// rounded to the nearest grid step first) and puts every line hanging from
// the reshaped line back onto it, as one undo step; CanUndo becomes 1.
// - Grip 0 (first end): the point is clamped into the HJoint1 frame, axis by
//   axis, and the next vertex keeps the end segment's direction.
// - The last grip (last end): clamped into the HJoint2 frame; on a line
//   hanging from a couple line (HJointLine) it is held within the couple
//   line's extent across the sibling axis and slid onto the couple line
//   where the probe meets it (it keeps the dragged coordinate where the
//   probe meets nothing).
// - A middle grip moves its segment across: the first segment's within the
//   HJoint1 frame's width (vertical writing) or height (horizontal writing),
//   the last segment's within the HJoint2 frame's and, on a hanging line,
//   within the couple line's extent, the last vertex kept on it. Inner
//   segments are free.
// False, changing nothing and opening no undo group: nothing selected, the
// release on the press point (even where snapping would move it), or a first
// member that is no polyline. A run-time error (e.g. a grip list of another
// line) puts the drawing back as it was, shows the error box "DgEditRelLine"
// and gives false.
bool DgEditRelLine(DiagramState& state, double x, double y, bool blnSnap);
