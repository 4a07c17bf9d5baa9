// The strike-out mark tool.
#include "editing/FreeMarkTool.h"

#include "editing/PreviewBand.h"

void FreeMarkTool::hover(double x, double y) {
    m_context.showToolPreview(x, y);
}

bool FreeMarkTool::release(double x, double y) {
    completeFigure(x, y);
    return true;
}

// A 4 x 4 box around the pointer.
void FreeMarkTool::toolPreview(PreviewBand& band, const PreviewText&) {
    const PointData q = band.landed();
    band.closedRect({q.x - 2, q.y - 2}, {q.x + 2, q.y + 2});
}
