#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// How many closed undo groups are kept; older ones are dropped.
constexpr size_t MaxUndoSteps = 100;
// Deleted entities are freed only once this many wait and they number more
// than half the live ones: often enough that an edit renewing every box
// takes the places the previous one left instead of new ones, rarely enough
// that the freeing passes stay a small share of the edits.
constexpr size_t FreeDeletedMinimum = 4096;

// Serial numbers of undo groups, shared by all documents (entities move
// between documents when one is opened or cleared).
uint64_t nextStepSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

bool byOrder(const CanvasEntity* a, const CanvasEntity* b) { return a->data().order < b->data().order; }

// Layers and text styles: adding a name the table holds resets that entry in
// its place, so running the set-up again leaves one of each name.
template <class T> T& addOrReset(std::vector<T>& table, const QString& name) {
    T fresh;
    fresh.name = name;
    for (T& item : table)
        if (item.name == name)
            return item = fresh;
    table.push_back(fresh);
    return table.back();
}

template <class T> const T& itemAt(const std::vector<T>& table, int index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        throw RuntimeError::subscriptOutOfRange();
    return table[index];
}
} // namespace

CanvasWalk::CanvasWalk(const CanvasDocument* doc, std::vector<CanvasEntity*> entities)
    : m_doc(doc), m_entities(std::move(entities)) {
    ++m_doc->m_activeWalks;
}

CanvasWalk::CanvasWalk(CanvasWalk&& other) noexcept : m_doc(other.m_doc), m_entities(std::move(other.m_entities)) {
    other.m_doc = nullptr;
}

CanvasWalk::~CanvasWalk() {
    if (m_doc)
        --m_doc->m_activeWalks;
}

void CanvasWalk::iterator::skip() {
    while (m_at != m_end && (*m_at)->isDeleted())
        ++m_at;
}

namespace {
// Grid cells of the layer grids, in drawing units: about a person box, so a
// box sits in a few cells and a band across the drawing meets few cells per
// box. An entity that would take more cells than GridMaxCells is kept in a
// list checked by every query.
constexpr double GridCellSize = 64.0;
constexpr int64_t GridMaxCells = 64;
constexpr int64_t GridCellLimit = int64_t(1) << 30;

int64_t gridCell(double v) {
    if (std::isnan(v))
        return 0;
    const double c = std::floor(v / GridCellSize);
    if (c < -double(GridCellLimit))
        return -GridCellLimit;
    if (c > double(GridCellLimit))
        return GridCellLimit;
    return static_cast<int64_t>(c);
}

uint64_t gridKey(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

bool isFiniteBox(const CanvasBox& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}
} // namespace

struct CanvasDocument::LayerGrid {
    std::unordered_map<uint64_t, std::vector<CanvasEntity*>> cells;
    std::vector<CanvasEntity*> large;
    // The cells ever used, so that an unbounded query stops at them.
    int64_t minX = GridCellLimit, minY = GridCellLimit, maxX = -GridCellLimit, maxY = -GridCellLimit;
};

CanvasDocument::CanvasDocument() { m_layers.push_back(CanvasLayer{QString::fromLatin1(DefaultLayer), false}); }

CanvasDocument::~CanvasDocument() = default;

CanvasPainterIndex& CanvasDocument::spatialIndex() const {
    if (!m_spatialIndex)
        m_spatialIndex = std::make_unique<CanvasPainterIndex>();
    if (!m_spatialIndex->isFor(*this))
        m_spatialIndex->update(*this);
    return *m_spatialIndex;
}

// --- entities ---

CanvasEntity* CanvasDocument::create(CanvasEntityKind kind) {
    probeChange();
    if (m_nextId >= std::numeric_limits<int64_t>::max())
        throw RuntimeError::overflow();
    return adopt(kind, m_nextId++);
}

CanvasEntity* CanvasDocument::adopt(CanvasEntityKind kind, int64_t id) {
    CanvasEntity* e = m_arena.make(kind, this, id);
    e->d.order = ++m_frontOrder;
    m_all.push_back(e);
    m_byId.emplace(id, e);
    if (!m_orderDirty)
        m_order.push_back(e); // the highest key so far: the cached order stays sorted
    ++m_liveCount;
    gridChanged(e);
    if (m_openStep) {
        m_openStep->created.push_back(e);
        e->m_createdInStep = m_openStep->serial;
    }
    changed();
    return e;
}

CanvasEntity* CanvasDocument::addLine(const QPointF& start, const QPointF& end) {
    CanvasEntity* e = create(CanvasEntityKind::Line);
    e->d.points = {start, end};
    return e;
}

CanvasEntity* CanvasDocument::addPolyline(const std::vector<QPointF>& vertices) {
    if (vertices.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    CanvasEntity* e = create(CanvasEntityKind::Polyline);
    e->d.points = vertices;
    return e;
}

CanvasEntity* CanvasDocument::addRect(const QPointF& corner, double width, double height) {
    CanvasEntity* e = create(CanvasEntityKind::Rect);
    e->d.points = {corner};
    e->d.width = width;
    e->d.height = height;
    return e;
}

CanvasEntity* CanvasDocument::addCircle(const QPointF& center, double radius) {
    CanvasEntity* e = create(CanvasEntityKind::Circle);
    e->d.points = {center};
    e->d.radius = radius;
    return e;
}

CanvasEntity* CanvasDocument::addText(const QString& text, const QPointF& insertion, double height) {
    CanvasEntity* e = create(CanvasEntityKind::Text);
    e->d.points = {insertion};
    e->d.text = text;
    e->d.height = height;
    return e;
}

CanvasEntity* CanvasDocument::addCopy(const CanvasEntity& source) {
    CanvasEntity* e = create(source.kind());
    static_cast<CanvasEntityPlain&>(e->d) = source.d;
    e->d.points = source.d.points;
    return e;
}

const std::vector<CanvasEntity*>& CanvasDocument::ordered() const {
    if (m_orderDirty) {
        m_order = m_all;
        std::sort(m_order.begin(), m_order.end(), byOrder);
        m_orderDirty = false;
    }
    return m_order;
}

CanvasWalk CanvasDocument::entities() const {
    std::vector<CanvasEntity*> live;
    live.reserve(m_liveCount);
    for (CanvasEntity* e : ordered())
        if (!e->d.deleted)
            live.push_back(e);
    return CanvasWalk(this, std::move(live));
}

std::optional<CanvasBox> CanvasDocument::entityExtents() const {
    std::optional<CanvasBox> all;
    for (const CanvasEntity* entity : entities())
        all = all ? all->united(entity->boundingBox()) : entity->boundingBox();
    return all;
}

CanvasEntity* CanvasDocument::findByHandle(const QString& handle) const {
    bool ok = false;
    const qlonglong id = handle.toLongLong(&ok, 16);
    if (!ok || id <= 0)
        return nullptr;
    const auto found = m_byId.find(id);
    CanvasEntity* e = found == m_byId.end() ? nullptr : found->second;
    // Only the canonical spelling names the entity ("0A" is not "A").
    if (!e || e->isDeleted() || e->handle() != handle)
        return nullptr;
    return e;
}

void CanvasDocument::touch(CanvasEntity* e, uint8_t parts) {
    probeChange();
    if (!m_openStep || e->m_doc != this)
        return;
    const uint64_t serial = m_openStep->serial;
    // Entities created in this group are simply deleted by its undo.
    if (e->m_createdInStep == serial)
        return;
    if (e->m_savedInStep != serial) {
        e->m_savedInStep = serial;
        e->m_savedAt = m_openStep->saved.size();
        UndoStep::Saved kept;
        kept.entity = e;
        kept.deleted = e->d.deleted;
        m_openStep->saved.push_back(std::move(kept));
    }
    // A part is kept the first time the group changes it, before the change.
    UndoStep& step = *m_openStep;
    UndoStep::Saved& kept = step.saved[e->m_savedAt];
    const uint8_t missing = parts & ~kept.parts;
    if (!missing)
        return;
    if (missing & CanvasEntityParts::Plain) {
        kept.plainAt = step.savedPlain.size();
        step.savedPlain.push_back(e->d);
    }
    if (missing & CanvasEntityParts::Points) {
        kept.pointsAt = step.savedPoints.size();
        kept.pointCount = static_cast<uint32_t>(e->d.points.size());
        step.savedPoints.insert(step.savedPoints.end(), e->d.points.begin(), e->d.points.end());
    }
    if (missing & CanvasEntityParts::ExtData) {
        kept.xdataAt = step.savedXData.size();
        kept.xdataCount = static_cast<uint32_t>(e->d.xdata.size());
        step.savedXData.insert(step.savedXData.end(), e->d.xdata.begin(), e->d.xdata.end());
    }
    kept.parts |= missing;
}

void CanvasDocument::setOrder(CanvasEntity* e, int64_t order) {
    if (e->d.order == order)
        return;
    probeChange();
    if (m_openStep && e->m_createdInStep != m_openStep->serial && e->m_orderSavedInStep != m_openStep->serial) {
        e->m_orderSavedInStep = m_openStep->serial;
        m_openStep->savedOrder.emplace_back(e, e->d.order); // keeps the first, pre-group key
    }
    e->d.order = order;
    m_orderDirty = true;
    changed();
}

void CanvasDocument::setDeleted(CanvasEntity* e, bool deleted) {
    if (e->d.deleted == deleted)
        return;
    // The look-up indexes hold live entities only.
    if (deleted)
        indexRemove(e);
    flagDeleted(e, deleted);
    if (!deleted)
        indexAdd(e);
}

void CanvasDocument::flagDeleted(CanvasEntity* e, bool deleted) {
    gridChanged(e);
    e->d.deleted = deleted;
    m_liveCount += deleted ? -1 : 1;
    if (deleted)
        for (auto& set : m_selectionSets)
            set->remove(e);
    changed();
}

void CanvasDocument::bringToFront(CanvasEntity* entity) {
    if (entity && entity->m_doc == this)
        setOrder(entity, ++m_frontOrder);
}

void CanvasDocument::sendToBack(CanvasEntity* entity) {
    if (entity && entity->m_doc == this)
        setOrder(entity, --m_backOrder);
}

void CanvasDocument::sortByLayerOrder() {
    // Rank 0 for the default layer and unknown layers, else the table index.
    QHash<QString, int> rankOfName;
    for (int i = 1; i < layerCount(); ++i)
        rankOfName.insert(m_layers[i].name, i);
    // Deleted entities are ranked too: an undo of an earlier step may bring
    // one back, in its place among the others.
    const std::vector<CanvasEntity*> current = ordered();
    // One counting pass by rank keeps each layer's inner order.
    std::vector<int> rank(current.size());
    std::vector<size_t> start(static_cast<size_t>(layerCount()) + 1, 0);
    for (size_t i = 0; i < current.size(); ++i)
        ++start[(rank[i] = rankOfName.value(current[i]->d.layer, 0)) + 1];
    for (size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<CanvasEntity*> order(current.size());
    for (size_t i = 0; i < current.size(); ++i)
        order[start[rank[i]]++] = current[i];
    // The entities already in their place at the bottom keep their keys, so
    // that a drawing in layer order is left alone (no undo record, no
    // repaint) and an edit at the top re-keys only what lies above it. The
    // others get fresh keys in the new order, above everything so far: keys
    // only grow, so later bring-to-front and send-to-back calls keep working.
    size_t kept = 0;
    while (kept < order.size() && order[kept] == current[kept])
        ++kept;
    for (size_t i = kept; i < order.size(); ++i)
        setOrder(order[i], ++m_frontOrder);
}

// --- extended-data index ---

namespace {
// The kind a type name ("VDRECT" …) names; false for a name of no kind. A
// look-up compares each candidate's kind, not its type name's characters.
bool kindOfTypeName(const QString& typeName, CanvasEntityKind& kind) {
    for (const CanvasEntityKind k : {CanvasEntityKind::Line, CanvasEntityKind::Polyline, CanvasEntityKind::Rect,
                                     CanvasEntityKind::Circle, CanvasEntityKind::Text})
        if (canvasTypeName(k) == typeName) {
            kind = k;
            return true;
        }
    return false;
}

// The bucket of a value; nullptr when no entity carries it.
template <class Map, class Key> const std::vector<CanvasEntity*>* bucketOf(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Takes the entity out of the bucket of a value, and the bucket when empty.
template <class Map, class Key> void unfile(Map& map, const Key& key, CanvasEntity* e) {
    const auto found = map.find(key);
    if (found == map.end())
        return;
    std::vector<CanvasEntity*>& bucket = found->second;
    bucket.erase(std::remove(bucket.begin(), bucket.end(), e), bucket.end());
    if (bucket.empty())
        map.erase(found);
}

// The entity of the bucket that a look-up by type and layer finds: the first
// (or last) live one of that kind on that layer in drawing order.
CanvasEntity* firstOfKindOnLayer(const std::vector<CanvasEntity*>* bucket, const QString& typeName,
                                 const QString& layer, bool last) {
    CanvasEntityKind kind;
    if (!bucket || !kindOfTypeName(typeName, kind))
        return nullptr;
    CanvasEntity* best = nullptr;
    for (CanvasEntity* e : *bucket) {
        if (e->kind() != kind || e->isDeleted() || !CanvasSameText(e->layer(), layer))
            continue;
        if (!best || (last ? byOrder(best, e) : byOrder(e, best)))
            best = e;
    }
    return best;
}
} // namespace

int CanvasDocument::indexedNameId(const QString& itemName) const {
    // Asked for every item on every index update: names of one length that
    // differ (DataType, PersonID) part at their first or last character.
    for (size_t i = 0; i < m_indexedNames.size(); ++i)
        if (CanvasSameText(m_indexedNames[i], itemName))
            return static_cast<int>(i);
    return -1;
}

void CanvasDocument::indexAdd(CanvasEntity* e) const {
    if (m_indexedNames.empty() || e->d.deleted)
        return;
    for (size_t i = 0; i < e->d.xdata.size(); ++i)
        indexAddItem(e, i);
}

void CanvasDocument::indexAddItem(CanvasEntity* e, size_t at, int fromNameId) const {
    if (m_indexedNames.empty() || e->d.deleted)
        return;
    const auto& items = e->d.xdata;
    const CanvasXDataItem& item = items[at];
    if (item.isText() && item.text.isEmpty())
        return;
    const int nameId = indexedNameId(item.name);
    if (nameId < fromNameId)
        return;
    // Only the first item of a name is ever found by name.
    for (size_t j = 0; j < at; ++j)
        if (items[j].hasName(item.name))
            return;
    if (item.isText())
        m_textIndex[size_t(nameId)][item.text].push_back(e);
    else
        m_index[size_t(nameId)][item.number].push_back(e);
}

void CanvasDocument::indexRemove(CanvasEntity* e) const {
    if (m_indexedNames.empty() || e->d.deleted)
        return;
    for (const CanvasXDataItem& item : e->d.xdata) {
        if (item.isText() && item.text.isEmpty())
            continue;
        const int nameId = indexedNameId(item.name);
        if (nameId < 0)
            continue;
        if (item.isText())
            unfile(m_textIndex[size_t(nameId)], item.text, e);
        else
            unfile(m_index[size_t(nameId)], item.number, e);
    }
}

int CanvasDocument::indexName(const QString& itemName) const {
    const int known = indexedNameId(itemName);
    if (known >= 0)
        return known;
    keepIndexed({itemName});
    return static_cast<int>(m_indexedNames.size()) - 1;
}

void CanvasDocument::keepIndexed(const std::vector<QString>& itemNames) const {
    const int first = static_cast<int>(m_indexedNames.size());
    for (const QString& name : itemNames)
        if (indexedNameId(name) < 0)
            m_indexedNames.push_back(name);
    if (static_cast<int>(m_indexedNames.size()) == first)
        return;
    m_index.resize(m_indexedNames.size());
    m_textIndex.resize(m_indexedNames.size());
    for (CanvasEntity* e : m_all)
        for (size_t at = 0; at < e->d.xdata.size(); ++at)
            indexAddItem(e, at, first);
}

CanvasEntity* CanvasDocument::findIndexed(const QString& typeName, const QString& layer, const QString& itemName,
                                          int32_t value, bool last) const {
    return firstOfKindOnLayer(bucketOf(m_index[size_t(indexName(itemName))], value), typeName, layer, last);
}

CanvasEntity* CanvasDocument::findTextIndexed(const QString& typeName, const QString& layer, const QString& itemName,
                                              const QString& text) const {
    return firstOfKindOnLayer(bucketOf(m_textIndex[size_t(indexName(itemName))], text), typeName, layer, false);
}

CanvasEntity* CanvasDocument::findByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                            int32_t value) const {
    return findIndexed(typeName, layer, itemName, value, false);
}

CanvasEntity* CanvasDocument::findLastByExtData(const QString& typeName, const QString& layer,
                                                const QString& itemName, int32_t value) const {
    return findIndexed(typeName, layer, itemName, value, true);
}

CanvasEntity* CanvasDocument::findByExtData(const QString& typeName, const QString& layer, const QString& itemName,
                                            const QVariant& value) const {
    if (canvasIsIntegerVariant(value)) {
        const qlonglong n = value.toLongLong();
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > uint64_t(INT32_MAX))
            return nullptr;
        if (n < INT32_MIN || n > INT32_MAX)
            return nullptr;
        return findIndexed(typeName, layer, itemName, static_cast<int32_t>(n), false);
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (std::trunc(d) != d || d < INT32_MIN || d > INT32_MAX)
            return nullptr;
        return findIndexed(typeName, layer, itemName, static_cast<int32_t>(d), false);
    }
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return findTextIndexed(typeName, layer, itemName, value.toString());
    for (CanvasEntity* e : entities()) {
        if (e->d.layer != layer || e->typeName() != typeName)
            continue;
        const CanvasXDataItem* item = e->findExtData(itemName);
        if (item && item->equals(value))
            return e;
    }
    return nullptr;
}

std::vector<CanvasEntity*> CanvasDocument::liveInDrawingOrder(const IndexBucket* bucket) {
    std::vector<CanvasEntity*> found;
    if (!bucket)
        return found;
    for (CanvasEntity* e : *bucket)
        if (!e->isDeleted())
            found.push_back(e);
    std::sort(found.begin(), found.end(), byOrder);
    return found;
}

std::vector<CanvasEntity*> CanvasDocument::entitiesWithExtData(const QString& itemName, int32_t value) const {
    return liveInDrawingOrder(bucketOf(m_index[size_t(indexName(itemName))], value));
}

std::vector<CanvasEntity*> CanvasDocument::entitiesWithExtData(const QString& itemName, const QString& text) const {
    std::vector<CanvasEntity*> found;
    if (text.isEmpty()) {
        for (CanvasEntity* e : entities()) {
            const CanvasXDataItem* item = e->findExtData(itemName);
            if (item && item->isText() && item->text.isEmpty())
                found.push_back(e);
        }
        return found;
    }
    return liveInDrawingOrder(bucketOf(m_textIndex[size_t(indexName(itemName))], text));
}

// --- layer grids ---

void CanvasDocument::gridChanged(CanvasEntity* e) const {
    if (m_grids.empty() || e->m_gridDirty)
        return;
    e->m_gridDirty = true;
    m_gridDirty.push_back(e);
}

void CanvasDocument::refileInGrid(CanvasEntity* e) const {
    auto filed = m_gridFiling.find(e);
    if (filed != m_gridFiling.end()) {
        const GridFiling& f = filed->second;
        auto drop = [e](std::vector<CanvasEntity*>& list) {
            list.erase(std::remove(list.begin(), list.end(), e), list.end());
        };
        if (f.large) {
            drop(f.grid->large);
        } else {
            for (int64_t x = f.x0; x <= f.x1; ++x)
                for (int64_t y = f.y0; y <= f.y1; ++y) {
                    auto cell = f.grid->cells.find(gridKey(x, y));
                    if (cell == f.grid->cells.end())
                        continue;
                    drop(cell->second);
                    if (cell->second.empty())
                        f.grid->cells.erase(cell);
                }
        }
        m_gridFiling.erase(filed);
    }
    if (e->d.deleted)
        return;
    auto grid = m_grids.find(e->d.layer);
    if (grid == m_grids.end())
        return;
    LayerGrid& g = *grid->second;
    GridFiling f;
    f.grid = &g;
    const CanvasBox box = e->boundingBox();
    if (isFiniteBox(box)) {
        f.x0 = gridCell(box.minX);
        f.y0 = gridCell(box.minY);
        f.x1 = gridCell(box.maxX);
        f.y1 = gridCell(box.maxY);
    }
    f.large = !isFiniteBox(box) || (f.x1 - f.x0 + 1) * (f.y1 - f.y0 + 1) > GridMaxCells;
    if (f.large) {
        g.large.push_back(e);
    } else {
        for (int64_t x = f.x0; x <= f.x1; ++x)
            for (int64_t y = f.y0; y <= f.y1; ++y)
                g.cells[gridKey(x, y)].push_back(e);
        g.minX = std::min(g.minX, f.x0);
        g.minY = std::min(g.minY, f.y0);
        g.maxX = std::max(g.maxX, f.x1);
        g.maxY = std::max(g.maxY, f.y1);
    }
    m_gridFiling.emplace(e, f);
}

void CanvasDocument::dropGrids() const {
    for (CanvasEntity* e : m_gridDirty)
        e->m_gridDirty = false;
    m_gridDirty.clear();
    m_gridFiling.clear();
    m_grids.clear();
}

std::vector<CanvasEntity*> CanvasDocument::entitiesInBox(const QString& layer, const CanvasBox& box) const {
    for (CanvasEntity* e : m_gridDirty) {
        e->m_gridDirty = false;
        refileInGrid(e);
    }
    m_gridDirty.clear();
    auto it = m_grids.find(layer);
    if (it == m_grids.end()) {
        it = m_grids.emplace(layer, std::make_unique<LayerGrid>()).first;
        for (CanvasEntity* e : m_all)
            if (!e->d.deleted && e->d.layer == layer)
                refileInGrid(e);
    }
    const LayerGrid& g = *it->second;

    std::vector<CanvasEntity*> found;
    auto take = [&](CanvasEntity* e) {
        if (!e->d.deleted && e->boundingBox().intersects(box))
            found.push_back(e);
    };
    for (CanvasEntity* e : g.large)
        take(e);
    const int64_t x0 = std::max(gridCell(box.minX), g.minX);
    const int64_t y0 = std::max(gridCell(box.minY), g.minY);
    const int64_t x1 = std::min(gridCell(box.maxX), g.maxX);
    const int64_t y1 = std::min(gridCell(box.maxY), g.maxY);
    if (x0 <= x1 && y0 <= y1) {
        // A box covering more cells than are in use reads the used ones.
        if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(g.cells.size())) {
            for (const auto& [key, list] : g.cells)
                for (CanvasEntity* e : list)
                    take(e);
        } else {
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t y = y0; y <= y1; ++y) {
                    auto cell = g.cells.find(gridKey(x, y));
                    if (cell != g.cells.end())
                        for (CanvasEntity* e : cell->second)
                            take(e);
                }
        }
    }
    // An entity of several cells is met once per cell.
    std::sort(found.begin(), found.end(), [](const CanvasEntity* a, const CanvasEntity* b) {
        return a->d.order != b->d.order ? a->d.order < b->d.order : a < b;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// --- layers ---

CanvasLayer& CanvasDocument::addLayer(const QString& name) {
    changed();
    return addOrReset(m_layers, name);
}

const CanvasLayer& CanvasDocument::layer(int index) const { return itemAt(m_layers, index); }

int CanvasDocument::layerIndex(const QString& name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (m_layers[i].name == name)
            return i;
    return -1;
}

CanvasLayer* CanvasDocument::findLayer(const QString& name) {
    const int i = layerIndex(name);
    return i < 0 ? nullptr : &m_layers[i];
}

const CanvasLayer* CanvasDocument::findLayer(const QString& name) const {
    const int i = layerIndex(name);
    return i < 0 ? nullptr : &m_layers[i];
}

void CanvasDocument::setLayerLocked(const QString& name, bool locked) {
    CanvasLayer* l = findLayer(name);
    if (!l)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("画層 %1 がありません。").arg(name));
    l->locked = locked;
    changed();
}

bool CanvasDocument::isLayerLocked(const QString& name) const {
    const CanvasLayer* l = findLayer(name);
    return l && l->locked;
}

// --- text styles ---

CanvasTextStyle& CanvasDocument::addTextStyle(const QString& name) {
    changed();
    return addOrReset(m_styles, name);
}

const CanvasTextStyle& CanvasDocument::textStyle(int index) const { return itemAt(m_styles, index); }

CanvasTextStyle* CanvasDocument::findTextStyle(const QString& name) {
    for (CanvasTextStyle& s : m_styles)
        if (s.name == name)
            return &s;
    return nullptr;
}

const CanvasTextStyle* CanvasDocument::findTextStyle(const QString& name) const {
    return const_cast<CanvasDocument*>(this)->findTextStyle(name);
}

// --- selection sets ---

CanvasSelectionSet& CanvasDocument::addSelectionSet(const QString& name) {
    if (CanvasSelectionSet* existing = selectionSet(name))
        return *existing;
    m_selectionSets.push_back(std::make_unique<CanvasSelectionSet>(name));
    return *m_selectionSets.back();
}

CanvasSelectionSet* CanvasDocument::selectionSet(const QString& name) {
    for (auto& s : m_selectionSets)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

void CanvasDocument::removeSelectionSet(const QString& name) {
    m_selectionSets.erase(std::remove_if(m_selectionSets.begin(), m_selectionSets.end(),
                                         [&](const auto& s) { return s->name() == name; }),
                          m_selectionSets.end());
}

// --- undo ---

void CanvasDocument::beginUndoGroup() {
    if (m_groupDepth++ > 0)
        return;
    const size_t deleted = m_all.size() - static_cast<size_t>(m_liveCount);
    if (deleted >= FreeDeletedMinimum && 2 * deleted > static_cast<size_t>(m_liveCount) && m_activeWalks == 0)
        freeDeleted();
    m_openStep = std::make_unique<UndoStep>();
    m_openStep->serial = nextStepSerial();
}

std::unordered_set<const CanvasEntity*> CanvasDocument::keptBySteps() const {
    std::unordered_set<const CanvasEntity*> kept;
    for (const UndoStep& step : m_undoSteps) {
        for (const auto& saved : step.saved)
            kept.insert(saved.entity);
        for (const auto& saved : step.savedOrder)
            kept.insert(saved.first);
        for (const CanvasEntity* e : step.created)
            kept.insert(e);
    }
    return kept;
}

void CanvasDocument::freeDeleted() {
    // Entities a kept undo step can bring back (or delete again) stay.
    const std::unordered_set<const CanvasEntity*> kept = keptBySteps();
    auto freed = [&kept](const CanvasEntity* e) { return e->d.deleted && !kept.count(e); };
    // The grids are built again on their next query; the order of what
    // remains is the order it had.
    dropGrids();
    if (!m_orderDirty)
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), freed), m_order.end());
    size_t remaining = 0;
    for (CanvasEntity* e : m_all) {
        if (freed(e)) {
            m_byId.erase(e->id()); // the look-up indexes hold no deleted entity
            m_arena.recycle(e);
        } else {
            m_all[remaining++] = e;
        }
    }
    m_all.resize(remaining);
}

void CanvasDocument::endUndoGroup() {
    if (m_groupDepth == 0)
        return;
    if (--m_groupDepth > 0)
        return;
    m_undoSteps.push_back(std::move(*m_openStep));
    m_openStep.reset();
    if (m_undoSteps.size() > MaxUndoSteps)
        m_undoSteps.erase(m_undoSteps.begin());
}

void CanvasDocument::restoreData(CanvasEntity* e, const UndoStep& step, const UndoStep::Saved& saved) {
    indexRemove(e);
    // The parts the group never changed are still as they were; the
    // drawing-order key comes back with the step's saved keys.
    if (saved.parts & CanvasEntityParts::Plain)
        static_cast<CanvasEntityPlain&>(e->d) = step.savedPlain[saved.plainAt];
    if (saved.parts & CanvasEntityParts::Points) {
        e->d.points.resize(saved.pointCount);
        std::copy_n(step.savedPoints.begin() + std::ptrdiff_t(saved.pointsAt), saved.pointCount, e->d.points.begin());
    }
    if (saved.parts & CanvasEntityParts::ExtData) {
        e->d.xdata.resize(saved.xdataCount);
        std::copy_n(step.savedXData.begin() + std::ptrdiff_t(saved.xdataAt), saved.xdataCount, e->d.xdata.begin());
    }
    if (saved.parts != CanvasEntityParts::DeletedFlag)
        gridChanged(e);
    if (saved.deleted != e->d.deleted)
        flagDeleted(e, saved.deleted);
    indexAdd(e);
}

void CanvasDocument::endUndoGroupUnrecorded() {
    if (m_groupDepth == 0)
        return;
    if (--m_groupDepth > 0)
        return;
    m_openStep.reset();
}

void CanvasDocument::abandonUndoGroup() {
    if (m_groupDepth == 0)
        return;
    if (--m_groupDepth > 0)
        return;
    const std::unique_ptr<UndoStep> step = std::move(m_openStep);
    takeBack(*step);
}

bool CanvasDocument::undoLast() {
    if (m_groupDepth > 0 || m_undoSteps.empty())
        return false;
    UndoStep step = std::move(m_undoSteps.back());
    m_undoSteps.pop_back();
    takeBack(step);
    return true;
}

void CanvasDocument::takeBack(UndoStep& step) {
    for (CanvasEntity* e : step.created)
        setDeleted(e, true);
    for (UndoStep::Saved& saved : step.saved)
        restoreData(saved.entity, step, saved);
    for (auto& [e, order] : step.savedOrder)
        e->d.order = order;
    if (!step.savedOrder.empty())
        m_orderDirty = true;
    changed();
}

void CanvasDocument::undo(const QString& command) {
    if (command == QLatin1String("BEGIN"))
        beginUndoGroup();
    else if (command == QLatin1String("END"))
        endUndoGroup();
    else if (command.isEmpty())
        undoLast();
    else
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("取り消しの指定 %1 は使えません。").arg(command));
}

// --- view values ---

void CanvasDocument::setPixelSize(double unitsPerPixel) {
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("画素の大きさが正しくありません。"));
    m_pixelSize = unitsPerPixel;
}

// --- whole document ---

void CanvasDocument::swapContents(CanvasDocument& other) {
    dropGrids();
    other.dropGrids();
    m_arena.swap(other.m_arena); // the entities leave with the contents they belong to
    std::swap(m_all, other.m_all);
    m_byId.swap(other.m_byId);
    std::swap(m_order, other.m_order);
    std::swap(m_orderDirty, other.m_orderDirty);
    std::swap(m_frontOrder, other.m_frontOrder);
    std::swap(m_backOrder, other.m_backOrder);
    std::swap(m_liveCount, other.m_liveCount);
    std::swap(m_nextId, other.m_nextId);
    // Each document stays indexed by its own names, over the entities it
    // holds now.
    const std::vector<QString> names = std::move(m_indexedNames);
    const std::vector<QString> otherNames = std::move(other.m_indexedNames);
    for (const CanvasDocument* doc : {this, &other}) {
        doc->m_index.clear();
        doc->m_textIndex.clear();
        doc->m_indexedNames.clear();
    }
    std::swap(m_layers, other.m_layers);
    std::swap(m_styles, other.m_styles);
    std::swap(m_palette, other.m_palette);
    for (CanvasEntity* e : m_all)
        e->m_doc = this;
    for (CanvasEntity* e : other.m_all)
        e->m_doc = &other;
    keepIndexed(names);
    other.keepIndexed(otherNames);
    for (auto& s : m_selectionSets)
        s->clear();
    m_groupDepth = 0;
    m_openStep.reset();
    m_undoSteps.clear();
    changed();
}

bool CanvasDocument::saveAs(const QString& path) {
    try {
        CanvasFile::save(*this, path);
    } catch (const RuntimeError& e) {
        m_lastError = e.description();
        return false;
    }
    m_lastError.clear();
    return true;
}

void CanvasDocument::open(const QString& path) { CanvasFile::load(path, *this); }

void CanvasDocument::clear() {
    CanvasDocument fresh;
    fresh.m_nextId = m_nextId;
    swapContents(fresh);
}
