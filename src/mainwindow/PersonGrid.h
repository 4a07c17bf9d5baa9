#pragma once
// The main window's person grid: one row per person of the store, in the
// store's person order, below one header row (ID, 氏名, 続柄, 代). The row
// colours follow the person's sex; the current row is marked light yellow.
// The window reacts to a user's row change (canvas selection, guide lines)
// with the id that RowChange reports; a row moved by the program itself only
// re-colours the rows.
#include "model/FamilyRecords.h"

#include <QVector>

#include <cstdint>

class CPerson;
class GridControl;

class PersonGrid {
public:
    // grid: the window's grid with its header row and four columns.
    // ignoreRowChange: the edit state's IsSettingGridRow flag, set while the
    // program moves the current row.
    PersonGrid(GridControl* grid, bool& ignoreRowChange) : m_grid(grid), m_ignoreRowChange(ignoreRowChange) {}

    // Row count including the header row.
    int32_t Rows() const;
    void SetRows(int32_t lngRows);
    // False holds repainting while many rows change; true lets it repaint.
    void SetRedraw(bool blnRedraw);
    // Writes the person into the row: id, kanji name, "被相続人" or the
    // relation name, "代" for a representative, text colour by sex. False,
    // writing nothing, for a row outside 1 to Rows() - 1.
    bool DgSetPersonRow(int32_t lngRow, const PersonData& person);
    // The person id in column 0 of a row (1 to Rows() - 1); 0 when the cell
    // holds no id.
    int32_t PersonIdAt(int32_t lngRow) const;
    // A new last row for the person; returns its row.
    int32_t AppendPerson(const PersonData& person);
    // Rewrites the row of each person, found by its id (the first row with
    // the id); a person without a row is passed over. One look-up table for
    // the whole batch, none for a list of every row's person in row order,
    // so renewing every row stays linear.
    void DgSetPersonRows(const QVector<PersonData>& persons);

    // The first data row whose id column holds lngPersonID; -1 when none.
    int32_t DgFindPersonRow(int32_t lngPersonID) const;
    // One row per person in the store's order; the header row alone for an
    // empty store.
    void Fill(const CPerson& store);
    // The header row alone.
    void Clear();
    // Makes the row current from code and brings it into view; the row
    // change then only re-colours the rows.
    void SelectRow(int32_t lngRow);
    // Makes the current row the person's (none for an id below 1 or without
    // a row) from code, unless it already is: the highlighted row always
    // shows the selected person, and nobody's when none is selected.
    void ShowSelectedPerson(int32_t lngPersonID);
    // The person id of the current row; 0 when no data row is current.
    int32_t CurrentPersonID() const;
    // The grid's row change: re-colours the rows and returns the id of the
    // person the user moved to, or 0 when there is none or the program moved
    // the row.
    int32_t RowChange();
    // The order buttons (0 up, 1 down): swaps the current person with its
    // neighbour in the store and in the grid, keeping it current. False,
    // changing nothing, at the first or last row or with no current row.
    bool MoveCurrentPerson(int16_t intIndex, CPerson& store);

private:
    // Whether the data rows hold exactly these persons, one a row, in order.
    bool HoldsInOrder(const QVector<PersonData>& persons) const;

    GridControl* m_grid;
    bool& m_ignoreRowChange;
};
