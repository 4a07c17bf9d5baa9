#pragma once
// The placing of imported persons: their area follows the pointer, and a
// click puts them there and closes the import window.
#include "editing/CanvasModeFamily.h"

#include <array>

class ImportPlaceMode : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 1> Codes{CanvasModeCode::ImportPlace};

    using CanvasModeFamily::CanvasModeFamily;

    void hover(double x, double y) override;
    bool release(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);
};
