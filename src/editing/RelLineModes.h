#pragma once
// The reshaping of the selected relation line: a grip dragged to a new place
// (the segments beside it follow at right angles), and a click that adds or
// deletes a joint.
#include "editing/CanvasModeFamily.h"

#include <array>

class RelLineModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 3> Codes{CanvasModeCode::RelLineGripDrag, CanvasModeCode::RelLineAddJoint,
                                                  CanvasModeCode::RelLineDelJoint};

    using CanvasModeFamily::CanvasModeFamily;

    void drag(double x, double y) override;
    bool release(double x, double y) override;

    static void dragPreview(PreviewBand& band);

private:
    bool releaseGrip(double x, double y);
    void releaseJointClick(double x, double y);
    void rebuildSelectedLinePoints();
};
