/*
 * Routes the close box and the Enter and Esc keys away from QDialog's built-in closing, so a
 * derived dialog ends through its own handlers.
 */
#include "folders/ButtonDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

ButtonDialog::ButtonDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// The base reject() is not called, so the window stays open unless closeBoxClicked() hides it.
void ButtonDialog::reject() {
    closeBoxClicked();
}

void ButtonDialog::finishControls(std::initializer_list<QWidget*> tabOrder) {
    QWidget* previous = nullptr;
    for (QWidget* widget : tabOrder) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    // The search covers nested children, but only buttons that exist by now; QPushButton turns
    // auto-default on inside a QDialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QHBoxLayout* ButtonDialog::buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void ButtonDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted here, the key never reaches QDialog's own handling.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
