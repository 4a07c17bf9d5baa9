#include "platform/grid/GridControl.h"

#include "platform/core/RuntimeError.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int CodeRole = Qt::UserRole + 1;
constexpr int PictureAlignmentRole = Qt::UserRole + 2;

int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= GridControl::ShiftKey;
    if (modifiers & Qt::ControlModifier)
        bits |= GridControl::CtrlKey;
    if (modifiers & Qt::AltModifier)
        bits |= GridControl::AltKey;
    return bits;
}

int buttonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= GridControl::LeftButton;
    if (buttons & Qt::RightButton)
        bits |= GridControl::RightButton;
    if (buttons & Qt::MiddleButton)
        bits |= GridControl::MiddleButton;
    return bits;
}

// The leading number of a text (blanks, sign, digits, one decimal point), 0 without one.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const double whole = t.toDouble(&ok);
    if (ok)
        return whole;
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'+' || t[end] == u'-'))
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < t.size(); ++end) {
        if (t[end].isDigit() && t[end].unicode() < 128)
            digits = true;
        else if (t[end] == u'.' && !point)
            point = true;
        else
            break;
    }
    return digits ? t.left(end).toDouble() : 0.0;
}

// One data row lifted out of the table, to be put back elsewhere.
struct RowContents {
    QList<QTableWidgetItem*> items;
    bool hidden = false;
    int height = 0;
};

RowContents takeRow(QTableWidget* table, int row) {
    RowContents contents{{}, table->isRowHidden(row), table->rowHeight(row)};
    for (int c = 0; c < table->columnCount(); ++c)
        contents.items.append(table->takeItem(row, c));
    return contents;
}

void putRow(QTableWidget* table, int row, const RowContents& contents) {
    for (int c = 0; c < table->columnCount(); ++c)
        table->setItem(row, c, contents.items[c]);
    table->setRowHidden(row, contents.hidden);
    table->setRowHeight(row, contents.height);
}

} // namespace

// The table under the grid: reports mouse, key and current-cell changes to
// its owner in the order the grid's events promise.
class GridTable : public QTableWidget {
public:
    explicit GridTable(GridControl* owner) : QTableWidget(owner), m_owner(owner) {}

    bool m_reverted = false; // set when a handler refused a change during the current event

protected:
    void mousePressEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        m_reverted = false;
        m_pressed = true;
        QTableWidget::mousePressEvent(event);
        restoreSelectionAfterRefusal();
        const QPoint at = mapTo(m_owner, event->position().toPoint());
        emit m_owner->mouseDown(buttonBits(event->button()), shiftBits(event->modifiers()), at.x(), at.y());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        QTableWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        QTableWidget::mouseReleaseEvent(event);
        if (m_pressed)
            emit m_owner->click();
        m_pressed = false;
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        m_pressed = false; // the release that ends a double-click is no click of its own
        QTableWidget::mouseDoubleClickEvent(event);
        emit m_owner->dblClick();
    }
    // Taking the focus makes no row current: only a choice or the program does.
    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        m_owner->m_silent = true;
        QTableWidget::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_owner->m_silent = false;
    }
    void keyPressEvent(QKeyEvent* event) override {
        emit m_owner->keyDown(event->key(), shiftBits(event->modifiers()));
        m_reverted = false;
        QTableWidget::keyPressEvent(event);
        restoreSelectionAfterRefusal();
    }

private:
    void noteMouse(const QPoint& pos) {
        const int r = rowAt(pos.y());
        m_owner->noteMouse(r < 0 ? -1 : r + m_owner->fixedRows(), columnAt(pos.x()));
    }
    // The view selects the clicked row after the current cell has moved; when
    // a handler refused the move, the selection goes back to the current row.
    void restoreSelectionAfterRefusal() {
        if (!m_reverted)
            return;
        m_reverted = false;
        const QModelIndex current = currentIndex();
        if (current.isValid())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | selectionFlags());
        else
            selectionModel()->clearSelection();
    }
    QItemSelectionModel::SelectionFlags selectionFlags() const {
        return selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    }

    GridControl* m_owner;
    bool m_pressed = false;
};

// The cell editor: a line edit, or a pick list in a column with a choice list.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridControl* owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int row = index.row() + m_owner->fixedRows();
        if (!m_owner->mayEdit(row, index.column()))
            return nullptr;
        if (const auto* entries = m_owner->comboEntries(index.column())) {
            auto* combo = new QComboBox(parent);
            for (const auto& entry : *entries)
                combo->addItem(entry.text, entry.code);
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        if (m_owner->editMaxLength() > 0)
            edit->setMaxLength(m_owner->editMaxLength());
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(std::max(0, combo->findData(index.data(CodeRole))));
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data(Qt::DisplayRole).toString());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentData().toString();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        m_owner->commitEdit(index.row() + m_owner->fixedRows(), index.column(), text);
    }

    // A cell with a picture alignment draws its check box there instead of at the left.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!state.isValid() || !index.data(PictureAlignmentRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem box(option);
        box.rect = checkRect(option, index);
        box.state = (box.state & ~QStyle::State_HasFocus) |
                    (state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
    }

    // A check box changes only in an editable grid and when the edit events allow it.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!state.isValid())
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!togglesCheckBox(event, option, index)) {
            // The base class would hit-test a box at the left, where an aligned one is not.
            if (index.data(PictureAlignmentRole).isValid())
                return false;
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
        const int row = index.row() + m_owner->fixedRows();
        if (!m_owner->mayEdit(row, index.column()))
            return true;
        const bool handled = baseToggle(event, model, option, index);
        if (index.data(Qt::CheckStateRole) != state)
            emit m_owner->afterEdit(row, index.column());
        return handled;
    }

private:
    bool togglesCheckBox(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        return checkRect(option, index).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
        const QVariant alignment = index.data(PictureAlignmentRole);
        if (!alignment.isValid())
            return box;
        return QStyle::alignedRect(opt.direction, Qt::Alignment(alignment.toInt()), box.size(), option.rect);
    }

    // When the view hands the toggle to the base class, its hit test must be ours.
    bool baseToggle(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                    const QModelIndex& index) {
        if (event->type() == QEvent::MouseButtonRelease && index.data(PictureAlignmentRole).isValid()) {
            const Qt::CheckState state =
                index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            return model->setData(index, state, Qt::CheckStateRole);
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    GridControl* m_owner;
};

GridControl::GridControl(QWidget* parent)
    : QWidget(parent), m_table(new GridTable(this)), m_delegate(new GridDelegate(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->viewport()->installEventFilter(this);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int oldRow, int oldCol) { onCurrentChanged(row, col, oldRow, oldCol); });
}

GridControl::~GridControl() = default;

QTableWidget* GridControl::table() const {
    return m_table;
}

// --- layout -----------------------------------------------------------------

void GridControl::setFixedRows(int count) {
    m_fixedRows = count > 0 ? 1 : 0;
    m_table->horizontalHeader()->setVisible(m_fixedRows == 1);
    syncCurrentSilently();
}

int GridControl::cols() const {
    return m_table->columnCount();
}

void GridControl::setCols(int count) {
    m_table->setColumnCount(std::max(0, count));
}

int GridControl::rows() const {
    return m_table->rowCount() + m_fixedRows;
}

void GridControl::setRows(int count) {
    count = std::max(count, m_fixedRows);
    if (m_row >= count)
        clearCurrentBeforeRemoval();
    m_table->setRowCount(count - m_fixedRows);
    syncCurrentSilently();
}

// A row about to go is no longer current: the events report "no row" while
// the grid is still whole, and nothing moves the current row elsewhere.
void GridControl::clearCurrentBeforeRemoval() {
    m_removing = true;
    m_table->setCurrentCell(-1, -1);
    m_removing = false;
}

bool GridControl::isDataRow(int row) const {
    return row >= m_fixedRows && row < rows();
}

void GridControl::insertRow(int row) {
    if (row < m_fixedRows || row > rows())
        throw RuntimeError::subscriptOutOfRange();
    m_table->insertRow(tableRow(row));
    syncCurrentSilently();
}

void GridControl::removeRow(int row) {
    if (!isDataRow(row))
        throw RuntimeError::subscriptOutOfRange();
    if (row == m_row)
        clearCurrentBeforeRemoval();
    m_table->removeRow(tableRow(row));
    syncCurrentSilently();
}

void GridControl::moveRow(int from, int to) {
    if (!isDataRow(from) || !isDataRow(to))
        throw RuntimeError::subscriptOutOfRange();
    // The rows' contents rotate; the table rows themselves stay, so the
    // current cell keeps its place and no event is raised.
    const int first = tableRow(std::min(from, to));
    const int last = tableRow(std::max(from, to));
    std::vector<RowContents> block;
    for (int r = first; r <= last; ++r)
        block.push_back(takeRow(m_table, r));
    if (from < to)
        std::rotate(block.begin(), block.begin() + 1, block.end());
    else
        std::rotate(block.rbegin(), block.rbegin() + 1, block.rend());
    for (int r = first; r <= last; ++r)
        putRow(m_table, r, block[r - first]);
}

int GridControl::twipsToPixels(int twips) const {
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

int GridControl::pixelsToTwips(int pixels) const {
    return int(std::lround(pixels * 1440.0 / logicalDpiX()));
}

void GridControl::setColWidth(int col, int twips) {
    m_table->setColumnWidth(col, twipsToPixels(twips));
}

int GridControl::colWidth(int col) const {
    return pixelsToTwips(m_table->columnWidth(col));
}

void GridControl::setRowHeight(int row, int twips) {
    if (row < m_fixedRows)
        m_table->horizontalHeader()->setFixedHeight(twipsToPixels(twips));
    else if (isDataRow(row))
        m_table->setRowHeight(tableRow(row), twipsToPixels(twips));
}

void GridControl::setColHidden(int col, bool hidden) {
    m_table->setColumnHidden(col, hidden);
}

bool GridControl::colHidden(int col) const {
    return m_table->isColumnHidden(col);
}

void GridControl::setRowHidden(int row, bool hidden) {
    if (!isDataRow(row))
        throw RuntimeError::subscriptOutOfRange();
    m_table->setRowHidden(tableRow(row), hidden);
}

bool GridControl::rowHidden(int row) const {
    return isDataRow(row) && m_table->isRowHidden(tableRow(row));
}

void GridControl::setColAlignment(int col, Qt::Alignment alignment) {
    m_alignments[col] = alignment;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (QTableWidgetItem* item = m_table->item(r, col))
            item->setTextAlignment(alignment);
    }
}

void GridControl::autoSizeCol(int col) {
    m_table->resizeColumnToContents(col);
}

void GridControl::setWholeRowSelection(bool on) {
    m_table->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void GridControl::setHighlightCurrent(bool on) {
    m_table->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

// --- current cell and view ----------------------------------------------------

void GridControl::setRow(int row) {
    if (!isDataRow(row)) {
        m_table->setCurrentCell(-1, -1);
        return;
    }
    m_table->setCurrentCell(tableRow(row), std::clamp(m_col, 0, std::max(0, cols() - 1)));
}

void GridControl::setCol(int col) {
    if (col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    if (m_row < 0) {
        m_col = col; // no cell is current: the column waits for the next row
        return;
    }
    m_table->setCurrentCell(tableRow(m_row), col);
}

void GridControl::onCurrentChanged(int newTableRow, int newCol, int oldTableRow, int oldCol) {
    if (m_silent)
        return;
    const int newRow = newTableRow < 0 ? -1 : newTableRow + m_fixedRows;
    if (newCol < 0)
        newCol = m_col;
    const int oldRow = m_row;
    const int oldCurrentCol = m_col;
    if (newRow == oldRow && newCol == oldCurrentCol)
        return;
    bool cancel = false;
    emit beforeRowColChange(oldRow, oldCurrentCol, newRow, newCol, cancel);
    // A refusal cannot keep a row that is being removed.
    if (cancel && !m_removing) {
        m_silent = true;
        m_table->setCurrentCell(oldRow < 0 ? -1 : tableRow(oldRow), oldRow < 0 ? -1 : oldCurrentCol);
        m_silent = false;
        m_table->m_reverted = true;
        return;
    }
    applyCurrent(newRow, newCol);
    emit afterRowColChange(oldRow, oldCurrentCol, newRow, newCol);
    emit rowColChange();
    if (newRow != oldRow)
        emit rowChange();
}

void GridControl::applyCurrent(int row, int col) {
    m_row = row;
    m_col = col;
}

// Inserting or removing rows above the current one shifts its number without
// a change of the current row itself.
void GridControl::syncCurrentSilently() {
    const int r = m_table->currentRow();
    m_row = r < 0 ? -1 : r + m_fixedRows;
}

void GridControl::setTopRow(int row) {
    if (!isDataRow(row))
        return;
    for (int c = 0; c < cols(); ++c) {
        if (!m_table->isColumnHidden(c)) {
            m_table->scrollTo(m_table->model()->index(tableRow(row), c), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void GridControl::showCell(int row, int col) {
    if (!isDataRow(row) || col < 0 || col >= cols())
        return;
    int c = col;
    while (c < cols() && m_table->isColumnHidden(c))
        ++c;
    if (c < cols())
        m_table->scrollTo(m_table->model()->index(tableRow(row), c), QAbstractItemView::EnsureVisible);
}

void GridControl::selectedRange(int& row1, int& col1, int& row2, int& col2) const {
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (!ranges.isEmpty()) {
        row1 = ranges.first().topRow() + m_fixedRows;
        row2 = ranges.first().bottomRow() + m_fixedRows;
        col1 = ranges.first().leftColumn();
        col2 = ranges.first().rightColumn();
    } else if (m_row >= 0) {
        row1 = row2 = m_row;
        col1 = col2 = m_col;
    } else {
        row1 = col1 = row2 = col2 = -1;
    }
}

void GridControl::setRedraw(int redraw) {
    m_table->setUpdatesEnabled(redraw != 0);
    if (redraw != 0)
        m_table->viewport()->update();
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            noteMouse(0, m_table->horizontalHeader()->logicalIndexAt(mouse->position().toPoint()));
            const QPoint at = m_table->horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint());
            emit mouseDown(buttonBits(mouse->button()), shiftBits(mouse->modifiers()), at.x(), at.y());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            emit click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- cells ----------------------------------------------------------------------

QTableWidgetItem* GridControl::cell(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    return row < m_fixedRows ? m_table->horizontalHeaderItem(col) : m_table->item(tableRow(row), col);
}

QTableWidgetItem* GridControl::cellForWrite(int row, int col) {
    if (QTableWidgetItem* item = cell(row, col))
        return item;
    auto* item = new QTableWidgetItem;
    if (row < m_fixedRows) {
        m_table->setHorizontalHeaderItem(col, item);
    } else {
        if (m_alignments.contains(col))
            item->setTextAlignment(m_alignments.value(col));
        m_table->setItem(tableRow(row), col, item);
    }
    return item;
}

template <typename F> void GridControl::forBlock(int row1, int col1, int row2, int col2, F apply) {
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r) {
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            apply(cellForWrite(r, c));
    }
}

QString GridControl::textMatrix(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item ? item->text() : QString();
}

void GridControl::setTextMatrix(int row, int col, const QString& text) {
    QTableWidgetItem* item = cellForWrite(row, col);
    if (const auto* entries = comboEntries(col); entries && row >= m_fixedRows) {
        for (const ComboEntry& entry : *entries) {
            if (!entry.code.isEmpty() && entry.code == text) {
                item->setText(entry.text);
                item->setData(CodeRole, entry.code);
                return;
            }
        }
    }
    item->setText(text);
    item->setData(CodeRole, QVariant());
}

double GridControl::valueMatrix(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    if (!item)
        return 0.0;
    const QVariant code = item->data(CodeRole);
    return leadingNumber(code.isValid() ? code.toString() : item->text());
}

void GridControl::setCellBackColor(int row1, int col1, int row2, int col2, const QColor& color) {
    forBlock(row1, col1, row2, col2, [&](QTableWidgetItem* item) { item->setBackground(color); });
}

void GridControl::setCellForeColor(int row1, int col1, int row2, int col2, const QColor& color) {
    forBlock(row1, col1, row2, col2, [&](QTableWidgetItem* item) { item->setForeground(color); });
}

void GridControl::setCellFontBold(int row1, int col1, int row2, int col2, bool bold) {
    forBlock(row1, col1, row2, col2, [&](QTableWidgetItem* item) {
        QFont font = item->font();
        font.setBold(bold);
        item->setFont(font);
    });
}

void GridControl::setCellChecked(int row1, int col1, int row2, int col2, CheckBox state) {
    forBlock(row1, col1, row2, col2, [&](QTableWidgetItem* item) {
        if (state == NoCheckBox)
            item->setData(Qt::CheckStateRole, QVariant());
        else
            item->setCheckState(state == Checked ? Qt::Checked : Qt::Unchecked);
    });
}

void GridControl::setCellPictureAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment) {
    forBlock(row1, col1, row2, col2,
             [&](QTableWidgetItem* item) { item->setData(PictureAlignmentRole, int(alignment)); });
}

QColor GridControl::cellBackColor(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item && item->background().style() != Qt::NoBrush ? item->background().color() : backColor();
}

QColor GridControl::cellForeColor(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item && item->foreground().style() != Qt::NoBrush ? item->foreground().color() : foreColor();
}

bool GridControl::cellFontBold(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item && item->font().bold();
}

GridControl::CheckBox GridControl::cellChecked(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    if (!item || !item->data(Qt::CheckStateRole).isValid())
        return NoCheckBox;
    return item->checkState() == Qt::Checked ? Checked : Unchecked;
}

QColor GridControl::backColor() const {
    return m_table->palette().color(QPalette::Base);
}

QColor GridControl::foreColor() const {
    return m_table->palette().color(QPalette::Text);
}

void GridControl::sort(SortOrder order) {
    const int count = m_table->rowCount();
    if (count < 2 || m_col < 0 || m_col >= cols())
        return;
    struct Keyed {
        double number;
        QString text;
        RowContents contents;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    for (int r = 0; r < count; ++r) {
        const int row = r + m_fixedRows;
        keyed.push_back({valueMatrix(row, m_col), textMatrix(row, m_col), {}});
    }
    for (int r = 0; r < count; ++r)
        keyed[r].contents = takeRow(m_table, r);
    std::stable_sort(keyed.begin(), keyed.end(), [order](const Keyed& a, const Keyed& b) {
        return order == SortNumericAscending ? a.number < b.number
                                             : QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    for (int r = 0; r < count; ++r)
        putRow(m_table, r, keyed[r].contents);
}

// --- editing ---------------------------------------------------------------------

void GridControl::setEditable(bool editable) {
    m_editable = editable;
    m_table->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

void GridControl::setColComboList(int col, const QString& list) {
    if (list.isEmpty()) {
        m_comboLists.remove(col);
        m_comboEntries.remove(col);
        return;
    }
    QList<ComboEntry> entries;
    for (const QString& part : list.split(u'|')) {
        ComboEntry entry;
        if (part.startsWith(u'#') && part.contains(u';')) {
            entry.code = part.mid(1, part.indexOf(u';') - 1);
            entry.text = part.mid(part.indexOf(u';') + 1);
        } else {
            entry.text = part;
        }
        entries.append(entry);
    }
    m_comboLists[col] = list;
    m_comboEntries[col] = entries;
}

QString GridControl::colComboList(int col) const {
    return m_comboLists.value(col);
}

const QList<GridControl::ComboEntry>* GridControl::comboEntries(int col) const {
    const auto it = m_comboEntries.constFind(col);
    return it == m_comboEntries.constEnd() ? nullptr : &it.value();
}

void GridControl::editCell(int row, int col) {
    if (!isDataRow(row) || col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    m_table->edit(m_table->model()->index(tableRow(row), col));
}

bool GridControl::mayEdit(int row, int col) {
    if (!m_editable)
        return false;
    bool cancel = false;
    emit beforeEdit(row, col, cancel);
    if (cancel)
        return false;
    emit startEdit(row, col, cancel);
    return !cancel;
}

void GridControl::commitEdit(int row, int col, const QString& text) {
    setTextMatrix(row, col, text);
    emit afterEdit(row, col);
}
