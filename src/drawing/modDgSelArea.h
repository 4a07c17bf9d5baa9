#pragma once
// The lasso test of the free selection: whether an entity lies wholly inside
// the outline the user drew. The outline is prepared once (its bounding box
// and its edges sorted into horizontal bands) so that a large lasso tested
// against many entities stays cheap.
#include "common/modQuorvane_geometry.h"
#include "platform/canvas/CanvasTypes.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

class SelectionArea {
public:
    // The polygon of the first intCount points of vertices (fewer when the
    // vector is shorter; none below 1). The vertices must outlive the area.
    SelectionArea(const std::vector<PointData>& vertices, int16_t intCount);

    bool isEmpty() const { return m_count < 1; }
    // The polygon's bounding box (meaningless while empty).
    const CanvasBox& bounds() const { return m_bounds; }
    // True when the polygon winds around the point, in either direction: the
    // answer of the angle sum (IsPointInPolygon) for every point off the
    // outline, found by counting signed edge crossings instead of summing
    // angles. Self-crossing outlines count by winding, not by parity.
    bool contains(const PointData& p) const;

private:
    int bandOf(double y) const;

    const std::vector<PointData>& m_vertices;
    int m_count;
    CanvasBox m_bounds;
    // The edges (by their first vertex) whose y range meets each band of
    // equal height between the bounds' bottom and top.
    std::vector<std::vector<int>> m_bands;
    double m_bandHeight = 0;
};

// True when every characteristic point of the entity lies inside the area:
// a line's ends, a polyline's vertices (none: true), a rectangle's four
// corners (signed extents), a circle's top, right, bottom and left points,
// a text's box corners. Any other type, or an empty area: false.
bool IsFigureInSelArea(const SelectionArea& area, const CanvasEntity& entity);
