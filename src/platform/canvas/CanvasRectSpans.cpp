#include "platform/canvas/CanvasRectSpans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace CanvasRectSpans {
namespace {

// Two coordinates closer than one 26.6 fixed-point step count as one.
bool sameIn26Dot6(double a, double b) {
    return int((b - a) * 64.) == 0;
}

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
    if (toFixed26Dot6(y1) == toFixed26Dot6(y2))
        return false;
    CanvasHairlineWalk walk(spans, CanvasHairlineWalk::TurnBack::Cap);
    walk.startAfter(corners[3], corners[0]);
    walk.piece(corners[0], corners[1]);
    // A right side that sets no pixel (it is shorter than a pixel then)
    // leaves the pen at the top right corner: the bottom is drawn aslant
    // from there.
    const bool drew = walk.piece(corners[1], corners[2]) == CanvasHairlineWalk::Step::Drawn;
    walk.piece(drew ? corners[2] : corners[1], corners[3]);
    walk.piece(corners[3], corners[0]);
    return true;
}

} // namespace CanvasRectSpans
