/*
 * Finds the person boxes overlapping an area through a grid of cells. Boxes are collected with
 * add; seal then sorts them by person id, sizes the grid and files each box's index, so it must
 * run before boxOf, moveTo and overlapping. A moved box is filed again in linked lists beside the
 * packed cell lists, which stay unchanged. The same box can therefore be filed in several places,
 * and a stamp per box lets each query take it once.
 */
#include "drawing/DgPersonBoxField.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinite(const CanvasBox& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

} // namespace

void DgPersonBoxField::add(int32_t personId, CanvasEntity* frame, const CanvasBox& extent) {
    m_boxes.push_back({personId, int(m_boxes.size()), frame, extent});
}

// The binary search relies on the id order seal leaves; an unknown person gives -1.
int DgPersonBoxField::boxOf(int32_t personId) const {
    const auto it = std::lower_bound(m_boxes.begin(), m_boxes.end(), personId,
                                     [](const Box& box, int32_t id) { return box.personId < id; });
    return it != m_boxes.end() && it->personId == personId ? int(it - m_boxes.begin()) : -1;
}

void DgPersonBoxField::seal() {
    // By id, the last added first within an id, then one box an id.
    std::sort(m_boxes.begin(), m_boxes.end(), [](const Box& a, const Box& b) {
        return a.personId != b.personId ? a.personId < b.personId : a.added > b.added;
    });
    m_boxes.erase(std::unique(m_boxes.begin(), m_boxes.end(),
                              [](const Box& a, const Box& b) { return a.personId == b.personId; }),
                  m_boxes.end());
    chooseCells();
    const size_t cells = size_t(m_columns) * size_t(m_rows);
    m_cellStart.assign(cells + 1, 0);
    auto forCells = [this](const CanvasBox& extent, auto&& visit) {
        const CellRange r = cellsOf(extent);
        for (int row = r.row0; row <= r.row1; ++row)
            for (int column = r.column0; column <= r.column1; ++column)
                visit(size_t(row) * size_t(m_columns) + size_t(column));
    };
    // Counts go one slot up so that the running sum turns them into start offsets: counts 2, 0, 3
    // are held as 0, 2, 0, 3 and become 0, 2, 2, 5. Cell k then owns the entries from
    // m_cellStart[k] up to, but not including, m_cellStart[k + 1].
    for (const Box& box : m_boxes)
        forCells(box.extent, [this](size_t cell) { ++m_cellStart[cell + 1]; });
    for (size_t k = 0; k < cells; ++k)
        m_cellStart[k + 1] += m_cellStart[k];
    m_cellBoxes.resize(size_t(m_cellStart[cells]));
    // The write positions advance in a copy, since m_cellStart must keep the starts.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        forCells(m_boxes[i].extent, [&](size_t cell) { m_cellBoxes[size_t(fill[cell]++)] = int(i); });
    m_movedHead.clear();
    m_movedBox.clear();
    m_movedNext.clear();
    m_seen.assign(m_boxes.size(), 0);
    m_stamp = 0;
}

// Cells about the size of an average box, so that a box meets a handful of
// cells and a cell holds a handful of boxes; never many more cells than boxes.
void DgPersonBoxField::chooseCells() {
    CanvasBox span;
    double sizes = 0;
    size_t counted = 0;
    for (const Box& box : m_boxes) {
        // One infinite or NaN coordinate would spoil the span and the mean; such a box is still
        // filed, through clampedCell.
        if (!isFinite(box.extent))
            continue;
        span = counted == 0 ? box.extent : span.united(box.extent);
        sizes += std::max(box.extent.maxX - box.extent.minX, box.extent.maxY - box.extent.minY);
        ++counted;
    }
    m_origin = QPointF(span.minX, span.minY);
    const double width = span.maxX - span.minX, height = span.maxY - span.minY;
    m_cellSize = counted > 0 && sizes > 0 ? sizes / double(counted) : std::max({width, height, 1.0});
    const double most = 4.0 * double(m_boxes.size()) + 16.0;
    auto along = [this](double length) { return std::floor(length / m_cellSize) + 1; };
    // For 10 boxes the limit is 56: a 1000 by 1000 span with cells of 100 needs 11 x 11 = 121, so
    // the size doubles to 200 and 6 x 6 = 36 fits.
    while (along(width) * along(height) > most)
        m_cellSize *= 2;
    m_columns = int(along(width));
    m_rows = int(along(height));
}

// Values outside the grid go to its edge cells, so a box moved beyond the sealed span and a query
// out there still meet. With origin 0, cells of 100 and count 6, 750 gives 5 and -20 gives 0.
int DgPersonBoxField::clampedCell(double value, double origin, int count) const {
    const double cell = std::floor((value - origin) / m_cellSize);
    // Written so that a value that is not a number lands in cell 0.
    if (!(cell >= 0))
        return 0;
    if (!(cell < double(count)))
        return count - 1;
    return int(cell);
}

DgPersonBoxField::CellRange DgPersonBoxField::cellsOf(const CanvasBox& extent) const {
    return {clampedCell(extent.minX, m_origin.x(), m_columns), clampedCell(extent.minY, m_origin.y(), m_rows),
            clampedCell(extent.maxX, m_origin.x(), m_columns), clampedCell(extent.maxY, m_origin.y(), m_rows)};
}

void DgPersonBoxField::moveTo(int box, const CanvasBox& extent) {
    m_boxes[box].extent = extent;
    fileMoved(box);
}

// Each entry is put at the front of its cell's list, with -1 ending the list. Entries from earlier
// places are not taken out, so the lists grow with every move until the next seal.
void DgPersonBoxField::fileMoved(int box) {
    if (m_movedHead.empty())
        m_movedHead.assign(m_cellStart.size() - 1, -1);
    const CellRange r = cellsOf(m_boxes[box].extent);
    for (int row = r.row0; row <= r.row1; ++row)
        for (int column = r.column0; column <= r.column1; ++column) {
            int& head = m_movedHead[size_t(row) * size_t(m_columns) + size_t(column)];
            m_movedBox.push_back(box);
            m_movedNext.push_back(head);
            head = int(m_movedBox.size()) - 1;
        }
}

void DgPersonBoxField::overlapping(const CanvasBox& area, int except, std::vector<int>& out) const {
    out.clear();
    if (m_boxes.empty())
        return;
    // When the counter comes round to 0, old marks could match new stamps, so all are cleared and
    // 0 stays the value for not seen.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    anyFiledNear(area, [&](int box) {
        if (m_seen[size_t(box)] != m_stamp) {
            m_seen[size_t(box)] = m_stamp;
            // The current extent decides, so a box reached through a cell it has since left is
            // dropped here.
            if (box != except && overlaps(area, m_boxes[size_t(box)].extent))
                out.push_back(box);
        }
        return false;
    });
    // Ascending index is also ascending person id, whatever order the cells and moves gave.
    std::sort(out.begin(), out.end());
}
