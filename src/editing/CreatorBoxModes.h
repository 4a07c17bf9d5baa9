#pragma once
// The creator box: while waiting, a press inside the box on the footer page
// starts its drag; the box follows the pointer and lands on release, and
// the next press may move it again.
#include "editing/CanvasModeFamily.h"

#include <array>

class CreatorBoxModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::CreatorWait, CanvasModeCode::CreatorDrag};

    using CanvasModeFamily::CanvasModeFamily;

    void press(double x, double y) override;
    void drag(double x, double y) override;
    bool release(double x, double y) override;

    static void dragPreview(PreviewBand& band);
};
