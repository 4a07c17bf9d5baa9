// The pen of the drag and tool previews.
#include "editing/PreviewBand.h"

#include "drawing/modDgGeometry.h"

#include <algorithm>

// Builds previews in the edit state's rubber band. The constructor makes the list long enough for
// indexed writes, the shape methods store points by index, and count() then sets how many are
// valid together with the pen. circle() fills the separate temporary circle instead and leaves the
// band's points and count alone.
PointData operator+(const PointData& a, const PointData& b) {
    return {a.x + b.x, a.y + b.y};
}

PointData operator-(const PointData& a, const PointData& b) {
    return {a.x - b.x, a.y - b.y};
}

PreviewBand::PreviewBand(DiagramState& state, double x, double y, bool snap)
    : e(state.EditState), m_unit(state.GridUnit), m_snap(snap), m_horizontal(!state.IsVertical()),
      m_pointer{x, y} {
    // Grows the list only when it is short and clears nothing, so lasso points from earlier
    // previews survive.
    if (e.RubberBand.size() < static_cast<size_t>(CanvasEditState::MaxRubberBand))
        e.RubberBand.resize(CanvasEditState::MaxRubberBand);
}

PointData PreviewBand::snapped(const PointData& p) const {
    if (!m_snap)
        return p;
    return {RoundByUnit(p.x, m_unit, 0), RoundByUnit(p.y, m_unit, 0)};
}

int PreviewBand::joints() const {
    return std::min<int>(e.JointPointCount, static_cast<int>(e.JointPoints.size()));
}

int PreviewBand::grips() const {
    return std::min<int>(e.GripCount, static_cast<int>(e.Grips.size()));
}

void PreviewBand::count(int n) {
    e.RubberBandCount = static_cast<int16_t>(n);
    e.RubberBandPen = CanvasEditState::BandPen;
}

void PreviewBand::closedRect(const PointData& a, const PointData& b) {
    point(0, a);
    point(1, {a.x, b.y});
    point(2, b);
    point(3, {b.x, a.y});
    point(4, a);
    count(5);
}

void PreviewBand::circle(const PointData& centre, double radius) {
    e.TempCircleX = centre.x;
    e.TempCircleY = centre.y;
    e.TempCircleRadius = radius;
    e.RubberBandPen = CanvasEditState::BandPen;
}

void PreviewBand::shifted(const PointData& b0, int n, bool close) {
    const PointData j0 = joint(0);
    point(0, b0);
    // With joint 0 at (2,3), joint 1 at (5,3) and b0 at (4,4), point 1 becomes (7,4).
    for (int j = 1; j < n; ++j)
        point(j, joint(j) - j0 + b0);
    if (close)
        point(n, b0);
    count(close ? n + 1 : n);
}

void PreviewBand::boxFollowingPointer() {
    if (joints() < 4) {
        none();
        return;
    }
    const PointData d = offset();
    PointData b0 = joint(0) + d;
    // An unmoved box keeps its place even when its corner lies off the grid.
    if (d.x != 0 || d.y != 0)
        b0 = snapped(b0);
    shifted(b0, 4, true);
}
