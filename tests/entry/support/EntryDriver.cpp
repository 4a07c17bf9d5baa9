/*
 * Drives dialogs with synthetic mouse and key events and inspects the widgets that result,
 * reporting through gtest expectations. Modal dialogs are answered from a queue: then() and
 * thenDate() append steps, run() takes one from the front per dialog, and the destructor reports
 * leftovers. The layout checks walk the dialog's child widgets; checkLayout() compares rectangles
 * and then hands over to checkFitsTitleAndCaptions() for widths. Both show the dialog and process
 * pending events first, because sizes and positions are settled only then.
 */
#include "entry/support/EntryDriver.h"

#include "entry/frmInpDate.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Rows count from the grid's top, headings included, while the table's model starts below them:
// with one fixed row, grid row 3 is model row 2. The point is in viewport coordinates, so events
// using it must go to the viewport. A heading row gives an invalid index and no usable place.
QPoint cellCentre(GridControl* grid, int row, int col) {
    QTableView* table = grid->table();
    const int tableRow = row - grid->fixedRows();
    return table->visualRect(table->model()->index(tableRow, col)).center();
}
} // namespace

void clickCell(GridControl* grid, int row, int col, Qt::MouseButton button) {
    QTest::mouseClick(grid->table()->viewport(), button, {}, cellCentre(grid, row, col));
}

void doubleClickCell(GridControl* grid, int row, int col) {
    // Taken once, before the first click, so both events land on the same spot even if the click
    // changes the grid.
    const QPoint at = cellCentre(grid, row, col);
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->table()->viewport(), Qt::LeftButton, {}, at);
}

int eraRow(const frmInpDate& dialog, const QString& era) {
    // Starts at row 0, so the top row of the list can match too.
    for (int r = 0; r < dialog.vsfgCal->rows(); ++r) {
        if (dialog.vsfgCal->textMatrix(r, 0) == era)
            return r;
    }
    return -1;
}

// EXPECT and not ASSERT, since an ASSERT cannot return out of a destructor. The object has to die
// inside the test for the failure to count against it.
NestedDialogs::~NestedDialogs() {
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " scripted dialog(s) never shown";
}

// The closure keeps its own copy of step, as it runs long after this call. With another kind of
// dialog the ASSERT leaves only the closure, so step is skipped while the test body goes on.
void NestedDialogs::thenDate(std::function<void(frmInpDate&)> step) {
    then([step](QDialog& dialog) {
        auto* date = qobject_cast<frmInpDate*>(&dialog);
        ASSERT_NE(date, nullptr) << "expected the date dialog";
        step(*date);
    });
}

void NestedDialogs::run(QDialog& dialog) {
    // Counts unexpected dialogs as well, so shown() can exceed the number of steps scripted.
    ++m_shown;
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return;
    }
    // The step leaves the queue before it runs, because it may itself open a dialog and re-enter
    // run(). With steps A and B queued, a dialog opened by A gets B; popping afterwards would run
    // A again.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step(dialog);
}

namespace {
// The controls a reader sees as one thing: buttons, labels, boxes and grids.
bool isLeafControl(const QWidget* widget) {
    // Must come before the parent tests, so that a grid counts as one control wherever it sits.
    if (qobject_cast<const GridControl*>(widget))
        return true;
    // Direct children of a grid or scroll area, such as its viewport, are parts of it and would be
    // reported as overlapping it.
    if (widget->parentWidget() && (qobject_cast<const GridControl*>(widget->parentWidget()) ||
                                   qobject_cast<const QAbstractScrollArea*>(widget->parentWidget())))
        return false;
    // Deeper descendants of a grid are left out for the same reason.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const GridControl*>(p))
            return false;
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget);
}
} // namespace

void checkLayout(QWidget& dialog, const QString& name) {
    dialog.show();
    QApplication::processEvents();
    struct Placed {
        QString name;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&dialog) || !isLeafControl(child))
            continue;
        // Mapped to the dialog, since controls in different containers have positions that cannot
        // be compared directly.
        const QRect rect(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        const QString label =
            child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className()) : child->objectName();
        const QString text = qobject_cast<QLabel*>(child)            ? qobject_cast<QLabel*>(child)->text()
                             : qobject_cast<QAbstractButton*>(child) ? qobject_cast<QAbstractButton*>(child)->text()
                                                                     : QString();
        const QString who = label + QLatin1Char(' ') + text;
        EXPECT_TRUE(dialog.rect().contains(rect)) << who.toStdString() << " lies outside the dialog";
        EXPECT_FALSE(rect.isEmpty()) << who.toStdString() << " has no size";
        // Comparing with earlier controls only tests each pair once. Edges may touch: a control at
        // x 0 of width 100 ends at pixel 99, so a neighbour at 100 passes and one at 99 fails.
        for (const Placed& other : placed) {
            EXPECT_FALSE(rect.intersects(other.rect)) << who.toStdString() << " overlaps " << other.name.toStdString();
        }
        placed.push_back({who, rect});
    }
    checkFitsTitleAndCaptions(dialog);
    // Reached even when checks above failed, so a faulty layout can be looked at too.
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        dialog.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

// Gives steps + 1 names, the first being the start, or fewer when the focus is lost on the way.
std::vector<QString> tabChain(QWidget& dialog, QWidget* start, int steps) {
    dialog.show();
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog, 1000);
    // Set after the wait for activation, whose outcome is ignored: focusWidget() answers for the
    // dialog even when its window is not active.
    start->setFocus(Qt::TabFocusReason);
    auto nameOf = [&dialog](QWidget* widget) {
        // Stops below the dialog, so its own name never stands in for a nameless control; such a
        // control goes by its class name.
        for (QWidget* w = widget; w && w != &dialog; w = w->parentWidget()) {
            if (!w->objectName().isEmpty())
                return w->objectName();
        }
        return widget ? QString::fromLatin1(widget->metaObject()->className()) : QStringLiteral("(none)");
    };
    std::vector<QString> names{nameOf(dialog.focusWidget())};
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = dialog.focusWidget();
        // The loss is already in the list as "(none)", added by the round before.
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        names.push_back(nameOf(dialog.focusWidget()));
    }
    return names;
}

void checkFitsTitleAndCaptions(QWidget& dialog) {
    dialog.show();
    QApplication::processEvents();
    // Only a ModalForm can tell how wide its title bar must be; other widgets skip this check.
    if (auto* form = qobject_cast<ModalForm*>(&dialog)) {
        EXPECT_GE(dialog.width(), form->titleBarWidth())
            << "the title " << dialog.windowTitle().toStdString() << " is cut";
    }
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        << dialog.windowTitle().toStdString();
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&dialog))
            continue;
        QString text;
        // A wrapping label may be narrower than its hint, as its text can run over several lines;
        // its text stays empty here and it is passed over.
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            text = button->text();
        if (text.isEmpty())
            continue;
        EXPECT_GE(child->width(), child->sizeHint().width()) << "the caption " << text.toStdString() << " is cut";
    }
}
