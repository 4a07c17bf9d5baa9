#pragma once
// Pictures of windows for a person to look at: with QUORVANE_SCREENSHOTS set
// to a folder, the window is shown, painted, saved there as name.png and
// hidden again; without it nothing happens. For widget tests only.
#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

inline void SaveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    window.hide();
}
