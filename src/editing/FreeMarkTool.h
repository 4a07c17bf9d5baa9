#pragma once
// The strike-out mark tool: every click puts a mark there.
#include "editing/FreeFigureTool.h"

#include <array>

class FreeMarkTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 1> Codes{CanvasModeCode::AddMark};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
