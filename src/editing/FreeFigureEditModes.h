#pragma once
// The edits of the selected free figure: the whole figure dragged to a new
// place, one of its grips dragged to reshape it, and clicks that add or
// delete vertices of a free line or arrow shaft.
#include "editing/CanvasModeFamily.h"

#include <array>

class FreeFigureEditModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 12> Codes{
        CanvasModeCode::MoveLine,     CanvasModeCode::MoveArrow,     CanvasModeCode::MoveRect,
        CanvasModeCode::MoveCircle,   CanvasModeCode::MoveText,      CanvasModeCode::MoveMark,
        CanvasModeCode::LineGripDrag, CanvasModeCode::ArrowGripDrag, CanvasModeCode::RectGripDrag,
        CanvasModeCode::CircleGripDrag, CanvasModeCode::AddVertex,   CanvasModeCode::DelVertex};

    using CanvasModeFamily::CanvasModeFamily;

    void drag(double x, double y) override;
    bool release(double x, double y) override;

    static void dragPreview(PreviewBand& band);

private:
    bool isVertexClick() { return mode() == CanvasModeCode::AddVertex || mode() == CanvasModeCode::DelVertex; }
    bool isGripDrag() { return mode() >= CanvasModeCode::LineGripDrag && mode() <= CanvasModeCode::CircleGripDrag; }
    void releaseMove(double x, double y);
    void releaseGrip(double x, double y);
    void releaseVertexClick(double x, double y);
    void clearTemporaryFigures();
};
