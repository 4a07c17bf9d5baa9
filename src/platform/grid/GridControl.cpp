/*
 * Presents a Qt table view as a grid whose row numbers count the optional header as row 0, so view
 * row r is grid row r + fixedRows(). Mouse, key and check box input enters through the view and
 * its delegate, which turn it into the control's signals; edits ask mayEdit first, and editor
 * texts come back through commitEdit. Changes of the current cell pass through onCurrentChanged,
 * where a handler may refuse them. Cell contents live in the model, but hidden flags, heights and
 * spans live in the view, so reordering rows must move both. Calls of beginUpdate and endUpdate
 * must balance.
 */
#include "platform/grid/GridControl.h"

#include "platform/core/RuntimeError.h"
#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int CodeRole = GridRoles::Code;
constexpr int PictureAlignmentRole = GridRoles::PictureAlignment;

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

// A press reports the one button that caused it, so mouseDown gets a single bit, or 0 for a button
// not listed here.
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
    // Ids, codes and sexes are short runs of plain digits: read them without
    // the copy and the general parse that filters over whole lists would pay per row.
    if (!text.isEmpty() && text.size() <= 9) {
        // Nine digits at most reach this loop: 999999999 fits an int, while ten digits could
        // overflow it.
        int whole = 0;
        bool digitsOnly = true;
        for (const QChar ch : text) {
            if (ch < u'0' || ch > u'9') {
                digitsOnly = false;
                break;
            }
            whole = whole * 10 + (ch.unicode() - u'0');
        }
        if (digitsOnly)
            return whole;
    }
    const QString t = text.trimmed();
    bool ok = false;
    // A text that is a number as a whole is taken as such: "1e3" gives 1000, where the scan below
    // would stop at the "e" and give 1.
    const double whole = t.toDouble(&ok);
    if (ok)
        return whole;
    // Finds the end of the longest numeric start: "-12.5kg" stops at "k" and gives -12.5, "1.2.3"
    // stops at the second point and gives 1.2. A lone sign or point has no digit and gives 0.
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'+' || t[end] == u'-'))
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < t.size(); ++end) {
        // isDigit also accepts the digits of other scripts, such as full-width ones; the bound
        // keeps the scan to 0-9.
        if (t[end].isDigit() && t[end].unicode() < 128)
            digits = true;
        else if (t[end] == u'.' && !point)
            point = true;
        else
            break;
    }
    return digits ? t.left(end).toDouble() : 0.0;
}

} // namespace

// The table under the grid: reports mouse, key and current-cell changes to
// its owner in the order the grid's events promise.
class GridTable : public QTableView {
public:
    GridTable(GridControl* owner, GridModel* model) : QTableView(owner), m_owner(owner) { setModel(model); }

    bool m_reverted = false; // set when a handler refused a change during the current event

    // Scroll range and row positions after rows were hidden or shown with the layout held.
    void relayoutRows() {
        updateGeometries();
        viewport()->update();
    }

protected:
    // The order matters to handlers: the mouse cell is noted first, the base call then moves the
    // current cell and raises the row and column events, and mouseDown follows last. m_reverted is
    // cleared beforehand so that a refusal left over from an earlier change made by the program
    // does not reset this press's selection.
    void mousePressEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        m_reverted = false;
        m_pressed = true;
        QTableView::mousePressEvent(event);
        restoreSelectionAfterRefusal();
        const QPoint at = mapTo(m_owner, event->position().toPoint());
        emit m_owner->mouseDown(buttonBits(event->button()), shiftBits(event->modifiers()), at.x(), at.y());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        QTableView::mouseMoveEvent(event);
    }
    // The base call comes first, so a check box toggled by this release already has its new state
    // when the click handlers run.
    void mouseReleaseEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        QTableView::mouseReleaseEvent(event);
        if (m_pressed)
            emit m_owner->click();
        m_pressed = false;
    }
    // The base call may open an editor, so beforeEdit and startEdit are raised ahead of dblClick.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        noteMouse(event->position().toPoint());
        m_pressed = false; // the release that ends a double-click is no click of its own
        QTableView::mouseDoubleClickEvent(event);
        emit m_owner->dblClick();
    }
    // Taking the focus makes no row current: only a choice or the program does.
    void focusInEvent(QFocusEvent* event) override {
        // Qt's item views choose a current cell themselves when they gain the focus without one.
        // m_silent keeps both that choice and its removal from raising events, so m_row stays at
        // -1.
        const bool hadCurrent = currentIndex().isValid();
        m_owner->m_silent = true;
        QTableView::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_owner->m_silent = false;
    }
    // keyDown goes out before the view acts on the key, so its handlers still see the old current
    // cell. The key is passed by value and a handler cannot swallow it.
    void keyPressEvent(QKeyEvent* event) override {
        emit m_owner->keyDown(event->key(), shiftBits(event->modifiers()));
        // A range is copied by the form; the view would put the current
        // cell alone on the clipboard after it.
        if (selectionMode() == ContiguousSelection && event->matches(QKeySequence::Copy)) {
            event->accept();
            return;
        }
        m_reverted = false;
        QTableView::keyPressEvent(event);
        restoreSelectionAfterRefusal();
    }

public:
    // Ctrl+A and the corner button: the range starts at the first shown
    // cell when no cell was current, as every other selection starts at one.
    void selectAll() override {
        QTableView::selectAll();
        if (selectionMode() != ContiguousSelection || currentIndex().isValid())
            return;
        int row = 0;
        while (row < model()->rowCount() && isRowHidden(row))
            ++row;
        int col = 0;
        while (col < model()->columnCount() && isColumnHidden(col))
            ++col;
        // With all rows or all columns hidden, the search ends one past the last, the index is
        // invalid and no cell becomes current.
        const QModelIndex first = model()->index(row, col);
        if (first.isValid())
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    }

private:
    // rowAt gives -1 below the last row. That stays -1, because adding one fixed row would turn it
    // into 0, the header.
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
        // If no cell was current before the refused move, there is no row to go back to and the
        // selection is emptied.
        if (current.isValid())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | selectionFlags());
        else
            selectionModel()->clearSelection();
    }
    // Rows widens the selection to the full row. NoUpdate is 0, so in the other case it adds
    // nothing to the flags it is combined with.
    QItemSelectionModel::SelectionFlags selectionFlags() const {
        return selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    }

    GridControl* m_owner;
    // Set by a press and cleared by its release, or earlier by a double-click; a release without
    // it raises no click.
    bool m_pressed = false;
};

// The cell editor: a line edit, or a pick list in a column with a choice list.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridControl* owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    // A null editor tells the view to open none. mayEdit raises beforeEdit and startEdit, so a
    // handler's refusal ends the edit here.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int row = index.row() + m_owner->fixedRows();
        if (!m_owner->mayEdit(row, index.column()))
            return nullptr;
        // Null for a column without a choice list. The pick list shows each entry's text and
        // carries its code as item data, by which the two methods below find and return the
        // choice.
        if (const auto* entries = m_owner->comboEntries(index.column())) {
            auto* combo = new QComboBox(parent);
            for (const auto& entry : *entries)
                combo->addItem(entry.text, entry.code);
            return combo;
        }
        // A maximum of 0 leaves the line edit's own limit in place.
        auto* edit = new QLineEdit(parent);
        if (m_owner->editMaxLength() > 0)
            edit->setMaxLength(m_owner->editMaxLength());
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findData gives -1 for a code that is not in the list; the list then opens on its
            // first entry.
            combo->setCurrentIndex(std::max(0, combo->findData(index.data(CodeRole))));
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data(Qt::DisplayRole).toString());
        }
    }

    // The text goes through commitEdit and not straight to the model, so that a code is looked up
    // in the choice list again and afterEdit is raised.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentData().toString();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        m_owner->commitEdit(index.row() + m_owner->fixedRows(), index.column(), text);
    }

    // A text the cell cannot show whole (cut short at its edge, or past its
    // foot) is shown whole in a tool tip while the pointer rests on it, so
    // that no narrow column hides what it says.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event && view && event->type() == QEvent::ToolTip && index.isValid()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty() && !showsWhole(option, index, text)) {
                // option.rect ties the tip to this cell: it disappears once the pointer leaves the
                // cell.
                QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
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
        // Without this the style would draw a second box at the left and shift the text to make
        // room for it.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem box(option);
        box.rect = checkRect(option, index);
        // The box gets no focus frame of its own, and a state other than Checked is drawn as
        // unchecked.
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
        // True reports the event as handled, so a refused toggle goes no further and the box keeps
        // its state.
        if (!m_owner->mayEdit(row, index.column()))
            return true;
        const bool handled = baseToggle(event, model, option, index);
        // Compared with the state read before the toggle, so a box that did not change raises no
        // afterEdit.
        if (index.data(Qt::CheckStateRole) != state)
            emit m_owner->afterEdit(row, index.column());
        return handled;
    }

private:
    // Whether the cell's text fits the room the style gives it.
    bool showsWhole(const QStyleOptionViewItem& option, const QModelIndex& index, const QString& text) const {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        // Qt's styles inset an item's text by this much on both sides. With a metric of 2 the
        // margin is 3, so a text area of 100 pixels leaves 94 and a text of 96 counts as cut.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        const QRect room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
        const int wrap = opt.features.testFlag(QStyleOptionViewItem::WrapText) ? int(Qt::TextWordWrap) : 0;
        // Unwrapped text that is too long shows in the width; wrapped text is broken to the room's
        // width and shows in the height. Both are therefore compared.
        const QRect needed = opt.fontMetrics.boundingRect(room, wrap | int(opt.displayAlignment), text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }

    // A key has no position and toggles the cell it was sent for. Of the mouse events only a left
    // release inside the drawn box counts, so a click beside the box leaves it alone.
    bool togglesCheckBox(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        return checkRect(option, index).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    // paint and togglesCheckBox share this rectangle, so the box reacts exactly where it is drawn.
    // The style gives the size and the alignment places it in the full cell: a 16 x 16 box centred
    // in a 60 x 20 cell starts at x 22, y 2.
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
    : QWidget(parent), m_model(new GridModel(this)), m_table(new GridTable(this, m_model)),
      m_delegate(new GridDelegate(this)) {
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
    // Presses on the header do not reach GridTable; eventFilter reports them in its place.
    m_table->horizontalHeader()->viewport()->installEventFilter(this);
    // Changed texts or rows can alter the runs of equal cells, so each of these signals asks for a
    // new merge pass; scheduleMerge folds a burst of them into one.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { scheduleMerge(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { scheduleMerge(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { scheduleMerge(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleMerge(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { scheduleMerge(); });
    // The selection model belongs to the model set in GridTable's constructor. Setting another
    // model would replace it and cut this connection, and with it the row and column events.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onCurrentChanged(current.row(), current.column(), previous.row(), previous.column());
            });
}

GridControl::~GridControl() = default;

QTableView* GridControl::table() const {
    return m_table;
}

// --- layout -----------------------------------------------------------------

void GridControl::setFixedRows(int count) {
    // The grid has one header row at most: a count of 3 gives 1, a negative count 0.
    m_fixedRows = count > 0 ? 1 : 0;
    m_table->horizontalHeader()->setVisible(m_fixedRows == 1);
    // The same table row has a new grid number now: table row 4 is row 5 with a header and row 4
    // without one.
    syncCurrentSilently();
}

int GridControl::cols() const {
    return m_model->columnCount();
}

void GridControl::setCols(int count) {
    m_model->setColumnCount(std::max(0, count));
}

int GridControl::rows() const {
    return m_model->rowCount() + m_fixedRows;
}

void GridControl::setRows(int count) {
    // The header cannot be removed this way; a smaller count leaves it and no data rows.
    count = std::max(count, m_fixedRows);
    // With row 9 current, setRows(5) drops it, so it is given up before the model shrinks and
    // handlers can still read its cells.
    if (m_row >= count)
        clearCurrentBeforeRemoval();
    m_model->setRowCount(count - m_fixedRows);
    syncCurrentSilently();
}

// A row about to go is no longer current: the events report "no row" while
// the grid is still whole, and nothing moves the current row elsewhere.
void GridControl::clearCurrentBeforeRemoval() {
    m_removing = true;
    setCurrentTableCell(-1, -1);
    m_removing = false;
}

// The header row and -1, which stands for no row, both fail this test.
bool GridControl::isDataRow(int row) const {
    return row >= m_fixedRows && row < rows();
}

void GridControl::insertRow(int row) {
    // row == rows() is allowed and adds the new row at the end.
    if (row < m_fixedRows || row > rows())
        throw RuntimeError::subscriptOutOfRange();
    m_model->insertRowAt(tableRow(row));
    syncCurrentSilently();
}

void GridControl::removeRow(int row) {
    if (!isDataRow(row))
        throw RuntimeError::subscriptOutOfRange();
    if (row == m_row)
        clearCurrentBeforeRemoval();
    m_model->removeRowAt(tableRow(row));
    syncCurrentSilently();
}

void GridControl::moveRow(int from, int to) {
    if (!isDataRow(from) || !isDataRow(to))
        throw RuntimeError::subscriptOutOfRange();
    // The rows' contents rotate; the table rows themselves stay, so the
    // current cell keeps its place and no event is raised.
    const int first = tableRow(std::min(from, to));
    const int last = tableRow(std::max(from, to));
    QVector<int> order;
    for (int r = first; r <= last; ++r)
        order.append(r);
    // order[i] names the old row whose contents table row first + i receives. Without a header,
    // moving 2 to 5 turns 2,3,4,5 into 3,4,5,2; moving 5 to 2 rotates the other way, through the
    // reverse iterators, and gives 5,2,3,4.
    if (from < to)
        std::rotate(order.begin(), order.begin() + 1, order.end());
    else
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    permuteViewRows(order, first);
    // permuteRows is given an entry for every row, so rows outside the move map to themselves:
    // with 8 rows, moving 2 to 5 gives 0,1,3,4,5,2,6,7.
    QVector<int> whole(m_model->rowCount());
    std::iota(whole.begin(), whole.end(), 0);
    std::copy(order.begin(), order.end(), whole.begin() + first);
    m_model->permuteRows(whole);
}

// The view's own row state (hidden flag, height) travels with the rows:
// row first + i takes that of row order[i]; only changed rows are touched.
void GridControl::permuteViewRows(const QVector<int>& order, int first) {
    struct ViewRow {
        bool hidden;
        int height;
    };
    // A copy is taken first because the second loop overwrites rows whose old state is still
    // needed further down.
    QVector<ViewRow> before;
    before.reserve(order.size());
    for (int i = 0; i < order.size(); ++i)
        before.append({m_table->isRowHidden(first + i), m_table->rowHeight(first + i)});
    for (int i = 0; i < order.size(); ++i) {
        // order holds table rows while before starts at 0: with first = 2 and order 3,4,5,2, the
        // last row takes before[0].
        const ViewRow& wanted = before[order[i] - first];
        if (wanted.hidden != before[i].hidden)
            m_table->setRowHidden(first + i, wanted.hidden);
        // Qt reports height 0 for a hidden row, which must not be written back as a real height.
        if (!wanted.hidden && m_table->rowHeight(first + i) != wanted.height)
            m_table->setRowHeight(first + i, wanted.height);
    }
}

// An inch has 1440 twips, so at 96 dpi a pixel is 15 twips and 1500 twips give 100 pixels.
int GridControl::twipsToPixels(int twips) const {
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

// A width set in twips may read back changed, because it was rounded to whole pixels: at 96 dpi
// 1000 twips become 67 pixels, which read back as 1005.
int GridControl::pixelsToTwips(int pixels) const {
    return int(std::lround(pixels * 1440.0 / logicalDpiX()));
}

void GridControl::setColWidth(int col, int twips) {
    m_table->setColumnWidth(col, twipsToPixels(twips));
}

int GridControl::colWidth(int col) const {
    return pixelsToTwips(m_table->columnWidth(col));
}

// The header row is the view's horizontal header and is sized there. A row past the end is
// ignored, where setRowHidden would raise.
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
    // Unchanged rows are left alone: outside an update every change re-lays the whole column of rows.
    if (m_table->isRowHidden(tableRow(row)) == hidden)
        return;
    // Held only inside an update, because it is the outermost endUpdate that releases the layout
    // again.
    if (m_updates > 0)
        holdRowLayout();
    m_table->setRowHidden(tableRow(row), hidden);
}

void GridControl::setRowsHidden(int firstRow, const QVector<bool>& hidden) {
    if (hidden.isEmpty())
        return;
    // The full range is checked before anything changes, so a bad one hides no rows and
    // setRowHidden cannot raise between beginUpdate and endUpdate, which would leave the update
    // count too high. With 11 rows and one header, 10 flags from row 1 fit and 11 do not.
    if (firstRow < m_fixedRows || firstRow + hidden.size() > rows())
        throw RuntimeError::subscriptOutOfRange();
    beginUpdate();
    for (int i = 0; i < hidden.size(); ++i)
        setRowHidden(firstRow + i, hidden[i]);
    endUpdate();
}

// The row header (never shown) keeps the rows' positions. While it may
// repaint, each hidden or shown row makes it work out every row's position
// again; held, it only notes the change, and the rows are laid out once when
// the update ends. The hidden flags themselves change at once, so readers
// and the keyboard see them throughout.
void GridControl::holdRowLayout() {
    if (m_rowLayoutHeld)
        return;
    m_rowLayoutHeld = true;
    m_table->verticalHeader()->setUpdatesEnabled(false);
}

void GridControl::releaseRowLayout() {
    if (!m_rowLayoutHeld)
        return;
    m_rowLayoutHeld = false;
    // Repaints come back with the table's own: at once, or when a suspended redraw resumes.
    m_table->verticalHeader()->setUpdatesEnabled(true);
    m_table->relayoutRows();
}

// A header or out-of-range row counts as shown here instead of raising.
bool GridControl::rowHidden(int row) const {
    return isDataRow(row) && m_table->isRowHidden(tableRow(row));
}

void GridControl::setColAlignment(int col, Qt::Alignment alignment) {
    m_model->setColumnAlignment(col, alignment);
}

void GridControl::autoSizeCol(int col) {
    m_table->resizeColumnToContents(col);
}

// The scroll bar is kept on permanently so that its width can be counted: a frame of 1, a bar of
// 17 and shown columns of 100 and 60 give 2 + 17 + 160 = 179 pixels. The width is then fixed, so
// call this again after columns are resized, hidden or shown.
void GridControl::fitWidthToColumns() {
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    int width = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < m_model->columnCount(); ++col) {
        if (!m_table->isColumnHidden(col))
            width += m_table->columnWidth(col);
    }
    setFixedWidth(width);
}

void GridControl::setWholeRowSelection(bool on) {
    m_table->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Without a selection mode a cell can still become current, so the row and column events go on.
// This shares the view's selection mode with setRangeSelection, and the later call wins.
void GridControl::setHighlightCurrent(bool on) {
    m_table->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

// Both values of on switch back to selecting single cells, so a whole-row setting has to be made
// after this call.
void GridControl::setRangeSelection(bool on) {
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(on ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionsClickable(on);
    m_table->horizontalHeader()->setHighlightSections(on);
    m_table->verticalHeader()->setVisible(on);
    m_table->verticalHeader()->setHighlightSections(on);
}

// --- current cell and view ----------------------------------------------------

void GridControl::setRow(int row) {
    // A row outside the data is no error here: it makes no cell current, as setRow(-1) does.
    if (!isDataRow(row)) {
        setCurrentTableCell(-1, -1);
        return;
    }
    // m_col can lie past the end after columns were removed. The inner max keeps the upper bound
    // from falling below 0 when there are no columns, which clamp does not allow.
    setCurrentTableCell(tableRow(row), std::clamp(m_col, 0, std::max(0, cols() - 1)));
}

void GridControl::setCol(int col) {
    if (col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    if (m_row < 0) {
        m_col = col; // no cell is current: the column waits for the next row
        return;
    }
    setCurrentTableCell(tableRow(m_row), col);
}

// The cell becomes current and selected as the view's selection mode and
// behaviour select a chosen cell; (-1, -1) makes none current.
void GridControl::setCurrentTableCell(int tableRow, int col) {
    // currentChanged fires inside this call, so onCurrentChanged and its handlers have finished
    // when it returns. Callers rely on that when they clear m_silent or m_removing right
    // afterwards.
    m_table->setCurrentIndex(m_model->index(tableRow, col));
}

// Takes the old position from m_row and m_col, not from the signal: setCol may have moved m_col
// while no cell was current, and row changes renumber m_row without an event. Handlers may call
// back into the grid, so the order of the steps below is part of the events' contract.
void GridControl::onCurrentChanged(int newTableRow, int newCol, int oldTableRow, int oldCol) {
    if (m_silent)
        return;
    const int newRow = newTableRow < 0 ? -1 : newTableRow + m_fixedRows;
    // No cell is current any more; the old column is kept so that the next setRow returns to it.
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
        // The view has already moved, so it is sent back with the events muted. m_reverted then
        // tells GridTable to repair the selection, which the view sets only after this returns.
        m_silent = true;
        setCurrentTableCell(oldRow < 0 ? -1 : tableRow(oldRow), oldRow < 0 ? -1 : oldCurrentCol);
        m_silent = false;
        m_table->m_reverted = true;
        return;
    }
    // Placed between the events, so that beforeRowColChange handlers still read the old position
    // and the later ones read the new.
    applyCurrent(newRow, newCol);
    emit afterRowColChange(oldRow, oldCurrentCol, newRow, newCol);
    emit rowColChange();
    // Comes last, and not for a move within one row.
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
    // With one header row, the current table row 6 is row 7; removing row 3 moves it to table row
    // 5, so m_row becomes 6.
    const int r = m_table->currentIndex().row();
    m_row = r < 0 ? -1 : r + m_fixedRows;
}

void GridControl::setTopRow(int row) {
    if (!isDataRow(row))
        return;
    // scrollTo ignores a cell in a hidden column, so the first shown one is used. With no column
    // shown the view stays where it is.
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
    // A hidden column gives way to the next shown one at its right: with 3 and 4 hidden, asking
    // for 3 scrolls to 5. If none follows, nothing scrolls.
    while (c < cols() && m_table->isColumnHidden(c))
        ++c;
    if (c < cols())
        m_table->scrollTo(m_table->model()->index(tableRow(row), c), QAbstractItemView::EnsureVisible);
}

// Both ends are inclusive grid rows and columns. Without a selection the current cell is the
// range, and without a current cell all four values are -1.
void GridControl::selectedRange(int& row1, int& col1, int& row2, int& col2) const {
    const QItemSelection ranges = m_table->selectionModel()->selection();
    if (!ranges.isEmpty()) {
        row1 = ranges.first().top() + m_fixedRows;
        row2 = ranges.first().bottom() + m_fixedRows;
        col1 = ranges.first().left();
        col2 = ranges.first().right();
    } else if (m_row >= 0) {
        row1 = row2 = m_row;
        col1 = col2 = m_col;
    } else {
        row1 = col1 = row2 = col2 = -1;
    }
}

void GridControl::setRedraw(int redraw) {
    // m_redrawOff makes repeated calls count once: two calls with 0 and one with 1 still give one
    // beginUpdate and one endUpdate.
    if (redraw == 0 && !m_redrawOff) {
        m_redrawOff = true;
        beginUpdate();
    } else if (redraw != 0 && m_redrawOff) {
        m_redrawOff = false;
        endUpdate();
    }
    m_table->setUpdatesEnabled(redraw != 0);
    if (redraw != 0)
        m_table->viewport()->update();
}

void GridControl::beginUpdate() {
    ++m_updates;
    m_model->beginUpdate();
}

void GridControl::endUpdate() {
    // An inner end only counts down: setRowsHidden called while redraw is off takes the count from
    // 2 to 1, and the row layout stays held until redraw returns.
    if (m_updates > 0 && --m_updates == 0)
        releaseRowLayout();
    m_model->endUpdate();
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The header is grid row 0. logicalIndexAt gives -1 to the right of the last column.
            noteMouse(0, m_table->horizontalHeader()->logicalIndexAt(mouse->position().toPoint()));
            const QPoint at = m_table->horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint());
            emit mouseDown(buttonBits(mouse->button()), shiftBits(mouse->modifiers()), at.x(), at.y());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            emit click();
        }
    }
    // The event is passed on and not swallowed, so the header can still resize its columns.
    return QWidget::eventFilter(watched, event);
}

// --- cells ----------------------------------------------------------------------

const GridCell& GridControl::cell(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    // The model keeps the header's cells under row -1, separate from the data rows that start at
    // 0.
    return *m_model->cell(row < m_fixedRows ? -1 : tableRow(row), col);
}

// The writers in this class follow it with a call of m_model->changed, so that one notice can
// cover a block of cells.
GridCell& GridControl::cellForWrite(int row, int col) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    return m_model->cellForWrite(row < m_fixedRows ? -1 : tableRow(row), col);
}

// The corners may come in any order and are both included.
template <typename F> void GridControl::forBlock(int row1, int col1, int row2, int col2, F apply) {
    const int top = std::min(row1, row2);
    const int bottom = std::max(row1, row2);
    const int left = std::min(col1, col2);
    const int right = std::max(col1, col2);
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            apply(cellForWrite(r, c));
    }
    // One notice covers header and data together: with one header row, rows 0 to 3 become model
    // rows -1 to 2.
    const int header = m_fixedRows > 0 ? -1 : 0;
    m_model->changed(top < m_fixedRows ? header : tableRow(top), left,
                     bottom < m_fixedRows ? header : tableRow(bottom), right);
}

QString GridControl::textMatrix(int row, int col) const {
    return cell(row, col).text;
}

// A code written into a column with a choice list shows its entry's text.
void GridControl::writeText(int row, int col, const QString& text) {
    GridCell& target = cellForWrite(row, col);
    // With the list "#1;Yes|#2;No", writing "2" stores the text "No" and the code "2". Header
    // cells are left out, so a title that equals a code stays as written.
    if (const auto* entries = comboEntries(col); entries && row >= m_fixedRows) {
        for (const ComboEntry& entry : *entries) {
            // Entries without a code are skipped; otherwise writing an empty text would pick one
            // of them instead of emptying the cell.
            if (!entry.code.isEmpty() && entry.code == text) {
                target.text = entry.text;
                target.code = entry.code;
                return;
            }
        }
    }
    // A cell written again with its own text keeps the text it has: a refill
    // of many rows that mostly stay as they were then copies and frees none.
    if (target.text.isNull() != text.isNull() || target.text != text)
        target.text = text;
    // A code left from an earlier choice would go on deciding valueMatrix for the new text.
    target.code.clear();
}

void GridControl::setTextMatrix(int row, int col, const QString& text) {
    writeText(row, col, text);
    const int modelRow = row < m_fixedRows ? -1 : tableRow(row);
    m_model->changed(modelRow, col, modelRow, col);
}

// The code goes before the text: a cell showing "No" with code "2" gives 2, a plain "12kg" gives
// 12.
double GridControl::valueMatrix(int row, int col) const {
    const GridCell& c = cell(row, col);
    return leadingNumber(c.code.isEmpty() ? c.text : c.code);
}

void GridControl::setRowsData(int firstRow, const QVector<GridRowData>& data) {
    if (data.isEmpty())
        return;
    // Checked before the first write, so rows that do not fit change nothing and no exception
    // leaves the update open.
    if (firstRow < m_fixedRows || firstRow + data.size() > rows())
        throw RuntimeError::subscriptOutOfRange();
    beginUpdate();
    for (int i = 0; i < data.size(); ++i)
        writeRow(firstRow + i, data[i]);
    // writeRow sends no notice of its own; this one covers the full block, its last row included.
    m_model->changed(tableRow(firstRow), 0, tableRow(firstRow) + int(data.size()) - 1, cols() - 1);
    endUpdate();
}

void GridControl::setRowData(int row, const GridRowData& data) {
    if (row < m_fixedRows || row >= rows())
        throw RuntimeError::subscriptOutOfRange();
    writeRow(row, data);
    m_model->changed(tableRow(row), 0, tableRow(row), cols() - 1);
}

void GridControl::writeRow(int row, const GridRowData& values) {
    // Texts beyond the last column are dropped, and columns without a text keep what they hold.
    const int count = std::min(int(values.texts.size()), cols());
    for (int c = 0; c < count; ++c)
        writeText(row, c, values.texts[c]);
    // An invalid colour leaves the row's colours as they were, so a refilled row keeps its old
    // colour until a valid one is given. A valid one reaches all columns, including those without
    // a text.
    if (values.foreColor.isValid()) {
        for (int c = 0; c < cols(); ++c)
            cellForWrite(row, c).fore = values.foreColor;
    }
}

// rows() counts the header, so it is also the number of the first new row: a header and 4 data
// rows give 5, and the new data starts at row 5. The rows must exist before setRowsData, which
// refuses a range past the end.
void GridControl::appendRowsData(const QVector<GridRowData>& data) {
    const int first = rows();
    setRows(first + int(data.size()));
    setRowsData(first, data);
}

// An invalid colour takes the cell back to the table's own, which cellBackColor then reports.
void GridControl::setCellBackColor(int row1, int col1, int row2, int col2, const QColor& color) {
    forBlock(row1, col1, row2, col2, [&](GridCell& c) { c.back = color; });
}

void GridControl::setCellForeColor(int row1, int col1, int row2, int col2, const QColor& color) {
    forBlock(row1, col1, row2, col2, [&](GridCell& c) { c.fore = color; });
}

void GridControl::setCellFontBold(int row1, int col1, int row2, int col2, bool bold) {
    forBlock(row1, col1, row2, col2, [&](GridCell& c) { c.bold = bold ? 1 : 0; });
}

void GridControl::setCellChecked(int row1, int col1, int row2, int col2, CheckBox state) {
    forBlock(row1, col1, row2, col2, [&](GridCell& c) {
        // -1 marks a cell without a box, which cellChecked has to tell from an unchecked one; the
        // others keep Qt's own values, 0 and 2.
        c.check = state == NoCheckBox ? -1 : int8_t(state == Checked ? Qt::Checked : Qt::Unchecked);
    });
}

void GridControl::setCellPictureAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment) {
    forBlock(row1, col1, row2, col2, [&](GridCell& c) { c.pictureAlign = int(alignment); });
}

QColor GridControl::cellBackColor(int row, int col) const {
    const GridCell& c = cell(row, col);
    return c.back.isValid() ? c.back : backColor();
}

QColor GridControl::cellForeColor(int row, int col) const {
    const GridCell& c = cell(row, col);
    return c.fore.isValid() ? c.fore : foreColor();
}

bool GridControl::cellFontBold(int row, int col) const {
    return cell(row, col).bold == 1;
}

GridControl::CheckBox GridControl::cellChecked(int row, int col) const {
    const GridCell& c = cell(row, col);
    if (c.check < 0)
        return NoCheckBox;
    return c.check == Qt::Checked ? Checked : Unchecked;
}

QColor GridControl::backColor() const {
    return m_table->palette().color(QPalette::Base);
}

QColor GridControl::foreColor() const {
    return m_table->palette().color(QPalette::Text);
}

// Sorts by the current column, so setCol has to choose it first. The header row takes no part.
void GridControl::sort(SortOrder order) {
    const int count = m_model->rowCount();
    if (count < 2 || m_col < 0 || m_col >= cols())
        return;
    // The keys are worked out once per row, so that comparisons do not parse the texts again.
    struct Keyed {
        double number;
        QString text;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    for (int r = 0; r < count; ++r) {
        const int row = r + m_fixedRows;
        keyed.push_back({valueMatrix(row, m_col), textMatrix(row, m_col), r});
    }
    // Rows with equal keys keep their order, so sorting by a minor column and then by the major
    // one gives a two-level sort. By number 9 comes before 10; by text "10" comes before "9", and
    // capitals before small letters.
    std::stable_sort(keyed.begin(), keyed.end(), [order](const Keyed& a, const Keyed& b) {
        return order == SortNumericAscending ? a.number < b.number
                                             : QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    // sorted[r] is the old row that moves to place r, the same direction moveRow uses.
    QVector<int> sorted(count);
    for (int r = 0; r < count; ++r)
        sorted[r] = keyed[r].index;
    // The view and the model must get the same order, or hidden flags and heights would end up on
    // other rows' contents.
    permuteViewRows(sorted, 0);
    m_model->permuteRows(sorted);
}

// --- merging ---------------------------------------------------------------------

void GridControl::setColMerge(int col, bool merge) {
    if (col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    if (merge && !m_mergeCols.contains(col))
        m_mergeCols.append(col);
    else if (!merge)
        m_mergeCols.removeAll(col);
    scheduleMerge();
}

// The merging code here tells only 0, which is off, from any other mode.
void GridControl::setMergeCells(int mode) {
    m_mergeMode = mode;
    scheduleMerge();
}

// Reads the texts and not the view's spans, so the answer is right even while applyMerge is still
// queued. For A, B, B, B, C in rows 1 to 5, row 3 gives 2 to 4. The header never joins a run, and
// an empty cell stays alone.
void GridControl::mergedRange(int row, int col, int& firstRow, int& lastRow) const {
    firstRow = lastRow = row;
    if (m_mergeMode == 0 || !colMerge(col) || !isDataRow(row))
        return;
    const QString& text = cell(row, col).text;
    if (text.isEmpty())
        return;
    while (firstRow - 1 >= m_fixedRows && cell(firstRow - 1, col).text == text)
        --firstRow;
    while (lastRow + 1 < rows() && cell(lastRow + 1, col).text == text)
        ++lastRow;
}

void GridControl::scheduleMerge() {
    // One queued pass serves all changes made before it runs. With mode 0 a pass is still queued
    // while columns are marked, because applyMerge then removes the old spans.
    if (m_mergePending || (m_mergeMode == 0 && m_mergeCols.isEmpty()))
        return;
    m_mergePending = true;
    QMetaObject::invokeMethod(this, [this] { applyMerge(); }, Qt::QueuedConnection);
}

// One pass over the marked columns: each run of equal texts becomes one span.
void GridControl::applyMerge() {
    // Cleared first, so that a change made from here on can queue the next pass.
    m_mergePending = false;
    m_table->clearSpans();
    if (m_mergeMode == 0)
        return;
    const int count = m_model->rowCount();
    for (const int col : std::as_const(m_mergeCols)) {
        // Marks outlive their columns: a column removed by setCols is passed over and merges again
        // if it comes back.
        if (col >= cols())
            continue;
        int start = 0;
        while (start < count) {
            // For A, B, B, B, C the run found at 1 ends at 4 and becomes a span of 3 rows. Runs of
            // one row or of empty texts get none, in line with mergedRange.
            const QString& text = m_model->cell(start, col)->text;
            int end = start + 1;
            while (end < count && m_model->cell(end, col)->text == text)
                ++end;
            if (end - start > 1 && !text.isEmpty())
                m_table->setSpan(start, col, end - start, 1);
            start = end;
        }
    }
}

// --- editing ---------------------------------------------------------------------

void GridControl::setEditable(bool editable) {
    m_editable = editable;
    // The triggers stop only the user's ways of opening an editor. Check box events and editCell
    // reach the delegate without them and are held back by m_editable in mayEdit.
    m_table->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

// Entries are separated by "|". An empty list gives the column its line edit back. Cells already
// written are not looked up again, so set the list before filling the column.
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
            // In "#10;Red" the semicolon is at 3, so the code is the 2 characters from 1, "10",
            // and the text starts at 4, "Red". Only the first semicolon splits, so a text may
            // contain more.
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

// The pointer leads into m_comboEntries and must not be kept across a call of setColComboList.
const QList<GridControl::ComboEntry>* GridControl::comboEntries(int col) const {
    const auto it = m_comboEntries.constFind(col);
    return it == m_comboEntries.constEnd() ? nullptr : &it.value();
}

// The view asks the delegate for the editor, so mayEdit decides here too: in a grid that is not
// editable, or after a refusal, none opens.
void GridControl::editCell(int row, int col) {
    if (!isDataRow(row) || col < 0 || col >= cols())
        throw RuntimeError::subscriptOutOfRange();
    m_table->edit(m_table->model()->index(tableRow(row), col));
}

// Raises events, so call it once per edit. startEdit follows only when beforeEdit did not cancel,
// and it can still refuse through the same flag; a grid that is not editable raises neither.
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

// Written before the event, so that afterEdit handlers read the new text. Unlike a check box, an
// editor closed with its text unchanged raises afterEdit too.
void GridControl::commitEdit(int row, int col, const QString& text) {
    setTextMatrix(row, col, text);
    emit afterEdit(row, col);
}
