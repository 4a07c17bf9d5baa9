#pragma once
// The vector canvas document: entities in drawing order, layers, text styles,
// palette, named selection sets, undo groups and the drawing file. Plain
// C++ on QtCore/QtGui: no widget is needed to build, edit, save or test a
// drawing. The view that paints it reads it and feeds it the pixel size.
//
// Contract:
// - Coordinates are drawing millimetres at scale 1, y upwards.
// - Drawing order: an entity walked later is drawn above the ones before.
//   A new entity comes last (on top).
// - Handles: each entity gets an upper-case hexadecimal handle text that no
//   other entity of the document ever gets again: not after a delete, an undo,
//   a save or a load (the next-handle counter is part of the file).
// - The document owns its entities. A deleted entity stays a valid object
//   (isDeleted() tells) so that a pointer taken before a delete or an undo is
//   safe to read, until one of: clear(), open(), or the opening of an
//   outermost undo group at a time when deleted entities number more than
//   half the live ones (and at least 4096 of them wait) and no walk is
//   running; then the deleted entities that no kept undo step can bring back
//   are freed. Live entities are never freed before clear() or open().
// - The layer table starts with the document's default layer "0", where new
//   entities go until their layer is set; the program's layers follow in the
//   order they were added.
// - Errors are RuntimeError exceptions.
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasEntityArena.h"
#include "platform/canvas/CanvasLayer.h"
#include "platform/canvas/CanvasPalette.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/CanvasTextStyle.h"
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// A snapshot of the live entities in drawing order, taken when the walk
// starts. It meets each entity once, skips those deleted after it started,
// does not meet entities added after it started, and is not disturbed by
// restacking (bring to front, send to back, sortByLayerOrder) meanwhile. Do not
// clear or load the document during a walk. While a walk exists the document
// frees no deleted entity.
class CanvasDocument;
class CanvasPainterIndex;
class CanvasWalk {
public:
    class iterator {
    public:
        iterator(CanvasEntity* const* at, CanvasEntity* const* end) : m_at(at), m_end(end) { skip(); }
        CanvasEntity* operator*() const { return *m_at; }
        iterator& operator++() {
            ++m_at;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_at != o.m_at; }

    private:
        void skip();
        CanvasEntity* const* m_at;
        CanvasEntity* const* m_end;
    };
    CanvasWalk(const CanvasDocument* doc, std::vector<CanvasEntity*> entities);
    CanvasWalk(CanvasWalk&& other) noexcept;
    CanvasWalk(const CanvasWalk&) = delete;
    CanvasWalk& operator=(const CanvasWalk&) = delete;
    CanvasWalk& operator=(CanvasWalk&&) = delete;
    ~CanvasWalk();
    iterator begin() const { return iterator(m_entities.data(), m_entities.data() + m_entities.size()); }
    iterator end() const { return iterator(m_entities.data() + m_entities.size(), m_entities.data() + m_entities.size()); }

private:
    const CanvasDocument* m_doc;
    std::vector<CanvasEntity*> m_entities;
};

class CanvasDocument {
public:
    static constexpr const char* DefaultLayer = "0";

    CanvasDocument();
    ~CanvasDocument();
    CanvasDocument(const CanvasDocument&) = delete;
    CanvasDocument& operator=(const CanvasDocument&) = delete;

    // --- entities ---
    // New entities: layer "0", colour 7, weight 0, solid, no fill, last in
    // drawing order.
    CanvasEntity* addLine(const QPointF& start, const QPointF& end);
    CanvasEntity* addPolyline(const std::vector<QPointF>& vertices);
    // Negative width or height extend the rectangle to -x or -y.
    CanvasEntity* addRect(const QPointF& corner, double width, double height);
    CanvasEntity* addCircle(const QPointF& center, double radius);
    CanvasEntity* addText(const QString& text, const QPointF& insertion, double height);
    // A new entity with the source's kind, geometry and display properties
    // (layer, colours, weight, type, fill, text and style) but no extended
    // data. The source may be detached or of another document.
    CanvasEntity* addCopy(const CanvasEntity& source);

    // Live entities in drawing order (see CanvasWalk).
    CanvasWalk entities() const;
    // The smallest box holding every live entity; nothing for an empty document.
    std::optional<CanvasBox> entityExtents() const;
    // The spatial index of the live entities that painting and picking share,
    // brought up to date on the first call after a change: one build per
    // change of the drawing, whoever asks first.
    CanvasPainterIndex& spatialIndex() const;
    // Number of live entities.
    int entityCount() const { return m_liveCount; }
    // The live entity with that handle; nullptr for "", an unknown or a
    // deleted handle (never an error).
    CanvasEntity* findByHandle(const QString& handle) const;

    // Drawing order: bring to front makes the entity the last one drawn, send
    // to back the first.
    void bringToFront(CanvasEntity* entity);
    void sendToBack(CanvasEntity* entity);
    // Restacks by the layer table: entities of the table's layers after the
    // default layer in table order, each layer keeping its inner order;
    // entities of the default layer and of layers not in the table below
    // them all, in their order.
    void sortByLayerOrder();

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
    CanvasEntity* findByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                int32_t value) const;
    CanvasEntity* findLastByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                    int32_t value) const;
    // As findByExtData for any value, with typed comparison: the text "12"
    // never matches a number item, nor the number 12 a text item.
    CanvasEntity* findByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                const QVariant& value) const;
    // Every live entity whose first item of that name is an integer item equal
    // to value (or a text item equal to text), in drawing order, whatever its
    // type or layer.
    std::vector<CanvasEntity*> entitiesWithExtData(const QString& itemName, int32_t value) const;
    std::vector<CanvasEntity*> entitiesWithExtData(const QString& itemName, const QString& text) const;
    // Indexes these item names now, in one walk of the drawing for all that
    // are not indexed yet, and keeps them in step from then on, loads and
    // clearing included: for the names a program looks entities up by, so
    // that no later edit pays for a walk of the whole drawing.
    void keepIndexed(const std::vector<QString>& itemNames) const;

    // --- spatial look-up ---
    // The live entities on the layer whose bounding box meets the box (edges
    // touching count), in drawing order. Served by a grid of that layer's
    // entities, built on the first query of the layer and kept in step with
    // every change after it, so a query costs about the entities near the box
    // plus the grid cells the box covers within the layer's extent, not a walk
    // of the drawing. The box may be unbounded (infinite) along either axis.
    std::vector<CanvasEntity*> entitiesInBox(const QString& layer, const CanvasBox& box) const;

    // --- layers ---
    // Adds a layer at the end of the table, or, when the name is held
    // already, resets that layer's settings (unlocked) in its place; either
    // way returns it.
    CanvasLayer& addLayer(const QString& name);
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    const CanvasLayer& layer(int index) const; // RuntimeError 9 outside 0..count-1
    // Index in the table, -1 when absent.
    int layerIndex(const QString& name) const;
    CanvasLayer* findLayer(const QString& name);
    const CanvasLayer* findLayer(const QString& name) const;
    // RuntimeError 5 for a name not in the table.
    void setLayerLocked(const QString& name, bool locked);
    // False for a name not in the table.
    bool isLayerLocked(const QString& name) const;

    // --- text styles ---
    // Adds a style, or resets the settings of the one of that name in its place.
    CanvasTextStyle& addTextStyle(const QString& name);
    int textStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CanvasTextStyle& textStyle(int index) const;
    CanvasTextStyle* findTextStyle(const QString& name);
    const CanvasTextStyle* findTextStyle(const QString& name) const;

    // --- palette ---
    CanvasPalette& palette() { return m_palette; }
    const CanvasPalette& palette() const { return m_palette; }

    // --- selection sets ---
    // Adds an empty set, or returns the existing one of that name.
    CanvasSelectionSet& addSelectionSet(const QString& name);
    CanvasSelectionSet* selectionSet(const QString& name);
    void removeSelectionSet(const QString& name);

    // --- undo groups ---
    // Opens a group; groups nest and only the outermost one counts.
    void beginUndoGroup();
    // Closes a group; the outermost END records one undo step. An END with no
    // open group does nothing.
    void endUndoGroup();
    // Closes a group without recording it: the outermost one puts every
    // entity back as it was at its BEGIN (like undoLast) and leaves the kept
    // steps as they were; an inner one only closes, so that the outermost
    // group decides. An abandon with no open group does nothing.
    void abandonUndoGroup();
    // Closes a group keeping its changes but recording no step, for an edit
    // that can't be undone: the memory of the entities' former state is
    // freed. An inner group only closes, like endUndoGroup.
    void endUndoGroupUnrecorded();
    // Takes back the last recorded step: every entity as it was at that step's
    // BEGIN (geometry, properties, extended data, drawing order, deleted flag)
    // and the entities added since deleted. False when there is no step or a
    // group is still open.
    bool undoLast();
    // The design's single call: "BEGIN" opens, "END" closes, "" undoes;
    // anything else is RuntimeError 5.
    void undo(const QString& command);
    int undoGroupDepth() const { return m_groupDepth; }
    int undoStepCount() const { return static_cast<int>(m_undoSteps.size()); }

    // --- view values ---
    // Drawing units per screen pixel, set by the view (tests set it directly);
    // pixel tolerances are multiples of it.
    double pixelSize() const { return m_pixelSize; }
    void setPixelSize(double unitsPerPixel);
    // Grows on every change of the drawing; views repaint when it moved.
    uint64_t revision() const { return m_revision; }

    // --- file ---
    // Writes the drawing file atomically (the old file stays intact until
    // the new one is complete). Returns false on failure, with the reason in
    // lastError().
    bool saveAs(const QString& path);
    // Reads a drawing file in place of the document. A missing, unreadable,
    // truncated, garbage or newer-version file throws RuntimeError (53 missing,
    // 321 bad content) and leaves the document as it was. Loading empties the
    // selection sets (keeping them) and the undo history.
    void open(const QString& path);
    QString lastError() const { return m_lastError; }
    // An empty drawing: no entities, only the default layer, no styles, the
    // default palette, empty selection sets (kept), no undo history. The
    // handle counter carries on.
    void clear();

    // For tests that make an edit fail part-way: called before every change
    // of an entity (added, changed, deleted, restacked); what it throws
    // reaches the caller of that change. Empty: nothing is called.
    void setChangeProbe(std::function<void()> probe) { m_changeProbe = std::move(probe); }

    // The counter the next entity's handle comes from.
    int64_t nextHandle() const { return m_nextId; }
    // Entity objects held, deleted ones not yet freed included.
    int storedEntityCount() const { return static_cast<int>(m_all.size()); }

private:
    friend class CanvasEntity;
    friend class CanvasFile;
    friend class CanvasWalk;
    struct UndoStep {
        // Unique across every document, so that an entity's marks from a
        // group (CanvasEntity::m_savedInStep …) never name another one.
        uint64_t serial = 0;
        // An entity's state from before the group: its deleted flag always,
        // its other parts only when the group changed them, so that an edit
        // of many boxes keeps no copy of what it left alone and a delete
        // keeps no copy at all.
        struct Saved {
            CanvasEntity* entity = nullptr;
            uint8_t parts = 0; // CanvasEntityParts held
            bool deleted = false;
            // Where the held parts are, in the step's lists below.
            size_t plainAt = 0;
            size_t pointsAt = 0;
            size_t xdataAt = 0;
            uint32_t pointCount = 0;
            uint32_t xdataCount = 0;
        };
        std::vector<Saved> saved;
        // The held parts of all saved states, one list per part: an edit of
        // every box keeps tens of thousands, which a copy of the whole
        // entity data each (with its own point and item lists) would make
        // the allocator's work.
        std::vector<CanvasEntityPlain> savedPlain;
        std::vector<QPointF> savedPoints;
        std::vector<CanvasXDataItem> savedXData;
        // Drawing-order keys from before the group, for entities whose order
        // changed (restacking touches every entity, so only the key is kept).
        std::vector<std::pair<CanvasEntity*, int64_t>> savedOrder;
        std::vector<CanvasEntity*> created;
    };
    // Puts every entity of a step back as it was at the step's BEGIN.
    void takeBack(UndoStep& step);
    CanvasEntity* create(CanvasEntityKind kind);
    // An entity read from a file, with its stored id, last in drawing order.
    CanvasEntity* adopt(CanvasEntityKind kind, int64_t id);
    // Keeps the entity's state from before the open group, with the parts
    // (CanvasEntityParts) the coming change writes.
    void touch(CanvasEntity* e, uint8_t parts);
    void probeChange() const {
        if (m_changeProbe)
            m_changeProbe();
    }
    void changed() { ++m_revision; }
    void setOrder(CanvasEntity* e, int64_t order);
    void setDeleted(CanvasEntity* e, bool deleted);
    // The flag, the live count and the selection sets, leaving the indexes alone.
    void flagDeleted(CanvasEntity* e, bool deleted);
    void restoreData(CanvasEntity* e, const UndoStep& step, const UndoStep::Saved& saved);
    // All entities, deleted ones included, by order key.
    const std::vector<CanvasEntity*>& ordered() const;
    void indexAdd(CanvasEntity* e) const;
    // Files one item of the entity (by its place), when it is the first of
    // its name: an appended item leaves the entity's other entries as they
    // are. Only names from the place fromNameId on are filed.
    void indexAddItem(CanvasEntity* e, size_t at, int fromNameId = 0) const;
    void indexRemove(CanvasEntity* e) const;
    CanvasEntity* findIndexed(const QString& typeName, const QString& layer, const QString& itemName, int32_t value,
                              bool last) const;
    CanvasEntity* findTextIndexed(const QString& typeName, const QString& layer, const QString& itemName,
                                  const QString& text) const;
    void swapContents(CanvasDocument& other);
    void freeDeleted();
    // The entities that freeing must keep: those a kept undo step names.
    std::unordered_set<const CanvasEntity*> keptBySteps() const;

    // An entity's geometry, layer or deleted flag changed: the layer grids
    // refile it before their next query.
    void gridChanged(CanvasEntity* e) const;
    void refileInGrid(CanvasEntity* e) const;
    void dropGrids() const;

    // Owns every entity object; declared first so that it goes last.
    CanvasEntityArena m_arena;
    std::vector<CanvasEntity*> m_all; // creation order, deleted ones included
    // Live and deleted entities not yet freed. Kept a standard hash map by
    // measurement: a QHash of the ids took 270 ms for the renewal of every
    // box and its undo at 9000 persons against 163 ms (loaded machine).
    std::unordered_map<int64_t, CanvasEntity*> m_byId;
    mutable std::vector<CanvasEntity*> m_order; // all entities by order key
    mutable bool m_orderDirty = false;
    int64_t m_frontOrder = 0;
    int64_t m_backOrder = 0;
    int m_liveCount = 0;
    int64_t m_nextId = 1;

    // The name's place in m_indexedNames, indexing it first if need be.
    int indexName(const QString& itemName) const;
    // The entities carrying one value of an indexed name, in no order.
    using IndexBucket = std::vector<CanvasEntity*>;
    // The entities of an index bucket that are not deleted, in drawing order.
    static std::vector<CanvasEntity*> liveInDrawingOrder(const IndexBucket* bucket);
    // The place of the name among the indexed ones; -1 when not indexed.
    int indexedNameId(const QString& itemName) const;
    // Few names are ever indexed (ids, handles): a short list beats a hash.
    mutable std::vector<QString> m_indexedNames;
    // The integer and the text values of each indexed name, by its place in
    // m_indexedNames.
    mutable std::vector<std::unordered_map<int32_t, IndexBucket>> m_index;
    mutable std::vector<std::unordered_map<QString, IndexBucket>> m_textIndex;
    // Grids of the layers queried so far (cell -> entities, in no order), the
    // cells each filed entity was put in, and the entities to refile.
    struct LayerGrid;
    struct GridFiling {
        LayerGrid* grid = nullptr;
        bool large = false; // in the grid's list of entities too large (or unbounded) for cells
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    mutable std::unordered_map<QString, std::unique_ptr<LayerGrid>> m_grids;
    mutable std::unordered_map<const CanvasEntity*, GridFiling> m_gridFiling;
    mutable std::vector<CanvasEntity*> m_gridDirty;

    std::vector<CanvasLayer> m_layers;
    std::vector<CanvasTextStyle> m_styles;
    CanvasPalette m_palette;
    std::vector<std::unique_ptr<CanvasSelectionSet>> m_selectionSets;

    int m_groupDepth = 0;
    std::unique_ptr<UndoStep> m_openStep;
    std::vector<UndoStep> m_undoSteps;

    mutable int m_activeWalks = 0;
    double m_pixelSize = 25.4 / 96.0;
    mutable std::unique_ptr<CanvasPainterIndex> m_spatialIndex;
    uint64_t m_revision = 0;
    QString m_lastError;
    std::function<void()> m_changeProbe;
};
