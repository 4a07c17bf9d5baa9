#include "platform/core/RegularFile.h"

#include "platform/core/FileDescriptor.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

// Reads until the end or one byte past the limit, whichever comes first.
Status readAll(int fd, qint64 maxBytes, QByteArray& bytes) {
    constexpr qint64 Chunk = 1 << 16;
    for (;;) {
        const qint64 room = maxBytes + 1 - bytes.size();
        if (room <= 0)
            return Status::TooLarge;
        const qint64 at = bytes.size();
        // Room reserved for the whole file is read in one go; a chunk more
        // only when the file grew past it.
        const qint64 spare = bytes.capacity() - at;
        bytes.resize(at + std::min(room, spare > 0 ? spare : Chunk));
        const ssize_t n = ::read(fd, bytes.data() + at, static_cast<size_t>(bytes.size() - at));
        if (n < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (n < 0)
            return Status::Unreadable;
        bytes.resize(at + n);
        if (n == 0)
            return Status::Read;
    }
}

} // namespace

Status read(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO does not wait for its writer.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return Status::Unreadable;
    if (!S_ISREG(info.st_mode))
        return Status::NotRegular;
    if (info.st_size > maxBytes)
        return Status::TooLarge;
    // The size known, the file is read into one buffer, with a byte more to
    // see its end, instead of a buffer grown chunk by chunk.
    bytes.reserve(static_cast<qsizetype>(info.st_size) + 1);
    const Status status = readAll(fd.get(), maxBytes, bytes);
    if (status != Status::Read)
        bytes.clear();
    return status;
}

} // namespace RegularFile
