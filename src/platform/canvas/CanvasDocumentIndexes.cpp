#include "platform/canvas/CanvasDocumentIndexes.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include <algorithm>
#include <cmath>

namespace {
bool byOrder(const CanvasEntity* a, const CanvasEntity* b) { return a->data().order < b->data().order; }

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
        if (e->kind() != kind || !CanvasSameText(e->layer(), layer))
            continue;
        if (!best || (last ? byOrder(best, e) : byOrder(e, best)))
            best = e;
    }
    return best;
}

// The entities of a bucket (live ones only), in drawing order.
std::vector<CanvasEntity*> inDrawingOrder(const std::vector<CanvasEntity*>* bucket) {
    std::vector<CanvasEntity*> found = bucket ? *bucket : std::vector<CanvasEntity*>();
    std::sort(found.begin(), found.end(), byOrder);
    return found;
}
} // namespace

struct CanvasDocumentIndexes::LayerGrid {
    std::unordered_map<uint64_t, std::vector<CanvasEntity*>> cells;
    std::vector<CanvasEntity*> large;
    // The cells ever used, so that an unbounded query stops at them.
    int64_t minX = GridCellLimit, minY = GridCellLimit, maxX = -GridCellLimit, maxY = -GridCellLimit;
};

CanvasDocumentIndexes::CanvasDocumentIndexes(const CanvasDocument& doc) : m_doc(doc) {}

CanvasDocumentIndexes::~CanvasDocumentIndexes() = default;

// --- the change notice ---

void CanvasDocumentIndexes::contentsReplaced() {
    dropGrids();
    m_intIndex.assign(m_names.size(), {});
    m_textIndex.assign(m_names.size(), {});
    for (CanvasEntity* e : m_doc.m_order)
        fileExtData(e, true);
}

void CanvasDocumentIndexes::dropGrids() {
    for (CanvasEntity* e : m_gridDirty)
        e->m_gridDirty = false;
    m_gridDirty.clear();
    m_gridFiling.clear();
    m_grids.clear();
}

// --- extended-data index ---

int CanvasDocumentIndexes::nameId(const QString& itemName, bool add) {
    // Asked for every item on every index update: names of one length that
    // differ (DataType, PersonID) part at their first or last character.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (CanvasSameText(m_names[i], itemName))
            return static_cast<int>(i);
    if (!add)
        return -1;
    keepIndexed({itemName});
    return static_cast<int>(m_names.size()) - 1;
}

void CanvasDocumentIndexes::fileExtData(CanvasEntity* e, bool file, int fromNameId, size_t fromItem) {
    if (m_names.empty() || e->d.deleted)
        return;
    const auto& items = e->d.xdata;
    for (size_t at = fromItem; at < items.size(); ++at) {
        const CanvasXDataItem& item = items[at];
        if (item.isText() && item.text.isEmpty())
            continue;
        const int id = nameId(item.name);
        if (id < fromNameId)
            continue;
        // Only the first item of a name is ever found by name.
        if (std::any_of(items.begin(), items.begin() + std::ptrdiff_t(at),
                        [&](const CanvasXDataItem& before) { return before.hasName(item.name); }))
            continue;
        if (item.isText())
            file ? m_textIndex[size_t(id)][item.text].push_back(e) : unfile(m_textIndex[size_t(id)], item.text, e);
        else
            file ? m_intIndex[size_t(id)][item.number].push_back(e) : unfile(m_intIndex[size_t(id)], item.number, e);
    }
}

void CanvasDocumentIndexes::keepIndexed(const std::vector<QString>& itemNames) {
    const int first = static_cast<int>(m_names.size());
    for (const QString& name : itemNames)
        if (nameId(name) < 0)
            m_names.push_back(name);
    if (static_cast<int>(m_names.size()) == first)
        return;
    m_intIndex.resize(m_names.size());
    m_textIndex.resize(m_names.size());
    for (CanvasEntity* e : m_doc.m_order)
        fileExtData(e, true, first);
}

const CanvasDocumentIndexes::Bucket* CanvasDocumentIndexes::intBucket(const QString& itemName, int32_t value) {
    return bucketOf(m_intIndex[size_t(nameId(itemName, true))], value);
}

const CanvasDocumentIndexes::Bucket* CanvasDocumentIndexes::textBucket(const QString& itemName, const QString& text) {
    return bucketOf(m_textIndex[size_t(nameId(itemName, true))], text);
}

CanvasEntity* CanvasDocumentIndexes::findByExtData(const QString& typeName, const QString& layer,
                                                   const QString& itemName, int32_t value) {
    return firstOfKindOnLayer(intBucket(itemName, value), typeName, layer, false);
}

CanvasEntity* CanvasDocumentIndexes::findLastByExtData(const QString& typeName, const QString& layer,
                                                       const QString& itemName, int32_t value) {
    return firstOfKindOnLayer(intBucket(itemName, value), typeName, layer, true);
}

CanvasEntity* CanvasDocumentIndexes::findByExtData(const QString& typeName, const QString& layer,
                                                   const QString& itemName, const QVariant& value) {
    // The items' own conversion (CanvasXDataItem::equals) says the same
    // through a long double; kept apart by measurement: through it, the print
    // preview's whole opening of the 9000-person family took 0.3 % more
    // instructions.
    if (canvasIsIntegerVariant(value)) {
        const qlonglong n = value.toLongLong();
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > uint64_t(INT32_MAX))
            return nullptr;
        if (n < INT32_MIN || n > INT32_MAX)
            return nullptr;
        return findByExtData(typeName, layer, itemName, static_cast<int32_t>(n));
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (std::trunc(d) != d || d < INT32_MIN || d > INT32_MAX)
            return nullptr;
        return findByExtData(typeName, layer, itemName, static_cast<int32_t>(d));
    }
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return firstOfKindOnLayer(textBucket(itemName, value.toString()), typeName, layer, false);
    for (CanvasEntity* e : m_doc.entities()) {
        if (e->d.layer != layer || e->typeName() != typeName)
            continue;
        const CanvasXDataItem* item = e->findExtData(itemName);
        if (item && item->equals(value))
            return e;
    }
    return nullptr;
}


std::vector<CanvasEntity*> CanvasDocumentIndexes::entitiesWithExtData(const QString& itemName, int32_t value) {
    return inDrawingOrder(intBucket(itemName, value));
}

std::vector<CanvasEntity*> CanvasDocumentIndexes::entitiesWithExtData(const QString& itemName, const QString& text) {
    if (!text.isEmpty())
        return inDrawingOrder(textBucket(itemName, text));
    std::vector<CanvasEntity*> found;
    for (CanvasEntity* e : m_doc.entities()) {
        const CanvasXDataItem* item = e->findExtData(itemName);
        if (item && item->isText() && item->text.isEmpty())
            found.push_back(e);
    }
    return found;
}

// --- spatial look-ups ---

CanvasPainterIndex& CanvasDocumentIndexes::spatialIndex() {
    if (!m_painterIndex)
        m_painterIndex = std::make_unique<CanvasPainterIndex>();
    m_painterIndex->update(m_doc); // rebuilds only when the document's revision moved
    return *m_painterIndex;
}

void CanvasDocumentIndexes::refileInGrid(CanvasEntity* e) {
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

std::vector<CanvasEntity*> CanvasDocumentIndexes::entitiesInBox(const QString& layer, const CanvasBox& box) {
    for (CanvasEntity* e : m_gridDirty) {
        e->m_gridDirty = false;
        refileInGrid(e);
    }
    m_gridDirty.clear();
    auto it = m_grids.find(layer);
    if (it == m_grids.end()) {
        it = m_grids.emplace(layer, std::make_unique<LayerGrid>()).first;
        for (CanvasEntity* e : m_doc.m_order)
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

