#pragma once
// An index over one ordered record list: for each key (a record id, a person
// id named by the record) the positions of the records that carry it, in list
// order. The owner keeps it in step with the list: add() for an append,
// remove() for a removal, insert() for a record that moved or changed its
// key. Positions are the list's slot numbers, which a removal leaves alone. Each key's positions form a chain in ascending order, so
// a query walks only the records it returns.
#include <QHash>
#include <cstdint>
#include <vector>

class RecordIndex {
public:
    void clear() {
        m_chains.clear();
        m_entries.clear();
        m_dead = 0;
    }

    // Records pos under key; pos must not be below any live position of that
    // key (true of an append).
    void add(int32_t key, int pos) {
        const int entry = newEntry(pos);
        auto it = m_chains.find(key);
        if (it == m_chains.end()) {
            m_chains.insert(key, {entry, entry});
        } else {
            at(it->tail).next = entry;
            it->tail = entry;
        }
    }

    // Records pos under key at its place among the key's positions.
    void insert(int32_t key, int pos) {
        const int entry = newEntry(pos);
        auto it = m_chains.find(key);
        if (it == m_chains.end()) {
            m_chains.insert(key, {entry, entry});
            return;
        }
        int prev = -1;
        int e = it->head;
        while (e >= 0 && at(e).pos < pos) {
            prev = e;
            e = at(e).next;
        }
        at(entry).next = e;
        (prev < 0 ? it->head : at(prev).next) = entry;
        if (e < 0)
            it->tail = entry;
    }

    // Forgets pos under key (nothing happens when it is not there).
    void remove(int32_t key, int pos) {
        auto it = m_chains.find(key);
        if (it == m_chains.end())
            return;
        int prev = -1;
        int e = it->head;
        while (e >= 0 && at(e).pos != pos) {
            prev = e;
            e = at(e).next;
        }
        if (e < 0)
            return;
        const int next = at(e).next;
        (prev < 0 ? it->head : at(prev).next) = next;
        if (it->tail == e)
            it->tail = prev;
        if (it->head < 0)
            m_chains.erase(it);
        at(e).pos = -1;
        ++m_dead;
    }

    // Whether forgotten entries outweigh the live ones, so that a rebuild
    // would pay for itself.
    bool wasteful() const { return m_dead > 64 && m_dead * 2 > static_cast<int>(m_entries.size()); }

    // The first position under key, or -1 when no record carries it.
    int first(int32_t key) const {
        auto it = m_chains.constFind(key);
        return it == m_chains.cend() ? -1 : at(it->head).pos;
    }
    bool contains(int32_t key) const { return m_chains.contains(key); }

    // The highest key, or floor when there is none above it.
    int32_t highestKey(int32_t floor) const {
        for (auto it = m_chains.cbegin(); it != m_chains.cend(); ++it) {
            if (it.key() > floor)
                floor = it.key();
        }
        return floor;
    }

    // Calls f(pos) for each position under key in ascending order until f
    // returns true; returns whether it did.
    template <class F> bool findIf(int32_t key, F&& f) const {
        auto it = m_chains.constFind(key);
        if (it == m_chains.cend())
            return false;
        for (int e = it->head; e >= 0; e = at(e).next) {
            if (f(at(e).pos))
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
        int head; // entry indexes; -1 never stays in the map
        int tail;
    };
    struct Entry {
        int pos;  // -1 once forgotten
        int next; // the next entry of the same key, -1 at the end
    };
    int newEntry(int pos) {
        m_entries.push_back({pos, -1});
        return static_cast<int>(m_entries.size()) - 1;
    }
    Entry& at(int e) { return m_entries[static_cast<size_t>(e)]; }
    const Entry& at(int e) const { return m_entries[static_cast<size_t>(e)]; }

    QHash<int32_t, Chain> m_chains;
    std::vector<Entry> m_entries;
    int m_dead = 0;
};
