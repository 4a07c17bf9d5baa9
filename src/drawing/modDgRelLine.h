#pragma once
// Relation lines between person boxes: drawing a couple or parent-child line,
// deleting it, switching its style, and pulling its ends back into a box that
// moved or changed size.
//
// A relation line is an orthogonal polyline of four vertices (when drawn):
// - single (style 0) or adoption (style 2, line type 2): one polyline on
//   "RelationLine", colour 7, weight 20, DataType 101;
// - double (style 1): a background polyline on "RelationLineDblBG" (colour 7,
//   weight 80, DataType 102 and nothing else) under a front polyline on
//   "RelationLineDbl" (colour 255, weight 20, DataType 101) whose hLineBack
//   names the background.
// The line (the front line) carries, in this order, DataType, hLineBack
// (double only), RelationID, RelationType (1 couple, 2 parent-child),
// HJoint1 (handle of the first person's box), HJoint2 (handle of the box at
// the last vertex, empty for a line hanging on a couple line) and HJointLine
// (only on a line hanging on a couple line: that line's handle).
//
// None of these opens an undo group, restacks (except DgSetRelLineDouble when
// it makes a line double) or redraws: the caller does.
#include "drawing/DiagramState.h"
#include "drawing/modDgLineRoute.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class CanvasDocument;
class CanvasEntity;
class DgRejoinBoxes;

// Draws one relation line between boxes already on the canvas; vertical
// writing (DgAddRelLine) or horizontal writing (DgAddRelLineH).
// - couple line: relation id = the couple record's id, person 1 the husband,
//   person 2 the wife, person 3 0, type 1;
// - parent-child line: the relation record's id, person 1 the child, person
//   2 the father and person 3 the mother (0 when none), type 2.
// The line starts 16 inside person 1's box on its middle line (snapped to the
// grid from the corner). It ends at the one found box of persons 2 and 3, or,
// when both have boxes, on their couple line: at the end of a sibling line
// already hanging there, else at a drop point between the boxes; when no probe
// along the sibling axis meets the couple line, halfway along it. Both boxed
// without a couple line: HJoint2 names the father's box and the end lies on
// his middle line, at the parents' mean depth (the mean of their tops less 16
// in vertical writing, of their left edges plus 16 in horizontal writing).
// Returns the line (the front line of a double line); nullptr when person 1
// or both of persons 2 and 3 have no box (nothing drawn), or after a run-time
// error (error box "DgAddRelLine").
CanvasEntity* DgAddRelLine(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1, int32_t lngPerson2,
                           int32_t lngPerson3, int16_t intRelationType, int16_t intStyle);
CanvasEntity* DgAddRelLineH(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1, int32_t lngPerson2,
                            int32_t lngPerson3, int16_t intRelationType, int16_t intStyle);

// The same, by the state's writing direction: DgAddRelLine in vertical
// writing, DgAddRelLineH in horizontal writing.
CanvasEntity* DgAddRelLineInDirection(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1,
                                      int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType,
                                      int16_t intStyle);
// DgAddRelLineInDirection for a command that is whole or not at all: a
// run-time error passes to the caller instead of showing its box.
CanvasEntity* AddRelLineInDirection(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1,
                                    int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType, int16_t intStyle);

// The style of a relation's line: a couple line is double except for the
// couple codes 3 (内縁) and 4 (愛人); an adopted child's line is an adoption
// line; every other line is single.
int16_t CoupleLineStyle(int16_t intCoupleRelCode);
int16_t ChildLineStyle(int16_t intFamilyType);

// Deletes the line of the relation (with the background of a double line);
// false when the relation has no line. Lines hanging on it stay.
bool DgDeleteRelLine(DiagramState& state, int32_t lngRelationID);

// Gives the relation's line the style in place (0 single, 1 double, 2
// adoption), keeping its vertices and its RelationID, RelationType and joint
// items. False, changing nothing, when there is no line, for a double line
// asked to become double, or for any other style.
bool DgSetRelLineDouble(DiagramState& state, int32_t lngRelationID, int16_t intStyle);

// Pulls the ends of the lines joined to the frame back into it: an end
// coordinate outside the box goes to the box's middle snapped to the grid
// (a box narrower than two grid units: half a unit inside the corner side),
// and the vertex next to it follows, so the end segment keeps its direction.
// A coordinate within the box, edges included, stays. The lines are found
// through the document's index of joint handles.
void DgFitRelLineToPerson(DiagramState& state, CanvasEntity& frame);

// Draws the parent-child line's route afresh, as a new line of the relation
// is drawn, from its child's box (HJoint1) to where its last vertex lies now
// (on the couple line, or in the parent's box): for a line that boxes which
// grew or moved now cover. Where that plain route still runs under a box,
// the line goes round the boxes near it instead (DgRouteAround), leaving the
// child's box as the plain route does and entering a single parent's box
// from beyond its edge, with as many vertices as it needs. The line keeps its
// last vertex and its items; a line whose child box is gone stays as it is.
// On a statutory list a line to a single parent (no couple line) whose child
// lies beyond the parent's bar (one grid unit past the parent's box on the
// children's side) ends at the parent's anchor instead and bends on that bar,
// so that the lines of one parent's children leave its box at one point.
// For a line that runs under a box as it lies (DgLineRunsUnderABox among the
// same boxes): a plain route that is the line as it was runs under one still.
void DgRouteChildLineAnew(DiagramState& state, CanvasEntity& line, const DgRejoinBoxes& boxes);

// True for a statutory list's line to a single parent, its child beyond the
// parent's bar, that does not enter the parent's box at its anchor along the
// writing axis from that bar or from beyond it: printed without frames, it
// would leave the parent's text apart from its siblings' lines.
bool DgChildLineMissesParentBar(const DiagramState& state, const CanvasEntity& line, const DgRejoinBoxes& boxes);
