#pragma once
// The circle tool: a click takes the centre, the next sets the radius and
// adds the circle; a right click after the centre starts again.
#include "editing/FreeFigureTool.h"

#include <array>

class FreeCircleTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::AddCircleCentre, CanvasModeCode::AddCircleRadius};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;
    void rightRelease(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
