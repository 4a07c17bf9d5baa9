#pragma once
// Helpers for driving the entry dialogs as a user: clicking grid cells and
// answering the dialogs a dialog opens in its turn.
#include <QString>
#include <Qt>
#include <deque>
#include <functional>
#include <vector>

class GridControl;
class QDialog;
class QWidget;
class frmInpDate;

// Presses and releases a mouse button on a cell of a grid (the grid's
// window must be shown, so that the cell has a place).
void clickCell(GridControl* grid, int row, int col, Qt::MouseButton button = Qt::LeftButton);
void doubleClickCell(GridControl* grid, int row, int col);

// The era list row of an era name, -1 when absent.
int eraRow(const frmInpDate& dialog, const QString& era);

// Answers the dialogs that a form shows modally, in order: each step is run
// on the next dialog instead of showing it. The test fails on a dialog
// nobody scripted and on steps left unused.
class NestedDialogs {
public:
    ~NestedDialogs();
    void then(std::function<void(QDialog&)> step) { m_steps.push_back(std::move(step)); }
    // Fills the date dialog as a user would and closes it with its button.
    void thenDate(std::function<void(frmInpDate&)> step);
    void run(QDialog& dialog);
    int shown() const { return m_shown; }

private:
    std::deque<std::function<void(QDialog&)>> m_steps;
    int m_shown = 0;
};

// Lays the shown dialog out and checks what a reader would see: every visible
// control inside the dialog and no two of them overlapping. When the
// environment names a folder in QUORVANE_SCREENSHOTS, the dialog is also
// written there as <name>.png for a person to look at.
void checkLayout(QWidget& dialog, const QString& name);
// Shows the dialog and checks that it is as wide as its title needs and that
// every caption has the width it asks for; no minimise or maximise button.
void checkFitsTitleAndCaptions(QWidget& dialog);

// Where Tab takes the focus in the shown dialog: the name of the control
// that has it at start, then after each of steps presses of Tab (a control
// without a name is named by its nearest named parent, a grid's table by
// the grid).
std::vector<QString> tabChain(QWidget& dialog, QWidget* start, int steps);
