#pragma once
// Keeps the store's journal of one step of a command open while the step
// runs: what it tells of the step's changes is read before the end.
#include "model/CPerson.h"

class StoreJournal {
public:
    explicit StoreJournal(CPerson& store) : m_store(store), m_mark(store.BeginJournal()) {}
    ~StoreJournal() { m_store.EndJournal(m_mark); }
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;
    const CPerson::JournalMark& mark() const { return m_mark; }

private:
    CPerson& m_store;
    CPerson::JournalMark m_mark;
};
