#include "platform/ui/widgets/BusyPointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

BusyPointer::BusyPointer() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The work that follows keeps the event loop away; let the new pointer show first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyPointer::~BusyPointer() {
    QGuiApplication::restoreOverrideCursor();
}
