#pragma once
// The one-pixel pen's walk along straight pieces, as the raster engine's
// aliased line drawing makes it: each piece stepped along its longer axis
// from its rounded start to before its rounded end (26.6 fixed point), the
// other axis followed in 16.16 fixed point; a pixel dropped where a piece
// starts on the last one's last pixel, and one added where a turn would
// leave a gap. The painter's thin polylines and the frames of boxes, down to
// boxes smaller than a pixel whose frames run aslant, are written as these
// spans, so the rule lives here once.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVarLengthArray>

// A device coordinate in the 26.6 fixed point of the raster engine's line
// drawing.
inline int toFixed26Dot6(double v) {
    return int(v * 64.);
}

class CanvasHairlineWalk {
public:
    using Spans = QVarLengthArray<QRect, 8>;
    // A piece turning straight back: a closed frame gives it the half pixel
    // the engine adds at that joint; an open line leaves it to the painter.
    enum class TurnBack { Cap, Refuse };
    enum class Step { Drawn, Empty, Refused };

    CanvasHairlineWalk(Spans& spans, TurnBack turnBack) : m_spans(spans), m_turnBack(turnBack) {}

    // Where the closing piece (from -> to) of a closed outline leaves the pen
    // before the first: its last pixel, but no direction. The engine caps a
    // first piece that turns back from it and rounds the cap away again,
    // which comes to the same pixels as no turn at all.
    void startAfter(const QPointF& from, const QPointF& to);
    // A piece between two device points at any slope; Empty when it reaches
    // no pixel (the pen stays where it was).
    Step piece(const QPointF& from, const QPointF& to);
    // A piece from (a1, m1) to (a2, m2) in 26.6, `a` along its longer axis
    // (down when `vertical`, else across) and `m` along the other.
    Step run(int a1, int m1, int a2, int m2, bool vertical);

private:
    enum Direction { NoDirection = 0, Down = 0x1, Up = 0x2, Right = 0x4, Left = 0x8, Vertical = 0x3, Horizontal = 0xc };

    // run() for a piece of a slope or none, sorted to run forwards.
    template <bool Slanted> Step step(int a1, int m1, int a2, int m2, bool vertical);
    // The pixels of a slanted piece from `along` to before `end` on the
    // longer axis, the other axis at `m` (16.16) moving by `inc` a pixel,
    // as runs of pixels that share a row or column.
    void appendSlantedPixels(int along, int end, int m, int inc, bool vertical);

    Spans& m_spans;
    TurnBack m_turnBack;
    QPoint m_last{-1, -1};
    int m_lastDirection = NoDirection;
    bool m_lastAxisAligned = false;
};
