#pragma once
// The part of the canvas editing state that the drawing code reads. It lives
// inside the DiagramState; the editing code fills the rubber band and the
// grip list, the drawing code reads them.
#include "common/modQuorvane_geometry.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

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
};

// Fills the grip list from a polyline of m vertices: m + 1 grips, the first
// vertex, the middle of every segment in order, and the last vertex. A
// polyline without vertices leaves no grip. The dragged grip is reset to -1.
void MakeGripList(CanvasEditState& edit, const CanvasEntity& polyline);
