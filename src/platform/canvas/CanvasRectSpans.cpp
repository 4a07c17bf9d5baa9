#include "platform/canvas/CanvasRectSpans.h"

#include <QPoint>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace CanvasRectSpans {
namespace {

// Two coordinates closer than one 26.6 fixed-point step count as one.
bool sameIn26Dot6(double a, double b) {
    return int((b - a) * 64.) == 0;
}

int toFixed26Dot6(double v) {
    return int(v * 64.);
}

// The one-pixel pen's walk along a closed outline of horizontal and vertical
// pieces, as the raster engine's cosmetic stroker makes it: each piece from
// its rounded start to before its rounded end, a pixel dropped where a piece
// starts on the last one's last pixel, and one added where a turn would
// leave a gap; a piece turning back gets half a pixel more at the turn.
class HairlineWalk {
public:
    explicit HairlineWalk(Spans& spans) : m_spans(spans) {}

    // Where the closing piece (from -> to) leaves the pen before the first;
    // it gives the last pixel but no direction, so the first piece never
    // counts as turning back.
    void startAfter(const QPointF& from, const QPointF& to) {
        m_last = QPoint(-1, -1);
        int x1 = toFixed26Dot6(from.x()), y1 = toFixed26Dot6(from.y());
        int x2 = toFixed26Dot6(to.x()), y2 = toFixed26Dot6(to.y());
        if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
            const bool swapped = y1 > y2;
            if (swapped)
                std::swap(y1, y2), std::swap(x1, x2);
            const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
            if (y == ys)
                return;
            m_last = swapped ? QPoint(x1 >> 6, y) : QPoint(x1 >> 6, ys - 1);
        } else {
            if (x1 == x2)
                return;
            const bool swapped = x1 > x2;
            if (swapped)
                std::swap(x1, x2), std::swap(y1, y2);
            const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
            if (x == xs)
                return;
            m_last = swapped ? QPoint(x, y1 >> 6) : QPoint(xs - 1, y1 >> 6);
        }
    }

    void piece(const QPointF& from, const QPointF& to) {
        const int x1 = toFixed26Dot6(from.x()), y1 = toFixed26Dot6(from.y());
        const int x2 = toFixed26Dot6(to.x()), y2 = toFixed26Dot6(to.y());
        if (std::abs(x2 - x1) < std::abs(y2 - y1))
            run(y1, y2, x1 >> 6, true);
        else if (x1 != x2)
            run(x1, x2, y1 >> 6, false);
    }

    QPoint lastPixel() const { return m_last; }

private:
    enum Direction { NoDirection = 0, Down = 0x1, Up = 0x2, Right = 0x4, Left = 0x8, Vertical = 0x3, Horizontal = 0xc };

    // A run along one axis from a to b (26.6), at pixel `across` on the other.
    void run(int a, int b, int across, bool vertical) {
        const bool swapped = a > b;
        if (swapped)
            std::swap(a, b);
        const int direction = vertical ? (swapped ? Up : Down) : (swapped ? Left : Right);
        // A piece turning straight back gets a cap at the turn.
        if ((m_lastDirection ^ (vertical ? Vertical : Horizontal)) == direction)
            (swapped ? b : a) += swapped ? 32 : -32;
        int from = (a + 32) >> 6, to = (b + 32) >> 6;
        if (from == to)
            return;
        auto pixel = [&](int along) { return vertical ? QPoint(across, along) : QPoint(along, across); };
        QPoint first = pixel(from), last = pixel(to - 1);
        if (swapped)
            std::swap(first, last);
        if (m_last.x() >= 0) {
            if (first == m_last) {
                (swapped ? to : from) += swapped ? -1 : 1;
            } else if (m_lastDirection != direction &&
                       ((m_last.x() != first.x() && m_last.y() != first.y()) ||
                        std::abs(m_last.x() - first.x()) > 1 || std::abs(m_last.y() - first.y()) > 1)) {
                (swapped ? to : from) += swapped ? 1 : -1;
            }
        }
        m_lastDirection = direction;
        const int length = std::max(to - from, 1); // the stroker sets one pixel at least
        m_spans.append(vertical ? QRect(across, from, 1, length) : QRect(from, across, length, 1));
        m_last = last;
    }

    Spans& m_spans;
    QPoint m_last{-1, -1};
    int m_lastDirection = NoDirection;
};

} // namespace

QRect fill(const QRectF& rect) {
    if (rect.isEmpty())
        return QRect();
    // The engine fills a box as a thick line across its middle, turned to
    // run down the box; the arithmetic below is its own, step by step.
    QPointF pa = (rect.topLeft() + rect.bottomLeft()) * 0.5f;
    QPointF pb = (rect.topRight() + rect.bottomRight()) * 0.5f;
    double width = rect.height() / rect.width();
    if (pa == pb || !(width > 0.0))
        return QRect();
    if (sameIn26Dot6(pa.y(), pb.y())) {
        const double x = (pa.x() + pb.x()) * 0.5f;
        const double dx = std::abs(pb.x() - pa.x()) * 0.5f;
        const double y = pa.y();
        const double dy = width * dx;
        pa = QPointF(x, y - dy);
        pb = QPointF(x, y + dy);
        width = 1 / width;
    }
    if (!sameIn26Dot6(pa.x(), pb.x()))
        return QRect();
    if (pa.y() > pb.y())
        std::swap(pa, pb);
    const double dy = pb.y() - pa.y();
    const double halfWidth = 0.5f * width * dy;
    const double left = pa.x() - halfWidth;
    const double right = pa.x() + halfWidth;
    if (sameIn26Dot6(left, right) || sameIn26Dot6(pa.y(), pb.y()))
        return QRect();
    const int top = int(pa.y() + 0.5f);
    const int bottom = pb.y() < 0.5f ? -1 : int(pb.y() - 0.5f);
    const int first = int(left + 0.5f);
    const int last = right < 0.5f ? -1 : int(right - 0.5f);
    if (bottom < top || last < first)
        return QRect();
    return QRect(QPoint(first, top), QPoint(last, bottom));
}

bool frame(const QRectF& rect, Spans& spans) {
    const double x1 = rect.x(), y1 = rect.y();
    const double x2 = rect.x() + rect.width(), y2 = rect.y() + rect.height();
    const QPointF corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    HairlineWalk walk(spans);
    walk.startAfter(corners[3], corners[0]);
    walk.piece(corners[0], corners[1]);
    // A right side that sets no pixel would leave the pen at the top right
    // corner, and the bottom would be drawn aslant from there: left to the
    // painter.
    const QPoint before = walk.lastPixel();
    walk.piece(corners[1], corners[2]);
    if (walk.lastPixel() == before)
        return false;
    walk.piece(corners[2], corners[3]);
    walk.piece(corners[3], corners[0]);
    return true;
}

} // namespace CanvasRectSpans
