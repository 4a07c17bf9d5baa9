// Free-figure moves, grip drags and vertex clicks.
#include "editing/FreeFigureEditModes.h"

#include "drawing/modDgFigurePoints.h"
#include "editing/PreviewBand.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

// Previews and completes the edits of a selected free figure. The preview helpers read the held
// joints, the grips and the edit state and fill the band, with dragPreview choosing the helper by
// mode. On release the mode again picks the path: a vertex click, a grip drag, or otherwise a
// move. Each path hands the point to a completion and then resets the edit state it used.
void previewMove(PreviewBand& band) {
    const int n = band.joints();
    const int16_t mode = band.edit().Mode;
    // Without a joint there is nothing to snap by, and a figure with too many joints gets no
    // outline at all instead of a shortened one.
    if (n < 1 || n >= CanvasEditState::MaxRubberBand) {
        band.none();
        return;
    }
    // Snapping applies to where joint 0 lands, not to the pointer: joint 0 at (10, 10) with offset
    // (3, 4) snaps from (13, 14).
    band.shifted(band.snapped(band.joint(0) + band.offset()), n, mode == MoveRect || mode == MoveText);
}

void previewCircleMove(PreviewBand& band) {
    if (band.joints() < 1)
        return;
    band.circle(band.snapped(band.joint(0) + band.offset()), band.edit().TempCircleRadius);
}

// A mark's box of both strokes, moved with the middle of the picked stroke.
void previewMarkMove(PreviewBand& band) {
    if (band.joints() < 2) {
        band.none();
        return;
    }
    const PointData a = band.joint(0);
    const PointData b = band.joint(1);
    const PointData c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const PointData moved = band.snapped(c + band.offset());
    // Both corners keep their distance from the middle. With a (0, 0), b (4, 2) and moved (10,
    // 10), c is (2, 1) and the corners are (12, 11) and (8, 9).
    band.closedRect(c - a + moved, c - b + moved);
}

// The dragged vertex at the pointer with its neighbours.
void previewLineGrip(PreviewBand& band) {
    const int m = band.grips();
    const int g = band.edit().GripIndex;
    if (m < 2 || g < 0 || g >= m) {
        band.none();
        return;
    }
    const PointData q = band.landed();
    // An end vertex has one neighbour, so two points are enough; an inner one needs three. With
    // five grips, grip 2 gives grip 1, the pointer and grip 3.
    if (g == 0) {
        band.point(0, q);
        band.point(1, band.grip(1));
        band.count(2);
    } else if (g == m - 1) {
        band.point(0, q);
        band.point(1, band.grip(g - 1));
        band.count(2);
    } else {
        band.point(0, band.grip(g - 1));
        band.point(1, q);
        band.point(2, band.grip(g + 1));
        band.count(3);
    }
}

void previewRectGrip(PreviewBand& band) {
    if (band.joints() < 3) {
        band.none();
        return;
    }
    // These are copies, so moving the grip leaves the held corners as they were for the next
    // preview.
    PointData base = band.joint(0);
    PointData opposite = band.joint(2);
    MoveRectGrip(band.edit().GripIndex, band.landed(), base, opposite);
    band.closedRect(base, opposite);
}

void previewCircleGrip(PreviewBand& band) {
    if (band.joints() < 1)
        return;
    const PointData q = band.landed();
    const PointData c = band.joint(0);
    // The grip sets the radius alone: centre (0, 0) and pointer (3, 4) give 5.
    band.circle(c, std::hypot(q.x - c.x, q.y - c.y));
}

} // namespace

void FreeFigureEditModes::drag(double x, double y) {
    if (!isVertexClick())
        m_context.showDragOutline(x, y);
}

bool FreeFigureEditModes::release(double x, double y) {
    if (isVertexClick())
        releaseVertexClick(x, y);
    else if (isGripDrag())
        releaseGrip(x, y);
    else
        releaseMove(x, y);
    return true;
}

void FreeFigureEditModes::releaseMove(double x, double y) {
    const bool moved = m_context.completions.DgEditFreeGeometry(x, y, m_context.snap());
    clearTemporaryFigures();
    if (moved)
        m_context.drawingChanged();
    else
        m_context.window.refresh();
    edit().Mode = Select;
}

void FreeFigureEditModes::releaseGrip(double x, double y) {
    if (m_context.completions.DgEditFreeGeometry(x, y, m_context.snap())) {
        clearTemporaryFigures();
        m_context.drawingChanged();
    }
    // -1 stands for no grip; previewLineGrip rejects any negative index.
    edit().GripIndex = -1;
    edit().Mode = Select;
    m_context.pointerToArrow();
}

void FreeFigureEditModes::releaseVertexClick(double x, double y) {
    if (m_context.completions.DgEditFreeLinePoint(x, y))
        m_context.drawingChanged();
    // The mode stays, so the next click can edit another vertex.
    edit().GripIndex = -1;
}

void FreeFigureEditModes::clearTemporaryFigures() {
    edit().TempCircleRadius = 0;
    edit().JointPointCount = 0;
    edit().RubberBandCount = 0;
}

void FreeFigureEditModes::dragPreview(PreviewBand& band) {
    switch (band.edit().Mode) {
    case MoveLine:
    case MoveArrow:
    case MoveRect:
    case MoveText:
        previewMove(band);
        break;
    case MoveCircle:
        previewCircleMove(band);
        break;
    case MoveMark:
        previewMarkMove(band);
        break;
    case LineGripDrag:
    case ArrowGripDrag:
        previewLineGrip(band);
        break;
    case RectGripDrag:
        previewRectGrip(band);
        break;
    case CircleGripDrag:
        previewCircleGrip(band);
        break;
    default:
        break;
    }
}
