#pragma once
// An ordered record list whose records keep their slot while others leave:
// a removal only marks its slot empty, so it costs the same in a list of ten
// records as in one of thousands, and the slot numbers an index holds stay
// right. Slots ascend in list order. The empty slots are squeezed out when
// they outweigh the records (by compact(), amortised over the removals) or
// when a reader asks for the records as one gap-free vector (dense());
// either renumbers the slots and bumps layout(), so an index built for an
// older layout must be rebuilt.
#include <QVector>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

template <class T> class RecordList {
public:
    // The number of records (empty slots not counted).
    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Slot numbers run from 0 to slotCount() - 1; some may be empty.
    int slotCount() const { return static_cast<int>(m_slots.size()); }
    bool isLive(int slot) const { return !m_empty[static_cast<size_t>(slot)]; }
    // The record in a live slot.
    const T& operator[](int slot) const { return std::as_const(m_slots)[slot]; }
    T& operator[](int slot) { return m_slots[slot]; }
    // Changes whenever the slots are renumbered.
    uint64_t layout() const { return m_layout; }

    // Appends the record in a new last slot and returns that slot.
    int append(T record) {
        m_slots.append(std::move(record));
        m_empty.push_back(0);
        ++m_count;
        return slotCount() - 1;
    }
    // Empties a live slot; the other slots keep their numbers.
    void removeAt(int slot) {
        m_slots[slot] = T{}; // frees what the record held at once
        m_empty[static_cast<size_t>(slot)] = 1;
        --m_count;
    }
    void swapItemsAt(int slot1, int slot2) { m_slots.swapItemsAt(slot1, slot2); }
    void clear() {
        m_slots.clear();
        m_empty.clear();
        m_count = 0;
        ++m_layout;
    }

    // Whether empty slots outweigh the records, so that squeezing them out
    // pays for itself.
    bool wasteful() const {
        const int empty = slotCount() - m_count;
        return empty > 64 && empty * 2 > slotCount();
    }
    // Squeezes the empty slots out; the records keep their order.
    void compact() const {
        if (m_count == slotCount())
            return;
        int write = 0;
        for (int read = 0; read < slotCount(); ++read) {
            if (m_empty[static_cast<size_t>(read)])
                continue;
            if (write != read)
                m_slots[write] = std::move(m_slots[read]);
            ++write;
        }
        m_slots.resize(write);
        m_empty.assign(static_cast<size_t>(write), 0);
        ++m_layout;
    }
    // The records in order without gaps, position i being slot i until the
    // next change. Shares the storage: a copy of it costs no record copies.
    const QVector<T>& dense() const {
        compact();
        return m_slots;
    }

    // Walks the live records in order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const RecordList* list, int slot) : m_list(list), m_slot(slot) { skipEmpty(); }
        reference operator*() const { return (*m_list)[m_slot]; }
        pointer operator->() const { return &(*m_list)[m_slot]; }
        const_iterator& operator++() {
            ++m_slot;
            skipEmpty();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_slot == o.m_slot; }
        bool operator!=(const const_iterator& o) const { return m_slot != o.m_slot; }

    private:
        void skipEmpty() {
            while (m_slot < m_list->slotCount() && !m_list->isLive(m_slot))
                ++m_slot;
        }
        const RecordList* m_list;
        int m_slot;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, slotCount()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    // Compacting is no visible change, so a const reader may ask for it.
    mutable QVector<T> m_slots;
    mutable std::vector<uint8_t> m_empty; // 1 for an empty slot
    int m_count = 0;
    mutable uint64_t m_layout = 0;
};
