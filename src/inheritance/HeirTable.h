#pragma once
// The heir table of one decedent: one row for every person and capacity in
// which he is related to the decedent (spouses, the decedent's descendants,
// ascendants, siblings and their lines) and a hidden row for every other
// stored person, with the six kinds of inheritance, the inheritance date and
// the decedent panel. It is plain data over the store: the inheritance
// dialog shows it in its grids, and the heir procedures read and write its
// cells, so that all of them are tested without a window.
//
// Contract:
// - A person reached along two relation paths in one capacity (a sibling
//   through two parent pairs or by birth and by adoption, an ascendant
//   through both parents, a child born to and adopted by the decedent) has
//   one row, and so one share. Two capacities keep a row each: a grandchild
//   adopted by the decedent is a child and his parent's representative, a
//   nephew adopted by the decedent's parents a sibling and his parent's
//   representative.
// - Rows count as in the dialog's grid: row 0 is the header, data rows are
//   1 to Rows() - 1. Every cell holds text; ValueMatrix reads a cell as a
//   number, an empty cell or one without a number as 0.
// - Kind rows count 1 to 6 (HeirKind); the current kind row is the chosen kind.
// - The table only reads the store. Building it or loading records into it
//   never writes the store.
// - Record counts, row counts and generations are 16-bit: a build that would
//   pass 32767 rows throws RuntimeError::overflow(), keeping the rows built so far.
#include "inheritance/CellColour.h"
#include "inheritance/ReusedRows.h"
#include "model/FamilyRecords.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CPerson;
class CMaterial;
class CCalendar;

namespace HeirCol {
constexpr int Category = 0; // HeirCategory of the row
constexpr int PersonID = 1;
constexpr int Sex = 2;
constexpr int Birth = 3;       // ADDate
constexpr int Deceased = 4;    // deceased flag as stored
constexpr int Death = 5;       // ADDate, only for a deceased person with a death date
constexpr int Alive = 6;       // written by the marking
constexpr int FamilyType = 7;  // of the link that brought the row in
constexpr int CoupleCode = 8;  // spouse rows; "0" elsewhere
constexpr int HalfSibling = 9; // sibling rows of generation 0
constexpr int Generation = 10;
constexpr int Duplicate = 11;     // a sibling who is also a code-1 spouse
constexpr int RepresentedID = 12; // the person a descendant row hangs under
constexpr int RecordID = 13;      // the stored record shown in the row
constexpr int Group = 14;         // shown columns from here on
constexpr int Name = 15;
constexpr int Lineage = 16;
constexpr int BirthText = 17;
constexpr int DeathText = 18;
constexpr int HeirType = 19;  // InheritanceMaster code
constexpr int Condition = 20; // InhConditionMaster code
constexpr int Share = 21;     // ShareText
constexpr int Count = 22;
constexpr int FirstShown = 14;
} // namespace HeirCol

// The six kinds of inheritance, as rows of the kind table.
namespace HeirKind {
constexpr int Current = 1;       // 現民法 法定相続
constexpr int HouseDeath = 2;    // 旧民法 家督相続 戸主の死亡
constexpr int HouseRetire = 3;   // 旧民法 家督相続 戸主の隠居
constexpr int HouseMarriage = 4; // 旧民法 家督相続 入夫婚姻
constexpr int HouseOther = 5;    // 旧民法 家督相続 その他
constexpr int Estate = 6;        // 旧民法 遺産相続
constexpr int Count = 6;
} // namespace HeirKind

// Colours of the build, as the grid shows them.
namespace HeirColour {
const QColor Group(216, 216, 216);
const QColor Person(255, 255, 224);
const QColor Grey(128, 128, 128);
// The current row of the heir table, from the name to the share.
const QColor Highlight(255, 255, 128);
// The marking's colours.
const QColor OnDate(255, 0, 0);          // born, or died, on the inheritance date
const QColor OutsideDate(0xB0, 0, 0x80); // born after, or died before, it
const QColor NotAlive(0x90, 0x90, 0x90); // the name of a person not alive at the date
} // namespace HeirColour

// A cell's text read as QString::toInt reads it (0 for no number). The
// table writes its numbers as plain digits, which are read here without the
// general parser: the walks over a large table read thousands of cells.
int CellInt(const QString& text);
// The cell text of a number, as QString::number writes it.
QString CellText(int64_t value);

// The text colour of a person's sex (SexTextColour) as a cell keeps it,
// made once for each sex rather than for every row of a large table.
CellColour SexCellColour(uint8_t sex);

// Compares two ADDate values at the coarsest precision both have (a missing
// day on either side compares year and month, a missing month the year): 0
// when either year is missing, 1 when date1 is later, 2 when earlier, 3 equal.
int16_t CompareDate(ADDate date1, ADDate date2);
// Whether the inheritance date gives a child born outside marriage half a
// legitimate child's share (the default of the heir table's check box);
// false without a date.
bool IllegitimateHalfByDate(ADDate lngInhDate);
// How many generations below a predeceased sibling may inherit in its place
// on the inheritance date (0: none), by the current law's period of the date.
int16_t SiblingRepresentationDepth(ADDate lngInhDate);
// Whether the decedent's descendants inherit by the nearest degree: when no
// child can inherit, the nearest generation that holds an heir inherits in
// its own right, per head, and only the lines below it are represented.
// True for estate succession of the old law and for the current law of an
// inheritance opened from 1947-05-03 up to, not including, 1962-07-01 (the
// interim law followed estate succession, and the current law kept that
// rule until its amendment of 1962); false for every other law and date,
// no date included.
bool DescendantsByNearestDegree(int16_t intLaw, ADDate lngInhDate);
// Whether a renounced share goes to the other heirs in proportion to their
// shares, the spouse included: the heirs and shares are found as if the
// renouncer had accepted, and only when nobody but renouncers is left are
// the heirs found afresh without them. True for estate succession of the
// old law and for the current law of an inheritance opened from 1947-05-03
// up to, not including, 1962-07-01 (the interim law kept estate
// succession's rule, and the current law kept it until its amendment of
// 1962); false for every other law and date, no date included: from then
// on a renouncer counts as never having been an heir.
bool RenouncedSharesGoToCoHeirs(int16_t intLaw, ADDate lngInhDate);

// The open lines of a descendant or sibling walk in table order: generation
// g is open when the person last examined at g did not inherit and may be
// represented, so that a row at g + 1 below it is examined. A row of
// generation g starts with Enter(g), which closes g and every deeper
// generation: those flags belong to rows of an earlier branch, never to
// the new row's own line. Sized by the deepest generation of the table, so
// no depth raises an error.
class OpenLineFlags {
public:
    explicit OpenLineFlags(int deepestGeneration);
    // Closes g and every deeper generation (all of them for g <= 0).
    void Enter(int g);
    // Generation g - 1 is open: a row of generation g may represent it.
    bool ParentOpen(int g) const { return g >= 1 && g - 1 < m_top && m_open[size_t(g - 1)]; }
    void Set(int g, bool open);

private:
    std::vector<bool> m_open;
    int m_top = 0; // every flag at or beyond m_top is closed
};

// The persons met at the degree that inherits in its own right below the
// children (the nearest degree): a grandchild reached through two children
// (born to one, adopted by the other) is one heir per head there, so his
// later rows at that degree are passed over with their lines. At the
// children's own degree the build gives each person one row already.
class OwnRightOnce {
public:
    explicit OwnRightOnce(int ownDegree) : m_degree(ownDegree) {}
    // Whether the person was met before at the degree; notes him there. A
    // row without a person id is nobody met before.
    bool Again(int g, int32_t person) {
        if (m_degree <= 0 || g != m_degree || person < 1)
            return false;
        if (m_met.contains(person))
            return true;
        m_met.insert(person);
        return false;
    }

private:
    int m_degree;
    QSet<int32_t> m_met;
};

// A value for each shown column of a row (HeirCol::FirstShown on), indexed
// by the column: only shown cells carry colours and bold, so a row of a
// large table keeps no room for the working columns.
template <typename T> class ShownCells {
public:
    T& operator[](size_t col) { return m_cells[at(col)]; }
    const T& operator[](size_t col) const { return m_cells[at(col)]; }

private:
    static size_t at(size_t col) {
        Q_ASSERT(col >= size_t(HeirCol::FirstShown) && col < size_t(HeirCol::Count));
        return col - size_t(HeirCol::FirstShown);
    }
    std::array<T, HeirCol::Count - HeirCol::FirstShown> m_cells{};
};

class HeirTable {
public:
    struct Row {
        std::array<QString, HeirCol::Count> cells;
        ShownCells<CellColour> back; // invalid: the grid's own
        ShownCells<CellColour> fore; // invalid: the grid's own
        ShownCells<bool> bold;
        bool hidden = false;
    };
    struct KindRow {
        bool choosable = true; // the hidden flag column: "1" or "0"
        bool grey = false;     // shown with grey text
    };
    // The decedent panel's texts.
    struct Panel {
        QString personName;
        QString personKana;
        QString sex;
        QColor sexColour; // invalid: black
        QString condition;
        QString condition2;
    };
    // One entry of the ancestor list: a parent pair and the generation above the person.
    struct AncestorEntry {
        int32_t fatherId = 0;
        int32_t motherId = 0;
        int16_t familyType = 0;
        int16_t generation = 0;
    };

    HeirTable(const CPerson& person, const CMaterial& material, const CCalendar& calendar);
    ~HeirTable();
    HeirTable(const HeirTable&) = delete;
    HeirTable& operator=(const HeirTable&) = delete;

    // The header texts of the 22 columns.
    static const std::array<QString, HeirCol::Count>& Headers();

    // Builds the panel and the whole table for the decedent lngBaseID; a
    // decedent missing from the store keeps the earlier record and panel.
    void SetPersonData(int32_t lngBaseID);
    // Fills the panel from the person and takes out of choice the kinds that
    // cannot apply to that decedent.
    void SetInheriteeInfo(const PersonData& person);
    // Writes the person cells of one row; true.
    bool SetPersonRow(const PersonData& person, int row, int16_t intCategory, int16_t intGeneration,
                      int16_t intCoupleCode);
    // The two walks below work on the relations of the build that runs them
    // (SetPersonData); outside a build they add nothing.
    // Appends, from row lngRow on, the rows of every descendant of lngParentID
    // down to intDepth generations; the number of rows added.
    int16_t AddDescendantRows(int16_t intCategory, int32_t lngParentID, int lngRow, int16_t intGeneration,
                              int16_t intDepth);
    // Appends the parent pairs above the person, depth-first, father's line
    // first; true when the person is the child of some relation. The climb
    // never returns to a person already on its own path and stops 100
    // generations above the decedent, so a parent-child loop ends it.
    bool GetAncestorList(int32_t lngPersonID, int16_t intGeneration, std::vector<AncestorEntry>& list);
    // The CivilLawType and InheritanceCause of the current kind row (2, 1 for
    // a row outside 1 to 6).
    void GetLawType(int16_t& intLaw, int16_t& intCause) const;

    // Puts the decedent's stored records into the rows: each into the first
    // row of its heir, category and represented person that holds no record
    // yet, else into the first row of its heir without a record; a record
    // without a row is left out. Chooses the kind and date of the first
    // record. Nothing for a count below 1.
    void LoadInheritanceData(const QVector<InheritanceData>& records, int16_t intCount);
    // Records stored when a person had a row for each path may outnumber his
    // rows now. Each record left without a row of its heir gets a copy of the
    // heir's row (the one of its category and represented person, else his
    // first) appended at the end of the table, so that the records show and
    // come back at OK as they were stored. The heirs of those records, in
    // record order, from the last LoadInheritanceData (none after a build):
    const std::vector<int32_t>& RepeatedHeirs() const { return m_repeatedHeirs; }
    // Cuts off those copies: every heir procedure does so before it decides,
    // since a person is one heir whatever number of records he held. OK then
    // leaves the extra records out.
    void DropRepeatedRows();
    // The records of every row with an heir type, hidden rows included, in row order.
    QVector<InheritanceData> BuildRecords() const;
    // Shows other-person rows with an heir type always, the others when blnShow.
    void ShowUnknown(bool blnShow);

    // Moves the current kind row as a user's choice would: a row out of
    // choice is refused (false), a change runs the kind-change handling.
    bool SelectKindRow(int row);
    // What choosing a kind does to the date, the date button and the marking.
    void KindChanged(int row);
    // Brings the table in line with the inheritance date and the law: writes
    // the alive column (6) of every row, greys the names of persons not alive,
    // colours the birth and death dates that decide it, and bolds the names
    // of the presumed heirs of the law and cause.
    void SetHeirMark(int16_t intLaw, int16_t intCause);
    // The caption and enabling of the date button the current kind asks for.
    const QString& DateButtonCaption() const { return m_dateButtonCaption; }
    bool DateButtonEnabled() const { return m_dateButtonEnabled; }
    // The width of the birth column once the marking widened it (twips); 0: as built.
    int BirthTextWidth() const { return m_birthTextWidth; }

    // Current-law heirs: writes the heir type and the condition of the rows
    // that inherit and empties the others. blnClearFirst (相続設定) empties
    // every row first; without it (相続再設定) the conditions entered survive
    // and take part, and rows that do not inherit keep 特別受益者, 特別縁故者
    // and 遺贈. Where RenouncedSharesGoToCoHeirs holds, re-set mode finds
    // the heirs as if every renouncer had accepted (a renouncer keeps his
    // place and 放棄, and is not represented), so that nobody new becomes an
    // heir while any heir but renouncers is left; with none left the heirs
    // are found again with the renouncers counted as never heirs. Reads the
    // alive column written by the marking. Traps its errors (error box
    // "SetInheritanceNow").
    void SetInheritanceNow(bool blnClearFirst);
    // Old-law heirs: each empties every row (no heir type survives) and
    // writes the heir type and 承認 into the rows it chooses; they read the
    // alive column written by the marking and trap their errors (error box
    // titled with the procedure's name).
    // House succession (kinds 2, 3): the house candidate becomes 家督相続人.
    void SetInheritanceHouse();
    // 入夫婚姻 (kind 4): the first living married spouse becomes 家督相続人.
    void SetInheritanceMarriage();
    // Estate succession (kind 6): the living children and the representatives
    // of predeceased ones, else the first living married spouse, else the
    // living ascendants of the nearest generation.
    void SetInheritanceLegacy();

    // Shared by the marking and the heir procedures, over the alive column:
    // the house heir candidate: the living male descendant with the smallest
    // birth date above 0 (the first one kept on ties, a first one without a
    // birth date never replaced), else the living female descendant chosen
    // the same way; 0 when there is none.
    int HouseCandidateRow() const;
    // The nearest generation among the living ascendant rows that can
    // inherit; -1 when there is none. With blnConditions a row holding
    // 法定相続人 with 放棄, 欠格 or 廃除 cannot inherit: a renouncer counts
    // as never an heir, and only the nearest degree inherits.
    // With blnRenouncersInherit as well, a renouncer counts as an heir: before
    // 1962 the renounced share goes to the co-heirs, and the degree stays.
    int NearestAscendantGeneration(bool blnConditions, bool blnRenouncersInherit = false) const;
    // The nearest generation among the descendant rows that can inherit
    // themselves, alive at the date; -1 when there is none. With
    // blnConditions a row holding 法定相続人 or 代襲相続人 with 放棄, 欠格
    // or 廃除 cannot: a renunciation works back to the opening, so the
    // renouncer counts as never an heir.
    // blnRenouncersInherit: as for the ascendants.
    int NearestDescendantDegree(bool blnConditions, bool blnRenouncersInherit = false) const;
    // The deepest generation (column 10) in the table, 0 when none is deeper.
    int DeepestGeneration() const;

    // Statutory shares. Each of the three writes column 21 of every data
    // row afresh as an unreduced ShareText ("2/6" stays) and touches no
    // other cell; kinds 1, 2 to 5 and 6 use CalcRate, CalcRateHouse and
    // CalcRateLegacy. Every count, numerator and denominator is 16-bit:
    // CalcRate and CalcRateLegacy stop at an overflow with their error box,
    // keeping the shares written so far and leaving the rest empty.
    // Where RenouncedSharesGoToCoHeirs holds and a row with a sharing heir
    // type holds 放棄, the shares are first found as if every renouncer had
    // accepted; the heirs who did not renounce then share the whole in
    // proportion to those shares, written over one common denominator
    // (wife 1/3 and daughter 2/9 become 3/5 and 2/5), and the renouncers
    // take nothing. When no heir but renouncers takes a share that way, the
    // shares are found with the renouncers counted as never heirs. An
    // overflow under this rule leaves every share empty.
    void CalcRate();
    void CalcRateHouse();
    void CalcRateLegacy();
    // Splits intNumerator/intDenominator per stirpes among the heir branches
    // of the category and generation listed from lngStartRow, descending into
    // represented lines while intDepth is above 0; the number of branches.
    int16_t CalcRateGroup(int16_t intCategory, int16_t intGeneration, int lngStartRow, int16_t intNumerator,
                          int16_t intDenominator, int16_t intDepth);
    // The rows of the category and generation, from lngStartRow on up to the
    // first row of that category above the generation, that form heir
    // branches; fills rows from index 0 and returns their count.
    int16_t GetHeirRowList(int16_t intCategory, int16_t intGeneration, int16_t intDepth, int lngStartRow,
                           std::vector<int>& rows) const;
    // True when the row takes a share itself or an heir within intDepth
    // generations below it in its own line does; a renounced heir closes its line.
    bool IsHeirBranch(int16_t intCategory, int lngRow, int16_t intGeneration, int16_t intDepth) const;
    // For a table that only finds heirs and shares of the current law over
    // the decedent's stored records, never shown: the build leaves out the
    // hidden rows of other persons who hold no record of the decedent, the
    // texts only a reader needs (the name, the dates as text, the name's
    // colour), and the line below a person alive on the records' date who
    // inherits in his own right as far as the records tell (no record of
    // his other than 承認, none of a person below him), where the date is
    // not one of the nearest degree. No heir procedure reads them: such a
    // person's line takes nothing. Off by default.
    void SetRowsForCheck(bool blnOn) { m_forCheck = blnOn; }
    // Whether the last build's ancestor climb met a person who is the child
    // of two relations or more and has a birth date: such relations come in
    // an order that the whole relation list decides.
    bool TiedParentRelations() const { return m_tiedParents; }
    // The check box "非嫡出子の相続分は、嫡出子の半分とする" as the user set it.
    void SetIllegitimateHalf(bool blnOn) { m_illegitimateHalf = blnOn; }
    // Cuts the table back to intRows rows (header included) or appends empty
    // rows up to it, as the grid's row count does.
    void SetRows(int intRows);
    // Moves the current-row highlight to intRow (0 or less: none): the person
    // cells of every row get their own colour back, the inheritance cells the
    // grid's, and the row from the name to the share the highlight. False,
    // changing nothing, when intRow is already the highlighted row.
    bool SetHighlightRow(int intRow);

    // Cells and rows.
    int Rows() const { return int(m_rows.size()) + 1; }
    const Row& RowAt(int row) const { return m_rows.at(size_t(row - 1)); }
    QString TextMatrix(int row, int col) const { return RowAt(row).cells[size_t(col)]; }
    double ValueMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text) {
        rowForWrite(row).cells[size_t(col)] = text;
        if (col == HeirCol::Generation)
            m_deepestGeneration = -1;
    }
    bool RowHidden(int row) const { return RowAt(row).hidden; }
    void SetRowHidden(int row, bool hidden) { rowForWrite(row).hidden = hidden; }

    // State beside the rows.
    const KindRow& Kind(int row) const { return m_kinds.at(size_t(row - 1)); }
    int CurrentKindRow() const { return m_kindRow; }
    ADDate InhDate() const { return m_inhDate; }
    const QString& InhDateText() const { return m_inhDateText; }
    void SetInhDate(ADDate date, const QString& text) {
        m_inhDate = date;
        m_inhDateText = text;
    }
    bool IllegitimateHalf() const { return m_illegitimateHalf; }
    const PersonData& Decedent() const { return m_decedent; }
    const Panel& DecedentPanel() const { return m_panel; }
    int HighlightRow() const { return m_highlightRow; }

    const CPerson& Store() const { return m_person; }
    const CCalendar& Calendar() const { return m_calendar; }
    const CMaterial& Material() const { return m_material; }

private:
    struct BuildIndex;
    // A sibling of the decedent: the first relation that makes him one;
    // half: 1 when the two share one parent only; the family type of his
    // fullest sibling link.
    struct SiblingLink {
        int relation;
        int16_t half;
        int16_t familyType;
    };

    // One row of a descendant line: the relation that brings the child in,
    // its level below the line's parent (0: the parent's children) and the
    // family type of the child's fullest link to that parent.
    struct LineRow {
        int relation;
        int16_t level;
        int16_t familyType;
    };
    std::vector<LineRow> descendantLine(int32_t lngParentID, int16_t intDepth) const;

    // The steps of a build, in the order SetPersonData runs them.
    void indexPersons(BuildIndex& index) const;
    // For a check table: the persons whose line is kept whatever their life.
    void keepLinesForCheck(int32_t lngBaseID, BuildIndex& index) const;
    // Whether the line below the person is built (always outside a check table).
    bool lineBuilt(const PersonData& person) const;
    void indexRelations(BuildIndex& index) const;
    void addSpouseRows(int32_t lngBaseID, BuildIndex& index);
    void addChildRows(int32_t lngBaseID, const BuildIndex& index);
    void addAscendantRows(const std::vector<AncestorEntry>& ancestors, const BuildIndex& index);
    std::vector<SiblingLink> findSiblings(int32_t lngBaseID, const std::vector<AncestorEntry>& ancestors,
                                          const BuildIndex& index) const;
    void addSiblingRows(int32_t lngBaseID, const std::vector<AncestorEntry>& ancestors, const BuildIndex& index);
    void addOtherPersonRows(int32_t lngBaseID, const BuildIndex& index);
    // The steps of the marking: the alive column and colours of one row,
    // then the bold names of the presumed heirs by the law.
    void markAliveRow(Row& r);
    // Marks every row alive or not and bolds the descendant lines' heirs
    // (and every living married spouse with blnAllMarriedSpouses); true when
    // a descendant is bold.
    bool markAliveAndBoldLines(bool blnAllMarriedSpouses);
    void boldDescendantRow(Row& r, OpenLineFlags& open, bool& found);
    void boldSiblingLines();
    bool boldMarriedSpouse(bool blnFirstOnly);
    bool boldAscendantHeirs();
    // The shares of the descendant category: per stirpes from the children,
    // or, by the nearest degree, per head at the nearest generation holding
    // an heir in its own right when that is below the children. The number
    // of branches that took part (0: the descendants took nothing).
    int16_t calcRateDescendants(int16_t intNumerator, int16_t intDenominator, bool blnByDegree);
    // The bodies of CalcRate and CalcRateLegacy, throwing their errors.
    void calcRateCurrent();
    void calcRateEstate();
    // Runs a share body of the law under the rule that a renounced share
    // goes to the co-heirs (see CalcRate), or plainly where that rule does
    // not hold or no row renounced.
    void calcRateRenouncedToCoHeirs(int16_t intLaw, void (HeirTable::*calcBody)());
    // The condition the share procedures read: 放棄 of a sharing heir type
    // reads as 承認 while m_renouncersAccept is set.
    int shareCondition(int row) const;
    // The current-law determination of one pass (SetInheritanceNow's body):
    // with blnRenouncersInherit a renouncer is taken as an heir who counts
    // for his order and degree. In re-set mode the rows not taken are
    // emptied, or only listed in passedOver when it is given. Returns the
    // number of heirs taken who count and did not renounce, the spouse
    // included.
    int determineCurrentLaw(bool blnReset, bool blnRenouncersInherit, std::vector<int>* passedOver);
    // The steps of that determination, each over the rows of its category.
    class CurrentLawPass;
    // Empties a row's heir type, condition and share unless it holds
    // 特別受益者, 特別縁故者 or 遺贈.
    void emptyUnlessProtected(int row);
    // Splits the share among the listed heir branches of one category and
    // generation, descending into represented lines while intDepth is above 0.
    void splitAmongBranches(int16_t intCategory, int16_t intGeneration, const std::vector<int>& branches,
                            int16_t intNumerator, int16_t intDenominator, int16_t intDepth);

    Row& rowForWrite(int row) { return m_rows.at(size_t(row - 1)); }
    // Appends an empty row and returns its number.
    int appendRow();
    // Writes the working cells every appended row starts with.
    void startRow(int row, int16_t intCategory, int16_t intGeneration, const QString& strGroup);
    void markKindsFor(const PersonData& person);
    void chooseDefaultKind();

    const CPerson& m_person;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    ReusedRows<Row> m_rows;
    std::array<KindRow, HeirKind::Count> m_kinds{};
    int m_kindRow = HeirKind::Current;
    ADDate m_inhDate = 0;
    QString m_inhDateText;
    bool m_illegitimateHalf = false;
    PersonData m_decedent;
    Panel m_panel;
    int m_highlightRow = -1;
    QString m_dateButtonCaption = QStringLiteral("死亡日");
    bool m_dateButtonEnabled = true;
    int m_birthTextWidth = 0;
    bool m_forCheck = false;
    bool m_tiedParents = false;
    std::vector<int32_t> m_repeatedHeirs;
    int m_repeatedFrom = 0; // the first row copied for a repeated record; 0 none
    bool m_renouncersAccept = false; // only while shares are found as if every renouncer accepted
    // DeepestGeneration as the rows stand, kept by the build as it writes
    // them so that the walks over a large table need no pass to find it;
    // -1 once a write may have changed it.
    mutable int m_deepestGeneration = 0;
    BuildIndex* m_index = nullptr; // only while a build runs
    // The family as the last build indexed it, for the next build while it
    // still holds.
    std::unique_ptr<BuildIndex> m_familyIndex;
    BuildIndex& familyIndex();
};

// The order in which the exchange sort leaves entries with these keys: for
// each position, each later smaller key changes places with it. The result
// is that procedure's order, equal keys included, found without comparing
// every pair. order[i] is the index of the entry that ends at position i.
std::vector<int> ExchangeSortOrder(const std::vector<int32_t>& keys);
