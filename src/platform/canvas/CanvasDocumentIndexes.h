#pragma once
// The look-up indexes of a canvas document: extended data by item name and
// value, the layers' grids of entity boxes, and the painter's spatial index.
// Each is a cache kept from the document's one change notice (an entity
// about to change and changed, with the parts the change writes; the
// contents replaced): no edit writes to an index itself.
#include "platform/canvas/CanvasEntity.h"
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class CanvasDocument;
class CanvasPainterIndex;

class CanvasDocumentIndexes {
public:
    explicit CanvasDocumentIndexes(const CanvasDocument& doc);
    ~CanvasDocumentIndexes();
    CanvasDocumentIndexes(const CanvasDocumentIndexes&) = delete;
    CanvasDocumentIndexes& operator=(const CanvasDocumentIndexes&) = delete;

    // --- extended-data look-ups ---
    // Look-ups of integers and of non-empty texts are served by an index per
    // item name, built on the first look-up of that name and kept in step
    // with every change after it (adds, deletes, undo, value changes), so a
    // call costs about the number of entities carrying the value. Meant for
    // selective names (ids, handles); a name that most entities share the
    // same value of makes a large bucket. Empty texts are not indexed: a
    // look-up of "" walks the drawing.
    // The first (or last) live entity in drawing order with that type name,
    // layer and an integer item (1070 or 1071) of that name equal to value;
    // exactly what a walk in drawing order would find first (or last).
    CanvasEntity* findByExtData(const QString& typeName, const QString& layer, const QString& itemName, int32_t value);
    CanvasEntity* findLastByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                    int32_t value);
    // As findByExtData for any value, with typed comparison: the text "12"
    // never matches a number item, nor the number 12 a text item.
    CanvasEntity* findByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                const QVariant& value);
    // Every live entity whose first item of that name is an integer item equal
    // to value (or a text item equal to text), in drawing order, whatever its
    // type or layer.
    std::vector<CanvasEntity*> entitiesWithExtData(const QString& itemName, int32_t value);
    std::vector<CanvasEntity*> entitiesWithExtData(const QString& itemName, const QString& text);
    // Indexes these item names now, in one walk of the drawing for all that
    // are not indexed yet, and keeps them in step from then on, loads and
    // clearing included: for the names a program looks entities up by, so
    // that no later edit pays for a walk of the whole drawing.
    void keepIndexed(const std::vector<QString>& itemNames);

    // --- spatial look-ups ---
    // The live entities on the layer whose bounding box meets the box (edges
    // touching count), in drawing order. Served by a grid of that layer's
    // entities, built on the first query of the layer and refiling what
    // changed since the last query, so a query costs about the entities near
    // the box plus the grid cells the box covers within the layer's extent,
    // not a walk of the drawing. The box may be unbounded along either axis.
    // Kept by measurement: served by the painter's spatial index instead
    // (rebuilt after every change), a rectangle selection in the 9000-person
    // family took 0.92 ms against 0.37 ms, a free-shape one 1.30 against
    // 0.68 ms, renewing every box then undoing 89 against 84 ms.
    std::vector<CanvasEntity*> entitiesInBox(const QString& layer, const CanvasBox& box);
    // The spatial index of the live entities that painting and picking share,
    // brought up to date on the first call after a change of the drawing:
    // one build per change, whoever asks first.
    CanvasPainterIndex& spatialIndex();

private:
    friend class CanvasDocument;
    friend class CanvasUndoHistory; // an undo writes entities back past the document's probe
    struct LayerGrid;
    // Where an entity is filed in a layer grid.
    struct GridFiling {
        LayerGrid* grid = nullptr;
        bool large = false; // in the grid's list of entities too large (or unbounded) for cells
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    // The live entities carrying one value of an indexed name, in no order.
    using Bucket = std::vector<CanvasEntity*>;

    // The change notice: a live entity's items leave the extended-data index
    // before a change of its items or deleted flag and come back after it;
    // the grids refile a changed entity before their next query.
    void beforeChange(CanvasEntity* e, uint8_t parts);
    void afterChange(CanvasEntity* e, uint8_t parts);
    // The document's entities were replaced (cleared, loaded): every index is
    // built anew from them, by the names kept so far.
    void contentsReplaced();
    // Deleted entities are about to be freed: the grids, which may still name
    // them, go and are built again on their next query.
    void dropGrids();

    // Files (or takes out) the first item of each indexed name of a live
    // entity; only names from the place fromNameId on, items from fromItem on.
    void fileExtData(CanvasEntity* e, bool file, int fromNameId = 0, size_t fromItem = 0);
    // The name's place among the indexed ones; -1 when not indexed, or
    // indexed first with `add`.
    int nameId(const QString& itemName, bool add = false);
    const Bucket* intBucket(const QString& itemName, int32_t value);
    const Bucket* textBucket(const QString& itemName, const QString& text);
    void refileInGrid(CanvasEntity* e);

    const CanvasDocument& m_doc;
    // Few names are ever indexed (ids, handles): a short list beats a hash.
    std::vector<QString> m_names;
    // The integer and the text values of each indexed name, by its place in
    // m_names.
    std::vector<std::unordered_map<int32_t, Bucket>> m_intIndex;
    std::vector<std::unordered_map<QString, Bucket>> m_textIndex;
    // Grids of the layers queried so far (cell -> entities, in no order), the
    // cells each filed entity was put in, and the entities to refile.
    std::unordered_map<QString, std::unique_ptr<LayerGrid>> m_grids;
    std::unordered_map<const CanvasEntity*, GridFiling> m_gridFiling;
    std::vector<CanvasEntity*> m_gridDirty;
    std::unique_ptr<CanvasPainterIndex> m_painterIndex;
};

// The notice's two halves are met on every change of every entity: inline,
// the parts no index keeps cost a test each.
inline void CanvasDocumentIndexes::beforeChange(CanvasEntity* e, uint8_t parts) {
    // An appended item leaves what the entity's other items filed as it is.
    if ((parts & (CanvasEntityParts::ExtData | CanvasEntityParts::Deleted)) && !(parts & CanvasEntityParts::ItemAdded))
        fileExtData(e, false);
}

inline void CanvasDocumentIndexes::afterChange(CanvasEntity* e, uint8_t parts) {
    if (parts & CanvasEntityParts::ItemAdded)
        fileExtData(e, true, 0, e->d.xdata.size() - 1);
    else if (parts & (CanvasEntityParts::ExtData | CanvasEntityParts::Deleted | CanvasEntityParts::Created))
        fileExtData(e, true);
    constexpr uint8_t boxParts = CanvasEntityParts::Points | CanvasEntityParts::Plain | CanvasEntityParts::Deleted |
                                 CanvasEntityParts::Hops | CanvasEntityParts::Created;
    if ((parts & boxParts) && !m_grids.empty() && !e->m_gridDirty) {
        e->m_gridDirty = true;
        m_gridDirty.push_back(e);
    }
}
