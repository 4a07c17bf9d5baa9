#pragma once
// The text tool: every click writes the text panel's text there.
#include "editing/FreeFigureTool.h"

#include <array>

class FreeTextTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 1> Codes{CanvasModeCode::AddText};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
