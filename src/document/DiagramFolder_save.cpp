// Saving a diagram folder all or nothing. The new folder is written whole
// aside in the group folder, synced, marked complete by a rename, and only
// then swapped in for the old one by two renames; the old one is removed
// last. Every state a crash can leave between those steps has one meaning,
// which RecoverInterruptedSaves completes or undoes:
//   <group>/.saving-<name>    being written: incomplete, removed
//   <group>/.saved-<name>     complete new content, not yet in place
//   <group>/.replaced-<name>  the old content, moved out of the way
//   <group>/.newdiagram-*     a new diagram not yet under its name
// The aside folders live inside the group folder, so that every rename
// stays on one file system even when the group folder is a link to another
// one. Saves of an earlier version left them beside the group folder as
// <root>/<prefix><group>-<name> (<root> holding the group folder); those
// are recovered too.
// A diagram being deleted is first renamed out of its group folder to
// <root>/.<group>.deleting.<name>.<n>; what is left of it there is removed.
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
#include <QRandomGenerator>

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
    return QDir(folder.absolutePath()).filePath(prefix + folder.fileName());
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
    if (!FileOps::makeFolder(path)) // the name taken meanwhile; any other cause is told by FileOps
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("フォルダを作成できません。") + QDir::toNativeSeparators(path));
}

// A new, empty folder in the group folder that a new diagram is written
// into before it takes its name.
QString makeNewDiagramAside(const QString& groupFolder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(groupFolder).filePath(
            NewDiagramPrefix + QString::number(QRandomGenerator::global()->generate(), 36));
        if (FileOps::makeFolder(path))
            return path;
    }
    throw RuntimeError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("フォルダを作成できません。") + QDir::toNativeSeparators(groupFolder));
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
    } catch (const RuntimeError& e) {
        // The cause in the words the other files of the diagram are told with.
        MsgBox(QStringLiteral("図面の保存に失敗しました。\n\n") + e.description(), MsgButtons::OK, MsgIcon::Critical,
               SaveTitle);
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
// its replaced name, saved takes its place. On a failure the old folder is
// put back (as far as the file system lets), saved is left for the caller
// and the error passes on.
void swapIn(const QString& saved, const QString& folderPath) {
    const QString replaced = asideName(ReplacedPrefix, folderPath);
    const QString group = QFileInfo(QDir::cleanPath(folderPath)).absolutePath();
    FileOps::rename(folderPath, replaced);
    try {
        FileOps::rename(saved, folderPath);
    } catch (...) {
        try {
            FileOps::rename(replaced, folderPath);
            FileOps::syncFolder(group);
        } catch (const RuntimeError&) {
        }
        throw;
    }
    // The new folder is in place: the save is done. What follows only
    // tidies up; should it fail, the next start finds the old content aside
    // beside the new folder and removes it, and a crash before the names
    // reach the device is completed from the synced ".saved" folder.
    try {
        FileOps::syncFolder(group);
    } catch (const RuntimeError&) {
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

// After a failed save over a diagram: removes what was written aside. The
// complete new folder is first renamed to the incomplete name, so that a
// removal stopped half-way never leaves a folder that a later recovery
// would take for a complete save. True when the complete new folder could
// not be taken back: the next start puts it in place, so the save has taken
// effect after all and must be reported as done.
bool takeBackAside(const QString& saving, const QString& saved) {
    removeQuietly(saving);
    if (QFileInfo(saved).exists()) {
        try {
            FileOps::rename(saved, saving);
        } catch (const RuntimeError&) {
            return true;
        }
        removeQuietly(saving);
    }
    return false;
}

} // namespace

namespace {

// Completes or undoes the saves whose aside folders in asideDir are named
// <prefix><mine><diagram folder name>.
void recoverAsides(const QString& groupFolder, const QString& asideDir, const QString& mine) {
    const QFileInfoList entries =
        QDir(asideDir).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    auto target = [&](const QString& name, const QString& prefix) {
        return QDir(groupFolder).filePath(name.mid(prefix.size() + mine.size()));
    };
    // Incomplete saves and new diagrams never reached their place.
    for (const QFileInfo& e : entries) {
        const QString name = e.fileName();
        if (name.startsWith(SavingPrefix + mine) || name.startsWith(NewDiagramPrefix))
            removeFolder(e.filePath());
    }
    // A complete save waiting: it takes the diagram's place.
    for (const QFileInfo& e : entries) {
        const QString name = e.fileName();
        if (!name.startsWith(SavedPrefix + mine))
            continue;
        const QString folder = target(name, SavedPrefix);
        if (QFileInfo(folder).exists())
            FileOps::rename(folder, QDir(asideDir).filePath(ReplacedPrefix + mine + QFileInfo(folder).fileName()));
        FileOps::rename(e.filePath(), folder);
        FileOps::syncFolder(groupFolder);
    }
    // The old content: gone once the new one is in place, else back.
    for (const QFileInfo& e : QDir(asideDir).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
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
    FileOps::syncFolder(asideDir);
}

} // namespace

bool IsSaveAside(const QString& name) {
    for (const QString& prefix : {SavingPrefix, SavedPrefix, ReplacedPrefix, NewDiagramPrefix})
        if (name.startsWith(prefix))
            return true;
    return false;
}

QString DeletionAsidePath(const QString& groupFolder, const QString& folder, int n) {
    const QString group = QFileInfo(QDir::cleanPath(groupFolder)).fileName();
    return QDir(rootOf(groupFolder))
        .filePath(QLatin1Char('.') + group + DeletingInfix + folder + QLatin1Char('.') + QString::number(n));
}

void RecoverInterruptedSaves(const QString& groupFolder) {
    const QString group = QFileInfo(QDir::cleanPath(groupFolder)).fileName();
    try {
        // A diagram moved out to be deleted is no diagram any more.
        const QString deleting = QLatin1Char('.') + group + DeletingInfix;
        for (const QFileInfo& e : QDir(rootOf(groupFolder)).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
            if (e.fileName().startsWith(deleting))
                removeFolder(e.filePath());
        }
        recoverAsides(groupFolder, groupFolder, QString());
        recoverAsides(groupFolder, rootOf(groupFolder), group + QLatin1Char('-'));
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
    RecoverInterruptedSaves(QFileInfo(folder).absolutePath());
    if (QFileInfo(saved).exists()) {
        // A complete earlier save still waits to be put in place; it is
        // never removed for a new one.
        report(RuntimeError(ErrorNumber::PathFileAccessError,
                            QStringLiteral("前回の保存を完了できません。") + QDir::toNativeSeparators(saved)));
        return false;
    }
    try {
        removeFolder(saving);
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
        takeBackAside(saving, saved);
        return false;
    } catch (const RuntimeError& e) {
        if (!takeBackAside(saving, saved)) {
            report(e);
            return false;
        }
    }
    state.gclsPerson.MarkSaved();
    return true;
}

QString SaveToNewFolder(const QString& groupFolder, DiagramState& state, const DiagramFileData& data) {
    QString name;
    try {
        name = NextDataFolderName(groupFolder);
        const QString aside = makeNewDiagramAside(groupFolder);
        try {
            writeFolder(aside, QString(), templateDatabase(), state, data, true);
            // Never into an existing folder: another diagram may hold the number.
            while (!FileOps::renameNoReplace(aside, QDir(groupFolder).filePath(name)))
                name = FolderNameAfter(name.mid(4));
        } catch (...) {
            removeQuietly(aside);
            throw;
        }
    } catch (const Reported&) {
        return QString();
    } catch (const RuntimeError& e) {
        report(e);
        return QString();
    }
    // Under its name the diagram is saved and listed. Syncing the name is
    // the last tidying step: a failure of it does not undo the save, which
    // could no longer be undone reliably on a failing device anyway.
    try {
        FileOps::syncFolder(groupFolder);
    } catch (const RuntimeError&) {
    }
    state.gclsPerson.MarkSavedIntoNewDatabase();
    return name;
}

} // namespace DiagramFolder
