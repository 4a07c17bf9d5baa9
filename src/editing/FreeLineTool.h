#pragma once
// The line and arrow tools: each click adds a vertex, a double click adds
// the last one and the figure, a right click takes the last vertex back (or,
// with none, ends the tool).
#include "editing/FreeFigureTool.h"

#include <array>

class FreeLineTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::AddLine, CanvasModeCode::AddArrow};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;
    void doubleClickRelease(double x, double y) override;
    void rightRelease(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
