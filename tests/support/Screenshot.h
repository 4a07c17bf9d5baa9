#pragma once
// Pictures of windows. SaveScreenshot is for a person to look at: with
// QUORVANE_SCREENSHOTS set to a folder, the window is shown, painted, saved
// there as name.png and hidden again; without it nothing happens.
// TakeScreenshot paints the widget as it stands into an image that a test
// checks (PaintedImage), and keeps it there as well when the folder is set. For widget tests
// only.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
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

// The widget as painted now.
inline QImage PaintedImage(QWidget& widget) {
    QApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// With QUORVANE_SCREENSHOTS set, keeps the picture there as name.png,
// making the folder first: tests run in parallel, and a picture saved before
// any other test has made the folder would be lost without a word.
inline void KeepPicture(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// With QUORVANE_SCREENSHOTS set, keeps the whole screen as name.png: the
// windows as they lie, with a tool tip or a menu over them.
inline void KeepScreenPicture(const QString& name) {
    if (qEnvironmentVariable("QUORVANE_SCREENSHOTS").isEmpty())
        return;
    QApplication::processEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        KeepPicture(screen->grabWindow(0).toImage(), name);
}

inline QImage TakeScreenshot(QWidget& widget, const QString& name) {
    const QImage image = PaintedImage(widget);
    KeepPicture(image, name);
    return image;
}

// The colour the picture of `top` shows in the middle of `part`, one of its
// descendants.
inline QColor ColourShownAt(const QImage& picture, const QWidget& top, const QWidget& part) {
    const QPoint at = part.mapTo(&top, part.rect().center());
    return QColor(picture.pixel(at));
}
