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
    // Brings the index up to date with the document. The grid is sorted
    // at the first query that asks for less than the whole drawing: a first
    // paint or fit of the whole of a fresh drawing (a print preview) needs
    // only the boxes and records.
    void update(const CanvasDocument& document);
    // The indexed entities whose box (grown by `margin` plus their line
    // weight) meets `box`, in drawing order. They were the document's live
    // entities at the last update(); a deletion moves the document's
    // revision, so an index brought up to date holds no deleted entity.
    void query(const CanvasBox& box, double margin, std::vector<const CanvasEntity*>& out);
    // The same, as item numbers (for entity() and the records below).
    void queryItems(const CanvasBox& box, double margin, std::vector<int>& out);
    const CanvasEntity& entity(int item) const { return *m_items[item].entity; }

    // What texts, lines and boxes draw from, copied here at update(): a
    // zoomed-out repaint of a large drawing meets tens of thousands of them,
    // each a few pixels, and reading them from the entities (several cache
    // lines each, their points and characters elsewhere on the heap) costs
    // more than drawing them once the drawing no longer fits the processor's
    // caches. Entities of other kinds, and lines with hops, have none.
    // Kept by measurement: drawn from the entities instead, a repaint at
    // "view all" of the 9000-person family (1920 x 1080) took 26 ms against
    // 17 ms (target 20 ms), and 21 ms against 10 ms for the arranged family
    // (minimum of 3 rounds, loaded machine).
    // Each keeps its entity's style whole (CanvasEntityStyle), so what the
    // painter inks by needs no copy of its own here.
    struct TextRecord {
        QPointF insertion;
        double height;
        double rotation;
        int ansiBytes; // the text's width in code-page bytes
        bool empty;
        CanvasEntityStyle style;
    };
    struct LineRecord {
        int firstPoint; // in linePoints()
        int pointCount;
        CanvasEntityStyle style;
    };
    struct RectRecord {
        QPointF corner; // the insertion point
        double width;   // signed
        double height;  // signed
        CanvasEntityStyle style;
    };
    // The record of an item of that kind; null for any other item.
    const TextRecord* textOf(int item) const { return recordOf(item, CanvasEntityKind::Text, m_texts); }
    const LineRecord* lineOf(int item) const { return recordOf(item, CanvasEntityKind::Polyline, m_lines); }
    const RectRecord* rectOf(int item) const { return recordOf(item, CanvasEntityKind::Rect, m_rects); }
    // The points of a line record: a line's two ends or a polyline's vertices.
    const QPointF* linePoints(const LineRecord& line) const { return m_linePoints.data() + line.firstPoint; }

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
        CanvasBox box;           // grown by the entity's line weight
        CanvasEntityKind record; // which records hold it (lines: Polyline)
        int recordAt;            // its place there; -1 when it has none (record then meaningless)
    };
    template <class Record>
    const Record* recordOf(int item, CanvasEntityKind kind, const std::vector<Record>& records) const {
        const Item& it = m_items[item];
        return it.recordAt >= 0 && it.record == kind ? &records[it.recordAt] : nullptr;
    }
    // Files the entity's record (if its kind has one) for item i.
    void keepRecord(size_t i);
    struct Level {
        double cellSize = 1;
        int columns = 0;
        int rows = 0;
        size_t firstCell = 0; // of its cells in m_cellStart
    };
    // Sorts the items into the grid's cells.
    void buildGrid();
    int cellOf(double value, double origin, double cellSize) const;
    int levelOf(const CanvasBox& box) const;

    const CanvasDocument* m_document = nullptr;
    uint64_t m_revision = 0;
    std::vector<Item> m_items; // drawing order
    // The records, each kind in drawing order.
    std::vector<TextRecord> m_texts;
    std::vector<LineRecord> m_lines;
    std::vector<QPointF> m_linePoints;
    std::vector<RectRecord> m_rects;
    CanvasBox m_extent;
    std::optional<CanvasBox> m_entityExtent;
    bool m_gridBuilt = false;
    std::vector<Level> m_levels;          // finest first
    std::vector<int> m_cellStart;         // per cell of every level, where its items start in m_cellItems
    std::vector<int> m_cellItems;         // item numbers, ascending within a cell
    // Room of a build kept for the next one, so that a rebuild of a large
    // drawing writes into memory it has already had instead of new pages.
    std::vector<int> m_itemLevel; // per item, the level it is filed in
    std::vector<int> m_cellFill;  // per cell, where its next item goes
    std::vector<uint32_t> m_seen; // query stamp per item
    uint32_t m_stamp = 0;
};
