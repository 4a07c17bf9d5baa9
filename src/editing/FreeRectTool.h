#pragma once
// The rectangle tool: a click takes the first corner, the next the opposite
// one and adds the rectangle; a right click after the first corner starts
// again.
#include "editing/FreeFigureTool.h"

#include <array>

class FreeRectTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::AddRectFirst, CanvasModeCode::AddRectSecond};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;
    void rightRelease(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
