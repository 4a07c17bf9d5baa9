#pragma once
// The storage of a document's entities: blocks of entity places, freed with
// the document. A drawing holds tens of thousands of entities and an edit
// of every box deletes and adds thousands of them round after round; one
// allocation each would make the allocator's work and scatter the entities
// over fresh pages. Freed places wait in a list and are handed out again
// first, each built anew, so that a reused entity is a fresh one.
#include "platform/canvas/CanvasEntity.h"
#include <memory>
#include <vector>

class CanvasEntityArena {
public:
    CanvasEntityArena() = default;
    ~CanvasEntityArena();
    CanvasEntityArena(const CanvasEntityArena&) = delete;
    CanvasEntityArena& operator=(const CanvasEntityArena&) = delete;

    // An entity as new: a freed one when one waits, else a new place.
    CanvasEntity* make(CanvasEntityKind kind, CanvasDocument* doc, int64_t id);
    // Takes back an entity that nothing refers to any more, for reuse.
    void recycle(CanvasEntity* entity);
    void swap(CanvasEntityArena& other) noexcept;

private:
    struct Block {
        explicit Block(size_t count) : capacity(count), places(new Place[count]) {}
        struct alignas(CanvasEntity) Place {
            unsigned char bytes[sizeof(CanvasEntity)];
        };
        size_t capacity;
        size_t used = 0; // places holding a constructed entity, from the front
        std::unique_ptr<Place[]> places;
    };
    std::vector<Block> m_blocks;
    std::vector<CanvasEntity*> m_free;
};
