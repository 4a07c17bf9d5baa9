#pragma once
// The part of the canvas editing state that the drawing code reads. It lives
// inside the DiagramState; the editing code fills the rubber band and the
// grip list, the drawing code reads them.
#include "common/modQuorvane_geometry.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

// One inheritance guide segment of the selected person: from the centre of
// its box (x1, y1) to the box of one heir (x2, y2). Kind is the overlay's
// line type: 0 solid for an accepted record, 2 dotted for any other.
struct GuideLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int16_t Kind = 0;
};

struct CanvasEditState {
    // The most vertices the lasso of a free selection holds.
    static constexpr int16_t MaxRubberBand = 2000;

    // The lasso polygon while a free selection runs: the first
    // RubberBandCount points of RubberBand count.
    int16_t RubberBandCount = 0;
    std::vector<PointData> RubberBand;

    // The grips of the selected relation line: the first GripCount points of
    // Grips count (see MakeGripList); GripIndex is the grip being dragged,
    // -1 for none.
    int16_t GripCount = 0;
    std::vector<PointData> Grips;
    int16_t GripIndex = -1;

    // The inheritance guide lines of the selected person: the first
    // GuideLineCount entries of GuideLines count. A command that removes
    // records or persons sets the count to 0.
    int16_t GuideLineCount = 0;
    std::vector<GuideLine> GuideLines;
};

// Fills the grip list from a polyline of m vertices: m + 1 grips, the first
// vertex, the middle of every segment in order, and the last vertex. A
// polyline without vertices leaves no grip. The dragged grip is reset to -1.
void MakeGripList(CanvasEditState& edit, const CanvasEntity& polyline);
