/*
 * Answers which drawn entities meet a box, from copies of their boxes and drawing data taken by
 * update(). update() must run before a query. It refills the item list and the records in one walk
 * and marks the grid stale, and the first query that needs cells builds it. Item numbers are
 * places in m_items, and these follow the order of document.entities(), so sorting them restores
 * drawing order. The index points at the document's entities without owning them.
 */
#include "platform/canvas/CanvasPainterIndex.h"

#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>

namespace {
// The grid has at most this many cells along its longer side.
constexpr int MaxCells = 256;
} // namespace

// Floor, not a plain cast, keeps values below the origin out of cell 0: with cells of 4, a value 9
// past the origin gives 2 and one 1 before it gives -1.
int CanvasPainterIndex::cellOf(double value, double origin, double cellSize) const {
    return static_cast<int>(std::floor((value - origin) / cellSize));
}

// Finds the first level whose cell is no smaller than the box's longer side, so a box touches at
// most two cells each way. With cells of 4, 8, 16 and so on, a box 10 long goes to level 2. The
// last level takes whatever is left.
int CanvasPainterIndex::levelOf(const CanvasBox& box) const {
    const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
    int level = 0;
    while (level + 1 < static_cast<int>(m_levels.size()) && size > m_levels[level].cellSize)
        ++level;
    return level;
}

// Each record's place is read from the vector's size just before it is appended. An item that
// leaves early keeps recordAt at -1, for which textOf(), lineOf() and rectOf() return null.
void CanvasPainterIndex::keepRecord(size_t i) {
    Item& item = m_items[i];
    const CanvasEntity& e = *item.entity;
    switch (e.kind()) {
    case CanvasEntityKind::Text:
        item.record = CanvasEntityKind::Text;
        item.recordAt = static_cast<int>(m_texts.size());
        m_texts.push_back({e.insertionPoint(), e.height(), e.rotation(), VbText::ansiByteLength(e.text()),
                           e.text().isEmpty(), e.data()});
        break;
    case CanvasEntityKind::Line:
    case CanvasEntityKind::Polyline: {
        if (e.hops())
            break; // drawn piece by piece from the entity
        // Kept as an offset, not a pointer, because m_linePoints may move as later lines add their
        // points.
        const int first = static_cast<int>(m_linePoints.size());
        if (e.kind() == CanvasEntityKind::Line) {
            m_linePoints.push_back(e.startPoint());
            m_linePoints.push_back(e.endPoint());
        } else {
            const std::vector<QPointF>& vertices = e.vertices();
            m_linePoints.insert(m_linePoints.end(), vertices.begin(), vertices.end());
        }
        item.record = CanvasEntityKind::Polyline;
        item.recordAt = static_cast<int>(m_lines.size());
        m_lines.push_back({first, static_cast<int>(m_linePoints.size()) - first, e.data()});
        break;
    }
    case CanvasEntityKind::Rect:
        item.record = CanvasEntityKind::Rect;
        item.recordAt = static_cast<int>(m_rects.size());
        m_rects.push_back({e.insertionPoint(), e.width(), e.height(), e.data()});
        break;
    case CanvasEntityKind::Circle:
        break;
    }
}

// Does nothing while document and revision are unchanged. Otherwise item numbers from earlier
// queries no longer hold, since the list is filled anew.
void CanvasPainterIndex::update(const CanvasDocument& document) {
    if (isFor(document))
        return;
    m_document = &document;
    m_revision = document.revision();
    m_items.clear();
    m_items.reserve(document.entityCount());
    // At most one record an entity: reserved so that the records are
    // written once, never moved as they grow.
    m_texts.clear();
    m_texts.reserve(document.entityCount());
    m_lines.clear();
    m_lines.reserve(document.entityCount());
    m_linePoints.clear();
    m_rects.clear();
    m_rects.reserve(document.entityCount());
    m_entityExtent.reset();
    for (const CanvasEntity* entity : document.entities()) {
        const double weight = entity->lineWeight() / 100.0;
        const CanvasBox b = entity->boundingBox();
        m_entityExtent = m_entityExtent ? m_entityExtent->united(b) : b;
        const CanvasBox box{b.minX - weight, b.minY - weight, b.maxX + weight, b.maxY + weight};
        // The first item replaces the extent left from the previous document. With no items the
        // old value stays, but queryItems() returns before reading it.
        m_extent = m_items.empty() ? box : m_extent.united(box);
        m_items.push_back({entity, box, CanvasEntityKind::Circle, -1});
        keepRecord(m_items.size() - 1);
    }
    m_gridBuilt = false;
}

void CanvasPainterIndex::buildGrid() {
    m_gridBuilt = true;
    // Level 0 has at most MaxCells cells along the longer side; each next
    // level doubles the cell, up to one cell for the whole drawing.
    const double span = std::max(m_extent.maxX - m_extent.minX, m_extent.maxY - m_extent.minY);
    m_levels.clear();
    size_t cellCount = 0;
    // A span of 1024 starts with cells of 4. At 1024 the far edge still falls in a second cell, so
    // 2048 is the last level. A span of 0 gives a single cell of size 1.
    for (double cellSize = span > 0 ? span / MaxCells : 1.0;; cellSize *= 2) {
        Level level;
        level.cellSize = cellSize;
        level.columns = cellOf(m_extent.maxX, m_extent.minX, cellSize) + 1;
        level.rows = cellOf(m_extent.maxY, m_extent.minY, cellSize) + 1;
        level.firstCell = cellCount;
        cellCount += static_cast<size_t>(level.columns) * level.rows;
        m_levels.push_back(level);
        if (level.columns <= 1 && level.rows <= 1)
            break;
    }
    // Cells in one array: the items of cell k are m_cellItems[m_cellStart[k]
    // .. m_cellStart[k + 1]), counted first, then filled in item order.
    m_cellStart.assign(cellCount + 1, 0);
    m_itemLevel.resize(m_items.size());
    // Needs no clamping: m_extent is the union of these same boxes, so their cells lie within the
    // level's columns and rows.
    auto forCells = [this](const CanvasBox& box, int levelIndex, auto&& visit) {
        const Level& level = m_levels[levelIndex];
        const int c0 = cellOf(box.minX, m_extent.minX, level.cellSize),
                  c1 = cellOf(box.maxX, m_extent.minX, level.cellSize);
        const int r0 = cellOf(box.minY, m_extent.minY, level.cellSize),
                  r1 = cellOf(box.maxY, m_extent.minY, level.cellSize);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visit(level.firstCell + static_cast<size_t>(r) * level.columns + c);
    };
    // Each item's level is found as its cells are counted, one read of the items for both.
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_itemLevel[i] = levelOf(m_items[i].box);
        // Counted one place further on, so that the running sum turns counts into starts: 2, 0 and
        // 3 items give 0, 2, 2, 5.
        forCells(m_items[i].box, m_itemLevel[i], [this](size_t cell) { ++m_cellStart[cell + 1]; });
    }
    for (size_t k = 0; k < cellCount; ++k)
        m_cellStart[k + 1] += m_cellStart[k];
    m_cellItems.resize(m_cellStart[cellCount]);
    // The fill moves these copies forward, leaving m_cellStart intact for queries.
    m_cellFill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < m_items.size(); ++i)
        forCells(m_items[i].box, m_itemLevel[i],
                 [this, i](size_t cell) { m_cellItems[m_cellFill[cell]++] = static_cast<int>(i); });
    m_seen.assign(m_items.size(), 0);
    // Queries raise the stamp before using it, so the 0 in m_seen means not yet met.
    m_stamp = 0;
}

void CanvasPainterIndex::query(const CanvasBox& box, double margin, std::vector<const CanvasEntity*>& out) {
    out.clear();
    std::vector<int> found;
    queryItems(box, margin, found);
    out.reserve(found.size());
    for (int i : found)
        out.push_back(m_items[i].entity);
}

void CanvasPainterIndex::queryItems(const CanvasBox& box, double margin, std::vector<int>& found) {
    found.clear();
    if (m_items.empty())
        return;
    const CanvasBox q{box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
    if (q.minX <= m_extent.minX && q.minY <= m_extent.minY && q.maxX >= m_extent.maxX && q.maxY >= m_extent.maxY) {
        // The whole drawing is asked for: no grid walk, and no visit to the
        // entities themselves, which lie scattered on the heap.
        found.resize(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i)
            found[i] = static_cast<int>(i);
        return;
    }
    // Tested before the grid is built, so a query wholly beside the drawing does not cost a build.
    if (!q.intersects(m_extent))
        return;
    if (!m_gridBuilt)
        buildGrid();
    // When the counter wraps to 0, old stamps could match new ones, so all are cleared and
    // counting restarts at 1.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    // Each item is filed in one level only, so every level has to be searched.
    for (const Level& level : m_levels) {
        // The query may reach past the drawing: with cells of 4 and five columns, -6 to 9 gives -2
        // to 2, cut to 0 to 2.
        const int c0 = std::max(0, cellOf(q.minX, m_extent.minX, level.cellSize)),
                  c1 = std::min(level.columns - 1, cellOf(q.maxX, m_extent.minX, level.cellSize));
        const int r0 = std::max(0, cellOf(q.minY, m_extent.minY, level.cellSize)),
                  r1 = std::min(level.rows - 1, cellOf(q.maxY, m_extent.minY, level.cellSize));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const size_t cell = level.firstCell + static_cast<size_t>(r) * level.columns + c;
                for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                    const int i = m_cellItems[k];
                    if (m_seen[i] == m_stamp)
                        continue;
                    // Stamped before the box test, so an item filed in several cells is tested and
                    // reported once, even when it misses.
                    m_seen[i] = m_stamp;
                    if (m_items[i].box.intersects(q))
                        found.push_back(i);
                }
            }
        }
    }
    // Items were gathered level by level and cell by cell; sorting puts them back in drawing
    // order.
    std::sort(found.begin(), found.end());
}
