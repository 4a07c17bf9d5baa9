#pragma once
// A list that grows by fixed chunks and never moves what it holds: an undo
// group of an edit of every box keeps a hundred thousand states, and a
// list doubling into one array would copy them all again at each growth,
// each time on fresh memory. Clearing keeps the chunks for the next group.
#include <cstddef>
#include <memory>
#include <vector>

template <class T, size_t ChunkSize> class CanvasDocumentChunkedList {
public:
    // A new element at the end, as T() or as a cleared element was left.
    T& append() {
        if (m_size == m_chunks.size() * ChunkSize)
            m_chunks.push_back(std::make_unique<T[]>(ChunkSize));
        T& element = m_chunks[m_size / ChunkSize][m_size % ChunkSize];
        ++m_size;
        return element;
    }
    void append(const T& value) { append() = value; }
    const T& operator[](size_t at) const { return m_chunks[at / ChunkSize][at % ChunkSize]; }
    size_t size() const { return m_size; }
    // Empties the list, keeping its chunks; what the elements held goes.
    void clear() {
        for (size_t at = 0; at < m_size; ++at)
            m_chunks[at / ChunkSize][at % ChunkSize] = T();
        m_size = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    size_t m_size = 0;
};
