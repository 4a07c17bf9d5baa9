#include "drawing/modDgSelArea.h"

#include "platform/canvas/CanvasEntity.h"

#include <algorithm>

SelectionArea::SelectionArea(const std::vector<PointData>& vertices, int16_t intCount)
    : m_vertices(vertices), m_count(std::max(0, std::min<int>(intCount, static_cast<int>(vertices.size())))) {
    if (m_count < 1)
        return;
    m_bounds = {vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (int i = 1; i < m_count; ++i) {
        m_bounds.minX = std::min(m_bounds.minX, vertices[i].x);
        m_bounds.maxX = std::max(m_bounds.maxX, vertices[i].x);
        m_bounds.minY = std::min(m_bounds.minY, vertices[i].y);
        m_bounds.maxY = std::max(m_bounds.maxY, vertices[i].y);
    }
    // About eight edges to a band, at most 256 bands.
    const int bands = std::clamp(m_count / 8, 1, 256);
    const double height = m_bounds.maxY - m_bounds.minY;
    m_bandHeight = height > 0 ? height / bands : 0;
    m_bands.assign(m_bandHeight > 0 ? bands : 1, {});
    for (int i = 0; i < m_count; ++i) {
        const PointData& a = vertices[i];
        const PointData& b = vertices[(i + 1) % m_count];
        const int lo = bandOf(std::min(a.y, b.y));
        const int hi = bandOf(std::max(a.y, b.y));
        for (int k = lo; k <= hi; ++k)
            m_bands[k].push_back(i);
    }
}

int SelectionArea::bandOf(double y) const {
    if (m_bandHeight <= 0)
        return 0;
    const int k = static_cast<int>((y - m_bounds.minY) / m_bandHeight);
    return std::clamp(k, 0, static_cast<int>(m_bands.size()) - 1);
}

bool SelectionArea::contains(const PointData& p) const {
    if (m_count < 1 || p.x < m_bounds.minX || p.x > m_bounds.maxX || p.y < m_bounds.minY || p.y > m_bounds.maxY)
        return false;
    // Winding number: an edge crossing the point's horizontal upwards with
    // the point on its left counts +1, downwards with the point on its right
    // -1 (the closing edge from the last point back to the first included).
    // Only an edge whose y range holds the point's y can cross its
    // horizontal, and every such edge lies in the point's band.
    int winding = 0;
    for (int i : m_bands[bandOf(p.y)]) {
        const PointData& a = m_vertices[i];
        const PointData& b = m_vertices[(i + 1) % m_count];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0)
                ++winding;
        } else if (b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

bool IsFigureInSelArea(const SelectionArea& area, const CanvasEntity& entity) {
    if (area.isEmpty())
        return false;
    auto inside = [&](const QPointF& q) { return area.contains({q.x(), q.y()}); };
    switch (entity.kind()) {
    case CanvasEntityKind::Line:
        return inside(entity.startPoint()) && inside(entity.endPoint());
    case CanvasEntityKind::Polyline:
        return std::all_of(entity.vertices().begin(), entity.vertices().end(), inside);
    case CanvasEntityKind::Rect: {
        const QPointF c = entity.insertionPoint();
        const double w = entity.width();
        const double h = entity.height();
        return inside(c) && inside({c.x(), c.y() + h}) && inside({c.x() + w, c.y()}) &&
               inside({c.x() + w, c.y() + h});
    }
    case CanvasEntityKind::Circle: {
        const QPointF c = entity.center();
        const double r = entity.radius();
        return inside({c.x(), c.y() + r}) && inside({c.x() + r, c.y()}) && inside({c.x(), c.y() - r}) &&
               inside({c.x() - r, c.y()});
    }
    case CanvasEntityKind::Text: {
        const std::array<QPointF, 4> corners = entity.corners();
        return std::all_of(corners.begin(), corners.end(), inside);
    }
    }
    return false;
}
