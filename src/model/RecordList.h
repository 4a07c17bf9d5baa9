#pragma once
// An ordered record list whose records keep their slot while others leave:
// a removal only marks its slot empty, so it costs the same in a list of ten
// records as in one of thousands, and the slot numbers an index holds stay
// right. Slots ascend in list order. The empty slots are squeezed out when
// they outweigh the records (by compact(), amortised over the removals) or
// when a reader asks for the records as one gap-free vector (dense());
// either renumbers the slots and bumps layout(), so an index built for an
// older layout must be rebuilt.
//
// An undo journal may be kept: between beginJournal() and the end of the
// outermost journal every change records just what it overwrote (the old
// record of a written or removed slot, the empty slots a squeeze took out),
// so that a failed command is put back without a copy of the whole list
// taken in advance. Copies of the list never carry the journal; assigning
// to a list whose journal is open is itself recorded.
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// The sequence every list draws its revisions from.
inline uint64_t NextRecordListRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

template <class T> class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList& o)
        : m_slots(o.m_slots), m_empty(o.m_empty), m_count(o.m_count), m_layout(o.m_layout) {}
    RecordList(RecordList&& o) noexcept
        : m_slots(std::move(o.m_slots)), m_empty(std::move(o.m_empty)), m_count(o.m_count), m_layout(o.m_layout) {}
    RecordList& operator=(const RecordList& o) {
        if (this != &o)
            replaceWith(o.m_slots, o.m_empty, o.m_count, o.m_layout);
        return *this;
    }
    RecordList& operator=(RecordList&& o) {
        if (this != &o)
            replaceWith(std::move(o.m_slots), std::move(o.m_empty), o.m_count, o.m_layout);
        return *this;
    }

    // The number of records (empty slots not counted).
    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Slot numbers run from 0 to slotCount() - 1; some may be empty.
    int slotCount() const { return static_cast<int>(m_slots.size()); }
    bool isLive(int slot) const { return !m_empty[static_cast<size_t>(slot)]; }
    // The record in a live slot.
    const T& operator[](int slot) const { return std::as_const(m_slots)[slot]; }
    // Writable access; with a journal open the record is kept first.
    T& operator[](int slot) {
        record(Change::Written, slot);
        return m_slots[slot];
    }
    // Changes whenever the slots are renumbered.
    uint64_t layout() const { return m_layout; }
    // Changes with every change of a record, of the records' order or of the
    // whole list, and never comes back: numbers are drawn from one sequence
    // for all lists, so that no two lists, nor two states of one, share one.
    uint64_t revision() const { return m_revision; }

    // Appends the record in a new last slot and returns that slot.
    int append(T value) {
        record(Change::Appended, slotCount(), 0, &value);
        m_slots.append(std::move(value));
        m_empty.push_back(0);
        ++m_count;
        return slotCount() - 1;
    }
    // Empties a live slot; the other slots keep their numbers.
    void removeAt(int slot) {
        record(Change::Removed, slot);
        m_slots[slot] = T{}; // frees what the record held at once
        m_empty[static_cast<size_t>(slot)] = 1;
        --m_count;
    }
    void swapItemsAt(int slot1, int slot2) {
        record(Change::Swapped, slot1, slot2);
        m_slots.swapItemsAt(slot1, slot2);
    }
    void clear() { replaceWith(QVector<T>{}, std::vector<uint8_t>{}, 0, m_layout + 1); }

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
        if (m_journalDepth > 0) {
            Change squeeze{Change::Squeezed, slotCount(), 0, T{}, {}};
            for (int slot = 0; slot < slotCount(); ++slot)
                if (!isLive(slot))
                    squeeze.emptySlots.push_back(slot);
            m_journal.push_back(std::move(squeeze));
        }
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

    // ---- The undo journal

    // Where a journal began: rollbackTo() undoes what came after.
    struct JournalMark {
        size_t position = 0; // changes recorded before it
        int level = 0;       // 1 for the outermost journal
    };
    // Opens a journal (nested when one is open) and returns its mark.
    JournalMark beginJournal() {
        ++m_journalDepth;
        return {m_journal.size(), m_journalDepth};
    }
    // Closes the journal of mark and any left open inside it, keeping the
    // changes; closing the outermost one forgets what was recorded. A
    // journal closed already with an outer one stays closed.
    void endJournal(JournalMark mark) {
        m_journalDepth = std::min(m_journalDepth, std::max(0, mark.level - 1));
        if (m_journalDepth == 0)
            m_journal.clear();
    }
    // Puts the records back as they were at mark, in their order, and closes
    // that journal. The slots are renumbered (layout() changes).
    void rollbackTo(JournalMark mark) {
        m_revision = nextRevision();
        while (m_journal.size() > mark.position) {
            undo(m_journal.back());
            m_journal.pop_back();
        }
        ++m_layout;
        endJournal(mark);
    }
    // Whether the whole list was replaced (assigned or cleared) since mark.
    bool replacedSince(JournalMark mark) const {
        return std::any_of(m_journal.begin() + static_cast<std::ptrdiff_t>(mark.position), m_journal.end(),
                           [](const Change& c) { return c.kind == Change::Replaced; });
    }
    // Whether the whole list was replaced, or records changed places, since mark.
    bool reorderedSince(JournalMark mark) const {
        return std::any_of(m_journal.begin() + static_cast<std::ptrdiff_t>(mark.position), m_journal.end(),
                           [](const Change& c) { return c.kind == Change::Replaced || c.kind == Change::Swapped; });
    }
    // Calls overwritten(record) with each record as it stood before a write
    // or a removal since mark (for a replacement of the whole list, every
    // record it replaced), in the order of the changes (a record changed
    // twice comes twice, its older state first), and appended(record) with
    // each record appended since mark as it was appended. Swaps and squeezes
    // change no record and are not told.
    template <class Overwritten, class Appended>
    void forEachChangeSince(JournalMark mark, Overwritten overwritten, Appended appended) const {
        for (size_t i = mark.position; i < m_journal.size(); ++i) {
            const Change& c = m_journal[i];
            if (c.kind == Change::Written || c.kind == Change::Removed) {
                overwritten(c.record);
            } else if (c.kind == Change::Appended) {
                appended(c.record);
            } else if (c.kind == Change::Replaced) {
                for (int slot = 0; slot < c.oldSlots.size(); ++slot)
                    if (!c.oldEmpty[static_cast<size_t>(slot)])
                        overwritten(c.oldSlots[slot]);
            }
        }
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
    // One change as the journal keeps it: enough to undo it.
    struct Change {
        enum Kind : uint8_t { Written, Removed, Appended, Swapped, Squeezed, Replaced } kind;
        int slot;  // Swapped: the first slot; Squeezed: the slot count before
        int other; // Swapped: the second slot; Replaced: the record count before
        T record;  // Written, Removed: the record before; Appended: the record appended
        std::vector<int> emptySlots; // Squeezed: the empty slots taken out
        QVector<T> oldSlots = {};    // Replaced: the whole list before
        std::vector<uint8_t> oldEmpty = {};
    };

    void record(typename Change::Kind kind, int slot, int other = 0, const T* appended = nullptr) {
        m_revision = nextRevision();
        if (m_journalDepth == 0)
            return;
        Change change{kind, slot, other, T{}, {}};
        if (kind == Change::Written || kind == Change::Removed)
            change.record = std::as_const(m_slots)[slot];
        else if (appended)
            change.record = *appended;
        m_journal.push_back(std::move(change));
    }

    // The layout goes with the records it numbers, as the owner's index of
    // them goes with a copy of the owner.
    template <class Slots, class Empty> void replaceWith(Slots&& records, Empty&& empty, int count, uint64_t layout) {
        m_revision = nextRevision();
        if (m_journalDepth > 0) {
            Change whole{Change::Replaced, 0, m_count, T{}, {}, m_slots, m_empty};
            m_journal.push_back(std::move(whole));
        }
        m_slots = std::forward<Slots>(records);
        m_empty = std::forward<Empty>(empty);
        m_count = count;
        m_layout = layout;
    }

    void undo(Change& c) {
        switch (c.kind) {
        case Change::Written:
            m_slots[c.slot] = std::move(c.record);
            break;
        case Change::Removed:
            m_slots[c.slot] = std::move(c.record);
            m_empty[static_cast<size_t>(c.slot)] = 0;
            ++m_count;
            break;
        case Change::Appended:
            m_slots.removeLast();
            m_empty.pop_back();
            --m_count;
            break;
        case Change::Swapped:
            m_slots.swapItemsAt(c.slot, c.other);
            break;
        case Change::Squeezed:
            unsqueeze(c.slot, c.emptySlots);
            break;
        case Change::Replaced:
            m_slots = std::move(c.oldSlots);
            m_empty = std::move(c.oldEmpty);
            m_count = c.other;
            break;
        }
    }

    // Spreads the live records back over slotCount slots, leaving the given
    // ones empty, as they were before a squeeze.
    void unsqueeze(int slotCount, const std::vector<int>& emptySlots) {
        QVector<T> spread(slotCount);
        std::vector<uint8_t> empty(static_cast<size_t>(slotCount), 0);
        for (int slot : emptySlots)
            empty[static_cast<size_t>(slot)] = 1;
        int read = 0;
        for (int slot = 0; slot < slotCount; ++slot)
            if (!empty[static_cast<size_t>(slot)])
                spread[slot] = std::move(m_slots[read++]);
        m_slots = std::move(spread);
        m_empty = std::move(empty);
    }

    // Compacting is no visible change, so a const reader may ask for it.
    mutable QVector<T> m_slots;
    mutable std::vector<uint8_t> m_empty; // 1 for an empty slot
    int m_count = 0;
    mutable uint64_t m_layout = 0;
    static uint64_t nextRevision() { return NextRecordListRevision(); }
    uint64_t m_revision = nextRevision();
    mutable std::vector<Change> m_journal;
    int m_journalDepth = 0;
};
