#pragma once
// Where relation lines run among the person boxes. On a print without
// frames a box is filled, so whatever part of a line runs under a box is
// hidden: a line may run inside the boxes it joins at its ends (where it
// starts and ends) and nowhere else. Plain geometry over the drawing; draws
// nothing. Coordinates are drawing millimetres, y upwards.
#include "platform/canvas/CanvasTypes.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CanvasDocument;
class CanvasEntity;

// A person box's frame as drawn (its corner point and signed sides).
CanvasBox DgFrameBox(const CanvasEntity& frame);

// The frame a joint item (HJoint1, HJoint2) of the line names, when it is a
// live rectangle; nullptr otherwise.
const CanvasEntity* DgJointFrame(const CanvasDocument& document, const CanvasEntity& line, const QString& strItem);

// The part [t0, t1] of the segment a-b (t from 0 at a to 1 at b) within the
// box grown by dblGrow on every side (shrunk for a negative value); none when
// the segment misses it.
std::optional<std::pair<double, double>> DgSegmentPartWithin(const QPointF& a, const QPointF& b, const CanvasBox& box,
                                                             double dblGrow);

// The person boxes whose inside may meet the area: every such box, perhaps
// a few more. A caller that keeps its own index of the boxes answers from
// it; DgDocumentBoxesNear asks the document's spatial look-up.
using DgBoxesNear = std::function<void(const CanvasBox& area, std::vector<CanvasBox>& boxes)>;
DgBoxesNear DgDocumentBoxesNear(const CanvasDocument& document);

// True when some piece of the relation line, between the stretch from its
// first vertex that stays in the box HJoint1 names and the stretch to its
// last vertex that stays in the box HJoint2 names, runs inside a person box.
bool DgLineRunsUnderABox(const CanvasDocument& document, const CanvasEntity& line, const DgBoxesNear& boxesNear);

// The pieces of the line that DgLineRunsUnderABox looks at, the frames at
// its two ends given (nullptr where a joint names none): calls piece(a, b)
// for each, from the last vertex back, until one answers true; true when one
// did. The axis-parallel box round a piece (its reach) is where the boxes it
// might run inside are to be sought.
using DgLinePiece = std::function<bool(const QPointF& a, const QPointF& b, const CanvasBox& reach)>;
bool DgAnyPieceBetweenJoints(const CanvasEntity& line, const CanvasEntity* firstFrame, const CanvasEntity* lastFrame,
                             const DgLinePiece& piece);

// True when some part of the piece a-b of a line, longer than a point, runs
// inside the box (its edges not counted).
bool DgPieceRunsInside(const QPointF& a, const QPointF& b, const CanvasBox& box);

// The shortest orthogonal path from `from` to `to` with the fewest bends
// that runs inside none of the boxes, its bends on lines dblClearance outside
// the boxes' edges (or through the two points): the vertices from `from` to
// `to`, bends only. Empty when either point lies inside a box or no such
// path exists. Grows with the square of the number of boxes: for the few
// boxes around one line.
std::vector<QPointF> DgRouteAround(const QPointF& from, const QPointF& to, const std::vector<CanvasBox>& boxes,
                                   double dblClearance);
