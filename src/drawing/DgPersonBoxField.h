#pragma once
// The frames of a drawing's person boxes while they are pushed apart: each
// person's box extent, kept in ascending person id order, and a coarse grid
// of those extents so that what a box covers is found among the few boxes
// filed near it, without a visit to the entities themselves (scattered over
// the heap in a large drawing).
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
    // Orders the boxes by person id and files them; call once, after every add.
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
