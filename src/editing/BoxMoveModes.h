#pragma once
// The box moves: a picked person's box, or the box around a multiple
// selection, follows the pointer while the left button is held and lands on
// release through its moving procedure.
#include "editing/CanvasModeFamily.h"

#include <array>

class BoxMoveModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::PersonDrag, CanvasModeCode::AreaDrag};

    using CanvasModeFamily::CanvasModeFamily;

    void drag(double x, double y) override;
    bool release(double x, double y) override;

    static void dragPreview(PreviewBand& band);

private:
    bool releasePerson(double dx, double dy);
    void releaseArea(double dx, double dy);
};
