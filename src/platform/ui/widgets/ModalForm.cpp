#include "platform/ui/widgets/ModalForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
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

void ModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !m_escAsCloseBox) {
        event->accept(); // no cancel key: the form stays as it is
        return;
    }
    // Enter presses the default button, if the form made one; a let Esc
    // rejects, which runs closeBoxClicked().
    QDialog::keyPressEvent(event);
}
