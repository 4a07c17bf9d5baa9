#pragma once
// Boxes filed by the square cells they touch, to find the boxes near one box
// without comparing it with every other box of the drawing.
#include "platform/canvas/CanvasTypes.h"

#include <QHash>
#include <cstdint>
#include <vector>

class BoxCellIndex {
public:
    // Files the boxes under cells about as wide as their mean extent.
    explicit BoxCellIndex(const QHash<int32_t, CanvasBox>& boxes);

    // A box is filed by the extent given here; remove takes that same extent.
    void insert(int32_t id, const CanvasBox& box);
    void remove(int32_t id, const CanvasBox& box);

    // Every filed id whose box may intersect `box` (always each one that
    // does, edges included), each once, in ascending order.
    std::vector<int32_t> candidates(const CanvasBox& box) const;

private:
    // Calls inCell with the key of every cell the box touches, or apart
    // once for a box not to be filed by cells (one spanning very many
    // cells, or with coordinates out of all proportion).
    template <class InCell, class Apart> void forEachCell(const CanvasBox& box, InCell inCell, Apart apart) const;

    double m_cell = 1.0;
    QHash<quint64, std::vector<int32_t>> m_cells;
    // The boxes kept out of the cells: candidates of every query.
    std::vector<int32_t> m_apart;
};
