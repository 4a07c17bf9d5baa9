#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasFile.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// Deleted entities are freed only once this many wait and they number more
// than half the live ones: often enough that an edit renewing every box
// takes the places the previous one left instead of new ones, rarely enough
// that the freeing passes stay a small share of the edits.
constexpr size_t FreeDeletedMinimum = 4096;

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

CanvasDocument::CanvasDocument() { m_layers.push_back(CanvasLayer{QString::fromLatin1(DefaultLayer), false}); }

CanvasDocument::~CanvasDocument() = default;

// --- entities ---

CanvasEntity* CanvasDocument::create(CanvasEntityKind kind, int64_t storedId) {
    int64_t id = storedId;
    if (!id) {
        m_undo.probeChange();
        if (m_nextId >= std::numeric_limits<int64_t>::max())
            throw RuntimeError::overflow();
        id = m_nextId++;
    }
    CanvasEntity* e = m_arena.make(kind, this, id);
    e->d.order = ++m_orderKeys;
    m_byId.emplace(id, e);
    m_order.push_back(e); // the highest key so far: a sorted order stays sorted
    ++m_liveCount;
    m_undo.keepCreated(e);
    afterChange(e, CanvasEntityParts::Created);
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
    // Only the canonical spelling names the entity ("0A" is not "A").
    const auto found = m_byId.find(CanvasEntity::idOfHandle(handle));
    CanvasEntity* e = found == m_byId.end() ? nullptr : found->second;
    return e && !e->isDeleted() ? e : nullptr;
}

void CanvasDocument::setOrder(CanvasEntity* e, int64_t order) {
    if (e->d.order == order)
        return;
    beforeChange(e, CanvasEntityParts::Order);
    e->d.order = order;
    m_orderDirty = true;
    afterChange(e, CanvasEntityParts::Order);
}

void CanvasDocument::bringToFront(CanvasEntity* entity) {
    if (entity && entity->m_doc == this)
        setOrder(entity, ++m_orderKeys);
}

void CanvasDocument::sendToBack(CanvasEntity* entity) {
    if (entity && entity->m_doc == this)
        setOrder(entity, -++m_orderKeys);
}

void CanvasDocument::sortByLayerOrder() {
    // Rank 0 for the default layer and unknown layers, else the table index;
    // found again only where the layer changes, as entities come in runs of
    // one layer.
    const QString* lastLayer = nullptr;
    int lastRank = 0;
    auto rankOf = [&](const QString& name) {
        if (!lastLayer || name != *lastLayer) {
            lastLayer = &name;
            lastRank = std::max(layerIndex(name), 0);
        }
        return lastRank;
    };
    // Deleted entities are ranked too: an undo of an earlier step may bring
    // one back, in its place among the others.
    const std::vector<CanvasEntity*> current = ordered();
    // One counting pass by rank keeps each layer's inner order.
    std::vector<int> rank(current.size());
    std::vector<size_t> start(static_cast<size_t>(layerCount()) + 1, 0);
    for (size_t i = 0; i < current.size(); ++i)
        ++start[(rank[i] = rankOf(current[i]->d.layer)) + 1];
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
        setOrder(order[i], ++m_orderKeys);
    // The new keys follow the new order: it is the sorted one already.
    m_order = std::move(order);
    m_orderDirty = false;
}

// --- layers ---

CanvasLayer& CanvasDocument::addLayer(const QString& name) {
    ++m_revision;
    return addOrReset(m_layers, name);
}

const CanvasLayer& CanvasDocument::layer(int index) const { return itemAt(m_layers, index); }

int CanvasDocument::layerIndex(const QString& name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (m_layers[i].name == name)
            return i;
    return -1;
}

void CanvasDocument::setLayerLocked(const QString& name, bool locked) {
    const int i = layerIndex(name);
    if (i < 0)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("画層 %1 がありません。").arg(name));
    m_layers[size_t(i)].locked = locked;
    ++m_revision;
}

bool CanvasDocument::isLayerLocked(const QString& name) const {
    const int i = layerIndex(name);
    return i >= 0 && m_layers[size_t(i)].locked;
}

// --- text styles ---

CanvasTextStyle& CanvasDocument::addTextStyle(const QString& name) {
    ++m_revision;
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

// --- view values ---

void CanvasDocument::setPixelSize(double unitsPerPixel) {
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("画素の大きさが正しくありません。"));
    m_pixelSize = unitsPerPixel;
}

// --- whole document ---

void CanvasDocument::freeDeletedIfMany() {
    const size_t deleted = m_order.size() - static_cast<size_t>(m_liveCount);
    if (deleted < FreeDeletedMinimum || 2 * deleted <= static_cast<size_t>(m_liveCount) || m_activeWalks > 0)
        return;
    // Entities a kept undo step can bring back (or delete again) stay.
    const std::unordered_set<const CanvasEntity*> kept = m_undo.keptBySteps();
    auto freed = [&kept](const CanvasEntity* e) { return e->d.deleted && !kept.count(e); };
    m_indexes.dropGrids();
    // The order of what remains is the order it had.
    size_t remaining = 0;
    for (CanvasEntity* e : m_order) {
        if (freed(e)) {
            // A given-back handle may name a newer entity by now.
            const auto named = m_byId.find(e->id());
            if (named != m_byId.end() && named->second == e)
                m_byId.erase(named);
            m_arena.recycle(e);
        } else {
            m_order[remaining++] = e;
        }
    }
    m_order.resize(remaining);
}

void CanvasDocument::giveBackHandles(int64_t nextId) {
    for (int64_t id = nextId; id < m_nextId; ++id)
        m_byId.erase(id);
    m_nextId = nextId;
}

void CanvasDocument::swapContents(CanvasDocument& other) {
    m_arena.swap(other.m_arena); // the entities leave with the contents they belong to
    m_byId.swap(other.m_byId);
    std::swap(m_order, other.m_order);
    std::swap(m_orderDirty, other.m_orderDirty);
    std::swap(m_orderKeys, other.m_orderKeys);
    std::swap(m_liveCount, other.m_liveCount);
    std::swap(m_nextId, other.m_nextId);
    std::swap(m_layers, other.m_layers);
    std::swap(m_styles, other.m_styles);
    std::swap(m_palette, other.m_palette);
    for (CanvasEntity* e : m_order)
        e->m_doc = this;
    for (CanvasEntity* e : other.m_order)
        e->m_doc = &other;
    // Each document stays indexed by its own names, over the entities it
    // holds now.
    m_indexes.contentsReplaced();
    other.m_indexes.contentsReplaced();
    for (auto& s : m_selectionSets)
        s->clear();
    m_undo.clear();
    ++m_revision;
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
