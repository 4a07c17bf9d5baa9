/*
 * Packs the arguments of each call into a request and returns the answer of the services in force
 * unchanged. ShowErrorBox goes through MsgBox, and that through MsgBoxWithList, so the three share
 * one way to messageBox, while MsgChoice has its own to choiceBox. Services must be installed
 * before the first call, since current() ends the program without them.
 */
#include "platform/ui/MsgBox.h"

#include "platform/core/RuntimeError.h"

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton,
                 QWidget* parent) {
    return MsgBoxWithList(text, QString(), buttons, icon, title, defaultButton, parent);
}

MsgResult MsgBoxWithList(const QString& text, const QString& list, MsgButtons buttons, MsgIcon icon,
                         const QString& title, int defaultButton, QWidget* parent) {
    MsgBoxRequest request;
    request.text = text;
    request.list = list;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.parent = parent;
    return UiServices::current().messageBox(request);
}

int MsgChoice(const QString& text, const QStringList& buttons, MsgIcon icon, const QString& title, int defaultButton,
              QWidget* parent) {
    ChoiceBoxRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.parent = parent;
    return UiServices::current().choiceBox(request);
}

void ShowErrorBox(const QString& procedureName, const RuntimeError& error, const QString& separator, QWidget* parent) {
    // Number 13 with the description "Type mismatch" and one blank reads "13 Type mismatch". The
    // answer is dropped, as OK is the only button.
    MsgBox(QString::number(error.number()) + separator + error.description(), MsgButtons::OK, MsgIcon::Critical,
           procedureName, 1, parent);
}
