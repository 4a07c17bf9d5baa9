/*
 * Keeps a list's rows as plain data and copies them to a grid. SetUpListGrid must run before
 * ShowListRows, which replaces the grid's data rows but relies on the columns already being there.
 * Row numbers are the same in list and grid, with 0 for the header.
 */
#include "inheritance/ListRows.h"

#include "platform/grid/GridControl.h"

// Fills both per-column lists to full length, so callers may index any column at once; the colours
// start invalid.
ListRows::Row ListRows::emptyRow() const {
    Row row;
    for (int c = 0; c < Cols(); ++c)
        row.cells << QString();
    row.fore.resize(Cols());
    return row;
}

int ListRows::AppendRow() {
    m_rows.push_back(emptyRow());
    // Rows() counts the header too, so the first append returns 1.
    return Rows() - 1;
}

// Row may run from 1 to Rows(); Rows() itself adds at the end.
void ListRows::InsertRow(int row) {
    m_rows.insert(m_rows.begin() + (row - 1), emptyRow());
}

// Rows are moved, not copied, so a row named twice would come out emptied the second time. With
// three rows, {3, 0, 1} yields old row 3, an empty row and old row 1, and drops row 2.
void ListRows::Reorder(const std::vector<int>& oldRows) {
    std::vector<Row> rows;
    rows.reserve(oldRows.size());
    for (const int old : oldRows)
        rows.push_back(old == 0 ? emptyRow() : std::move(m_rows.at(size_t(old - 1))));
    m_rows = std::move(rows);
}

void SetUpListGrid(GridControl& grid, const ListRows& list) {
    grid.setFixedRows(1);
    grid.setRows(1);
    grid.setCols(list.Cols());
    bool anyMerged = false;
    for (int c = 0; c < list.Cols(); ++c) {
        const ListRows::Column& column = list.ColumnAt(c);
        grid.setTextMatrix(0, c, column.header);
        grid.setColWidth(c, column.width);
        grid.setColHidden(c, !column.shown);
        grid.setColMerge(c, column.merged);
        anyMerged = anyMerged || column.merged;
    }
    grid.setMergeCells(anyMerged ? 3 : 0);
}

void ShowListRows(GridControl& grid, const ListRows& list) {
    grid.beginUpdate();
    // Drops the rows of an earlier showing, so that the appended data starts at grid row 1.
    grid.setRows(1);
    const int rows = list.Rows();
    QVector<GridRowData> data;
    data.reserve(rows - 1);
    QVector<bool> hidden;
    hidden.reserve(rows - 1);
    for (int row = 1; row < rows; ++row) {
        const ListRows::Row& r = list.RowAt(row);
        data.append(GridRowData{r.cells, QColor()});
        hidden.append(r.hidden);
    }
    grid.appendRowsData(data);
    // Colours go in runs of rows that share them, so that a long list of
    // alternating groups costs a call per group, not per cell.
    auto runs = [&](auto colourOf, auto apply) {
        // Finds the longest run of equal colour from first on. If rows 1 to 3 have no colour and 4
        // to 5 are shaded, apply is called once, for 4 to 5.
        for (int first = 1; first < rows;) {
            const QColor colour = colourOf(first);
            int last = first;
            while (last + 1 < rows && colourOf(last + 1) == colour)
                ++last;
            if (colour.isValid())
                apply(first, last, colour);
            first = last + 1;
        }
    };
    runs([&](int row) { return list.RowAt(row).back; },
         [&](int first, int last, const QColor& colour) {
             grid.setCellBackColor(first, 0, last, list.Cols() - 1, colour);
         });
    // Text colours can differ between the cells of a row, so runs are sought column by column.
    for (int c = 0; c < list.Cols(); ++c)
        runs([&](int row) { return list.RowAt(row).fore.at(c); },
             [&](int first, int last, const QColor& colour) { grid.setCellForeColor(first, c, last, c, colour); });
    // Entry 0 of hidden belongs to row 1, hence the start at 1.
    grid.setRowsHidden(1, hidden);
    grid.endUpdate();
    // Heights go to the view's own rows, which it has only once the update ended.
    for (int row = 1; row < rows; ++row)
        if (list.RowAt(row).height > 0)
            grid.setRowHeight(row, list.RowAt(row).height);
}
