#pragma once
// The frames of a drawing's person boxes while they are pushed apart and
// their relation lines re-joined: each person's box extent, kept in ascending
// person id order, and a coarse grid of those extents so that what a box or
// a piece of line covers is found among the few boxes filed near it, without
// a visit to the entities themselves (scattered over the heap in a large
// drawing).
#include "platform/canvas/CanvasTypes.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

class DgPersonBoxField {
public:
    // A person's frame and its extent; of several frames of one person the
    // last one added counts.
    // Room for about that many frames (one a person, as a rule), so that the
    // adds neither copy the boxes nor touch new memory twice.
    void reserve(size_t frames) { m_boxes.reserve(frames); }
    void add(int32_t personId, CanvasEntity* frame, const CanvasBox& extent);
    // Orders the boxes by person id and files them; call after every add.
    // Called again after moves, it files every box where it now lies and
    // forgets where the moved boxes stood, so that later look-ups pass over
    // no stale entries.
    void seal();

    // Boxes are numbered 0 .. size() - 1 in ascending person id order.
    size_t size() const { return m_boxes.size(); }
    int32_t personId(int box) const { return m_boxes[box].personId; }
    CanvasEntity* frame(int box) const { return m_boxes[box].frame; }
    const CanvasBox& extent(int box) const { return m_boxes[box].extent; }
    // The box numbered for the person; -1 when the person has no frame.
    int boxOf(int32_t personId) const;

    // Gives a box its new extent after a move.
    void moveTo(int box, const CanvasBox& extent);
    // The boxes other than `except` that share more than an edge with
    // `area`, in ascending number (person id) order.
    void overlapping(const CanvasBox& area, int except, std::vector<int>& out) const;
    // True when `test` holds for the extent of some box that shares more
    // than an edge with `area`; stops at the first such box. The boxes come
    // in no particular order, a box filed in several cells perhaps more than
    // once: for a yes-or-no question asked many times, without the sorted
    // list that overlapping() makes.
    template <class Test>
    bool anyOverlapping(const CanvasBox& area, Test&& test) const;

private:
    struct Box {
        int32_t personId;
        int added; // order of adding, for the last frame of a person to win
        CanvasEntity* frame;
        CanvasBox extent;
    };
    struct CellRange {
        int column0, row0, column1, row1;
    };
    CellRange cellsOf(const CanvasBox& extent) const;
    int clampedCell(double value, double origin, int count) const;
    void chooseCells();
    void fileMoved(int box);
    // Calls visit(box) for every box filed in the cells the area covers
    // (moved boxes where they now lie), a box in several cells once a cell,
    // until one call answers true; true when one did.
    template <class Visit> bool anyFiledNear(const CanvasBox& area, Visit&& visit) const;
    // Two boxes overlap when they share more than an edge.
    static bool overlaps(const CanvasBox& a, const CanvasBox& b) {
        constexpr double Touch = 1e-6;
        return a.minX < b.maxX - Touch && b.minX < a.maxX - Touch && a.minY < b.maxY - Touch &&
               b.minY < a.maxY - Touch;
    }

    std::vector<Box> m_boxes;
    // The grid: m_columns x m_rows cells of m_cellSize from m_origin; a value
    // outside it falls into the nearest edge cell, which keeps every overlap
    // found.
    QPointF m_origin;
    double m_cellSize = 1;
    int m_columns = 1;
    int m_rows = 1;
    // The boxes filed at seal(): those of cell k are
    // m_cellBoxes[m_cellStart[k] .. m_cellStart[k + 1]).
    std::vector<int> m_cellStart;
    std::vector<int> m_cellBoxes;
    // Boxes filed again after a move, a chain per cell through m_movedNext.
    // Where a moved box stood before stays filed: a query checks each found
    // box's present extent, so such a stale entry never counts.
    std::vector<int> m_movedHead;
    std::vector<int> m_movedBox;
    std::vector<int> m_movedNext;
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_stamp = 0;
};

template <class Visit> bool DgPersonBoxField::anyFiledNear(const CanvasBox& area, Visit&& visit) const {
    if (m_boxes.empty())
        return false;
    const CellRange r = cellsOf(area);
    for (int row = r.row0; row <= r.row1; ++row)
        for (int column = r.column0; column <= r.column1; ++column) {
            const size_t cell = size_t(row) * size_t(m_columns) + size_t(column);
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                if (visit(m_cellBoxes[size_t(k)]))
                    return true;
            if (!m_movedHead.empty())
                for (int k = m_movedHead[cell]; k >= 0; k = m_movedNext[size_t(k)])
                    if (visit(m_movedBox[size_t(k)]))
                        return true;
        }
    return false;
}

template <class Test>
bool DgPersonBoxField::anyOverlapping(const CanvasBox& area, Test&& test) const {
    return anyFiledNear(area, [&](int box) {
        const CanvasBox& extent = m_boxes[size_t(box)].extent;
        return overlaps(area, extent) && test(extent);
    });
}
