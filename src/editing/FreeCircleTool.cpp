// The circle tool.
#include "editing/FreeCircleTool.h"

#include "editing/PreviewBand.h"

#include <cmath>

void FreeCircleTool::hover(double x, double y) {
    // Before the centre is taken there is nothing to measure from, so the preview follows the
    // pointer only in the radius mode.
    if (mode() == CanvasModeCode::AddCircleRadius)
        m_context.showToolPreview(x, y);
}

bool FreeCircleTool::release(double x, double y) {
    if (mode() == CanvasModeCode::AddCircleCentre)
        collectPoint(x, y);
    else
        completeFigure(x, y);
    return true;
}

void FreeCircleTool::rightRelease(double x, double y) {
    // Without a centre the right click is left to the base class. With one, the centre, the band
    // and the temporary radius are dropped and the mode steps back, so the tool stays armed for a
    // new centre.
    if (mode() != CanvasModeCode::AddCircleRadius) {
        FreeFigureTool::rightRelease(x, y);
        return;
    }
    edit().TempCircleRadius = 0;
    edit().JointPointCount = 0;
    edit().RubberBandCount = 0;
    edit().Mode = CanvasModeCode::AddCircleCentre;
    m_context.window.refresh();
}

// The radius from the centre to the pointer, and the circle it makes.
void FreeCircleTool::toolPreview(PreviewBand& band, const PreviewText&) {
    if (band.edit().Mode != CanvasModeCode::AddCircleRadius)
        return;
    if (band.joints() < 1) {
        band.none();
        return;
    }
    const PointData c = band.joint(0);
    const PointData q = band.landed();
    band.point(0, c);
    band.point(1, q);
    band.count(2);
    // Centre (10, 10) and pointer (13, 14) give the radius 5.
    band.circle(c, std::hypot(q.x - c.x, q.y - c.y));
}
