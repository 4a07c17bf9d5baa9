// The steps the free-figure tools share.
#include "editing/FreeFigureTool.h"

// Passes clicked points to DgAddFreeGeometry, and resets the shared edit state once a completing
// point is accepted.
void FreeFigureTool::collectPoint(double x, double y) {
    m_context.completions.DgAddFreeGeometry(x, y, m_context.snap(), false);
}

void FreeFigureTool::completeFigure(double x, double y) {
    // A refused point leaves the mode and the collected points untouched.
    if (!m_context.completions.DgAddFreeGeometry(x, y, m_context.snap(), false))
        return;
    CanvasEditState& e = edit();
    if (e.Mode == CanvasModeCode::AddCircleRadius)
        e.TempCircleRadius = 0;
    e.JointPointCount = 0;
    e.RubberBandCount = 0;
    m_context.drawingChanged();
}
