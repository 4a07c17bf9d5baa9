#include "platform/ui/widgets/ModalForm.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) {
    // The buttons named here and no others: a form is answered, never
    // minimised out of sight of the window waiting for it, nor maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}

int ModalForm::titleBarWidth() const {
    // The title bar's font where the platform names one; bold, as most
    // desktops draw titles, which is the wider.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A title bar is about two lines of its font high and its buttons square
    // to it, with a margin. Many desktops centre the title, so the close
    // box's room is kept on both sides.
    const int button =
        std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 2 * metrics.height()) + 8;
    return metrics.horizontalAdvance(windowTitle()) + 2 * button;
}

void ModalForm::fitTitle() {
    const int need = titleBarWidth();
    QLayout* top = layout();
    auto* box = qobject_cast<QBoxLayout*>(top);
    auto* grid = qobject_cast<QGridLayout*>(top);
    const bool vertical =
        box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
    if (vertical || grid) {
        // An empty item as wide as the title: the layout's size, fixed or
        // not, then holds it; it takes no height and no spacing.
        const QMargins margins = top->contentsMargins();
        const int width = std::max(0, need - margins.left() - margins.right());
        if (!m_titleStrut) {
            m_titleStrut = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (grid)
                grid->addItem(m_titleStrut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
            else
                box->addItem(m_titleStrut);
        } else {
            m_titleStrut->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        top->invalidate();
        top->activate();
    } else if (minimumWidth() < need) {
        setMinimumWidth(need);
    }
    if (width() < need)
        resize(need, height());
}

void ModalForm::showEvent(QShowEvent* event) {
    fitTitle();
    QDialog::showEvent(event);
}

void ModalForm::changeEvent(QEvent* event) {
    if ((event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange) && isVisible())
        fitTitle();
    QDialog::changeEvent(event);
}

void ModalForm::reject() {
    closeBoxClicked();
}

void ModalForm::finishControls(std::initializer_list<QWidget*> tabOrder) {
    QWidget* previous = nullptr;
    for (QWidget* widget : tabOrder) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QHBoxLayout* ModalForm::buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QPushButton* ModalForm::escapeButton() const {
    auto* cancel = findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    return cancel && cancel->isVisibleTo(this) && cancel->isEnabled() ? cancel : nullptr;
}

void ModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (QPushButton* cancel = escapeButton()) {
            event->accept();
            cancel->click();
            return;
        }
        if (!m_escAsCloseBox) {
            event->accept(); // no cancel key: the form stays as it is
            return;
        }
    }
    // Enter presses the default button, if the form made one; a let Esc
    // rejects, which runs closeBoxClicked().
    QDialog::keyPressEvent(event);
}
