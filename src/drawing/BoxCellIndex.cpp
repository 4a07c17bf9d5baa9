/*
 * Insert, remove and candidates all go through forEachCell, which turns an extent into cell
 * numbers or reports it as one to keep apart, so a box is looked for exactly where it was filed.
 * The cell size is fixed in the constructor before the first insert, because every key depends on
 * it. Only ids are held, so candidates can give boxes that merely share a cell, and the caller
 * must compare the extents itself.
 */
#include "drawing/BoxCellIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A box spanning more cells than this is kept apart rather than filed in each.
constexpr double MaxCellsPerBox = 4096;

void dropId(std::vector<int32_t>& ids, int32_t id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

} // namespace

BoxCellIndex::BoxCellIndex(const QHash<int32_t, CanvasBox>& boxes) {
    double sum = 0;
    for (const CanvasBox& b : boxes)
        sum += std::max(b.maxX - b.minX, b.maxY - b.minY);
    // No boxes, a mean of 1 or less, or a mean that is not finite gives cells of 1, so forEachCell
    // never divides by zero.
    const double mean = boxes.isEmpty() ? 0.0 : sum / boxes.size();
    m_cell = std::isfinite(mean) && mean > 1.0 ? mean : 1.0;
    for (auto it = boxes.constBegin(); it != boxes.constEnd(); ++it)
        insert(it.key(), it.value());
}

template <class InCell, class Apart>
void BoxCellIndex::forEachCell(const CanvasBox& box, InCell inCell, Apart apart) const {
    const double x0 = std::floor(box.minX / m_cell), x1 = std::floor(box.maxX / m_cell);
    const double y0 = std::floor(box.minY / m_cell), y1 = std::floor(box.maxY / m_cell);
    // Cell numbers stay well inside 32 bits; NaN fails every comparison and is kept apart.
    constexpr double Limit = std::numeric_limits<int32_t>::max() / 2;
    // With cells of 10, a box from (5, -3) to (25, 4) covers x 0 to 2 and y -1 to 0: 6 cells.
    const bool filed = x0 <= x1 && y0 <= y1 && std::abs(x0) < Limit && std::abs(x1) < Limit && std::abs(y0) < Limit && std::abs(y1) < Limit &&
                       (x1 - x0 + 1) * (y1 - y0 + 1) <= MaxCellsPerBox;
    if (!filed) {
        apart();
        return;
    }
    // The casts to quint32 keep a negative y out of the x half of the key: cell (1, -1) gives
    // 0x00000001FFFFFFFF.
    for (int32_t x = int32_t(x0); x <= int32_t(x1); ++x)
        for (int32_t y = int32_t(y0); y <= int32_t(y1); ++y)
            inCell(quint64(quint32(x)) << 32 | quint32(y));
}

void BoxCellIndex::insert(int32_t id, const CanvasBox& box) {
    forEachCell(
        box, [&](quint64 key) { m_cells[key].push_back(id); }, [&] { m_apart.push_back(id); });
}

void BoxCellIndex::remove(int32_t id, const CanvasBox& box) {
    forEachCell(
        box,
        [&](quint64 key) {
            const auto found = m_cells.find(key);
            if (found != m_cells.end())
                dropId(*found, id);
        },
        [&] { dropId(m_apart, id); });
}

std::vector<int32_t> BoxCellIndex::candidates(const CanvasBox& box) const {
    std::vector<int32_t> ids(m_apart);
    forEachCell(
        box,
        [&](quint64 key) {
            const auto found = m_cells.constFind(key);
            if (found != m_cells.constEnd())
                ids.insert(ids.end(), found->begin(), found->end());
        },
        [&] {
            for (const std::vector<int32_t>& cell : m_cells)
                ids.insert(ids.end(), cell.begin(), cell.end());
        });
    // A box comes up once for each shared cell; unique drops only neighbours, hence the sort.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
