#include "document/DataFolders.h"

#include "common/AppPaths.h"
#include "common/mdlSetIniFile.h"
#include "document/DiagramFolder.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

RuntimeError DataFolderError(const QString& path) {
    return RuntimeError(ErrorNumber::PathFileAccessError,
                        QStringLiteral("パス/ファイル アクセス エラーです。 (%1)").arg(QDir::toNativeSeparators(path)));
}

void PrepareDataFolders() {
    QDir root(DataFolderRoot());
    if (!root.exists() && !QDir().mkpath(root.path()))
        throw DataFolderError(root.path());
    if (QFileInfo(GroupFolder()).isDir()) {
        // An existing group folder is left as it is, but for a save that a
        // crash cut short: that is completed or undone.
        DiagramFolder::RecoverInterruptedSaves(GroupFolder());
        return;
    }
    // The new group folder is built aside and renamed into place once its
    // Group.ini is written, so that no group folder exists without one.
    const QString aside = GroupFolder() + QStringLiteral(".new");
    QDir(aside).removeRecursively();
    if (!QDir().mkpath(aside) ||
        !WriteIniString(aside + QStringLiteral("/Group.ini"), QStringLiteral("Group"), QStringLiteral("Name"),
                        GroupDisplayName) ||
        !QDir().rename(aside, GroupFolder())) {
        QDir(aside).removeRecursively();
        throw DataFolderError(GroupFolder());
    }
}

void PrepareSettingsFile() {
    const QString target = SettingsFilePath();
    if (QFileInfo::exists(target))
        return;
    QFile source(MaterialFolder() + QStringLiteral("/Quorvane.ini"));
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QByteArray defaults = source.readAll();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(defaults) != defaults.size() || !file.commit())
        throw DataFolderError(target);
}
