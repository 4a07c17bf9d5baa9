#pragma once
// The entities of a document by id, for handle look-ups. Ids are handed out
// one after another and never again, so the table is the id itself: pages
// of places in id order, a page made when an id of it is first filed and
// dropped when its last one leaves. Filing and finding are an index into a
// page, and the entities made by one edit share pages instead of scattering
// over a hash. Ids beyond the pages' reach (only a file with a huge handle
// counter has them) go to a hash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CanvasEntity;

class CanvasEntityHandleTable {
public:
    // The entity filed under the id; nullptr when none is.
    CanvasEntity* find(int64_t id) const;
    bool contains(int64_t id) const { return find(id) != nullptr; }
    // Files the entity (not null) under the id, in place of any filed there.
    void insert(int64_t id, CanvasEntity* entity);
    // Takes the id out; nothing happens for an id not filed.
    void remove(int64_t id);
    std::size_t size() const { return m_count; }
    void swap(CanvasEntityHandleTable& other) noexcept;

private:
    static constexpr int PageBits = 10;
    static constexpr std::size_t PagePlaces = std::size_t(1) << PageBits;
    // Ids below this are paged: a directory of at most 2 MB.
    static constexpr int64_t PagedIdLimit = int64_t(1) << 28;
    struct Page {
        CanvasEntity* places[PagePlaces] = {};
        std::size_t filled = 0;
    };
    static bool paged(int64_t id) { return id >= 0 && id < PagedIdLimit; }
    std::vector<std::unique_ptr<Page>> m_pages; // by id >> PageBits
    std::unordered_map<int64_t, CanvasEntity*> m_beyond;
    std::size_t m_count = 0;
};
