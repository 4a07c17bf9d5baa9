#pragma once
// An index over one ordered record list: for each key (a record id, a person
// id named by the record) the positions of the records that carry it, in list
// order. Adding is constant time as long as positions arrive in ascending
// order, which holds for appends; an edit that moves records or changes a key
// makes the owner rebuild the index from its list.
#include <QHash>
#include <cstdint>
#include <vector>

class RecordIndex {
public:
    void clear() {
        m_chains.clear();
        m_entries.clear();
    }
    void reserve(int count) {
        m_chains.reserve(count);
        m_entries.reserve(static_cast<size_t>(count));
    }

    // Records position pos under key; pos must not be below any position
    // added before, or the order of that key's positions breaks.
    void add(int32_t key, int pos) {
        const int entry = static_cast<int>(m_entries.size());
        m_entries.push_back({pos, -1});
        auto it = m_chains.find(key);
        if (it == m_chains.end()) {
            m_chains.insert(key, {entry, entry});
        } else {
            m_entries[static_cast<size_t>(it->tail)].next = entry;
            it->tail = entry;
        }
    }

    // The first position under key, or -1 when no record carries it.
    int first(int32_t key) const {
        auto it = m_chains.constFind(key);
        return it == m_chains.cend() ? -1 : m_entries[static_cast<size_t>(it->head)].pos;
    }
    bool contains(int32_t key) const { return m_chains.contains(key); }

    // Calls f(pos) for each position under key in ascending order until f
    // returns true; returns whether it did.
    template <class F> bool findIf(int32_t key, F&& f) const {
        auto it = m_chains.constFind(key);
        if (it == m_chains.cend())
            return false;
        for (int e = it->head; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
            if (f(m_entries[static_cast<size_t>(e)].pos))
                return true;
        }
        return false;
    }

    // The positions under key in ascending order (empty when none).
    std::vector<int> positions(int32_t key) const {
        std::vector<int> result;
        findIf(key, [&](int pos) {
            result.push_back(pos);
            return false;
        });
        return result;
    }

private:
    struct Chain {
        int head;
        int tail;
    };
    struct Entry {
        int pos;
        int next; // the next entry of the same key, -1 at the end
    };
    QHash<int32_t, Chain> m_chains;
    std::vector<Entry> m_entries;
};
