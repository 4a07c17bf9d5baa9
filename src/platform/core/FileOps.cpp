#include "platform/core/FileOps.h"

#include <QDir>

#include "platform/core/FileDescriptor.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> g_count{0};
std::atomic<int> g_failAt{-1};
std::atomic<bool> g_kill{false};
std::atomic<bool> g_onward{false};

// One operation point: true when the plan makes this one fail (errno is then
// EIO, as the device would report).
bool injectedFault() {
    const int n = ++g_count;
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

RuntimeError failure(int err, const QString& path) {
    if (err == ENOSPC || err == EDQUOT)
        return RuntimeError(ErrorNumber::DiskFull, QStringLiteral("ディスクの空き容量が不足しています。"));
    // The system's own words go to the log; the box speaks the program's.
    qWarning("file %s: %s", qPrintable(path), std::strerror(err));
    QString text;
    switch (err) {
    case EACCES:
    case EPERM:
        text = QStringLiteral("ファイル %1 にアクセスする権限がありません。");
        break;
    case EROFS:
        text = QStringLiteral("ファイル %1 の場所は読み取り専用です。");
        break;
    case EISDIR:
        text = QStringLiteral("%1 には同じ名前のフォルダーがあります。");
        break;
    case EFBIG:
        text = QStringLiteral("ファイル %1 は大きすぎて書き込めません。");
        break;
    case EIO:
        text = QStringLiteral("ファイル %1 の読み書き中に装置のエラーが発生しました。");
        break;
    default:
        text = QStringLiteral("ファイル %1 にアクセスできません。");
    }
    return RuntimeError(ErrorNumber::PathFileAccessError, text.arg(QDir::toNativeSeparators(path)));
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

// A new, unused name beside path, opened for writing; -1 and errno on failure.
int createTemporary(const QString& path, QByteArray& tempName) {
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName =
            native(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() +
                   QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporary name's form: "." + the target's name + "." + 8 hex digits
// + ".tmp", as the folder holds it.
bool isTemporaryOf(const char* name, const QByteArray& target) {
    const size_t length = std::strlen(name);
    const size_t head = size_t(target.size()) + 2;
    if (length != head + 8 + 4 || name[0] != '.' || std::memcmp(name + 1, target.constData(), head - 2) != 0 ||
        name[head - 1] != '.' || std::strcmp(name + head + 8, ".tmp") != 0)
        return false;
    return std::all_of(name + head, name + head + 8,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The bytes under a temporary name beside path, then renamed over it; the
// folder is not synced yet.
void replaceWith(const QString& path, const QByteArray& bytes) {
    QByteArray tempName;
    FileDescriptor fd(createTemporary(path, tempName));
    if (fd.get() < 0)
        throw failure(errno, path);
    // The replacement keeps the permissions the user gave the old file.
    struct stat old {};
    bool ok = true;
    if (::stat(native(path).constData(), &old) == 0)
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    ok = ok && fillAndSync(fd, bytes) && renamePoint(tempName, native(path));
    if (!ok) {
        const int err = errno;
        fd.close();
        ::unlink(tempName.constData()); // cleanup after a failure; not an operation point
        throw failure(err, path);
    }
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
    if (::stat(name.constData(), &st) != 0)
        return QString(); // nothing there, or the write itself says why
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("%1 には同じ名前のフォルダーがあります。").arg(shown);
    if ((st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)
        return QStringLiteral("ファイル %1 は読み取り専用です。").arg(shown);
    return QString();
}

void requireReplaceable(const QString& path) {
    const QString refused = whyNotReplaceable(path);
    if (!refused.isEmpty())
        throw RuntimeError(ErrorNumber::PathFileAccessError, refused);
}

void removeLeftTemporaries(const QString& path) {
    const QFileInfo target(path);
    // The names straight from the folder, none of them looked up: a folder of
    // thousands of files is read once per output, not asked about each file.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(native(target.absolutePath()).constData()), ::closedir);
    if (!folder)
        return;
    const QByteArray name = native(target.fileName());
    while (const dirent* entry = ::readdir(folder.get()))
        if (isTemporaryOf(entry->d_name, name))
            ::unlinkat(::dirfd(folder.get()), entry->d_name, 0); // cleanup; not an operation point
}

void writeOutput(const QString& path, const QByteArray& bytes) {
    removeLeftTemporaries(path);
    requireReplaceable(path);
    try {
        replaceWith(path, bytes);
    } catch (const RuntimeError& e) {
        if (e.number() != ErrorNumber::DiskFull)
            throw;
        throw RuntimeError(e.number(), QStringLiteral("ファイル %1 を書き込めません。%2")
                                           .arg(QDir::toNativeSeparators(path), e.description()));
    }
    try {
        syncFolder(folderOf(path));
    } catch (const RuntimeError& e) {
        // The file is whole under its name; only its surviving a power cut
        // is not known, which is no reason to call the output failed.
        qWarning("%s: %s", qPrintable(path), qPrintable(e.description()));
    }
}

void writeNew(const QString& path, const QByteArray& bytes) {
    const QByteArray name = native(path);
    FileDescriptor fd(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw failure(errno, path);
    if (!fillAndSync(fd, bytes)) {
        const int err = errno;
        fd.close();
        ::unlink(name.constData()); // a short file must never be renamed into place
        throw failure(err, path);
    }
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
