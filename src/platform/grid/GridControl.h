#pragma once
// The grid control behind every list and table of the program: its cells are
// plain values in a table model (GridModel) shown by a table view.
//
// Rows and columns count from 0 and the fixed header row (when the grid has
// one) is row 0: data rows then start at 1. Header texts are cell texts of row
// 0. Widths and heights are in twips (1440 to the inch). Colours are QColor;
// an unset cell shows the grid's own colours.
//
// The current row is -1 when no row is current. Every change of the current
// cell, whether the user's or the program's, raises the same events in this
// order: beforeRowColChange (which may refuse it), afterRowColChange,
// rowColChange and, when the row itself changed, rowChange. Removing the
// current row (also by cutting the row count) first makes no row current,
// with the events; inserting, moving, sorting and filling rows raise none.
//
// Many cells change at once in a bulk update (setRedraw(0) ... setRedraw(1),
// or beginUpdate ... endUpdate): the cells change at once for readers, the
// view hears of them in one go at the end. setRowsData writes whole rows in
// one such update. Rows hidden or shown in an update read back at once as
// well; the view lays its rows out again once, at the end, so that hiding
// many rows costs in proportion to their number.
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QTableView;
class GridTable;
class GridDelegate;
class GridModel;
struct GridCell;

// One row's worth for a bulk write: the texts of the columns from 0 (a
// shorter list leaves the further cells alone) and a text colour for the
// whole row (invalid: left alone).
struct GridRowData {
    QStringList texts;
    QColor foreColor;
};

class GridControl : public QWidget {
    Q_OBJECT
public:
    enum SortOrder {
        SortNumericAscending, // by the cells' numbers; text without a number counts 0
        SortStringAscending,  // by the cells' texts, case-sensitive, character code by character code
    };
    // Cell check-box states.
    enum CheckBox { NoCheckBox = 0, Checked = 1, Unchecked = 2 };
    // Bits of the shift argument of the mouse and key events.
    enum ShiftBits { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
    // Bits of the button argument of mouseDown.
    enum ButtonBits { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    // Layout -------------------------------------------------------------
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int count); // 0 or 1
    int cols() const;
    void setCols(int count);
    // Row count including the header row. A smaller count drops rows at the
    // end, a larger one appends empty rows.
    int rows() const;
    void setRows(int count);
    // An empty row at row; the rows below move down (the current one with them).
    void insertRow(int row);
    void removeRow(int row);
    // Moves a data row to position to; the rows between close up and its
    // texts, colours, check boxes and hidden flag travel with it.
    void moveRow(int from, int to);

    void setColWidth(int col, int twips);
    int colWidth(int col) const; // twips
    void setRowHeight(int row, int twips);
    void setColHidden(int col, bool hidden);
    bool colHidden(int col) const;
    // A hidden row stays in the grid (counted, read, written) but cannot be chosen.
    void setRowHidden(int row, bool hidden);
    bool rowHidden(int row) const;
    // Hides or shows the rows from firstRow on, one flag a row, in one bulk
    // update; every row must exist. The current row stays, even when hidden.
    void setRowsHidden(int firstRow, const QVector<bool>& hidden);
    void setColAlignment(int col, Qt::Alignment alignment);
    void autoSizeCol(int col); // fits the column's width to its content
    // A list as wide as its shown columns, beside a vertical scroll bar that
    // is always there, and without a horizontal one: the form sizes itself
    // around the columns instead of cutting the last one.
    void fitWidthToColumns();
    // Whole-row selection and the grid's own highlight of the current row
    // (off where a form colours the current row itself).
    void setWholeRowSelection(bool on);
    void setHighlightCurrent(bool on);
    // Range selection: any rectangle of cells can be selected, by a drag,
    // Shift with a click or the arrow keys, and Ctrl+A; whole columns by
    // their headers and whole rows by the row headers shown at the left.
    // The current cell is always one corner of the range (Ctrl+A makes the
    // first cell current when none was). The view's own Ctrl+C, which
    // would copy the current cell alone, is left to the form's keyDown.
    // Off (the default), a click selects one cell or one row.
    void setRangeSelection(bool on);

    // Current cell and view ----------------------------------------------
    int row() const { return m_row; }
    // Makes row current (any value outside the data rows: none), raising the
    // events as a user's choice does.
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col); // also the key column of the next sort
    void setTopRow(int row);
    void showCell(int row, int col);
    // The first and last row and column of the selection (first <= last),
    // or of the current cell when nothing is selected; all -1 when neither.
    void selectedRange(int& row1, int& col1, int& row2, int& col2) const;
    // The cell under the pointer at the last mouse event; -1 outside the cells.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    // 0 suspends painting while many cells change; any other value resumes and repaints.
    void setRedraw(int redraw);
    // A bulk update (nestable): the view hears of the cell changes once, at the outermost end.
    void beginUpdate();
    void endUpdate();

    // Cells ----------------------------------------------------------------
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The cell as a number: the code of a choice-list entry, else the text's
    // number; an empty cell or one without a number gives 0.
    double valueMatrix(int row, int col) const;
    // Writes rows from firstRow on, each as setTextMatrix and setCellForeColor
    // would, in one bulk update; every row must exist.
    void setRowsData(int firstRow, const QVector<GridRowData>& data);
    // The same for one row.
    void setRowData(int row, const GridRowData& data);
    // Appends the rows at the end and writes them in one go.
    void appendRowsData(const QVector<GridRowData>& data);

    // Cell properties over the block from (row1, col1) to (row2, col2), in
    // either order, or of one cell.
    void setCellBackColor(int row1, int col1, int row2, int col2, const QColor& color);
    void setCellForeColor(int row1, int col1, int row2, int col2, const QColor& color);
    void setCellFontBold(int row1, int col1, int row2, int col2, bool bold);
    void setCellChecked(int row1, int col1, int row2, int col2, CheckBox state);
    // Where a cell's check box sits (Qt::AlignCenter: in the middle); unset: at the left.
    void setCellPictureAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment);
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    bool cellFontBold(int row, int col) const;
    CheckBox cellChecked(int row, int col) const;
    // The grid's own colours, shown by cells without colours of their own.
    QColor backColor() const;
    QColor foreColor() const;

    // Sorts the data rows by the current column; rows of equal key keep their order.
    void sort(SortOrder order);

    // Merging ---------------------------------------------------------------
    // A marked column shows a run of adjacent data rows with the same
    // non-empty text as one cell, while the merge mode is not 0 (mode 3 is
    // the one the forms use; every non-zero mode merges alike). The cells
    // themselves stay separate: reading and writing them is unchanged.
    void setColMerge(int col, bool merge);
    bool colMerge(int col) const { return m_mergeCols.contains(col); }
    void setMergeCells(int mode);
    int mergeCells() const { return m_mergeMode; }
    // The first and last data row of the merged cell that holds (row, col);
    // both row itself where the cell is not merged with a neighbour.
    void mergedRange(int row, int col, int& firstRow, int& lastRow) const;

    // Editing ---------------------------------------------------------------
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // The longest text the cell editor accepts (0: no limit).
    void setEditMaxLength(int length) { m_editMaxLength = length; }
    int editMaxLength() const { return m_editMaxLength; }
    // A column's choice list: entries "#code;text" separated by "|". Its
    // cells show an entry's text and keep its code; writing a code as cell
    // text selects the entry. An empty list removes it.
    void setColComboList(int col, const QString& list);
    QString colComboList(int col) const;
    // Opens the cell editor on a cell, as the user's edit would.
    void editCell(int row, int col);

    // The view itself, for layouts and for tests that drive it as a user; it
    // shows the grid's own model.
    QTableView* table() const;

signals:
    void click();
    void dblClick();
    void mouseDown(int button, int shift, int x, int y); // x, y: pixels in the grid
    void keyDown(int keyCode, int shift);                // keyCode: a Qt::Key
    void beforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void afterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void rowColChange();
    void rowChange();
    void beforeEdit(int row, int col, bool& cancel);
    void startEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridTable;
    friend class GridDelegate;

    struct ComboEntry {
        QString code;
        QString text;
    };

    bool isDataRow(int row) const;
    int tableRow(int row) const { return row - m_fixedRows; }
    const GridCell& cell(int row, int col) const; // throws outside the grid
    GridCell& cellForWrite(int row, int col);     // throws outside the grid
    void writeText(int row, int col, const QString& text);
    void writeRow(int row, const GridRowData& values);
    void setCurrentTableCell(int tableRow, int col);
    void permuteViewRows(const QVector<int>& order, int first);
    void holdRowLayout();
    void releaseRowLayout();
    template <typename F> void forBlock(int row1, int col1, int row2, int col2, F apply);
    const QList<ComboEntry>* comboEntries(int col) const;
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;

    void onCurrentChanged(int newTableRow, int newCol, int oldTableRow, int oldCol);
    void applyCurrent(int row, int col);
    void syncCurrentSilently();
    void clearCurrentBeforeRemoval();
    void noteMouse(int row, int col) {
        m_mouseRow = row;
        m_mouseCol = col;
    }
    // Runs the edit events for a cell; false when a handler refused the edit.
    bool mayEdit(int row, int col);
    void commitEdit(int row, int col, const QString& text);

    GridModel* m_model;
    GridTable* m_table;
    GridDelegate* m_delegate;
    int m_fixedRows = 1;
    int m_row = -1;
    int m_col = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_editable = false;
    int m_editMaxLength = 0;
    bool m_silent = false;   // true while the grid itself moves the current cell back or in step
    bool m_removing = false; // true while the current row is cleared because it is being removed
    QHash<int, QString> m_comboLists;
    QHash<int, QList<ComboEntry>> m_comboEntries;
    bool m_redrawOff = false;
    int m_updates = 0;             // depth of the open bulk updates
    bool m_rowLayoutHeld = false;  // rows were hidden or shown in the open update
    QList<int> m_mergeCols;
    int m_mergeMode = 0;
    bool m_mergePending = false;   // the view's merged cells wait for the next turn of the event loop

    // The view's merged cells follow the texts once per turn of the event
    // loop, however many cells changed.
    void scheduleMerge();
    void applyMerge();
};
