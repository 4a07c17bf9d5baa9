#include "platform/canvas/CanvasHairlineWalk.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The other axis's step a pixel along the longer one, in 16.16.
int fixedDivide(int x, int y) {
    if (x == 0)
        return 0; // most pieces run straight across or down
    if (std::abs(x) > 0x7fff)
        return int((static_cast<long long>(x) * 65536) / y);
    return (x * 65536) / y;
}

// The first pixel's place on the other axis is taken half a pixel on when
// the piece climbs towards larger coordinates.
int roundOf(int inc) {
    return inc > 0 ? 32 : 0;
}

} // namespace

void CanvasHairlineWalk::startAfter(const QPointF& from, const QPointF& to) {
    m_last = QPoint(-1, -1);
    const int x1 = toFixed26Dot6(from.x()), y1 = toFixed26Dot6(from.y());
    const int x2 = toFixed26Dot6(to.x()), y2 = toFixed26Dot6(to.y());
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    int a1 = vertical ? y1 : x1, a2 = vertical ? y2 : x2;
    int m1 = vertical ? x1 : y1, m2 = vertical ? x2 : y2;
    if (a1 == a2)
        return;
    const bool swapped = a1 > a2;
    if (swapped)
        std::swap(a1, a2), std::swap(m1, m2);
    const int first = (a1 + 32) >> 6, end = (a2 + 32) >> 6;
    if (first == end)
        return;
    const int inc = fixedDivide(m2 - m1, a2 - a1);
    const int m = m1 * 1024 + (((first * 64) + roundOf(inc) - a1) * inc >> 6);
    const int along = swapped ? first : end - 1;
    const int across = (swapped ? m : m + (end - first - 1) * inc) >> 16;
    m_last = vertical ? QPoint(across, along) : QPoint(along, across);
    m_lastAxisAligned = std::abs(inc) < (1 << 14);
}

CanvasHairlineWalk::Step CanvasHairlineWalk::piece(const QPointF& from, const QPointF& to) {
    const int x1 = toFixed26Dot6(from.x()), y1 = toFixed26Dot6(from.y());
    const int x2 = toFixed26Dot6(to.x()), y2 = toFixed26Dot6(to.y());
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        return run(y1, x1, y2, x2, true);
    return run(x1, y1, x2, y2, false);
}

CanvasHairlineWalk::Step CanvasHairlineWalk::run(int a1, int m1, int a2, int m2, bool vertical) {
    if (a1 == a2)
        return Step::Empty;
    // Nearly every piece of a family runs straight across or down: those
    // skip the arithmetic of the slope, which is nought for them.
    return m1 == m2 ? step<false>(a1, m1, a2, m2, vertical) : step<true>(a1, m1, a2, m2, vertical);
}

template <bool Slanted>
CanvasHairlineWalk::Step CanvasHairlineWalk::step(int a1, int m1, int a2, int m2, bool vertical) {
    const bool swapped = a1 > a2;
    if (swapped)
        std::swap(a1, a2), std::swap(m1, m2);
    const int direction = vertical ? (swapped ? Up : Down) : (swapped ? Left : Right);
    const int inc = Slanted ? fixedDivide(m2 - m1, a2 - a1) : 0;
    int m = m1 * 1024;
    if ((m_lastDirection ^ (vertical ? Vertical : Horizontal)) == direction) {
        if (m_turnBack == TurnBack::Refuse)
            return Step::Refused;
        // the cap at the turn
        if (swapped) {
            a2 += 32;
        } else {
            a1 -= 32;
            m -= inc >> 1;
        }
    }
    int from = (a1 + 32) >> 6, to = (a2 + 32) >> 6;
    if (from == to)
        return Step::Empty;
    if constexpr (Slanted)
        m += ((from * 64) + roundOf(inc) - a1) * inc >> 6;
    auto pixel = [&](int along, int across) { return vertical ? QPoint(across, along) : QPoint(along, across); };
    QPoint first = pixel(from, m >> 16), last = pixel(to - 1, (m + (to - from - 1) * inc) >> 16);
    if (swapped)
        std::swap(first, last);
    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (m_last.x() >= 0) {
        if (first == m_last) {
            if (swapped) {
                --to;
            } else {
                ++from;
                m += inc;
            }
        } else if (m_lastDirection != direction &&
                   ((axisAligned && m_lastAxisAligned && m_last.x() != first.x() && m_last.y() != first.y()) ||
                    std::abs(m_last.x() - first.x()) > 1 || std::abs(m_last.y() - first.y()) > 1)) {
            // fills the gap at the turn
            if (swapped) {
                ++to;
            } else {
                --from;
                m -= inc;
            }
        }
    }
    m_lastDirection = direction;
    m_lastAxisAligned = axisAligned;
    if constexpr (Slanted) {
        appendSlantedPixels(from, to, m, inc, vertical);
    } else {
        const int length = std::max(to - from, 1); // the engine sets one pixel at least
        m_spans.append(vertical ? QRect(m >> 16, from, 1, length) : QRect(from, m >> 16, length, 1));
    }
    m_last = last;
    return Step::Drawn;
}

void CanvasHairlineWalk::appendSlantedPixels(int along, int end, int m, int inc, bool vertical) {
    // The engine sets one pixel at least, even where a dropped first pixel
    // leaves the piece no length.
    end = std::max(end, along + 1);
    auto append = [&](int start, int stop, int across) {
        m_spans.append(vertical ? QRect(across, start, 1, stop - start) : QRect(start, across, stop - start, 1));
    };
    int start = along, across = m >> 16;
    for (; along < end; ++along, m += inc) {
        if ((m >> 16) != across) {
            append(start, along, across);
            start = along;
            across = m >> 16;
        }
    }
    append(start, end, across);
}
