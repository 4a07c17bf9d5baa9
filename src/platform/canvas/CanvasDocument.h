#pragma once
// The vector canvas document: entities in drawing order, layers, text styles,
// palette, named selection sets and the drawing file, with its indexes and
// its undo history. Plain C++ on QtCore/QtGui: no widget is needed to build,
// edit, save or test a drawing. The view that paints it reads it and feeds it
// the pixel size.
//
// Contract:
// - Coordinates are drawing millimetres at scale 1, y upwards.
// - Drawing order: an entity walked later is drawn above the ones before.
//   A new entity comes last (on top).
// - Handles: each entity gets an upper-case hexadecimal handle text that no
//   other entity of the document ever gets again: not after a delete, an undo,
//   a save or a load (the next-handle counter is part of the file). Only an
//   abandoned undo group (a failed edit) gives back the handles it gave out:
//   its entities no longer answer to them, and the next new entities get
//   them again, so that the file is as it was before the edit.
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
#include "platform/canvas/CanvasDocumentIndexes.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasEntityArena.h"
#include "platform/canvas/CanvasLayer.h"
#include "platform/canvas/CanvasPalette.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/CanvasTextStyle.h"
#include "platform/canvas/CanvasUndoHistory.h"
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <unordered_map>

// A snapshot of the live entities in drawing order, taken when the walk
// starts. It meets each entity once, skips those deleted after it started,
// does not meet entities added after it started, and is not disturbed by
// restacking (bring to front, send to back, sortByLayerOrder) meanwhile. Do not
// clear or load the document during a walk. While a walk exists the document
// frees no deleted entity.
class CanvasDocument;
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

    // --- indexes and undo ---
    // The look-ups by extended data and by place, kept from this document's
    // change notices: caches, so a const document answers them too.
    CanvasDocumentIndexes& indexes() const { return m_indexes; }
    // Undo groups and steps (an edit scope opens and closes them).
    CanvasUndoHistory& undoHistory() { return m_undo; }

    // --- layers ---
    // Adds a layer at the end of the table, or, when the name is held
    // already, resets that layer's settings (unlocked) in its place; either
    // way returns it.
    CanvasLayer& addLayer(const QString& name);
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    const CanvasLayer& layer(int index) const; // RuntimeError 9 outside 0..count-1
    // Index in the table, -1 when absent.
    int layerIndex(const QString& name) const;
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

    // The counter the next entity's handle comes from.
    int64_t nextHandle() const { return m_nextId; }
    // Entity objects held, deleted ones not yet freed included.
    int storedEntityCount() const { return static_cast<int>(m_order.size()); }

private:
    friend class CanvasEntity;
    friend class CanvasFile;
    friend class CanvasWalk;
    friend class CanvasDocumentIndexes;
    friend class CanvasUndoHistory;
    // A new entity, last in drawing order, with the next handle; or, read
    // from a file, with the id it was stored with.
    CanvasEntity* create(CanvasEntityKind kind, int64_t storedId = 0);
    // The one notice of a change of an entity, with the parts
    // (CanvasEntityParts) it writes: before it, the undo history keeps what
    // the change overwrites and the indexes take out what they filed; after
    // it, the live count and revision follow and the indexes file it again.
    void beforeChange(CanvasEntity* e, uint8_t parts);
    void afterChange(CanvasEntity* e, uint8_t parts);
    void setOrder(CanvasEntity* e, int64_t order);
    // All entities, deleted ones included, by order key.
    const std::vector<CanvasEntity*>& ordered() const;
    void swapContents(CanvasDocument& other);
    // Takes back the handles from nextId on, whose entities an abandoned
    // group has deleted: the entities stay valid objects, found by no handle.
    void giveBackHandles(int64_t nextId);
    // Frees the deleted entities no kept undo step names, when they are many
    // and no walk is running.
    void freeDeletedIfMany();

    // Owns every entity object; declared first so that it goes last.
    CanvasEntityArena m_arena;
    // Live and deleted entities not yet freed. Kept a standard hash map by
    // measurement: a QHash of the ids took 270 ms for the renewal of every
    // box and its undo at 9000 persons against 163 ms (loaded machine).
    std::unordered_map<int64_t, CanvasEntity*> m_byId;
    // Every entity, deleted ones included, by order key once ordered() sorted
    // them after a restack.
    mutable std::vector<CanvasEntity*> m_order;
    mutable bool m_orderDirty = false;
    // Order keys given so far: the n-th goes to the front as n, to the back
    // as -n, so that either end's key is beyond every other.
    int64_t m_orderKeys = 0;
    int m_liveCount = 0;
    int64_t m_nextId = 1;

    std::vector<CanvasLayer> m_layers;
    std::vector<CanvasTextStyle> m_styles;
    CanvasPalette m_palette;
    std::vector<std::unique_ptr<CanvasSelectionSet>> m_selectionSets;

    mutable CanvasDocumentIndexes m_indexes{*this};
    CanvasUndoHistory m_undo{*this};
    mutable int m_activeWalks = 0;
    double m_pixelSize = 25.4 / 96.0;
    uint64_t m_revision = 0;
    QString m_lastError;
};

inline void CanvasDocument::beforeChange(CanvasEntity* e, uint8_t parts) {
    m_undo.keep(e, parts);
    m_indexes.beforeChange(e, parts);
}

inline void CanvasDocument::afterChange(CanvasEntity* e, uint8_t parts) {
    if (parts & CanvasEntityParts::Deleted) {
        m_liveCount += e->d.deleted ? -1 : 1;
        if (e->d.deleted)
            for (auto& set : m_selectionSets)
                set->remove(e);
    }
    ++m_revision;
    m_indexes.afterChange(e, parts);
}
