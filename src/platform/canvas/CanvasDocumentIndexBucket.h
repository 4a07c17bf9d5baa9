#pragma once
// The entities that carry one value of an indexed extended-data item, in no
// order. Most values (a relation id, a joint handle) are carried by one or
// two entities, a person id by its frame and text lines: the first few are
// held in place, so that indexing a drawing is not an allocation per value.
#include <algorithm>
#include <cstdint>
#include <memory>

class CanvasEntity;

class CanvasDocumentIndexBucket {
public:
    CanvasDocumentIndexBucket() = default;
    CanvasDocumentIndexBucket(CanvasDocumentIndexBucket&& other) noexcept { *this = std::move(other); }
    CanvasDocumentIndexBucket& operator=(CanvasDocumentIndexBucket&& other) noexcept {
        std::copy(other.m_inPlace, other.m_inPlace + InPlace, m_inPlace);
        m_more = std::move(other.m_more);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = InPlace;
        return *this;
    }
    CanvasDocumentIndexBucket(const CanvasDocumentIndexBucket&) = delete;
    CanvasDocumentIndexBucket& operator=(const CanvasDocumentIndexBucket&) = delete;

    CanvasEntity* const* begin() const { return data(); }
    CanvasEntity* const* end() const { return data() + m_size; }
    bool empty() const { return m_size == 0; }
    uint32_t size() const { return m_size; }

    void push_back(CanvasEntity* e) {
        if (m_size == m_capacity)
            grow();
        data()[m_size++] = e;
    }
    // Takes out every place holding e; the order of the rest may change.
    void remove(CanvasEntity* e) {
        CanvasEntity** at = data();
        for (uint32_t i = 0; i < m_size;) {
            if (at[i] == e)
                at[i] = at[--m_size];
            else
                ++i;
        }
    }

private:
    static constexpr uint32_t InPlace = 5;
    CanvasEntity** data() { return m_more ? m_more.get() : m_inPlace; }
    CanvasEntity* const* data() const { return m_more ? m_more.get() : m_inPlace; }
    void grow() {
        const uint32_t capacity = 2 * m_capacity;
        std::unique_ptr<CanvasEntity*[]> more(new CanvasEntity*[capacity]);
        std::copy(data(), data() + m_size, more.get());
        m_more = std::move(more);
        m_capacity = capacity;
    }
    CanvasEntity* m_inPlace[InPlace] = {};
    std::unique_ptr<CanvasEntity*[]> m_more;
    uint32_t m_size = 0;
    uint32_t m_capacity = InPlace;
};
