// Relation-line grip drags and joint clicks.
#include "editing/RelLineModes.h"

#include "drawing/modDgFigurePoints.h"
#include "editing/PreviewBand.h"
#include "platform/canvas/CanvasEntity.h"

void RelLineModes::drag(double x, double y) {
    if (mode() == CanvasModeCode::RelLineGripDrag)
        m_context.showDragOutline(x, y);
}

bool RelLineModes::release(double x, double y) {
    if (mode() == CanvasModeCode::RelLineGripDrag)
        return releaseGrip(x, y);
    releaseJointClick(x, y);
    return true;
}

// False when no grip is dragged: the release stops there.
bool RelLineModes::releaseGrip(double x, double y) {
    CanvasEditState& e = edit();
    if (e.GripIndex < 0)
        return false;
    // The line is redrawn and marked modified whatever the result.
    if (m_context.completions.DgEditRelLine(x, y, m_context.snap()))
        rebuildSelectedLinePoints();
    e.GripIndex = -1;
    e.RubberBandCount = 0;
    e.Mode = CanvasModeCode::Select;
    m_context.window.redraw();
    m_context.pointerToArrow();
    m_context.state.IsModified = true;
    return true;
}

void RelLineModes::releaseJointClick(double x, double y) {
    CanvasEditState& e = edit();
    const bool done = e.Mode == CanvasModeCode::RelLineAddJoint ? m_context.completions.DgAddRelLineJoint(x, y)
                                                                : m_context.completions.DgDeleteRelLineJoint(x, y);
    if (!done)
        return;
    rebuildSelectedLinePoints();
    e.Mode = CanvasModeCode::Select;
    m_context.pointerToArrow();
    m_context.drawingChanged();
    m_context.window.setNavigation(QString());
    m_context.window.markRelLineMove();
}

void RelLineModes::rebuildSelectedLinePoints() {
    CanvasEntity* line = m_context.firstSelected();
    if (!line)
        return;
    edit().JointPointCount = GetFigureJointPoint(*line, edit().JointPoints);
    edit().GripCount = GetFigureEditPoint(*line, edit().Grips);
}

// The dragged grip at the pointer with the segments beside it, which stay
// at right angles.
void RelLineModes::dragPreview(PreviewBand& band) {
    if (band.edit().Mode != CanvasModeCode::RelLineGripDrag)
        return;
    const int n = band.joints();
    const int g = band.edit().GripIndex;
    const int m = n + 1;
    if (n < 3 || g < 0 || g >= m) {
        band.none();
        return;
    }
    const PointData q = band.landed();
    // The corner of a vertex on the pointer's row (horizontal writing) or
    // column (vertical writing).
    auto corner = [&](const PointData& v) { return band.horizontal() ? PointData{v.x, q.y} : PointData{q.x, v.y}; };
    auto J = [&](int i) { return band.joint(i); };
    if (g == 0) {
        band.point(0, q);
        band.point(1, corner(J(1)));
        band.point(2, J(2));
        band.count(3);
    } else if (g == m - 1) {
        band.point(0, q);
        band.point(1, corner(J(n - 2)));
        band.point(2, J(n - 2));
        band.count(3);
    } else if (g == 1) {
        band.point(0, corner(J(0)));
        band.point(1, corner(J(1)));
        band.point(2, J(2));
        band.count(3);
    } else if (g == m - 2) {
        band.point(0, J(g - 2));
        band.point(1, corner(J(g - 1)));
        band.point(2, corner(J(n - 1)));
        band.count(3);
    } else {
        // A segment across the writing direction moves sideways, one along
        // it up and down.
        const bool across = band.horizontal() ? g % 2 == 0 : g % 2 == 1;
        const PointData a = across ? PointData{q.x, J(g - 1).y} : PointData{J(g - 1).x, q.y};
        const PointData b = across ? PointData{q.x, J(g + 1).y} : PointData{J(g + 1).x, q.y};
        band.point(0, J(g - 1));
        band.point(1, a);
        band.point(2, b);
        band.point(3, J(g + 1));
        band.count(4);
    }
}
