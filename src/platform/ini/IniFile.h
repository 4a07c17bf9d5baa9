#pragma once
// Settings files with the private-profile semantics: "[section]" headers and
// "key=value" lines, section and key names compared case-insensitively in
// ASCII, values trimmed of surrounding blanks and of one pair of matching
// quotes. A missing file, section or key gives the caller's default.
//
// Files are written as UTF-8; a file that is not valid UTF-8 is read in the
// Japanese ANSI code page (CP932). Every update rewrites the whole file
// atomically, keeping all other lines as they were.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <optional>

class IniFile {
public:
    // An empty document: what a missing or unreadable file reads as.
    IniFile() = default;

    // A settings file is small; anything larger is not one.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Reads the file at path; a missing or unreadable file gives an empty
    // document. ok, when given, is false only for a file that exists but
    // cannot be read, which includes anything but a regular file (a FIFO, a
    // device) and a file larger than MaxFileBytes: those are never read.
    static IniFile load(const QString& path, bool* ok = nullptr);
    // The document of a file's bytes (UTF-8, or the older code page).
    static IniFile fromBytes(const QByteArray& bytes);

    // The value of key in section, or nothing when either is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The value, or defaultValue when the key is missing. No length cut.
    QString getString(const QString& section, const QString& key, const QString& defaultValue) const;

    // The value's leading decimal number (optional blanks and sign, then
    // digits; a value without digits reads 0). A missing key or an empty value
    // gives defaultValue, and so does a number outside [min, max], so that a
    // caller storing a narrower type never overflows.
    int32_t getInteger(const QString& section, const QString& key, int32_t defaultValue,
                       int32_t min = std::numeric_limits<int32_t>::min(),
                       int32_t max = std::numeric_limits<int32_t>::max()) const;

    // Sets key in section, adding the section at the end and the key at the
    // end of its section when missing. Fails (false, nothing changed) for a
    // name or value that a settings file cannot hold: an empty key, line
    // breaks, "=" or a leading "[" or ";" in a key, "]" in a section name.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // Writes the document to path atomically as UTF-8; false, with any old
    // file left as it was, when the file cannot be written completely (its
    // folder does not exist, the disk is full, the device fails).
    bool save(const QString& path) const;

    // The document as the text save() writes.
    QString toText() const;

    // True when the file read was not UTF-8 and was read as CP932.
    bool readAsCodePage() const { return m_readAsCodePage; }

private:
    struct Location {
        int sectionLine = -1; // index of the "[section]" line, -1 when missing
        int keyLine = -1;     // index of the key's line, -1 when missing
        int insertAt = -1;    // where a new key of the section goes
    };
    Location locate(const QString& section, const QString& key) const;

    QStringList m_lines;
    QString m_newline = QStringLiteral("\n");
    bool m_readAsCodePage = false;
};

namespace Ini {
// One-call forms over a file path; each reads the file afresh.
QString getString(const QString& path, const QString& section, const QString& key, const QString& defaultValue);
int32_t getInteger(const QString& path, const QString& section, const QString& key, int32_t defaultValue,
                   int32_t min = std::numeric_limits<int32_t>::min(),
                   int32_t max = std::numeric_limits<int32_t>::max());
// Reads the file, sets the key and writes the whole file back atomically.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);
} // namespace Ini
