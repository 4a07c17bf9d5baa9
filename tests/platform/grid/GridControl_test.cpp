#include "platform/grid/GridControl.h"

#include "platform/core/RuntimeError.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(" | ").toStdString() << ']';
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name(QColor::HexArgb).toStdString();
}

namespace {

// A person-grid-like list: header row, columns id / name / mark, one row per
// given name, ids 1..n in column 0.
class GridControlTest : public ::testing::Test {
protected:
    void fill(const QStringList& names) {
        grid.setFixedRows(1);
        grid.setRows(1);
        grid.setCols(3);
        grid.setTextMatrix(0, 0, "ID");
        grid.setTextMatrix(0, 1, "氏名");
        grid.setRows(names.size() + 1);
        for (int i = 0; i < names.size(); ++i) {
            grid.setTextMatrix(i + 1, 0, QString::number(i + 1));
            grid.setTextMatrix(i + 1, 1, names[i]);
        }
    }

    QStringList column(int col) const {
        QStringList texts;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            texts << grid.textMatrix(r, col);
        return texts;
    }

    void showGrid() {
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QPoint cellCentre(int row, int col) const {
        return grid.table()->visualRect(grid.table()->model()->index(row - grid.fixedRows(), col)).center();
    }

    // Records the row events with the current row each handler saw.
    void recordEvents() {
        QObject::connect(&grid, &GridControl::rowChange, [this] { events << QString("row %1").arg(grid.row()); });
        QObject::connect(&grid, &GridControl::afterRowColChange, [this](int oldRow, int, int newRow, int) {
            events << QString("after %1>%2").arg(oldRow).arg(newRow);
        });
    }

    GridControl grid;
    QStringList events;
};

TEST_F(GridControlTest, RowCountIncludesHeaderAndGrowsOrShrinksAtTheEnd) {
    fill({"a", "b", "c"});
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(0, 1), "氏名") << "row 0 is the header";
    grid.setRows(2);
    EXPECT_EQ(column(1), QStringList({"a"}));
    grid.setRows(4);
    EXPECT_EQ(column(1), QStringList({"a", "", ""})) << "appended rows are empty";
    grid.setRows(1);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 1), "氏名") << "cutting back to the header keeps it";
    EXPECT_THROW(grid.textMatrix(1, 0), RuntimeError);
}

// Setting the current row from code raises the same events as a user's
// choice, after the change; any row outside the data rows means none.
TEST_F(GridControlTest, CodeSettingTheCurrentRowRaisesTheRowEvent) {
    fill({"a", "b", "c"});
    recordEvents();
    struct Step {
        int set;
        int expectedRow;
        QStringList expectedEvents;
    } steps[] = {
        {2, 2, {"after -1>2", "row 2"}},
        {2, 2, {}},
        {3, 3, {"after 2>3", "row 3"}},
        {0, -1, {"after 3>-1", "row -1"}},
        {1, 1, {"after -1>1", "row 1"}},
        {9, -1, {"after 1>-1", "row -1"}},
        {-1, -1, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        events.clear();
        grid.setRow(s.set);
        EXPECT_EQ(grid.row(), s.expectedRow);
        EXPECT_EQ(events, s.expectedEvents);
    }
}

TEST_F(GridControlTest, UserClickRaisesTheSameRowEventAndClickEvents) {
    fill({"a", "b", "c"});
    showGrid();
    recordEvents();
    int buttons = 0;
    QObject::connect(&grid, &GridControl::mouseDown, [&](int button, int, int, int) {
        buttons = button;
        events << QString("down %1,%2").arg(grid.mouseRow()).arg(grid.mouseCol());
    });
    QObject::connect(&grid, &GridControl::click, [this] { events << "click"; });
    QObject::connect(&grid, &GridControl::dblClick, [this] { events << "dblclick"; });

    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(buttons, GridControl::LeftButton);
    EXPECT_EQ(events, QStringList({"after -1>2", "row 2", "down 2,1", "click"}));

    events.clear();
    QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(3, 1));
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(events.count("dblclick"), 1);
    EXPECT_EQ(events.count("row 3"), 1) << events.join(" | ").toStdString();
}

// A hidden row keeps its data and cannot be chosen: the keyboard skips it.
TEST_F(GridControlTest, HiddenRowIsKeptButSkipped) {
    fill({"a", "b", "c"});
    showGrid();
    grid.setRowHidden(2, true);
    EXPECT_TRUE(grid.rowHidden(2));
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(2, 1), "b");
    grid.setRow(1);
    grid.table()->setFocus();
    QTest::keyClick(grid.table(), Qt::Key_Down);
    EXPECT_EQ(grid.row(), 3);
    grid.setRowHidden(2, false);
    QTest::keyClick(grid.table(), Qt::Key_Up);
    EXPECT_EQ(grid.row(), 2);
}

// Colours over a block given in either corner order; the rest keep the grid's own colours.
TEST_F(GridControlTest, ColoursApplyToTheBlockOnly) {
    fill({"a", "b", "c", "d"});
    const QColor yellow(255, 255, 128);
    grid.setCellBackColor(3, 2, 2, 0, yellow);
    grid.setCellForeColor(1, 0, 1, 2, QColor(0, 0, 192));
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            SCOPED_TRACE(QString("%1,%2").arg(r).arg(c).toStdString());
            EXPECT_EQ(grid.cellBackColor(r, c), (r == 2 || r == 3) ? yellow : grid.backColor());
            EXPECT_EQ(grid.cellForeColor(r, c), r == 1 ? QColor(0, 0, 192) : grid.foreColor());
        }
    }
    grid.setCellBackColor(1, 0, grid.rows() - 1, grid.cols() - 1, grid.backColor());
    EXPECT_EQ(grid.cellBackColor(2, 1), grid.backColor());
}

// Moving a row takes its texts, colours and hidden flag along; the others
// keep their order; the current cell stays where it was and no event fires.
TEST_F(GridControlTest, MoveRowCarriesItsContents) {
    struct Case {
        int from, to;
        QStringList expected;
    } cases[] = {
        {3, 4, {"a", "b", "d", "c", "e"}}, {4, 3, {"a", "b", "d", "c", "e"}}, {5, 1, {"e", "a", "b", "c", "d"}},
        {1, 5, {"b", "c", "d", "e", "a"}}, {2, 2, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 -> %2").arg(c.from).arg(c.to).toStdString());
        fill({"a", "b", "c", "d", "e"});
        grid.setCellForeColor(c.from, 0, c.from, 2, Qt::red);
        grid.setRowHidden(c.from, true);
        grid.setRow(c.from);
        events.clear();
        recordEvents();
        grid.moveRow(c.from, c.to);
        QObject::disconnect(&grid, nullptr, nullptr, nullptr);
        EXPECT_EQ(column(1), c.expected);
        EXPECT_EQ(grid.cellForeColor(c.to, 1), QColor(Qt::red));
        EXPECT_TRUE(grid.rowHidden(c.to));
        for (int r = 1; r < grid.rows(); ++r) {
            if (r != c.to) {
                EXPECT_EQ(grid.cellForeColor(r, 1), grid.foreColor()) << r;
                EXPECT_FALSE(grid.rowHidden(r)) << r;
            }
        }
        EXPECT_EQ(grid.row(), c.from);
        EXPECT_TRUE(events.isEmpty());
        grid.setRowHidden(c.to, false);
    }
}

// Rows inserted or removed above the current one leave the same row current
// under its new number, without an event; removing the current row itself
// leaves no row current, reported while the grid is still whole.
TEST_F(GridControlTest, InsertAndRemoveRowsAroundTheCurrentOne) {
    fill({"a", "b", "c", "d"});
    grid.setRow(4);
    recordEvents();
    grid.removeRow(2);
    EXPECT_EQ(column(1), QStringList({"a", "c", "d"}));
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.textMatrix(grid.row(), 1), "d");
    grid.insertRow(1);
    EXPECT_EQ(column(1), QStringList({"", "a", "c", "d"}));
    EXPECT_EQ(grid.textMatrix(grid.row(), 1), "d");
    EXPECT_TRUE(events.isEmpty());

    const auto refuse = QObject::connect(&grid, &GridControl::beforeRowColChange,
                                         [](int, int, int, int, bool& cancel) { cancel = true; });
    QObject::connect(&grid, &GridControl::rowChange, [this] { events << "rows " + QString::number(grid.rows()); });
    grid.removeRow(4);
    EXPECT_EQ(grid.row(), -1) << "a refusal cannot keep a removed row";
    EXPECT_EQ(events, QStringList({"after 4>-1", "row -1", "rows 5"}));
    EXPECT_EQ(column(1), QStringList({"", "a", "c"}));
    QObject::disconnect(refuse);

    grid.setRow(1);
    events.clear();
    grid.setRows(2);
    EXPECT_EQ(grid.row(), 1) << "cutting rows below the current one keeps it";
    EXPECT_TRUE(events.isEmpty());
    grid.setRows(1);
    EXPECT_EQ(grid.row(), -1);
    EXPECT_EQ(events, QStringList({"after 1>-1", "row -1", "rows 2"}));
    EXPECT_THROW(grid.removeRow(0), RuntimeError) << "the header row is not a data row";
}

// Numeric sort compares numbers (10 after 9), text sort compares character
// codes case-sensitively (kana readings); both keep equal keys in order and
// move whole rows.
TEST_F(GridControlTest, SortByCurrentColumn) {
    fill({"10", "9", "", "x", "9", "-2.5"});
    grid.setTextMatrix(1, 2, "ﾔﾏﾀﾞ");
    grid.setTextMatrix(2, 2, "b");
    grid.setTextMatrix(3, 2, "");
    grid.setTextMatrix(4, 2, "B");
    grid.setTextMatrix(5, 2, "b");
    grid.setTextMatrix(6, 2, "ｱｵｷ");
    grid.setCol(1);
    grid.sort(GridControl::SortNumericAscending);
    EXPECT_EQ(column(1), QStringList({"-2.5", "", "x", "9", "9", "10"}));
    EXPECT_EQ(column(0), QStringList({"6", "3", "4", "2", "5", "1"})) << "whole rows move, ties keep their order";

    grid.setCol(2);
    grid.sort(GridControl::SortStringAscending);
    EXPECT_EQ(column(2), QStringList({"", "B", "b", "b", "ｱｵｷ", "ﾔﾏﾀﾞ"}));
    EXPECT_EQ(column(0), QStringList({"3", "4", "2", "5", "6", "1"}));

    grid.setCol(0);
    grid.sort(GridControl::SortStringAscending);
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4", "5", "6"}));
    grid.setTextMatrix(1, 0, "10");
    grid.sort(GridControl::SortStringAscending);
    EXPECT_EQ(column(0).first(), "10") << "text order puts 10 before 2";
}

// A column's choice list shows the entry's text and keeps its code.
TEST_F(GridControlTest, ChoiceListKeepsCodes) {
    fill({"a", "b"});
    grid.setColComboList(2, "#11;法定相続人|#0;その他関係者|#13;代襲相続人");
    grid.setTextMatrix(1, 2, "13");
    grid.setTextMatrix(2, 2, "99");
    EXPECT_EQ(grid.textMatrix(1, 2), "代襲相続人");
    EXPECT_EQ(grid.valueMatrix(1, 2), 13.0);
    EXPECT_EQ(grid.textMatrix(2, 2), "99") << "a code without entry stays as written";
    EXPECT_EQ(grid.valueMatrix(2, 2), 99.0);
    grid.setTextMatrix(2, 2, "0");
    EXPECT_EQ(grid.textMatrix(2, 2), "その他関係者");
    EXPECT_EQ(grid.valueMatrix(2, 2), 0.0);
    EXPECT_EQ(grid.valueMatrix(2, 1), 0.0) << "text without a number reads 0";
}

// A cell's number: plain digits, and the leading number of any other text.
TEST_F(GridControlTest, ValueIsTheLeadingNumberOfTheText) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"7", 7},           {"007", 7},         {"123456789", 123456789}, {"1234567890", 1234567890},
        {" 12 ", 12},       {"-3", -3},         {"+4", 4},                {"1.5", 1.5},
        {"12abc", 12},      {"3-4", 3},         {"", 0},                  {"abc", 0},
        {"１２", 0},        {"-", 0},           {"9 8", 9},               {"0", 0},
    };
    fill({"a"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.setTextMatrix(1, 1, QString::fromUtf8(c.text));
        EXPECT_EQ(grid.valueMatrix(1, 1), c.value);
    }
}

// A full store's worth of rows, every other one hidden and all shown again
// in bulk: in one call, row by row inside an update, or inside a suspended
// redraw. Each flag reads back at once, also before the update ends; the
// current row stays where it was, hidden or not, without events; when the
// update ends the view is laid out anew, and the keyboard and the mouse
// find the rows that are shown.
TEST_F(GridControlTest, NineThousandRowsHiddenAndShownInBulk) {
    constexpr int Count = 9000;
    fill({});
    grid.setRows(Count + 1);
    QVector<GridRowData> data;
    for (int i = 0; i < Count; ++i)
        data.append({{QString::number(i + 1), QString("名%1").arg(i + 1)}, QColor()});
    grid.setRowsData(1, data);
    showGrid();
    recordEvents();
    QScrollBar* scroll = grid.table()->verticalScrollBar();
    const int allShownMaximum = scroll->maximum();
    ASSERT_GT(allShownMaximum, Count / 2) << "one scroll step a row";

    enum Way { OneCall, RowByRowInUpdate, RowByRowInRedraw };
    auto apply = [&](Way way, bool hideEven) {
        QVector<bool> flags(Count);
        for (int row = 1; row <= Count; ++row)
            flags[row - 1] = hideEven && row % 2 == 0;
        if (way == OneCall) {
            grid.setRowsHidden(1, flags);
            return;
        }
        way == RowByRowInUpdate ? grid.beginUpdate() : grid.setRedraw(0);
        for (int row = 1; row <= Count; ++row) {
            grid.setRowHidden(row, flags[row - 1]);
            if (row == Count / 2) {
                EXPECT_EQ(grid.rowHidden(row), flags[row - 1]) << "read back inside the update";
                EXPECT_EQ(grid.rowHidden(row + 2), !hideEven) << "rows not yet reached keep their flag";
            }
        }
        way == RowByRowInUpdate ? grid.endUpdate() : grid.setRedraw(1);
    };
    for (Way way : {OneCall, RowByRowInUpdate, RowByRowInRedraw}) {
        SCOPED_TRACE(int(way));
        grid.setRow(4000);
        events.clear();

        apply(way, true);
        for (int row : {1, 2, 3, 4000, 4001, 8999, Count}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(grid.rowHidden(row), row % 2 == 0);
        }
        EXPECT_EQ(grid.row(), 4000) << "hiding the current row leaves it current";
        EXPECT_TRUE(events.isEmpty()) << events.join(" | ").toStdString();
        EXPECT_LE(scroll->maximum(), Count / 2) << "the scroll range counts only the shown rows, at once";

        grid.setRow(8001);
        grid.table()->setFocus();
        QTest::keyClick(grid.table(), Qt::Key_Down);
        EXPECT_EQ(grid.row(), 8003) << "the keyboard skips the hidden row";
        grid.setTopRow(8501);
        QApplication::processEvents();
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(8501, 1));
        EXPECT_EQ(grid.row(), 8501);
        EXPECT_EQ(grid.textMatrix(grid.row(), 1), "名8501");
        EXPECT_EQ(events, QStringList({"after 4000>8001", "row 8001", "after 8001>8003", "row 8003",
                                       "after 8003>8501", "row 8501"}));

        events.clear();
        apply(way, false);
        for (int row : {1, 2, 4000, Count}) {
            SCOPED_TRACE(row);
            EXPECT_FALSE(grid.rowHidden(row));
        }
        EXPECT_EQ(grid.row(), 8501);
        EXPECT_TRUE(events.isEmpty()) << events.join(" | ").toStdString();
        EXPECT_EQ(scroll->maximum(), allShownMaximum) << "every row back in the scroll range, at once";
        QTest::keyClick(grid.table(), Qt::Key_Up);
        EXPECT_EQ(grid.row(), 8500) << "shown again, the row can be chosen";
    }
    EXPECT_THROW(grid.setRowsHidden(Count, {false, false}), RuntimeError) << "past the last row";
    EXPECT_THROW(grid.setRowsHidden(0, {false}), RuntimeError) << "the header is no data row";
}

// Editing asks beforeEdit (which may refuse), edits through the column's
// pick list and reports afterEdit with the code in the cell.
TEST_F(GridControlTest, EditEventsAndPickList) {
    fill({"a", "b"});
    showGrid();
    grid.setColComboList(2, "#1;承認|#2;放棄");
    grid.setTextMatrix(1, 2, "1");
    QStringList log;
    QObject::connect(&grid, &GridControl::beforeEdit, [&](int row, int col, bool& cancel) {
        log << QString("before %1,%2").arg(row).arg(col);
        cancel = col != 2;
    });
    QObject::connect(&grid, &GridControl::afterEdit,
                     [&](int row, int col) { log << QString("after %1,%2").arg(row).arg(col); });

    grid.editCell(1, 2);
    EXPECT_TRUE(log.isEmpty()) << "a grid that is not editable opens no editor";

    grid.setEditable(true);
    grid.editCell(1, 1);
    EXPECT_EQ(log, QStringList({"before 1,1"}));
    EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr) << "a refused edit opens no editor";

    log.clear();
    grid.setRow(1);
    grid.setCol(2);
    grid.editCell(1, 2);
    auto* combo = grid.table()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "承認");
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(log, QStringList({"before 1,2", "after 1,2"}));
    EXPECT_EQ(grid.textMatrix(1, 2), "放棄");
    EXPECT_EQ(grid.valueMatrix(1, 2), 2.0);
}

// A handler may refuse a change of the current cell; the grid then stays put.
TEST_F(GridControlTest, RefusedRowChangeKeepsTheCurrentRow) {
    fill({"a", "b", "c"});
    showGrid();
    grid.setRow(1);
    recordEvents();
    QObject::connect(&grid, &GridControl::beforeRowColChange,
                     [](int, int, int newRow, int, bool& cancel) { cancel = newRow == 3; });
    grid.setRow(3);
    EXPECT_EQ(grid.row(), 1);
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(3, 1));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.table()->currentIndex().row(), 0);
    EXPECT_TRUE(events.isEmpty());
    grid.setRow(2);
    EXPECT_EQ(events, QStringList({"after 1>2", "row 2"}));
}

TEST_F(GridControlTest, CheckBoxesToggleOnlyInAnEditableGrid) {
    fill({"a", "b"});
    showGrid();
    grid.setCellChecked(1, 2, 2, 2, GridControl::Unchecked);
    EXPECT_EQ(grid.cellChecked(1, 1), GridControl::NoCheckBox);
    const QRect rect = grid.table()->visualRect(grid.table()->model()->index(0, 2));
    QStyleOptionViewItem option;
    option.initFrom(grid.table());
    option.rect = rect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box =
        grid.table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid.table()).center();

    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(grid.cellChecked(1, 2), GridControl::Unchecked);
    grid.setEditable(true);
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(grid.cellChecked(1, 2), GridControl::Checked);
    EXPECT_EQ(grid.cellChecked(2, 2), GridControl::Unchecked);
}

// A centred check box answers a click in the middle of the cell, not at the left.
TEST_F(GridControlTest, CentredCheckBoxTogglesWhereItIsDrawn) {
    fill({"a"});
    grid.setColWidth(2, 3000);
    showGrid();
    grid.setEditable(true);
    grid.setCellChecked(1, 2, 1, 2, GridControl::Unchecked);
    const QRect rect = grid.table()->visualRect(grid.table()->model()->index(0, 2));
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(grid.cellChecked(1, 2), GridControl::Checked) << "a box at the left toggles there";

    grid.setCellPictureAlignment(1, 2, 1, 2, Qt::AlignCenter);
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(grid.cellChecked(1, 2), GridControl::Checked) << "the left edge of a centred box's cell is empty";
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(grid.cellChecked(1, 2), GridControl::Unchecked);

    QImage image(grid.table()->viewport()->size(), QImage::Format_RGB32);
    grid.table()->viewport()->render(&image);
    const QColor base = image.pixelColor(rect.right() - 4, rect.center().y()); // the cell's plain background
    EXPECT_EQ(image.pixelColor(rect.left() + 8, rect.center().y()), base) << "nothing drawn at the left";
    bool drawnInMiddle = false;
    for (int dx = -6; dx <= 6; ++dx)
        drawnInMiddle |= image.pixelColor(rect.center().x() + dx, rect.center().y() - 6) != base;
    EXPECT_TRUE(drawnInMiddle) << "the box is drawn in the middle";
}

// A full store's worth of rows, written in one bulk call or cell by cell
// inside a bulk update: the same texts and colours either way, and the row
// events and current row behave as in a short list, from code and by click.
TEST_F(GridControlTest, NineThousandRowsFilledInBulkOrOneByOne) {
    constexpr int Count = 9000;
    const QColor blue(0, 0, 255), red(255, 0, 0);
    auto name = [](int i) { return QString("名%1").arg(i); };
    auto colour = [&](int i) { return i % 2 == 0 ? blue : red; };
    enum Way { Bulk, Appended, OneByOne };
    for (Way way : {Bulk, Appended, OneByOne}) {
        SCOPED_TRACE(int(way));
        fill({});
        grid.setColComboList(2, "#1;甲|#2;乙");
        QVector<GridRowData> data;
        for (int i = 0; i < Count; ++i)
            data.append({{QString::number(i + 1), name(i), QString::number(i % 2 + 1)}, colour(i)});
        if (way == Bulk) {
            grid.setRows(Count + 1);
            grid.setRowsData(1, data);
        } else if (way == Appended) {
            grid.appendRowsData(data.mid(0, 10));
            grid.appendRowsData(data.mid(10));
        } else {
            grid.setRows(Count + 1);
            grid.setRedraw(0);
            for (int i = 0; i < Count; ++i) {
                for (int c = 0; c < 3; ++c)
                    grid.setTextMatrix(i + 1, c, data[i].texts[c]);
                grid.setCellForeColor(i + 1, 0, i + 1, 2, colour(i));
            }
            grid.setRedraw(1);
        }
        ASSERT_EQ(grid.rows(), Count + 1);
        for (int row : {1, 2, 4500, 8999, Count}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(grid.textMatrix(row, 0), QString::number(row));
            EXPECT_EQ(grid.textMatrix(row, 1), name(row - 1));
            EXPECT_EQ(grid.textMatrix(row, 2), row % 2 == 1 ? "甲" : "乙") << "codes become their entries";
            EXPECT_EQ(grid.valueMatrix(row, 2), row % 2 == 1 ? 1.0 : 2.0);
            EXPECT_EQ(grid.cellForeColor(row, 2), colour(row - 1));
            EXPECT_EQ(grid.cellBackColor(row, 1), grid.backColor());
        }
        EXPECT_EQ(grid.textMatrix(0, 1), "氏名") << "the header stays";
        grid.setColComboList(2, "");
    }

    showGrid();
    recordEvents();
    events.clear();
    grid.setRow(8000);
    grid.showCell(8000, 1);
    EXPECT_EQ(grid.row(), 8000);
    EXPECT_EQ(events, QStringList({"after -1>8000", "row 8000"}));
    events.clear();
    grid.setTopRow(8500);
    QApplication::processEvents();
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(8501, 1));
    EXPECT_EQ(grid.row(), 8501);
    EXPECT_EQ(events, QStringList({"after 8000>8501", "row 8501"}));
    EXPECT_EQ(grid.textMatrix(grid.row(), 1), name(8500));
}

// A bulk write touches only texts and the text colour, keeps other cell
// properties and the current row, and refuses rows that are not there.
TEST_F(GridControlTest, RowsDataWriteOnlyTextsAndTextColour) {
    fill({"a", "b", "c"});
    grid.setCellBackColor(2, 0, 2, 2, Qt::yellow);
    grid.setCellFontBold(2, 1, 2, 1, true);
    grid.setRow(2);
    recordEvents();
    grid.setRowsData(2, {{{"9", "x"}, QColor()}, {{"8", "y", "z"}, Qt::red}});
    EXPECT_EQ(column(1), QStringList({"a", "x", "y"}));
    EXPECT_EQ(column(0), QStringList({"1", "9", "8"}));
    EXPECT_EQ(grid.cellBackColor(2, 1), QColor(Qt::yellow));
    EXPECT_TRUE(grid.cellFontBold(2, 1));
    EXPECT_EQ(grid.cellForeColor(2, 1), grid.foreColor()) << "an invalid colour leaves the colour alone";
    EXPECT_EQ(grid.cellForeColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_THROW(grid.setRowsData(3, {{{"a"}, QColor()}, {{"b"}, QColor()}}), RuntimeError);
    EXPECT_THROW(grid.setRowsData(0, {{{"a"}, QColor()}}), RuntimeError) << "the header is no data row";
}

TEST_F(GridControlTest, WidthsInTwips) {
    fill({"a"});
    grid.setColWidth(1, 2400);
    EXPECT_NEAR(grid.colWidth(1), 2400, 1440 / grid.logicalDpiX() + 1);
    EXPECT_EQ(grid.table()->columnWidth(1), qRound(2400.0 * grid.logicalDpiX() / 1440));
}

// A list fitted to its columns is as wide as its shown columns beside the
// scroll bar: a hidden column takes no room, and every shown one counts.
TEST_F(GridControlTest, FittedWidthTakesInEveryShownColumn) {
    fill({"a", "b"});
    grid.setColWidth(0, 1440);
    grid.setColWidth(1, 2880);
    grid.setColWidth(2, 720);
    QTableView* view = grid.table();
    const int frameAndBar = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    grid.fitWidthToColumns();
    EXPECT_EQ(grid.width(), frameAndBar + view->columnWidth(0) + view->columnWidth(1) + view->columnWidth(2));
    grid.setColHidden(2, true);
    grid.fitWidthToColumns();
    EXPECT_EQ(grid.width(), frameAndBar + view->columnWidth(0) + view->columnWidth(1));
}

} // namespace

// A marked column shows each run of equal labels as one cell; empty cells and
// unmarked columns never merge, and the view follows later changes.
TEST_F(GridControlTest, MergedColumnShowsRunsOfEqualTextsAsOneCell) {
    fill({"配偶者", "子", "子", "子", "", "", "親"});
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 2, grid.textMatrix(r, 1));
    grid.setColMerge(1, true);
    grid.setMergeCells(3);
    struct Case {
        int row;
        int first;
        int last;
    } cases[] = {{1, 1, 1}, {2, 2, 4}, {3, 2, 4}, {4, 2, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        int first = 0, last = 0;
        grid.mergedRange(c.row, 1, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        grid.mergedRange(c.row, 2, first, last); // same texts, column not marked
        EXPECT_EQ(first, c.row);
        EXPECT_EQ(last, c.row);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.table()->rowSpan(1, 1), 3); // view rows count from the first data row
    EXPECT_EQ(grid.table()->rowSpan(4, 1), 1);
    EXPECT_EQ(grid.table()->rowSpan(1, 2), 1);
    EXPECT_EQ(grid.textMatrix(3, 1), "子"); // the cells themselves stay apart

    grid.setTextMatrix(3, 1, "孫");
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.table()->rowSpan(1, 1), 1);
    int first = 0, last = 0;
    grid.mergedRange(2, 1, first, last);
    EXPECT_EQ(last, 2);

    grid.setMergeCells(0);
    QCoreApplication::processEvents();
    grid.mergedRange(4, 1, first, last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);
}

// What each selecting gesture selects: any rectangle with range selection,
// whole columns and rows by their headers; one cell, or one row, as before
// in the grids that keep the plain selection, whose headers select nothing.
TEST_F(GridControlTest, RangeSelectionTakesRectanglesOthersKeepTheirs) {
    enum Mode { Range, Cell, WholeRow };
    struct Bounds {
        int row1, col1, row2, col2;
        bool operator==(const Bounds& o) const {
            return row1 == o.row1 && col1 == o.col1 && row2 == o.row2 && col2 == o.col2;
        }
    };
    const Bounds none{-1, -1, -1, -1};
    QWidget* cells = grid.table()->viewport();
    QHeaderView* columns = grid.table()->horizontalHeader();
    QHeaderView* rows = grid.table()->verticalHeader();
    auto columnHeader = [&](int col, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(columns->viewport(), Qt::LeftButton, keys,
                          QPoint(columns->sectionViewportPosition(col) + columns->sectionSize(col) / 2,
                                 columns->height() / 2));
    };
    const struct Case {
        const char* name;
        std::function<void()> gesture;
        Bounds range, cell, wholeRow;
    } cases[] = {
        {"drag",
         [&] {
             QTest::mousePress(cells, Qt::LeftButton, {}, cellCentre(1, 0));
             QTest::mouseMove(cells, cellCentre(2, 1));
             QTest::mouseMove(cells, cellCentre(3, 1));
             QTest::mouseRelease(cells, Qt::LeftButton, {}, cellCentre(3, 1));
         },
         {1, 0, 3, 1}, {3, 1, 3, 1}, {3, 0, 3, 2}},
        {"Shift+click",
         [&] {
             QTest::mouseClick(cells, Qt::LeftButton, {}, cellCentre(1, 0));
             QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, cellCentre(3, 2));
         },
         {1, 0, 3, 2}, {3, 2, 3, 2}, {3, 0, 3, 2}},
        {"Shift+arrows",
         [&] {
             QTest::mouseClick(cells, Qt::LeftButton, {}, cellCentre(2, 1));
             QTest::keyClick(grid.table(), Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(grid.table(), Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(grid.table(), Qt::Key_Right, Qt::ShiftModifier);
         },
         {2, 1, 4, 2}, {4, 2, 4, 2}, {4, 0, 4, 2}},
        {"Ctrl+A", [&] { QTest::keyClick(grid.table(), Qt::Key_A, Qt::ControlModifier); },
         {1, 0, 5, 2}, none, none},
        {"column header", [&] { columnHeader(1); }, {1, 1, 5, 1}, none, none},
        {"column headers with Shift",
         [&] {
             columnHeader(0);
             columnHeader(1, Qt::ShiftModifier);
         },
         {1, 0, 5, 1}, none, none},
        {"row header",
         [&] {
             if (rows->isVisible()) // no user can click a hidden header
                 QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                   QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2));
         },
         {2, 0, 2, 2}, none, none},
    };
    fill({"a", "b", "c", "d", "e"});
    showGrid();
    for (const Mode mode : {Range, Cell, WholeRow}) {
        grid.setRangeSelection(mode == Range);
        grid.setWholeRowSelection(mode == WholeRow);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == Range ? " / range" : mode == Cell ? " / cell" : " / row"));
            grid.setRow(-1);
            grid.table()->clearSelection();
            c.gesture();
            Bounds got{};
            grid.selectedRange(got.row1, got.col1, got.row2, got.col2);
            const Bounds& expected = mode == Range ? c.range : mode == Cell ? c.cell : c.wholeRow;
            EXPECT_TRUE(got == expected) << got.row1 << "," << got.col1 << " - " << got.row2 << "," << got.col2;
            if (!(expected == none)) {
                EXPECT_GE(grid.row(), 1) << "a selection always has a current cell";
            }
        }
    }
}
