#pragma once
// The cells of a grid as plain values, offered to a table view.
//
// Rows here are the grid's data rows from 0 (the grid's fixed header row is
// the horizontal header). A cell property that was never set reads as unset,
// and the view then shows its own colours, font and alignment. A header
// section whose cell was never written shows its column's number, as a table
// without header texts does.
//
// While an update is open (beginUpdate ... endUpdate, nestable), cell writes
// raise no per-cell change; closing the outermost update reports one change
// over the whole table. Row and column counts always report at once, so a
// view never sees rows that are not there.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>

namespace GridRoles {
constexpr int Code = Qt::UserRole + 1;             // the choice-list code behind the text
constexpr int PictureAlignment = Qt::UserRole + 2; // where a check box sits
} // namespace GridRoles

struct GridCell {
    QString text;
    QString code;          // choice-list code; empty: the text is the value
    QColor fore;           // invalid: unset
    QColor back;           // invalid: unset
    int8_t bold = -1;      // -1 unset, 0 regular, 1 bold
    int8_t check = -1;     // -1 no check box, else a Qt::CheckState
    int pictureAlign = 0;  // 0: unset
    bool written = false;  // a header cell that was ever written
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only the check state changes through the view (a toggled box); texts
    // come back through the grid, which runs its edit events.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setRowCount(int count);
    void setColumnCount(int count);
    void insertRowAt(int row);
    void removeRowAt(int row);
    // Puts the rows in the given order: row i takes the contents of old row
    // order[i]. The rows themselves stay, so a view keeps its current index.
    void permuteRows(const QVector<int>& order);

    // row -1 is the header.
    const GridCell* cell(int row, int col) const;
    GridCell& cellForWrite(int row, int col);
    // Reports a change of the block (rows -1: header) unless an update is open.
    void changed(int row1, int col1, int row2, int col2);

    void setColumnAlignment(int col, Qt::Alignment alignment);

    void beginUpdate() { ++m_updates; }
    void endUpdate();

private:
    QVariant cellData(const GridCell& cell, int role) const;

    QVector<QVector<GridCell>> m_rows;
    QVector<GridCell> m_header;
    int m_cols = 0;
    QHash<int, Qt::Alignment> m_alignments;
    int m_updates = 0;
    bool m_dirty = false;
};
