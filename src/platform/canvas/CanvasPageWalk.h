#pragma once
#include "platform/canvas/CanvasPageSurface.h"

#include <vector>

// Takes entities apart into a surface's figures: the one place that knows
// which figures an entity kind is drawn with (a line with hops: its pieces
// in its own outline, then each hop's half ellipse). Keeps its room from
// one entity to the next.
class CanvasPageWalk {
public:
    void draw(const CanvasEntity& entity, CanvasPageSurface& surface);

private:
    std::vector<CanvasLinePiece> m_pieces;
};
