// Saving a diagram folder all or nothing. The new folder is written whole
// beside the group folder, synced, marked complete by a rename, and only
// then swapped in for the old one by two renames; the old one is removed
// last. Every state a crash can leave between those steps has one meaning,
// which RecoverInterruptedSaves completes or undoes:
//   <root>/.saving-<group>-<name>    being written: incomplete, removed
//   <root>/.saved-<group>-<name>     complete new content, not yet in place
//   <root>/.replaced-<group>-<name>  the old content, moved out of the way
//   <root>/.newdiagram-*             a new diagram not yet in the group folder
//   <root>/.<group>.deleting.<name>.<n>  a diagram being deleted: removed
// where <root> is the folder that holds the group folder.
#include "document/DiagramFolder.h"

#include "common/AppPaths.h"
#include "document/DiagramFolderFiles.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace DiagramFolder {
namespace {

const QString SaveTitle = QStringLiteral("保存");
const QString SavingPrefix = QStringLiteral(".saving-");
const QString SavedPrefix = QStringLiteral(".saved-");
const QString ReplacedPrefix = QStringLiteral(".replaced-");
const QString NewDiagramPrefix = QStringLiteral(".newdiagram-");
const QString DeletingInfix = QStringLiteral(".deleting.");

// A failure already reported by its own box (the store's, or the drawing's).
struct Reported {};

QString rootOf(const QString& groupFolder) {
    return QFileInfo(QDir::cleanPath(groupFolder)).absolutePath();
}

// The aside name of a diagram folder for one stage of its save.
QString asideName(const QString& prefix, const QString& folderPath) {
    const QFileInfo folder(QDir::cleanPath(folderPath));
    const QString group = QFileInfo(folder.absolutePath()).fileName();
    return QDir(rootOf(folder.absolutePath())).filePath(prefix + group + QLatin1Char('-') + folder.fileName());
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(path));
    return file.readAll();
}

// Removes a folder and what it holds, through the counted file operations.
void removeFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!info.isDir() || info.isSymLink()) {
        FileOps::remove(path);
        return;
    }
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext())
        removeFolder(it.next());
    if (!QDir().rmdir(path))
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("フォルダを削除できません。") + QDir::toNativeSeparators(path));
}

// Removes what is left of a save; a failure here loses nothing, and the
// next start removes the rest.
void removeQuietly(const QString& path) {
    try {
        removeFolder(path);
    } catch (const RuntimeError&) {
    }
}

void makeFolder(const QString& path) {
    if (!QDir().mkdir(path))
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("フォルダを作成できません。") + QDir::toNativeSeparators(path));
}

// Writes the diagram into the empty folder into: the other files of
// fromFolder copied, the person database copied from dbSource and then
// written when blnWritePersons, the drawing, the memo and Data.ini (the
// other lines of fromFolder's kept); every file and the folder synced.
void writeFolder(const QString& into, const QString& fromFolder, const QString& dbSource, DiagramState& state,
                 const DiagramFileData& data, bool blnWritePersons) {
    const QDir to(into);
    const QStringList written = {IniFileName, PersonDbName, DrawingFileName, MemoFileName};
    if (!fromFolder.isEmpty()) {
        for (const QFileInfo& other : QDir(fromFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!written.contains(other.fileName()) && !other.fileName().startsWith(PersonDbName))
                FileOps::writeNew(to.filePath(other.fileName()), readWhole(other.filePath()));
        }
    }
    const QString dbPath = to.filePath(PersonDbName);
    FileOps::writeNew(dbPath, readWhole(dbSource));
    // An installed template may be read-only; its copy is the diagram's own.
    QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        FileOps::writeNew(to.filePath(DrawingFileName), CanvasFile::toBytes(state.Document));
    } catch (const RuntimeError&) {
        MsgBox(QStringLiteral("図面の保存に失敗しました。"), MsgButtons::OK, MsgIcon::Critical, SaveTitle);
        throw Reported();
    }
    if (!data.Memo.isEmpty())
        FileOps::writeNew(to.filePath(MemoFileName), MemoBytes(data.Memo));
    const QString fromIni = fromFolder.isEmpty() ? QString() : QDir(fromFolder).filePath(IniFileName);
    FileOps::writeNew(to.filePath(IniFileName), DataIniBytes(fromIni, state, data));
    if (blnWritePersons && !state.gclsPerson.WriteToDB(dbPath)) {
        MsgBox(QStringLiteral("人物情報の保存に失敗しました。"), MsgButtons::OK, MsgIcon::Critical, SaveTitle);
        throw Reported();
    }
    FileOps::syncFile(dbPath);
    FileOps::syncFolder(into);
}

// Puts the complete folder saved in place of folderPath: folderPath moves to
// its replaced name, saved takes its place, both folders synced. On a
// failure the old folder is put back (as far as the file system lets) and
// the error passes on.
void swapIn(const QString& saved, const QString& folderPath) {
    const QString replaced = asideName(ReplacedPrefix, folderPath);
    const QString root = QFileInfo(saved).absolutePath();
    const QString group = QFileInfo(QDir::cleanPath(folderPath)).absolutePath();
    FileOps::rename(folderPath, replaced);
    try {
        FileOps::rename(saved, folderPath);
        FileOps::syncFolder(group);
        FileOps::syncFolder(root);
    } catch (...) {
        // Back to the old folder, the new content out of the way first so
        // that no later recovery takes it for a save that succeeded.
        try {
            if (QFileInfo(folderPath).exists())
                FileOps::rename(folderPath, saved);
            FileOps::rename(replaced, folderPath);
            FileOps::syncFolder(group);
        } catch (const RuntimeError&) {
        }
        removeQuietly(saved);
        throw;
    }
    removeQuietly(replaced);
}

// The empty person database of the Material folder.
QString templateDatabase() {
    const QString templatePath = QDir(MaterialFolder()).filePath(PersonDbName);
    if (!QFileInfo(templatePath).isFile())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("ファイルが見つかりません。") + QDir::toNativeSeparators(templatePath));
    return templatePath;
}

void report(const RuntimeError& e) {
    ShowErrorBox(QStringLiteral("SaveData"), e);
}

} // namespace

QString DeletionAsidePath(const QString& groupFolder, const QString& folder, int n) {
    const QString group = QFileInfo(QDir::cleanPath(groupFolder)).fileName();
    return QDir(rootOf(groupFolder))
        .filePath(QLatin1Char('.') + group + DeletingInfix + folder + QLatin1Char('.') + QString::number(n));
}

void RecoverInterruptedSaves(const QString& groupFolder) {
    const QString root = rootOf(groupFolder);
    const QString group = QFileInfo(QDir::cleanPath(groupFolder)).fileName();
    const QString mine = group + QLatin1Char('-');
    const QString deleting = QLatin1Char('.') + group + DeletingInfix;
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    auto target = [&](const QString& name, const QString& prefix) {
        return QDir(groupFolder).filePath(name.mid(prefix.size() + mine.size()));
    };
    try {
        // Incomplete saves and new diagrams never reached the group folder;
        // a diagram moved out to be deleted is no diagram any more.
        for (const QFileInfo& e : entries) {
            const QString name = e.fileName();
            if (name.startsWith(SavingPrefix + mine) || name.startsWith(NewDiagramPrefix) ||
                name.startsWith(deleting))
                removeFolder(e.filePath());
        }
        // A complete save waiting: it takes the diagram's place.
        for (const QFileInfo& e : entries) {
            const QString name = e.fileName();
            if (!name.startsWith(SavedPrefix + mine))
                continue;
            const QString folder = target(name, SavedPrefix);
            if (QFileInfo(folder).exists())
                FileOps::rename(folder, asideName(ReplacedPrefix, folder));
            FileOps::rename(e.filePath(), folder);
            FileOps::syncFolder(groupFolder);
        }
        // The old content: gone once the new one is in place, else back.
        for (const QFileInfo& e : QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString name = e.fileName();
            if (!name.startsWith(ReplacedPrefix + mine))
                continue;
            const QString folder = target(name, ReplacedPrefix);
            if (QFileInfo(folder).exists()) {
                removeFolder(e.filePath());
            } else {
                FileOps::rename(e.filePath(), folder);
                FileOps::syncFolder(groupFolder);
            }
        }
        FileOps::syncFolder(root);
    } catch (const RuntimeError&) {
        // What cannot be tidied now stays as it is for the next try; the
        // diagram folders themselves are never left half replaced.
    }
}

bool SaveToFolder(const QString& folderPath, DiagramState& state, const DiagramFileData& data,
                  bool blnWritePersons) {
    const QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    const QString saving = asideName(SavingPrefix, folder);
    const QString saved = asideName(SavedPrefix, folder);
    try {
        RecoverInterruptedSaves(QFileInfo(folder).absolutePath());
        removeFolder(saving);
        removeFolder(saved);
        makeFolder(saving);
        // An older diagram's persons go into a new database of the current
        // layout; its Person.mdb is carried over as one of the other files.
        const bool converting = data.DiagramVersion == OlderVersion;
        const QString dbSource = converting ? templateDatabase() : QDir(folder).filePath(PersonDbName);
        writeFolder(saving, folder, dbSource, state, data, blnWritePersons || converting);
        FileOps::rename(saving, saved);
        FileOps::syncFolder(QFileInfo(saved).absolutePath());
        swapIn(saved, folder);
    } catch (const Reported&) {
        removeQuietly(saving);
        removeQuietly(saved);
        return false;
    } catch (const RuntimeError& e) {
        removeQuietly(saving);
        removeQuietly(saved);
        report(e);
        return false;
    }
    state.gclsPerson.MarkSaved();
    return true;
}

QString SaveToNewFolder(const QString& groupFolder, DiagramState& state, const DiagramFileData& data) {
    QString placed;
    try {
        QString name = NextDataFolderName(groupFolder);
        const QString root = rootOf(groupFolder);
        QTemporaryDir aside(QDir(root).filePath(NewDiagramPrefix + QStringLiteral("XXXXXX")));
        if (!aside.isValid())
            throw RuntimeError(ErrorNumber::PathFileAccessError,
                               QStringLiteral("ファイルに書き込めません。") + QDir::toNativeSeparators(root));
        writeFolder(aside.path(), QString(), templateDatabase(), state, data, true);
        // Never into an existing folder: another diagram may hold the number.
        while (!FileOps::renameNoReplace(aside.path(), QDir(groupFolder).filePath(name)))
            name = FolderNameAfter(name.mid(4));
        aside.setAutoRemove(false);
        placed = QDir(groupFolder).filePath(name);
        FileOps::syncFolder(groupFolder);
        FileOps::syncFolder(root);
        state.gclsPerson.MarkSaved();
        return name;
    } catch (const Reported&) {
        return QString();
    } catch (const RuntimeError& e) {
        // A folder that reached the group folder but is not known to be on
        // the device is taken back: the save was not a success.
        if (!placed.isEmpty())
            removeQuietly(placed);
        report(e);
        return QString();
    }
}

} // namespace DiagramFolder
