#pragma once
// Joints of relation lines: inserting a pair of coincident vertices where the
// user clicked on the selected line (so that a step can be pulled out of it
// afterwards), taking such a pair out again, and keeping the lines that hang
// from a couple line attached to it after the couple line moved.
//
// The selected line is the first entity of the selection set "Selection"; its
// grips are the state's grip list (MakeGripList). Click tolerances are screen
// pixels, converted with the document's pixel size: 4 pixels to add a joint,
// 6 to delete one. Coordinates are drawing millimetres, y upwards.
#include "drawing/DiagramState.h"
#include "drawing/modDgLineRoute.h"

#include <vector>

class CanvasEntity;
class DgPersonBoxField;

// Inserts a joint into the segment of the selected polyline that (x, y) hits
// within 4 pixels (the lower segment where two meet): two vertices at the foot
// of the perpendicular from the point onto that segment's line. One undo step
// (with the background of a double line); CanUndo becomes 1. False, changing
// nothing and opening no undo group, when nothing is selected, the first
// selected entity is no polyline or no segment is hit; false after a run-time
// error (error box "DgAddRelLineJoint", the drawing as before). IsModified is
// the caller's.
bool DgAddRelLineJoint(DiagramState& state, double x, double y);

// Removes two vertices at the first grip within 6 pixels of (x, y) and
// straightens the line across the gap: the vertex before them takes the
// coordinate of the one after them that keeps the segments alternating along
// the two axes. The ends and the middles of the first and the last segment
// start no deletion, and a line needs at least 5 vertices (the middle of the
// second-last segment deletes the pair before it). One undo step; CanUndo
// becomes 1. False, changing nothing, on a refused click; false after a
// run-time error (error box "DgDeleteRelLineJoint", the drawing as before).
bool DgDeleteRelLineJoint(DiagramState& state, double x, double y);

// Re-attaches the parent-child lines hanging from the couple line (HJointLine
// naming it) after it moved or changed shape: a line whose last vertex lies
// exactly on the couple line stays; otherwise its last vertex goes to where
// the probe across the sibling axis through its second-last vertex meets the
// couple line, or, when that probe misses, both last vertices go onto the line
// through the couple line's middle (taken between its two ends), the last
// one onto the couple line itself; a line missed by both probes stays. Sets
// the vertices directly: opens no undo group (it runs inside the caller's),
// leaves the background of a double line alone and traps no error.
void DgRenewJointLines(DiagramState& state, CanvasEntity& coupleLine);

// After the boxes grew or moved: pulls the ends of every relation line joined
// to them back into them (DgFitRelLineToPerson), re-joins the lines hanging
// from every couple line joined to them, and routes afresh (DgRouteChildLineAnew) each parent-child line of theirs, or passing
// where they now lie, that would otherwise run under a person box between
// the boxes at its ends or, on a statutory list, leave its single parent's
// box apart from its siblings' lines (DgChildLineMissesParentBar).
// field holds every person box of the drawing where it now lies, sealed
// (built from the document when not given). When many boxes changed (a whole
// drawing renewed) the lines joined to them are all there is to look at, and
// no line is looked for by place.
// fitEnds is false where the caller fitted each box's lines already, as the
// renewal of a box and the push of covered boxes do.
void DgRejoinLinesOfBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames,
                          const DgPersonBoxField& field, bool fitEnds = true);
void DgRejoinLinesOfBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames, bool fitEnds = true);
// The field of every person box of the drawing where it now lies, sealed:
// for a caller that re-joins the lines of boxes again and again, moving its
// own boxes in it (DgPersonBoxField::moveTo) instead of building it anew.
DgPersonBoxField DgPersonBoxFieldOf(const CanvasDocument& document);
