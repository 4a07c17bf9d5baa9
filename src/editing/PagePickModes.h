#pragma once
// The page picks: a click on a page makes it the title page or the last
// (postscript) page, which ends the pick, or toggles its non-printing flag,
// which waits for the next click.
#include "editing/CanvasModeFamily.h"

#include <array>

class PagePickModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 3> Codes{CanvasModeCode::PickTitlePage, CanvasModeCode::PickLastPage,
                                                  CanvasModeCode::PickNotPrint};

    using CanvasModeFamily::CanvasModeFamily;

    bool release(double x, double y) override;
};
