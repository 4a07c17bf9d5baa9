/*
 * Works out what a page's window keeps of a figure: whether it lies wholly inside, which
 * characters of a text show, and what is left of a polygon. The answers depend only on the fixed
 * box and the arguments, so the calls may come in any order.
 */
#include "platform/canvas/CanvasPageWindow.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/core/VbText.h"

#include <algorithm>

namespace {

// How far a character's cell must reach into the window to be shown: a
// cell that ends on the window's edge, give or take the rounding of a
// turned text's corners, lies on the next page.
constexpr double Reach = 1e-6;

} // namespace

bool CanvasPageWindow::contains(const QPointF& p) const {
    return m_box.minX <= p.x() && p.x() <= m_box.maxX && m_box.minY <= p.y() && p.y() <= m_box.maxY;
}

bool CanvasPageWindow::contains(const CanvasBox& box) const {
    return m_box.minX <= box.minX && box.maxX <= m_box.maxX && m_box.minY <= box.minY && box.maxY <= m_box.maxY;
}

bool CanvasPageWindow::containsAll(const QPointF* points, size_t count) const {
    // No points at all count as contained.
    return std::all_of(points, points + count, [this](const QPointF& p) { return contains(p); });
}

CanvasTextPart CanvasPageWindow::shownText(const CanvasEntity& text) const {
    const QString& string = text.text();
    // A text wholly inside needs no walk over its characters.
    if (contains(text.boundingBox()))
        return {0, string.size(), 0, text.advance()};
    const std::array<QPointF, 4> c = text.corners();
    const double advance = text.advance();
    const QPointF along = advance > 0 ? (c[1] - c[0]) / advance : QPointF(1, 0);
    const QPointF up = c[3] - c[0];
    CanvasTextPart part{-1, -1, 0, 0};
    double x = 0;
    for (int i = 0; i < string.size();) {
        // A surrogate pair is stepped over as one character, so the range never starts or ends
        // between its halves.
        const int length = VbText::charLengthAt(string, i);
        const char32_t code =
            length == 2 ? QChar::surrogateToUcs4(string[i], string[i + 1]) : char32_t(string[i].unicode());
        // A cell is half the text height per width unit: at height 3, a width of 1 gives 1.5 mm
        // and a width of 2 gives 3 mm.
        const double cell = VbText::ansiCharWidth(code) * text.height() / 2;
        const QPointF a = c[0] + x * along, b = c[0] + (x + cell) * along;
        // The cell is tested by the upright box round its four corners, as a turned cell's sides
        // don't follow the window's.
        const double minX = std::min({a.x(), b.x(), a.x() + up.x(), b.x() + up.x()});
        const double maxX = std::max({a.x(), b.x(), a.x() + up.x(), b.x() + up.x()});
        const double minY = std::min({a.y(), b.y(), a.y() + up.y(), b.y() + up.y()});
        const double maxY = std::max({a.y(), b.y(), a.y() + up.y(), b.y() + up.y()});
        if (minX < m_box.maxX - Reach && m_box.minX + Reach < maxX && minY < m_box.maxY - Reach &&
            m_box.minY + Reach < maxY) {
            // The first shown cell fixes the start and each later one moves the end. With cells of
            // 1.5 mm and a window over 2 to 4 mm of the run, cells 1 and 2 show, giving from 1, to
            // 3, start 1.5 and end 4.5.
            if (part.from < 0) {
                part.from = i;
                part.start = x;
            }
            part.to = i + length;
            part.end = x + cell;
        }
        x += cell;
        i += length;
    }
    return part.from < 0 ? CanvasTextPart{} : part;
}

// Cuts by one window edge after another, each pass taking the last one's result. A pass keeps the
// corners inside its edge and adds a point wherever a side crosses it; a polygon wholly outside
// ends up empty, and later passes leave it so.
void CanvasPageWindow::cutPolygon(std::vector<QPointF>& polygon) const {
    std::vector<QPointF> next;
    auto cut = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
                next.push_back(a);
            if (inside(a) != inside(b))
                next.push_back(cross(a, b));
        }
        polygon.swap(next);
    };
    // Called only for a side whose ends lie on different sides of the edge, so the divisor is not
    // zero. From (-2, 0) to (2, 4), the cut at x = 0 gives y = 0 + 4 * 2 / 4 = 2.
    auto atX = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto atY = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    const CanvasBox& w = m_box;
    cut([&](const QPointF& p) { return p.x() >= w.minX; }, atX(w.minX));
    cut([&](const QPointF& p) { return p.x() <= w.maxX; }, atX(w.maxX));
    cut([&](const QPointF& p) { return p.y() >= w.minY; }, atY(w.minY));
    cut([&](const QPointF& p) { return p.y() <= w.maxY; }, atY(w.maxY));
}
