#pragma once
// What every edit of boxes and relation lines must leave for the eye: lines
// attached to their boxes and couple lines and orthogonal; and the geometry
// of a whole drawing, to compare it before an edit and after its undo.
#include "drawing/DiagramState.h"

#include <QPointF>
#include <QString>
#include <utility>
#include <vector>

class CanvasDocument;

// Every relation line of the drawing as a user must see it after a move:
// each end inside the frame its HJoint item names, the last vertex of each
// hanging line on its couple line, every segment horizontal or vertical,
// and a double line's background on its front line.
void ExpectLinesAttached(DiagramState& state);

// The geometry of every live entity, by handle, to compare a drawing before
// an edit with the drawing after its undo.
std::vector<std::pair<QString, std::vector<QPointF>>> DrawingGeometry(const CanvasDocument& document);
