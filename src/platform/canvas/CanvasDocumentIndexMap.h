#pragma once
// The extended-data index of a document: value key -> the entities
// carrying it. An open-addressing table (linear probing, entries moved back
// on removal instead of leaving marks), so that indexing a drawing of tens
// of thousands of ids is a few large arrays rather than a node per value.
#include "platform/canvas/CanvasDocumentIndexBucket.h"
#include <cstddef>
#include <utility>
#include <vector>

template <class Key, class Hash> class CanvasDocumentIndexMap {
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
            rehash(m_slots.empty() ? FirstSlots : 2 * m_slots.size());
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
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    static constexpr size_t FirstSlots = 16;
    struct Slot {
        bool used = false;
        Key key{};
        CanvasDocumentIndexBucket bucket;
    };
    size_t home(const Key& key) const {
        // Ids run one after another: mixed so that runs of them spread
        // over the table instead of piling into one probe sequence.
        uint64_t h = static_cast<uint64_t>(Hash()(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h) & (m_slots.size() - 1);
    }
    size_t next(size_t at) const { return (at + 1) & (m_slots.size() - 1); }
    void rehash(size_t slotCount) {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slotCount));
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t at = home(slot.key);
            while (m_slots[at].used)
                at = next(at);
            m_slots[at] = std::move(slot);
        }
    }
    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_count = 0;
};
