/*
 * Builds and adjusts the forms' controls and keeps no state of its own: what a function sets lives
 * in the control. The longer textBox and codeBox both start from the short textBox and add their
 * limit and input mode through InputLimit. showDefaultOrOwn leaves the look of both its states to
 * setLocked.
 */
#include "platform/ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSizePolicy>

QPushButton* FormKit::pushButton(const QString& caption, QWidget* parent, const char* name) {
    auto* button = new QPushButton(caption, parent);
    if (name)
        named(button, name);
    // Qt turns this on for a button whose parent is a dialog, and Enter could then press it.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* FormKit::textBox(QWidget* parent, const char* name) {
    return named(new QLineEdit(parent), name);
}

QLineEdit* FormKit::textBox(QWidget* parent, const char* name, InputLimit::ImeMode ime, int byteLimit) {
    QLineEdit* box = textBox(parent, name);
    if (byteLimit > 0)
        InputLimit::setByteLimit(box, byteLimit);
    InputLimit::setImeMode(box, ime);
    return box;
}

void FormKit::setLocked(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    QPalette palette = box->palette();
    // Taken from a fresh default palette, not the box's own, whose Base an earlier lock may have
    // overwritten; so unlocking finds the window colour again.
    const QColor background = QPalette().color(QPalette::Active, locked ? QPalette::Button : QPalette::Base);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    box->setPalette(palette);
}

void FormKit::showDefaultOrOwn(const QCheckBox* change, QLineEdit* box, const QString& strDefault) {
    if (change->isChecked()) {
        setLocked(box, false);
    } else {
        // Replaces whatever the user had typed; ticking again starts from the default, not from
        // the lost entry.
        box->setText(strDefault);
        setLocked(box, true);
    }
}

QFrame* FormKit::rowFrame(QWidget* parent, std::initializer_list<QWidget*> controls) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        control->setParent(frame);
        row->addWidget(control);
    }
    row->addStretch();
    return frame;
}

QLineEdit* FormKit::codeBox(QWidget* parent, const char* name, int chars) {
    QLineEdit* box = textBox(parent, name);
    InputLimit::setCharLimit(box, chars);
    InputLimit::setImeMode(box, InputLimit::ImeMode::Off);
    return box;
}

void FormKit::fitWidthTo(QWidget* control, const QString& sample) {
    // Measured once, in the font of this moment, so set the font first. A sample 60 pixels wide
    // gives a width of 72.
    control->setFixedWidth(control->fontMetrics().horizontalAdvance(sample) + 12);
}

void FormKit::keepPlaceWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

void FormKit::setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    // Disabled is left out, unlike in setLocked, so that the style's grey stays.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    control->setPalette(palette);
}
