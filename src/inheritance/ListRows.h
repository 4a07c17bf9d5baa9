#pragma once
// The rows of a read-only list as its grid shows them, kept as plain data so
// that what fills a list is tested without a window: the columns with their
// headers and widths, and each data row's texts, text colours, back colour,
// hidden flag and height.
//
// Contract:
// - Rows count as in the grid: row 0 is the header, data rows are 1 to
//   Rows() - 1. Every data row has one text and one text colour per column.
// - Colours are QColor; an invalid colour leaves the grid's own. Widths and
//   heights are in twips; a height of 0 leaves the grid's own.
// - Merged columns show runs of equal non-empty texts as one cell; an empty
//   (hidden) row between two runs keeps them apart.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class GridControl;

class ListRows {
public:
    struct Column {
        QString header;
        int width = 0; // twips
        bool shown = true;
        bool merged = false;
    };
    struct Row {
        QStringList cells;
        QVector<QColor> fore;
        QColor back;
        bool hidden = false;
        int height = 0; // twips
    };

    explicit ListRows(std::vector<Column> columns) : m_columns(std::move(columns)) {}

    int Cols() const { return int(m_columns.size()); }
    const Column& ColumnAt(int col) const { return m_columns.at(size_t(col)); }
    int Rows() const { return int(m_rows.size()) + 1; }
    const Row& RowAt(int row) const { return m_rows.at(size_t(row - 1)); }
    Row& RowAt(int row) { return m_rows.at(size_t(row - 1)); }
    QString TextMatrix(int row, int col) const { return RowAt(row).cells.at(col); }

    // Keeps only the header row.
    void Clear() { m_rows.clear(); }
    // Appends an empty row and returns its number.
    int AppendRow();
    // An empty row at row; the rows below move down.
    void InsertRow(int row);
    // Lays the data rows out anew: each entry names an old data row to put
    // there (each at most once), 0 an empty row; rows not named are dropped.
    void Reorder(const std::vector<int>& oldRows);
    void Reserve(int dataRows) { m_rows.reserve(size_t(dataRows)); }

private:
    Row emptyRow() const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
};

// Gives the grid the list's header row, columns, widths, hidden columns and
// merged columns, with no data row.
void SetUpListGrid(GridControl& grid, const ListRows& list);
// Shows the list's data rows in the grid (set up by SetUpListGrid) in one bulk update.
void ShowListRows(GridControl& grid, const ListRows& list);
