#include "platform/ui/UiServices.h"

#include <QtGlobal>

namespace {

UiServices* g_current = nullptr;

} // namespace

UiServices& UiServices::current() {
    // The program installs the desktop's services before its first window and
    // every test program a scripted double, so none in force is a fault of
    // the program's start-up, not something to answer for the user.
    if (!g_current)
        qFatal("UiServices::current: no services installed");
    return *g_current;
}

UiServices* UiServices::install(UiServices* services) {
    UiServices* previous = g_current;
    g_current = services;
    return previous;
}

int UiServices::choiceBox(const ChoiceBoxRequest& request) {
    return int(request.buttons.size()) - 1;
}

bool UiServices::printDialog(QPrinter&, QWidget*) {
    return false;
}

QStringList UiServices::installedPrinters() {
    return QStringList();
}
