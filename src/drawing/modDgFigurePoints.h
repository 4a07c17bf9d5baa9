#pragma once
// The grips and the joint points of one canvas entity: the handles a press
// can take to reshape the selected figure, and the outline a drag of the
// whole figure or box shifts with the pointer. Both are pure reads of the
// entity; they change nothing in the drawing.
#include "common/modQuorvane_geometry.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

// The grips of the entity, in index order, into points from index 0 (the
// vector is sized to the count); returns the count:
// - line: start, end (2);
// - polyline on "RelationLine" or "RelationLineDbl" of n vertices: the first
//   vertex, the middle of every segment, the last vertex (n + 1; a polyline
//   without vertices none);
// - any other polyline: every vertex (n);
// - rectangle of base corner B and signed extents w, h: B, B + (0, h/2),
//   B + (0, h), B + (w/2, h), B + (w, h), B + (w, h/2), B + (w, 0),
//   B + (w/2, 0) (8): corners at even, edge middles at odd indices;
// - circle of centre C and radius r: top, right, bottom, left (4);
// - any other type (text): 0, points left as they were.
// A run-time error shows the error box "GetFigureEditPoint" and gives 0.
int16_t GetFigureEditPoint(const CanvasEntity& entity, std::vector<PointData>& points);

// The joint points of the entity in the same manner: a line's ends (2), a
// polyline's vertices (n), a rectangle's B, B + (0, h), B + (w, h),
// B + (w, 0) (4), a text's box corners c0, c3, c2, c1 (4, once around the
// box); 0 for any other type (a circle), points left as they were. A
// run-time error shows the error box "GetFigureJointPoint" and gives 0.
int16_t GetFigureJointPoint(const CanvasEntity& entity, std::vector<PointData>& points);

// The relation-line grips of a polyline's vertices: the first vertex, every
// segment's middle, the last vertex; none for no vertex.
std::vector<PointData> RelationLineGrips(const CanvasEntity& polyline);

// A rectangle reshaped by its grip (the order of GetFigureEditPoint) dragged
// to the point to: a corner grip takes that corner there, an edge-middle grip
// only the coordinate across its edge. base is the base corner B, opposite
// the corner B + (w, h); both are changed in place, so the extents keep their
// signs. A grip outside 0 … 7 changes nothing.
void MoveRectGrip(int intGrip, const PointData& to, PointData& base, PointData& opposite);
