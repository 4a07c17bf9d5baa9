/*
 * Stores a table's cells as rows of plain structs and answers a Qt view's queries from them. Reads
 * come in through data and headerData, which share cellData to turn unset fields into empty
 * QVariants. cellForWrite hands out a reference and signals nothing, so a writer has to call
 * changed afterwards. Inside an open update changed only marks the model dirty, and the outermost
 * endUpdate then reports once. Changes of the row or column count skip that delay and go through
 * Qt's begin/end pairs.
 */
#include "platform/grid/GridModel.h"

#include <QBrush>
#include <QFont>

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::cellData(const GridCell& cell, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text.isEmpty() ? QVariant() : QVariant(cell.text);
    case Qt::ForegroundRole:
        return cell.fore.isValid() ? QVariant(QBrush(cell.fore)) : QVariant();
    case Qt::BackgroundRole:
        return cell.back.isValid() ? QVariant(QBrush(cell.back)) : QVariant();
    case Qt::FontRole: {
        if (cell.bold < 0)
            return QVariant();
        // Only the weight is set on this font, so Qt's styled delegate still takes family and size
        // from the view's font.
        QFont font;
        font.setBold(cell.bold == 1);
        return font;
    }
    case Qt::CheckStateRole:
        return cell.check < 0 ? QVariant() : QVariant(int(cell.check));
    case GridRoles::Code:
        return cell.code.isEmpty() ? QVariant() : QVariant(cell.code);
    case GridRoles::PictureAlignment:
        return cell.pictureAlign == 0 ? QVariant() : QVariant(cell.pictureAlign);
    default:
        return QVariant();
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_cols)
        return QVariant();
    // Alignment belongs to the column, not the cell, so it is answered before any cell is read.
    if (role == Qt::TextAlignmentRole) {
        const auto it = m_alignments.constFind(index.column());
        return it == m_alignments.constEnd() ? QVariant() : QVariant(int(it.value()));
    }
    return cellData(m_rows[index.row()][index.column()], role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0)
        return QVariant();
    // A header cell written with an empty text shows blank, while an unwritten one falls through
    // to its number: section 2 shows 3. Row headers always fall through.
    if (orientation == Qt::Horizontal && section < m_cols && m_header[section].written)
        return role == Qt::TextAlignmentRole ? QVariant() : cellData(m_header[section], role);
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_rows.size() || index.column() >= m_cols)
        return false;
    // The field holds Qt's values (Unchecked 0, Checked 2), not those of GridControl::CheckBox,
    // where 2 means unchecked. A partial state (1) is stored as unchecked.
    m_rows[index.row()][index.column()].check = int8_t(value.toInt() == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    changed(index.row(), index.column(), index.row(), index.column());
    return true;
}

void GridModel::setRowCount(int count) {
    const int old = int(m_rows.size());
    if (count > old) {
        beginInsertRows(QModelIndex(), old, count - 1);
        // New rows are created with m_cols cells, because data and cell index a row by column
        // without asking its length. Growing from 3 rows to 5 announces rows 3 to 4.
        m_rows.resize(count, QVector<GridCell>(m_cols));
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows(QModelIndex(), count, old - 1);
        m_rows.resize(count);
        endRemoveRows();
    }
}

void GridModel::setColumnCount(int count) {
    if (count > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, count - 1);
        m_cols = count;
        // Every row and the header must reach the new width before the end call, when views may
        // read the cells again.
        for (auto& row : m_rows)
            row.resize(count);
        m_header.resize(count);
        endInsertColumns();
    } else if (count < m_cols) {
        beginRemoveColumns(QModelIndex(), count, m_cols - 1);
        m_cols = count;
        for (auto& row : m_rows)
            row.resize(count);
        m_header.resize(count);
        endRemoveColumns();
    }
}

void GridModel::insertRowAt(int row) {
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, QVector<GridCell>(m_cols));
    endInsertRows();
}

void GridModel::removeRowAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

// order must name each row from 0 to its own size - 1 exactly once: a row named twice would be
// moved from twice. Only the span that really changed is reported: {0, 2, 1, 3} reports rows 1 to
// 2, and an order that changes nothing reports nothing.
void GridModel::permuteRows(const QVector<int>& order) {
    if (order.isEmpty())
        return;
    QVector<QVector<GridCell>> moved;
    moved.reserve(order.size());
    int first = m_rows.size();
    int last = -1;
    for (int i = 0; i < order.size(); ++i) {
        moved.append(std::move(m_rows[order[i]]));
        if (order[i] != i) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    for (int i = 0; i < order.size(); ++i)
        m_rows[i] = std::move(moved[i]);
    if (last >= first)
        changed(first, 0, last, m_cols - 1);
}

const GridCell* GridModel::cell(int row, int col) const {
    // Neither index is checked here. The pointer leads into the model's own storage, so don't keep
    // it across a change of the row or column count.
    return row < 0 ? &m_header[col] : &m_rows[row][col];
}

GridCell& GridModel::cellForWrite(int row, int col) {
    if (row < 0) {
        m_header[col].written = true;
        return m_header[col];
    }
    return m_rows[row][col];
}

// A block may span header and data: rows -1 to 4 report the header section first, then data rows 0
// to 4.
void GridModel::changed(int row1, int col1, int row2, int col2) {
    if (m_updates > 0) {
        m_dirty = true;
        return;
    }
    if (row1 < 0) {
        emit headerDataChanged(Qt::Horizontal, col1, col2);
        if (row2 < 0)
            return;
        row1 = 0;
    }
    if (row2 >= row1 && col2 >= col1)
        emit dataChanged(index(row1, col1), index(row2, col2));
}

void GridModel::setColumnAlignment(int col, Qt::Alignment alignment) {
    m_alignments[col] = alignment;
    if (col < m_cols && !m_rows.isEmpty())
        changed(0, col, int(m_rows.size()) - 1, col);
}

void GridModel::endUpdate() {
    // The order of the tests matters: an unmatched call stops before the count can fall below 0,
    // and an inner end stops after lowering it. The changed blocks were not recorded, hence the
    // report over the whole table.
    if (m_updates == 0 || --m_updates > 0 || !m_dirty)
        return;
    m_dirty = false;
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (!m_rows.isEmpty() && m_cols > 0)
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_cols - 1));
}
