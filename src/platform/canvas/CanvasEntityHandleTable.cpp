/*
 * Maps entity ids to entity pointers without owning the entities. An id that paged() accepts is
 * split into a page number from its high bits and a place from its low bits; other ids go to a
 * map. Pages are made on first insert and freed with their last entry.
 */
#include "platform/canvas/CanvasEntityHandleTable.h"
#include <utility>

CanvasEntity* CanvasEntityHandleTable::find(int64_t id) const {
    if (!paged(id)) {
        auto it = m_beyond.find(id);
        return it == m_beyond.end() ? nullptr : it->second;
    }
    const std::size_t page = static_cast<std::size_t>(id) >> PageBits;
    if (page >= m_pages.size() || !m_pages[page])
        return nullptr;
    return m_pages[page]->places[static_cast<std::size_t>(id) & (PagePlaces - 1)];
}

void CanvasEntityHandleTable::insert(int64_t id, CanvasEntity* entity) {
    if (!entity)
        return;
    if (!paged(id)) {
        m_count += m_beyond.insert_or_assign(id, entity).second ? 1 : 0;
        return;
    }
    const std::size_t page = static_cast<std::size_t>(id) >> PageBits;
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    if (!m_pages[page])
        m_pages[page] = std::make_unique<Page>();
    Page& p = *m_pages[page];
    CanvasEntity*& place = p.places[static_cast<std::size_t>(id) & (PagePlaces - 1)];
    // Replacing the entity of a known id leaves both counts alone; counting it again would keep
    // the page from ever reaching zero.
    if (!place) {
        ++p.filled;
        ++m_count;
    }
    place = entity;
}

void CanvasEntityHandleTable::remove(int64_t id) {
    if (!paged(id)) {
        m_count -= m_beyond.erase(id);
        return;
    }
    const std::size_t page = static_cast<std::size_t>(id) >> PageBits;
    if (page >= m_pages.size() || !m_pages[page])
        return;
    Page& p = *m_pages[page];
    CanvasEntity*& place = p.places[static_cast<std::size_t>(id) & (PagePlaces - 1)];
    if (!place)
        return;
    place = nullptr;
    --m_count;
    // The slot stays in m_pages as null, so later pages keep their numbers.
    if (--p.filled == 0)
        m_pages[page].reset();
}

void CanvasEntityHandleTable::swap(CanvasEntityHandleTable& other) noexcept {
    m_pages.swap(other.m_pages);
    m_beyond.swap(other.m_beyond);
    std::swap(m_count, other.m_count);
}
