#include "platform/canvas/CanvasEntityArena.h"
#include <algorithm>
#include <new>
#include <utility>

namespace {
// Small first, as many documents (print pages, previews, tests) hold few
// entities; doubling up to blocks of some 256 kB.
constexpr size_t FirstBlockPlaces = 16;
constexpr size_t LargestBlockPlaces = 1024;
} // namespace

CanvasEntityArena::~CanvasEntityArena() {
    // Waiting entities are constructed too: every used place is destroyed once.
    for (Block& block : m_blocks)
        for (size_t i = 0; i < block.used; ++i)
            std::launder(reinterpret_cast<CanvasEntity*>(block.places[i].bytes))->~CanvasEntity();
}

CanvasEntity* CanvasEntityArena::make(CanvasEntityKind kind, CanvasDocument* doc, int64_t id) {
    if (!m_free.empty()) {
        CanvasEntity* entity = m_free.back();
        m_free.pop_back();
        entity->~CanvasEntity();
        return new (entity) CanvasEntity(kind, doc, id);
    }
    if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().capacity) {
        const size_t places =
            m_blocks.empty() ? FirstBlockPlaces : std::min(LargestBlockPlaces, 2 * m_blocks.back().capacity);
        m_blocks.emplace_back(places);
    }
    Block& block = m_blocks.back();
    CanvasEntity* entity = new (block.places[block.used].bytes) CanvasEntity(kind, doc, id);
    ++block.used;
    return entity;
}

void CanvasEntityArena::recycle(CanvasEntity* entity) {
    // Emptied now, so that what it held goes; every place holds an entity.
    entity->~CanvasEntity();
    m_free.push_back(new (entity) CanvasEntity(CanvasEntityKind::Line, nullptr, 0));
}

void CanvasEntityArena::swap(CanvasEntityArena& other) noexcept {
    m_blocks.swap(other.m_blocks);
    m_free.swap(other.m_free);
}
