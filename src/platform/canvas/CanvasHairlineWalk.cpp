#include "platform/canvas/CanvasHairlineWalk.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void CanvasHairlineWalk::startAfter(const QPointF& from, const QPointF& to) {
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

void CanvasHairlineWalk::piece(const QPointF& from, const QPointF& to) {
    const int x1 = toFixed26Dot6(from.x()), y1 = toFixed26Dot6(from.y());
    const int x2 = toFixed26Dot6(to.x()), y2 = toFixed26Dot6(to.y());
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        run(y1, y2, x1 >> 6, true);
    else if (x1 != x2)
        run(x1, x2, y1 >> 6, false);
}

CanvasHairlineWalk::Step CanvasHairlineWalk::run(int a, int b, int across, bool vertical) {
    const bool swapped = a > b;
    if (swapped)
        std::swap(a, b);
    const int direction = vertical ? (swapped ? Up : Down) : (swapped ? Left : Right);
    if ((m_lastDirection ^ (vertical ? Vertical : Horizontal)) == direction) {
        if (m_turnBack == TurnBack::Refuse)
            return Step::Refused;
        (swapped ? b : a) += swapped ? 32 : -32; // the cap at the turn
    }
    int from = (a + 32) >> 6, to = (b + 32) >> 6;
    if (from == to)
        return Step::Empty;
    auto pixel = [&](int along) { return vertical ? QPoint(across, along) : QPoint(along, across); };
    QPoint first = pixel(from), last = pixel(to - 1);
    if (swapped)
        std::swap(first, last);
    if (m_last.x() >= 0) {
        if (first == m_last) {
            (swapped ? to : from) += swapped ? -1 : 1;
        } else if (m_lastDirection != direction &&
                   ((m_last.x() != first.x() && m_last.y() != first.y()) || std::abs(m_last.x() - first.x()) > 1 ||
                    std::abs(m_last.y() - first.y()) > 1)) {
            (swapped ? to : from) += swapped ? 1 : -1; // fills the gap at the turn
        }
    }
    m_lastDirection = direction;
    const int length = std::max(to - from, 1); // the engine sets one pixel at least
    m_spans.append(vertical ? QRect(across, from, 1, length) : QRect(from, across, length, 1));
    m_last = last;
    return Step::Drawn;
}
