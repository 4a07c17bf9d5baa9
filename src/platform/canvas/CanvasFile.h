#pragma once
// The drawing file of a canvas document (a diagram's "Diagram.vdf"): one CBOR
// item holding the format name and version, the next-handle counter, the
// layers with their locks, the text styles, the 256 palette entries and the
// entities in drawing order with their handles, geometry, properties and
// extended data. Doubles are stored as 64-bit floats, so they read back bit
// for bit. Deleted entities are not written.
#include <QByteArray>
#include <QString>

class CanvasDocument;

class CanvasFile {
public:
    // The version this program writes; a file of a higher version is refused.
    static constexpr int Version = 1;

    // The file's bytes for the document.
    static QByteArray encode(const CanvasDocument& doc);
    // The same bytes, for a caller that writes the file itself (through
    // FileOps::writeNew, before renaming it into place with other files).
    static QByteArray toBytes(const CanvasDocument& doc) { return encode(doc); }
    // Replaces the document's drawing by the one in bytes. Throws RuntimeError
    // 321 for anything that is not a complete drawing of a known version; the
    // document is then unchanged. No count in the bytes makes room for more
    // items than the bytes could hold, so crafted counts are refused, not a
    // reason to run out of memory.
    static void decode(const QByteArray& bytes, CanvasDocument& doc);

    // Writes the file atomically (FileOps::writeAtomically): a failure leaves
    // any old file intact. Throws RuntimeError 75 when the file cannot be
    // written completely, a full disk included (the reason in the text).
    static void save(const CanvasDocument& doc, const QString& path);
    // The largest drawing file read; a file beyond it is refused unread.
    static constexpr qint64 MaxFileBytes = qint64(1) << 30;
    // Reads a file into the document (53 when missing, 75 when unreadable,
    // 321 for anything but a regular file or a file beyond MaxFileBytes,
    // else as decode).
    static void load(const QString& path, CanvasDocument& doc);

private:
    static void decodeInto(const QByteArray& bytes, CanvasDocument& doc);
};
