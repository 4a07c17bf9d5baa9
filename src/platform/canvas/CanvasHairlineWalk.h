#pragma once
// The one-pixel pen's walk along pieces that run across or down the device,
// as the raster engine's aliased line drawing makes it: each piece from its
// rounded start to before its rounded end (26.6 fixed point), a pixel
// dropped where a piece starts on the last one's last pixel, and one added
// where a turn would leave a gap. Both the painter's thin polylines and the
// frames of boxes are written as these spans, so the rule lives here once.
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
    // before the first; it gives the last pixel but no direction, so the
    // first piece never counts as turning back.
    void startAfter(const QPointF& from, const QPointF& to);
    // A piece between two device points, taken along its longer axis.
    void piece(const QPointF& from, const QPointF& to);
    // A run along one axis from a to b (26.6), at pixel `across` on the
    // other; Empty when it reaches no pixel (the pen stays where it was).
    Step run(int a, int b, int across, bool vertical);

    QPoint lastPixel() const { return m_last; }

private:
    enum Direction { NoDirection = 0, Down = 0x1, Up = 0x2, Right = 0x4, Left = 0x8, Vertical = 0x3, Horizontal = 0xc };

    Spans& m_spans;
    TurnBack m_turnBack;
    QPoint m_last{-1, -1};
    int m_lastDirection = NoDirection;
};
