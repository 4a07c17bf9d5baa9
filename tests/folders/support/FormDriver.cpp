/*
 * Presses buttons and fills text boxes found by name, and checks that both ways of abandoning a
 * form hide it without OK.
 */
#include "folders/support/FormDriver.h"

void click(const QWidget& form, const char* name) {
    if (auto* button = control<QAbstractButton>(form, name))
        button->click();
}

void type(const QWidget& form, const char* name, const QString& text) {
    if (auto* box = control<QLineEdit>(form, name)) {
        // With everything selected, insert replaces the old text and, like typing, is held to any
        // validator.
        box->selectAll();
        box->insert(text);
    }
}

void expectCancelAndCloseBoxEndWithoutOk(const std::function<std::unique_ptr<OkForm>()>& open) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cmdCancel");
        std::unique_ptr<OkForm> form = open();
        form->show();
        if (closeBox)
            form->close();
        else
            click(*form, "cmdCancel");
        EXPECT_FALSE(form->IsOK());
        EXPECT_FALSE(form->isVisible());
    }
}
