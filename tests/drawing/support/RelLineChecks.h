#pragma once
// What every edit of boxes and relation lines must leave for the eye: lines
// attached to their boxes and couple lines and orthogonal; and the geometry
// of a whole drawing, to compare it before an edit and after its undo.
#include "drawing/DiagramState.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CanvasDocument;

// Every relation line of the drawing as a user must see it after a move:
// each end inside the frame its HJoint item names, the last vertex of each
// hanging line on its couple line, every segment horizontal or vertical,
// and a double line's background on its front line.
void ExpectLinesAttached(DiagramState& state);

// Where the relation lines fail a reader of the printed drawing, where boxes
// are filled and may have no frame, so that whatever runs under a box is
// hidden. One text a fault, none for a sound drawing:
// - a line hanging on a couple line leaves it outside every person box;
// - a parent-child line to a single parent (or to parents without a couple
//   line) ends inside that parent's box, so that it leaves the box at its edge;
// - each line starts inside the box it joins first, and a line joined at its
//   last vertex ends inside that box;
// - between the boxes at its ends, no piece of any relation line runs inside a
//   person box.
QStringList RelLineFaults(const DiagramState& state);

// Where each line of a child of the person alone (a parent-child line joined
// to the person's box at its last vertex) comes out of that box, walked back
// from its last vertex: on a print without frames the line is seen up to
// there. In the order of the document's index; empty when the person has no
// box.
std::vector<QPointF> ChildLineExits(const DiagramState& state, int32_t parentId);

// Every pair of person boxes that overlap or touch, as "id and id".
QStringList BoxesOverlappingOrTouching(const DiagramState& state);

// The geometry of every live entity, by handle, to compare a drawing before
// an edit with the drawing after its undo.
std::vector<std::pair<QString, std::vector<QPointF>>> DrawingGeometry(const CanvasDocument& document);
