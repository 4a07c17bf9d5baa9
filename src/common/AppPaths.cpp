#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& materialOverride() {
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
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/tavelune/Material"));
    if (QFileInfo(installed).isDir())
        return installed;
    return beside;
}

void SetMaterialFolder(const QString& folder) {
    materialOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}
