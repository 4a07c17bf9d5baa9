/*
 * Works out the program's folders and files afresh on each call; nothing is cached and no folder
 * is created. Two static strings hold the overrides, and while one is empty the normal search or
 * the platform's location applies. The paths derived from either folder therefore follow a change
 * of its override at once.
 */
#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& materialOverride() {
    static QString folder;
    return folder;
}
QString& appDataOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString MaterialFolder() {
    if (!materialOverride().isEmpty())
        return materialOverride();
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString beside = exeDir + QStringLiteral("/Material");
    if (QFileInfo(beside).isDir())
        return beside;
    // With the executable in /usr/bin this gives /usr/share/tavelune/Material.
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/tavelune/Material"));
    if (QFileInfo(installed).isDir())
        return installed;
    return beside;
}

void SetMaterialFolder(const QString& folder) {
    // cleanPath also drops a trailing separator, so callers can append "/..." to the result.
    materialOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString AppDataFolder() {
    if (!appDataOverride().isEmpty())
        return appDataOverride();
    // Qt builds this location from the organization and application names, so both must be set
    // before the first call.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void SetAppDataFolder(const QString& folder) {
    appDataOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString DataFolderRoot() {
    return AppDataFolder() + QStringLiteral("/Data");
}

QString GroupFolder() {
    return DataFolderRoot() + QLatin1Char('/') + GroupFolderName;
}

QString SettingsFilePath() {
    return AppDataFolder() + QStringLiteral("/Quorvane.ini");
}

QString DesktopFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QDir::homePath() : QDir::cleanPath(desktop);
}

QString ManualFilePath() {
    return QFileInfo(MaterialFolder() + QStringLiteral("/../ManualFree.pdf")).absoluteFilePath();
}
