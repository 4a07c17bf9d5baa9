#pragma once
// A spatial index of a document's live entities for painting: their boxes
// kept from one paint to the next and sorted into a grid, so that a paint of
// a small part of a large drawing meets only what lies there. It rebuilds
// itself when the document changed (its revision moved) or is another one.
// The grid has levels of ever coarser cells; an entity is filed in the
// finest level whose cells are at least its size, so that a long line
// takes a few coarse cells instead of a row of fine ones and a build costs
// a few cells per entity, however the drawing spreads.
#include "platform/canvas/CanvasDocument.h"

#include <optional>
#include <vector>

class CanvasPainterIndex {
public:
    // Brings the index up to date with the document.
    void update(const CanvasDocument& document);
    // The indexed entities whose box (grown by `margin` plus their line
    // weight) meets `box`, in drawing order. They were the document's live
    // entities at the last update(); a deletion moves the document's
    // revision, so an index brought up to date holds no deleted entity.
    void query(const CanvasBox& box, double margin, std::vector<const CanvasEntity*>& out) const;
    // The same, as item numbers (for entity()).
    void queryItems(const CanvasBox& box, double margin, std::vector<int>& out) const;
    const CanvasEntity& entity(int item) const { return *m_items[item].entity; }

    // The union of the indexed entities' own boxes (not grown by their line
    // weight), as CanvasDocument::entityExtents() gives it; none when the
    // document has no live entity. A view fitting the drawing takes it from
    // the index its next paint needs anyway, instead of a walk of its own.
    std::optional<CanvasBox> entityExtent() const { return m_entityExtent; }
    bool isFor(const CanvasDocument& document) const {
        return m_document == &document && m_revision == document.revision();
    }

private:
    struct Item {
        const CanvasEntity* entity;
        CanvasBox box; // grown by the entity's line weight
    };
    struct Level {
        double cellSize = 1;
        int columns = 0;
        int rows = 0;
        size_t firstCell = 0; // of its cells in m_cellStart
    };
    int cellOf(double value, double origin, double cellSize) const;
    int levelOf(const CanvasBox& box) const;

    const CanvasDocument* m_document = nullptr;
    uint64_t m_revision = 0;
    std::vector<Item> m_items; // drawing order
    CanvasBox m_extent;
    std::optional<CanvasBox> m_entityExtent;
    std::vector<Level> m_levels;          // finest first
    std::vector<int> m_cellStart;         // per cell of every level, where its items start in m_cellItems
    std::vector<int> m_cellItems;         // item numbers, ascending within a cell
    // Room of a build kept for the next one, so that a rebuild of a large
    // drawing writes into memory it has already had instead of new pages.
    std::vector<int> m_itemLevel; // per item, the level it is filed in
    std::vector<int> m_cellFill;  // per cell, where its next item goes
    mutable std::vector<uint32_t> m_seen; // query stamp per item
    mutable uint32_t m_stamp = 0;
};
