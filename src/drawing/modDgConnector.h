#pragma once
// Connector geometry of the relation lines: the four-vertex orthogonal
// connector a line is first drawn with, and where a probe parallel to an axis
// meets a relation polyline. Plain computations: they draw nothing and trap
// no errors. Coordinates are drawing millimetres, y upwards.
#include "common/modQuorvane_geometry.h"

#include <cstdint>

class CanvasEntity;

// The four vertices from (x1, y1) to (x2, y2), written into pts[0..3]; always
// true. dblGridUnit is the grid step G.
// - intAxis 0 (vertical first): kind 2 (a parent-child line) leaves upwards by
//   a stub of 16 + G, runs across at that height and down or up to the end;
//   any other kind bends halfway between the two y values.
// - intAxis not 0 (horizontal first): kind 2 leaves leftwards by 16 + G, any
//   other kind bends halfway between the two x values.
// Consecutive vertices may coincide.
bool GetRelLinePoints(int16_t intAxis, double x1, double y1, double x2, double y2, int16_t intKind,
                      double dblGridUnit, PointData pts[4]);

// Where the probe through (x, y) meets the polyline: intAxis 0 probes along
// the vertical line through x (segments with both ends at that x are
// skipped), any other value along the horizontal line through y. A crossing
// at or above the point (at or right of it) is preferred to any below (left of)
// it, and on each side the nearest one counts. True with the crossing in
// (dblOutX, dblOutY); false, leaving them unchanged, when the probe meets no
// segment (a polyline of fewer than two vertices included).
bool GetLineCrossPoint(int16_t intAxis, const CanvasEntity& polyline, double x, double y, double& dblOutX,
                       double& dblOutY);
