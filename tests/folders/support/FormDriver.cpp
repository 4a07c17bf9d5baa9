#include "folders/support/FormDriver.h"

void click(const QWidget& form, const char* name) {
    if (auto* button = control<QAbstractButton>(form, name))
        button->click();
}

void type(const QWidget& form, const char* name, const QString& text) {
    if (auto* box = control<QLineEdit>(form, name)) {
        box->selectAll();
        box->insert(text);
    }
}
