#include "platform/core/FileOps.h"

#include <QDir>

#include "platform/core/FileDescriptor.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> g_count{0};
std::atomic<int> g_failAt{-1};
std::atomic<bool> g_kill{false};
std::atomic<bool> g_onward{false};
std::atomic<int> g_meanwhileAt{-1};
std::mutex g_meanwhileLock;
std::function<void()> g_meanwhile;

// One operation point: true when the plan makes this one fail (errno is then
// EIO, as the device would report).
bool injectedFault() {
    const int n = ++g_count;
    if (n == g_meanwhileAt.load()) {
        std::function<void()> meanwhile;
        {
            const std::lock_guard<std::mutex> hold(g_meanwhileLock);
            meanwhile = g_meanwhile;
        }
        // Run unlocked: what runs meanwhile passes points of its own.
        if (meanwhile)
            meanwhile();
    }
    const int failAt = g_failAt.load();
    if (failAt < 1 || (g_onward.load() ? n < failAt : n != failAt))
        return false;
    if (g_kill.load())
        _exit(86);
    errno = EIO;
    return true;
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The failure err at path in the program's words; kind says what path is
// (a file, or a folder).
RuntimeError failure(int err, const QString& path, const QString& kind = QStringLiteral("ファイル")) {
    if (err == ENOSPC || err == EDQUOT)
        return RuntimeError(ErrorNumber::DiskFull, QStringLiteral("ディスクの空き容量が不足しています。"));
    // The system's own words go to the log; the box speaks the program's.
    qWarning("file %s: %s", qPrintable(path), std::strerror(err));
    const QString shown = QDir::toNativeSeparators(path);
    if (err == EISDIR)
        return RuntimeError(ErrorNumber::PathFileAccessError,
                            QStringLiteral("%1 には同じ名前のフォルダーがあります。").arg(shown));
    QString text;
    switch (err) {
    case EACCES:
    case EPERM:
        text = QStringLiteral("%1 にアクセスする権限がありません。");
        break;
    case EROFS:
        text = QStringLiteral("%1 の場所は読み取り専用です。");
        break;
    case EFBIG:
        text = QStringLiteral("%1 は大きすぎて書き込めません。");
        break;
    case ENAMETOOLONG:
        text = QStringLiteral("%1 の名前が長すぎます。");
        break;
    case ELOOP:
        text = QStringLiteral("%1 へのリンクが循環していて、たどれません。");
        break;
    case EIO:
        text = QStringLiteral("%1 の読み書き中に装置のエラーが発生しました。");
        break;
    default:
        text = QStringLiteral("%1 にアクセスできません。");
    }
    return RuntimeError(ErrorNumber::PathFileAccessError, text.arg(kind + QLatin1Char(' ') + shown));
}

// A file that cannot be made because its folder is not there (or a file
// stands where the folder should be): the folder named, as the user chose it.
RuntimeError missingFolder(const QString& path) {
    return RuntimeError(ErrorNumber::PathFileAccessError,
                        QStringLiteral("ファイル %1 を書き込めません。フォルダー %2 が存在しません。")
                            .arg(QDir::toNativeSeparators(path),
                                 QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

// The failure of making a new file at path.
RuntimeError createFailure(int err, const QString& path) {
    return err == ENOENT || err == ENOTDIR ? missingFolder(path) : failure(err, path);
}

bool writeAll(int fd, const QByteArray& bytes) {
    if (injectedFault())
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool syncFd(int fd) {
    if (injectedFault())
        return false;
    return ::fsync(fd) == 0;
}

// The bytes, then the proof that all of them are in the file, then the sync.
// errno holds the reason when it returns false.
bool fillAndSync(FileDescriptor& fd, const QByteArray& bytes) {
    if (!writeAll(fd.get(), bytes))
        return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return false;
    if (st.st_size != bytes.size()) {
        errno = EIO;
        return false;
    }
    if (!syncFd(fd.get()))
        return false;
    return fd.close();
}

bool unlinkPoint(const QByteArray& path) {
    if (injectedFault())
        return false;
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

bool renamePoint(const QByteArray& from, const QByteArray& to) {
    if (injectedFault())
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// What a temporary name adds to the target's: "." before it and
// ".12345678.tmp" after it.
constexpr qsizetype TemporaryExtraBytes = 14;

// The part of the target's name (as the folder holds it) that its temporary
// names carry: the whole name, or, where the name and the temporary's extra
// bytes would pass the folder's limit on a name, the name's head cut before
// a character, so that a name the target may have can always be written.
// Two long names with the same head share the form; a temporary is only
// ever removed when no one is writing it, so either may clean the other's.
QByteArray temporaryStem(const QString& folder, const QByteArray& name) {
    long limit = ::pathconf(native(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const qsizetype room = qsizetype(limit) - TemporaryExtraBytes;
    if (name.size() <= room)
        return name;
    qsizetype cut = std::max<qsizetype>(room, 0);
    while (cut > 0 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80)
        --cut; // a UTF-8 continuation byte: the character starts before it
    return name.left(cut);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks the temporary file open on fd for as long as the write holds it
// open, so that another output of the same name (another window, another
// user of a shared folder) does not take it for one a killed program left;
// false when the name no longer leads to the file (such an output removed it
// before the lock was taken). Where the file system refuses the lock, the
// write goes on unlocked.
bool holdTemporary(int fd, const QByteArray& name) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

// The n-th temporary name of a target: "." + its stem + "." + n in 8 hex
// digits + ".tmp", in the target's folder.
QByteArray temporaryName(const QByteArray& head, unsigned n) {
    char number[16];
    std::snprintf(number, sizeof number, ".%08x.tmp", n);
    return head + number;
}

// How many unused numbers in a row end the search for the temporaries a
// killed write left in a folder whose names cannot be listed. A write takes
// the lowest free number, so a left temporary lies past such a gap only
// where that many writes of the one name ran at once.
constexpr unsigned TemporaryProbeGap = 16;

// A new, unused name beside path, opened for writing and held
// (holdTemporary); -1 and errno on failure. The lowest free number is taken,
// so that the temporaries a killed write leaves can be found by their names
// even in a folder the user may write in but not list.
int createTemporary(const QString& path, QByteArray& tempName) {
    const QFileInfo info(path);
    const QByteArray head = native(info.absolutePath() + QLatin1Char('/')) + '.' +
                            temporaryStem(info.absolutePath(), native(info.fileName()));
    unsigned n = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        tempName = temporaryName(head, n);
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return -1;
        if (fd < 0) {
            ++n; // another write holds it, or a killed one left it
            continue;
        }
        if (holdTemporary(fd, tempName))
            return fd;
        // Another output's cleanup took it for a left one: the number is free again.
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The temporary name's form: "." + the stem + "." + 8 hex digits + ".tmp",
// as the folder holds it.
bool isTemporaryOf(const char* name, const QByteArray& stem) {
    const size_t length = std::strlen(name);
    const size_t head = size_t(stem.size()) + 2;
    if (length != head + 8 + 4 || name[0] != '.' || std::memcmp(name + 1, stem.constData(), head - 2) != 0 ||
        name[head - 1] != '.' || std::strcmp(name + head + 8, ".tmp") != 0)
        return false;
    return std::all_of(name + head, name + head + 8,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Removes the temporary `name` in the folder open on `at` when no write
// holds it: only a file no one holds was left by a killed write. One that
// cannot be opened (for reading, or, as the temporary of a write-only
// target is, for writing) or locked is left as it is; false when no file
// of that name is there.
bool removeIfLeft(int at, const char* name) {
    struct stat named {};
    if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISREG(named.st_mode))
        return true;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int opening = ::openat(at, name, O_RDONLY | flags);
    if (opening < 0 && errno == EACCES)
        opening = ::openat(at, name, O_WRONLY | flags);
    FileDescriptor fd(opening);
    struct stat opened {};
    if (fd.get() >= 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &opened) == 0 &&
        ::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
        ::unlinkat(at, name, 0); // cleanup; not an operation point
    return true;
}

// A temporary file whose write lost it: another program removed it before
// it was renamed into place, so the new bytes are nowhere, and what path
// holds now is not known to be the earlier file.
RuntimeError temporaryLost(const QString& path) {
    return RuntimeError(
        ErrorNumber::PathFileAccessError,
        QStringLiteral(
            "ファイル %1 を書き込めません。書き込み中の一時ファイルが、ほかのプログラムによって削除されました。")
            .arg(QDir::toNativeSeparators(path)));
}

// The bytes under a temporary name beside path, then renamed over it; the
// folder is not synced yet. `lost`, when given, tells the caller that the
// failure thrown is temporaryLost's.
void replaceWith(const QString& path, const QByteArray& bytes, bool* lost = nullptr) {
    QByteArray tempName;
    FileDescriptor fd(createTemporary(path, tempName));
    if (fd.get() < 0)
        throw createFailure(errno, path);
    // The lock lasts until after the rename: the write's own descriptor is
    // closed before it, to hear a failure that only a close reports.
    FileDescriptor held(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    bool ok = held.get() >= 0;
    // The replacement keeps the permissions the user gave the old file.
    struct stat old {};
    if (ok && ::stat(native(path).constData(), &old) == 0)
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    ok = ok && fillAndSync(fd, bytes) && renamePoint(tempName, native(path));
    if (!ok) {
        const int err = errno;
        struct stat st {};
        const bool removed = err == ENOENT && ::fstat(held.get(), &st) == 0 && st.st_nlink == 0;
        fd.close();
        ::unlink(tempName.constData()); // cleanup after a failure; not an operation point
        if (lost)
            *lost = removed;
        throw removed ? temporaryLost(path) : failure(err, path);
    }
}

// The file a write of path replaces: path, or, where path is a symbolic
// link, the file at the end of its links (which need not exist yet), so
// that the link stays and the file it leads to takes the new bytes.
QString finalTarget(const QString& path) {
    QString at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(native(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray link(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t n = ::readlink(native(at).constData(), link.data(), size_t(link.size()));
        if (n < 0 || n >= link.size())
            return at; // the write itself then says why
        const QString to = QFile::decodeName(link.left(qsizetype(n)));
        at = QDir::isAbsolutePath(to) ? to : QFileInfo(at).absolutePath() + QLatin1Char('/') + to;
    }
    throw failure(ELOOP, path);
}

// Whether a regular file stands at path, and what it is (st).
bool regularFileAt(const QString& path, struct stat& st) {
    return ::stat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The same file with the same content and attributes: a rename puts another
// file under the name, and a change of the file itself moves its times.
bool unchanged(const struct stat& before, const struct stat& now) {
    return sameFile(before, now) && before.st_size == now.st_size && before.st_mtim.tv_sec == now.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == now.st_mtim.tv_nsec && before.st_ctim.tv_sec == now.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

// A failed output in the words every output uses: a full disk names the
// file, and an earlier file of that name, which only a finished output
// replaces, is said to be as it was.
RuntimeError outputFailed(const QString& path, const RuntimeError& e, bool earlierKept) {
    QString text = e.description();
    if (e.number() == ErrorNumber::DiskFull)
        text = QStringLiteral("ファイル %1 を書き込めません。%2").arg(QDir::toNativeSeparators(path), text);
    if (earlierKept)
        text += QStringLiteral("\n同じ名前の以前のファイルは変更されていません。");
    return RuntimeError(e.number(), text);
}

} // namespace

namespace FileOps {

void writeAtomically(const QString& path, const QByteArray& bytes) {
    replaceWith(path, bytes);
    syncFolder(folderOf(path));
}

QString whyNotReplaceable(const QString& path) {
    struct stat st {};
    const QByteArray name = native(path);
    if (::stat(name.constData(), &st) != 0) {
        const int err = errno;
        if (err == ELOOP)
            return failure(err, path).description();
        struct stat folder {};
        if ((err == ENOENT || err == ENOTDIR) &&
            !(::stat(native(folderOf(path)).constData(), &folder) == 0 && S_ISDIR(folder.st_mode)))
            return missingFolder(path).description();
        return QString(); // nothing there, or the write itself says why
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("%1 には同じ名前のフォルダーがあります。").arg(shown);
    if ((st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)
        return QStringLiteral("ファイル %1 は読み取り専用です。").arg(shown);
    return QString();
}

void removeLeftTemporaries(const QString& path) {
    const QFileInfo target(path);
    const QByteArray folderName = native(target.absolutePath());
    const QByteArray stem = temporaryStem(target.absolutePath(), native(target.fileName()));
    // The names straight from the folder, none of them looked up: a folder of
    // thousands of files is read once per output, not asked about each file.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folderName.constData()), ::closedir);
    if (folder) {
        const int at = ::dirfd(folder.get());
        while (const dirent* entry = ::readdir(folder.get())) {
            if (isTemporaryOf(entry->d_name, stem))
                removeIfLeft(at, entry->d_name);
        }
        return;
    }
    // A folder the user may write in but not list: the temporaries are
    // looked for by their numbers, from the lowest, as writes take them.
    const FileDescriptor at(::open(folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0)
        return;
    const QByteArray head = '.' + stem;
    for (unsigned n = 0, unused = 0; unused < TemporaryProbeGap; ++n) {
        if (removeIfLeft(at.get(), temporaryName(head, n).constData()))
            unused = 0;
        else
            ++unused;
    }
}

void writeOutput(const QString& path, const QByteArray& bytes) {
    writeOutput(path, [&bytes] { return bytes; });
}

void writeOutput(const QString& path, const std::function<QByteArray()>& make) {
    const QString target = finalTarget(path);
    removeLeftTemporaries(target);
    const QString refused = whyNotReplaceable(target);
    if (!refused.isEmpty())
        throw RuntimeError(ErrorNumber::PathFileAccessError, refused);
    struct stat earlier {};
    const bool hadEarlier = regularFileAt(target, earlier);
    bool lost = false;
    try {
        replaceWith(target, make(), &lost);
    } catch (const RuntimeError& e) {
        // Another output of the name (another window, another user of a
        // shared folder) may have put its file there meanwhile: the earlier
        // file is only said to be unchanged when it is still the one there.
        struct stat now {};
        const bool earlierKept = hadEarlier && !lost && regularFileAt(target, now) && unchanged(earlier, now);
        throw outputFailed(target, e, earlierKept);
    }
    try {
        syncFolder(folderOf(target));
    } catch (const RuntimeError& e) {
        // The file is whole under its name; only its surviving a power cut
        // is not known, which is no reason to call the output failed.
        qWarning("%s: %s", qPrintable(target), qPrintable(e.description()));
    }
}

void writeNew(const QString& path, const QByteArray& bytes) {
    const QByteArray name = native(path);
    FileDescriptor fd(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw createFailure(errno, path);
    if (!fillAndSync(fd, bytes)) {
        const int err = errno;
        fd.close();
        ::unlink(name.constData()); // a short file must never be renamed into place
        throw failure(err, path);
    }
}

bool makeFolder(const QString& path) {
    if (::mkdir(native(path).constData(), 0777) == 0)
        return true;
    const int err = errno;
    if (err == EEXIST)
        return false;
    // The folder it is made in is the one the user knows and can mend.
    const QString in = folderOf(path);
    if (err == ENOENT || err == ENOTDIR)
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("フォルダー %1 が存在しません。").arg(QDir::toNativeSeparators(in)));
    throw failure(err, in, QStringLiteral("フォルダー"));
}

void rename(const QString& from, const QString& to) {
    if (!renamePoint(native(from), native(to)))
        throw failure(errno, from);
}

bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    if (injectedFault())
        throw failure(errno, from);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST || errno == ENOTEMPTY)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        throw failure(errno, from);
    struct stat st {};
    if (::lstat(dst.constData(), &st) == 0)
        return false;
    if (::rename(src.constData(), dst.constData()) != 0)
        throw failure(errno, from);
    return true;
}

void remove(const QString& path) {
    if (!unlinkPoint(native(path)))
        throw failure(errno, path);
}

void syncFile(const QString& path) {
    FileDescriptor fd(::open(native(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || !syncFd(fd.get()))
        throw failure(errno, path);
}

void syncFolder(const QString& folder) {
    FileDescriptor fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || !syncFd(fd.get()))
        throw failure(errno, folder);
}

void setMeanwhile(int at, const std::function<void()>& meanwhile) {
    {
        const std::lock_guard<std::mutex> hold(g_meanwhileLock);
        g_meanwhile = meanwhile;
    }
    g_meanwhileAt = at < 1 ? -1 : at;
}

void setFaultPlan(const FaultPlan& plan) {
    g_kill = plan.kill;
    g_onward = plan.onward;
    g_failAt = plan.failAt < 1 ? -1 : plan.failAt;
}

int operationCount() {
    return g_count.load();
}

void resetOperationCount() {
    g_count = 0;
}

void countPoint(const char* what) {
    if (injectedFault())
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("%1 で入出力エラーが発生しました。").arg(QString::fromUtf8(what)));
}

} // namespace FileOps
