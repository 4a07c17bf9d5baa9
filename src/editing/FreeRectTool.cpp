// The rectangle tool.
#include "editing/FreeRectTool.h"

#include "editing/PreviewBand.h"

// Builds a rectangle from two clicks, the mode telling which corner is due. The first release
// collects a corner, the second completes the figure, and the preview runs in between.
void FreeRectTool::hover(double x, double y) {
    if (mode() == CanvasModeCode::AddRectSecond)
        m_context.showToolPreview(x, y);
}

bool FreeRectTool::release(double x, double y) {
    if (mode() == CanvasModeCode::AddRectFirst)
        collectPoint(x, y);
    else
        completeFigure(x, y);
    return true;
}

void FreeRectTool::rightRelease(double x, double y) {
    if (mode() != CanvasModeCode::AddRectSecond) {
        FreeFigureTool::rightRelease(x, y);
        return;
    }
    // The held corner and the mode are reset together, as a release in AddRectSecond would
    // complete a figure from that corner.
    edit().JointPointCount = 0;
    edit().RubberBandCount = 0;
    edit().Mode = CanvasModeCode::AddRectFirst;
    m_context.window.refresh();
}

// The rectangle from the first corner to the pointer.
void FreeRectTool::toolPreview(PreviewBand& band, const PreviewText&) {
    if (band.edit().Mode != CanvasModeCode::AddRectSecond)
        return;
    if (band.joints() < 1) {
        band.none();
        return;
    }
    band.closedRect(band.joint(0), band.landed());
}
