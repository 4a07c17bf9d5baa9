#pragma once
// Drives the forms of saved-diagram dialogs as a user would, without a modal
// loop: controls are found by their design names.
#include "platform/ui/widgets/ModalForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

template <typename T> T* control(const QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// Presses a button (nothing happens when it is disabled, as for a user).
void click(const QWidget& form, const char* name);
// Replaces a text box's text as typing over it would.
void type(const QWidget& form, const char* name, const QString& text);
// Cancel, and then the close box, each on a fresh form from open: the form
// hides and IsOK stays false.
void expectCancelAndCloseBoxEndWithoutOk(const std::function<std::unique_ptr<OkForm>()>& open);
