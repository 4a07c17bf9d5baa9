#pragma once
// Whether the stored inheritance records of a decedent still match the
// family as it now stands. A person added, deleted or re-related, or a date
// of death changed, after the records were set leaves them stale: the
// proposal here is what 相続再設定 gives over the stored records (the user's
// conditions such as 放棄, and the kinds it keeps, kept as it keeps them),
// and every person whose heir kind or share differs from the record is a
// finding. The data check, the check before a statutory list is printed or
// exported, and the watch over every diagram command (which offers 相続再設定) read it.
//
// Contract:
// - Only decedents whose records are of the current law and carry heir
//   kinds take part: the old-law kinds have no re-set, and their records are
//   the user's choice; records without any kind were not set by the heir
//   table.
// - A record of a person missing from the store is no finding here (it has
//   its own finding); the other heirs' shares still follow the family.
// - The shares are compared as values ("2/6" matches "1/3"); whether a child
//   born outside marriage takes half is read from the stored shares where
//   they show it, else from the inheritance date.
// - The check only reads the store; it may show the heir procedures' error
//   boxes.
#include "inheritance/HeirTable.h"
#include "model/FamilyRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <vector>

enum class HeirRecordFault {
    Unrecorded,   // would be an heir, but the record has no heir kind for the person
    NoLongerHeir, // the record makes the person an heir who is none now
    HeirType,     // 法定相続人 where 代襲相続人 is due, or the other way round
    Share,        // the share differs
    Repeated,     // the person holds more records than he has rows: stored when each path had a row
};

struct HeirRecordFinding {
    int32_t decedentId = 0;
    int32_t personId = 0;
    HeirRecordFault fault = HeirRecordFault::Unrecorded;
    bool operator==(const HeirRecordFinding& o) const {
        return decedentId == o.decedentId && personId == o.personId && fault == o.fault;
    }
};

class HeirRecordCheck {
public:
    // The check builds its tables with only the rows its comparison reads
    // (HeirTable::SetRowsForCheck); blnWholeTable builds them as the dialog
    // does, to hold the two against each other.
    HeirRecordCheck(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                    bool blnWholeTable = false);

    // The decedents with current-law records, by id.
    std::vector<int32_t> Decedents() const;
    // One finding per person whose record differs from the proposal, in the
    // order of the heir table; none for a decedent without current-law records.
    std::vector<HeirRecordFinding> Compare(int32_t lngDecedentID);
    // The findings of every decedent, decedent by decedent.
    std::vector<HeirRecordFinding> CompareAll();
    // The decedent's records as 相続再設定 sets them over the family as it
    // stands (record ids kept where a person keeps a record); empty for a
    // decedent without current-law records.
    QVector<InheritanceData> ResetRecords(int32_t lngDecedentID);
    // The names of the persons who would be heirs of the decedent but have
    // no heir kind in the record, in table order.
    QStringList UnrecordedHeirNames(int32_t lngDecedentID);
    // The same for the person flagged as the diagram's decedent (a statutory
    // list's); none without one.
    QStringList UnrecordedHeirNamesOfDecedent();

    // What the last Compare or ResetRecords read of the family, so that a
    // caller keeping the findings can tell the changes that reach them: the
    // decedent, the persons his records name and the persons of every row
    // but the hidden rows of other persons without a record (a change to
    // those never changes the proposal), sorted.
    const std::vector<int32_t>& LastReach() const { return m_reach; }
    // Whether the order of the last table's rows hangs on the order of the
    // whole relation list: relations of one parent or of one child come by
    // the child's birth, and for equal non-zero births in an order that any
    // relation of the family, even one that brings no row, may turn.
    bool LastTiedBirths() const { return m_tiedBirths; }
    // The records 相続再設定 sets over the table of the last Compare: what
    // ResetRecords gives for that decedent as the family then stood.
    QVector<InheritanceData> LastProposedRecords() const;

    // The data check's rows of the findings (category "相続情報"), each
    // naming its person and decedent.
    static void AddCheckResults(const CPerson& store, const std::vector<HeirRecordFinding>& findings,
                                QVector<CheckResultData>& results);
    // Whether two states of a person read the same to the heir table (sex,
    // dates of birth, death and retirement, the deceased and retired flags):
    // a change of anything else (names, addresses, the share totals) leaves
    // every comparison as it was.
    static bool SameForHeirs(const PersonData& a, const PersonData& b);
    // What a finding says of its person, for the data check and the question
    // that offers 相続再設定.
    static QString FaultText(HeirRecordFault fault);

private:
    // The cells of the heir kind, condition and share of a row.
    struct Cells {
        int heirType = 0;
        QString share;
    };
    // Builds the decedent's table with the stored records and runs 相続再設定
    // and the shares on it; stored receives the rows as the records put them.
    // False, leaving the table as built, when there is nothing to compare.
    bool propose(int32_t lngDecedentID, std::vector<Cells>& stored);
    // Sets the illegitimate half as the stored shares show it.
    void takeIllegitimateHalf(const std::vector<Cells>& stored);

    // Fills m_reach and m_tiedBirths from the table as built for the decedent.
    void noteReach(int32_t lngDecedentID, const QVector<InheritanceData>& records, int16_t n);

    const CPerson& m_store;
    HeirTable m_table;
    std::vector<int32_t> m_reach;
    bool m_tiedBirths = false;
    bool m_proposed = false; // the table holds the proposal of the last Compare
};
