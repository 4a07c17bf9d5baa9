#pragma once
// The list of every inheritance record of the diagram, grouped by decedent:
// one row per record with the decedent's name and dates, the heir's name,
// the kind, the condition and the share. Read-only: it reads the store and
// the code tables and changes nothing.
//
// Order and groups: decedents carrying the decedent flag come first, each
// set by the decedents' birth dates (a decedent without a birth date first);
// decedents equal in both keep the order of their first records in the
// store, so one decedent's records always stay together, in store order. An
// empty hidden row stands before every group but the first, and every second
// group is shaded. The decedent's cells (name, birth, death) merge within a
// group.
//
// A record whose decedent or heir is no longer stored keeps its row with that
// person's cells empty; a missing decedent sorts as a flagged one without a
// birth date.
#include "inheritance/ListRows.h"

class CPerson;
class CMaterial;
class CCalendar;

namespace InhListCol {
constexpr int Type = 0;     // hidden: "0" for a flagged decedent, "1" otherwise
constexpr int ID = 1;       // hidden: the record's decedent id
constexpr int BirthKey = 2; // hidden: the decedent's birth ADDate
constexpr int Decedent = 3;
constexpr int Birth = 4;
constexpr int Death = 5;
constexpr int Heir = 6;
constexpr int Kind = 7;
constexpr int Condition = 8;
constexpr int Share = 9;
constexpr int Count = 10;
} // namespace InhListCol

// The back colour of every second group (the platform's &HF0F0F0).
inline const QColor InhListShade(0xF0, 0xF0, 0xF0);

class InheritanceList {
public:
    InheritanceList();

    // Fills the list from the store's records. A run-time error shows the
    // error box titled "SetList" and leaves what was filled up to it.
    void SetList(const CPerson& store, const CMaterial& material, const CCalendar& calendar);

    const ListRows& List() const { return m_list; }

private:
    ListRows m_list;
};
