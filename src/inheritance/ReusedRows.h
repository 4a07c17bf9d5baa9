#pragma once
// The rows of a table that is rebuilt whole: clearing keeps the rows'
// memory and their texts, and an append takes the next kept row, releasing
// its old texts as it empties it. A rebuild of a large table then touches
// each row's memory once, releasing and writing it together, instead of one
// pass over the whole old table to release it and another to write the
// new one. The kept rows beyond the end are never seen through the list;
// ReleaseKept frees them at once.
// Kept by measurement: with a plain vector cleared and filled again, the
// heir table of the 9000-person descent took 19.2 ms a rebuild against
// 13.9 ms with these rows (minimum of 7 rounds on a loaded machine), a loss
// of more than a third.
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

template <typename Row> class ReusedRows {
public:
    using iterator = typename std::vector<Row>::iterator;
    using const_iterator = typename std::vector<Row>::const_iterator;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void reserve(std::size_t n) { m_store.reserve(n); }
    void clear() { m_size = 0; }
    void pop_back() { --m_size; }
    // An empty row at the end.
    Row& emplace_back() {
        if (m_size < m_store.size()) {
            // Emptied where it lies: no empty row is built beside it and moved in.
            Row& kept = m_store[m_size];
            kept.~Row();
            new (&kept) Row();
        } else {
            m_store.emplace_back();
        }
        return m_store[m_size++];
    }
    // Frees the kept rows beyond the end.
    void ReleaseKept() { m_store.erase(m_store.begin() + std::ptrdiff_t(m_size), m_store.end()); }

    Row& at(std::size_t i) { return m_store[checked(i)]; }
    const Row& at(std::size_t i) const { return m_store[checked(i)]; }
    Row& back() { return m_store[m_size - 1]; }
    const Row& back() const { return m_store[m_size - 1]; }
    iterator begin() { return m_store.begin(); }
    iterator end() { return m_store.begin() + std::ptrdiff_t(m_size); }
    const_iterator begin() const { return m_store.begin(); }
    const_iterator end() const { return m_store.begin() + std::ptrdiff_t(m_size); }

private:
    std::size_t checked(std::size_t i) const {
        if (i >= m_size)
            throw std::out_of_range("ReusedRows::at");
        return i;
    }
    std::vector<Row> m_store;
    std::size_t m_size = 0; // rows in use; m_store holds kept rows beyond
};
