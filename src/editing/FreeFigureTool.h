#pragma once
// What the free-figure tools share: a click hands its point to the tool's
// procedure (DgAddFreeGeometry), which collects it or, with the last point,
// adds the figure; the figure's preview follows the pointer meanwhile.
#include "editing/CanvasModeFamily.h"

class FreeFigureTool : public CanvasModeFamily {
public:
    using CanvasModeFamily::CanvasModeFamily;

protected:
    // A point the procedure collects; it changes the mode and redraws itself
    // where the point completes a figure.
    void collectPoint(double x, double y);
    // The point that completes a figure: the collected points and the
    // preview are dropped, the drawing redrawn and marked modified.
    void completeFigure(double x, double y);
};
