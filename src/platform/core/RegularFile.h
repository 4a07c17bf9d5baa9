#pragma once
// Reading a whole file that a user's folder holds, without letting the file
// decide how long the reading takes: only a regular file (or a link to one)
// is read, and never more than a limit, so that a FIFO, a device such as
// /dev/zero or an enormous file can neither hang the program nor fill its
// memory. A FIFO is opened without waiting for a writer and then refused.
#include <QByteArray>
#include <QString>

namespace RegularFile {

enum class Status {
    Read,       // bytes holds the whole file
    Missing,    // nothing is at the path
    NotRegular, // a folder, FIFO, socket or device
    TooLarge,   // more than the limit
    Unreadable, // exists but cannot be opened or read
};

// Reads the whole file at path into bytes when it is a regular file of at
// most maxBytes; bytes is emptied otherwise.
Status read(const QString& path, qint64 maxBytes, QByteArray& bytes);

} // namespace RegularFile
