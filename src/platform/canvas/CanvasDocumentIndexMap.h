#pragma once
// The extended-data index of a document: value key -> the entities
// carrying it. An open-addressing table (linear probing, entries moved back
// on removal instead of leaving marks), so that indexing a drawing of tens
// of thousands of ids is a few large arrays rather than a node per value.
//
// Where a key lands is the Placement's choice: Placement::home(key, bits)
// gives a place below 2^bits, the table's size.
#include "platform/canvas/CanvasDocumentIndexBucket.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The place of an item's integer value in the index of its name. Programs
// number their records one after another and walk them in that order, so
// neighbouring values land in neighbouring places: a pass over the records
// reads the table front to back instead of a cache line per look-up. The
// bits above the table's size are folded in by exclusive or, which keeps
// each aligned run of values in one aligned run of places and spreads values
// that differ only above it (strides of a power of two) over the table.
struct CanvasIndexValuePlacement {
    static size_t home(int32_t value, unsigned bits) {
        const uint32_t v = static_cast<uint32_t>(value);
        uint32_t h = v;
        for (unsigned shift = bits; shift < 32; shift += bits)
            h ^= v >> shift;
        return h & ((size_t(1) << bits) - 1);
    }
};

// The place of a key of any other kind: its hash, mixed so that keys with
// near hashes spread over the table.
template <class Key, class Hash = std::hash<Key>> struct CanvasIndexHashPlacement {
    static size_t home(const Key& key, unsigned bits) {
        uint64_t h = static_cast<uint64_t>(Hash()(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h) & ((size_t(1) << bits) - 1);
    }
};

template <class Key, class Placement> class CanvasDocumentIndexMap {
public:
    // The bucket of the key; nullptr when no entity carries it.
    const CanvasDocumentIndexBucket* find(const Key& key) const {
        if (m_slots.empty())
            return nullptr;
        for (size_t at = home(key);; at = next(at)) {
            const Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.bucket;
        }
    }
    // Files the entity under the key.
    void add(const Key& key, CanvasEntity* e) {
        if (2 * (m_count + 1) > m_slots.size())
            rehash(m_slots.empty() ? FirstBits : m_bits + 1);
        size_t at = home(key);
        for (; m_slots[at].used; at = next(at))
            if (m_slots[at].key == key) {
                m_slots[at].bucket.push_back(e);
                return;
            }
        Slot& slot = m_slots[at];
        slot.used = true;
        slot.key = key;
        slot.bucket.push_back(e);
        ++m_count;
    }
    // Takes the entity out of the key's bucket, and the key out when no
    // entity is left under it.
    void remove(const Key& key, CanvasEntity* e) {
        if (m_slots.empty())
            return;
        size_t hole = home(key);
        for (;; hole = next(hole)) {
            if (!m_slots[hole].used)
                return;
            if (m_slots[hole].key == key)
                break;
        }
        m_slots[hole].bucket.remove(e);
        if (!m_slots[hole].bucket.empty())
            return;
        // Entries after the hole that probed past it move back into it, so
        // that each stays reachable from its home place.
        const size_t mask = m_slots.size() - 1;
        for (size_t at = next(hole); m_slots[at].used; at = next(at)) {
            const size_t wanted = home(m_slots[at].key);
            if (((at - wanted) & mask) >= ((at - hole) & mask)) {
                m_slots[hole] = std::move(m_slots[at]);
                hole = at;
            }
        }
        m_slots[hole] = Slot();
        --m_count;
    }
    void clear() {
        m_slots.clear();
        m_bits = 0;
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    static constexpr unsigned FirstBits = 4;
    // A slot of a small key takes one cache line: a look-up reads one line,
    // and the entities of a person's box (its frame and a few texts) fit in
    // place.
    static constexpr size_t SlotAlignment = sizeof(Key) <= sizeof(int32_t) ? 64 : alignof(Key);
    struct alignas(SlotAlignment) Slot {
        bool used = false;
        Key key{};
        CanvasDocumentIndexBucket bucket;
    };
    size_t home(const Key& key) const { return Placement::home(key, m_bits); }
    size_t next(size_t at) const { return (at + 1) & (m_slots.size() - 1); }
    void rehash(unsigned bits) {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size_t(1) << bits));
        m_bits = bits;
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t at = home(slot.key);
            while (m_slots[at].used)
                at = next(at);
            m_slots[at] = std::move(slot);
        }
    }
    std::vector<Slot> m_slots; // 2^m_bits in size, at most half full
    unsigned m_bits = 0;
    size_t m_count = 0;
};
