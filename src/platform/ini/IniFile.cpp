/*
 * Keeps a settings file as its list of lines and parses them anew on every lookup, so that
 * comments, order and unrecognised lines survive a rewrite. fromBytes decodes and splits the
 * bytes; locate then walks the lines and returns the indexes that value reads from and setValue
 * replaces or inserts at. Both getters build on value. Changes stay in memory until save joins the
 * lines and writes them out, whereas each Ini function loads the file for its one call.
 */
#include "platform/ini/IniFile.h"
#include "platform/core/FileOps.h"
#include "platform/core/RegularFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Only ASCII blanks count: a full-width space at either end is part of a value.
QString trimBlanks(const QString& s) {
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && isBlank(s[first]))
        ++first;
    while (last > first && isBlank(s[last - 1]))
        --last;
    return s.mid(first, last - first);
}

// Letters outside A to Z stay as they are, so accented or full-width names match only in the same
// case.
QChar foldAscii(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

bool sameName(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool isQuoted(const QString& s) {
    // The length test keeps a single quote character from counting as both ends of a pair.
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

// Other covers blank lines, comments and anything malformed; lookups pass over such lines, but
// they stay in the document.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;
    QString value; // raw text after "=", trimmed, quotes still on
};

Line parseLine(const QString& text) {
    Line line;
    const QString t = trimBlanks(text);
    if (t.isEmpty() || t.front() == u';')
        return line;
    if (t.front() == u'[') {
        // The last bracket closes the name, and text after it is ignored: "[a] x" names section a.
        // Without a closing bracket the line is Other and does not end the section before it.
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = trimBlanks(t.mid(1, close - 1));
        }
        return line;
    }
    // The first "=" divides the line, so "a=b=c" is key a with value "b=c". A line that starts
    // with "=" has no name and is no key.
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    line.kind = Line::Key;
    line.name = trimBlanks(t.left(eq));
    line.value = trimBlanks(t.mid(eq + 1));
    return line;
}

QString unquote(const QString& raw) {
    return isQuoted(raw) ? raw.mid(1, raw.size() - 2) : raw;
}

// A value that reading would alter (blanks at an end, or a pair of quotes
// around it) is written inside one more pair of quotes, so it reads back whole.
QString quoteForWrite(const QString& value) {
    // front() and back() below need at least one character.
    if (value.isEmpty())
        return value;
    // The value 'a', quotes included, is written as "'a'"; unquote takes off only the outer pair
    // and gives 'a' back.
    if (isBlank(value.front()) || isBlank(value.back()) || isQuoted(value))
        return u'"' + value + u'"';
    return value;
}

bool hasLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

IniFile IniFile::load(const QString& path, bool* ok) {
    QByteArray bytes;
    const RegularFile::Status status = RegularFile::read(path, MaxFileBytes, bytes);
    if (ok)
        *ok = status == RegularFile::Status::Read || status == RegularFile::Status::Missing;
    return status == RegularFile::Status::Read ? fromBytes(bytes) : IniFile();
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    const QString text = VbText::decodeLocalText(bytes, &ini.m_readAsCodePage);
    // One CRLF anywhere selects CRLF for every line that toText writes.
    if (text.contains(QStringLiteral("\r\n")))
        ini.m_newline = QStringLiteral("\r\n");
    // A lone carriage return ends a line too: kept inside a value, it would
    // make the value one that no save can write back.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // CRLF comes first in the pattern, so that it counts as one line end and not as two with an
    // empty line between.
    ini.m_lines = text.split(lineEnd);
    // "a\n" splits into "a" and an empty piece. That piece is dropped because toText ends every
    // line itself and would otherwise add a blank line with each save.
    if (!ini.m_lines.isEmpty() && ini.m_lines.back().isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

// Names are compared as given, without trimming the arguments. Keys above the first section header
// are never found, and of duplicate keys the first wins. The walk goes on after the key is found,
// up to the next header of any name.
IniFile::Location IniFile::locate(const QString& section, const QString& key) const {
    Location loc;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line line = parseLine(m_lines[i]);
        if (line.kind == Line::Section) {
            if (inSection)
                break; // the first section of that name is the one used
            if (sameName(line.name, section)) {
                inSection = true;
                loc.sectionLine = i;
                loc.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trimBlanks(m_lines[i]).isEmpty())
            loc.insertAt = i + 1;
        if (line.kind == Line::Key && loc.keyLine < 0 && sameName(line.name, key))
            loc.keyLine = i;
    }
    return loc;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Location loc = locate(section, key);
    if (loc.keyLine < 0)
        return std::nullopt;
    return unquote(parseLine(m_lines[loc.keyLine]).value);
}

QString IniFile::getString(const QString& section, const QString& key, const QString& defaultValue) const {
    // A key that is present but empty gives an empty string, not the default; getInteger treats
    // that case the other way.
    return value(section, key).value_or(defaultValue);
}

int32_t IniFile::getInteger(const QString& section, const QString& key, int32_t defaultValue, int32_t min,
                            int32_t max) const {
    const std::optional<QString> text = value(section, key);
    if (!text || text->isEmpty())
        return defaultValue;
    // Blanks can still lead here although values are trimmed, since those inside quotes are kept:
    // " 5" in quotes reads as 5.
    qsizetype i = 0;
    while (i < text->size() && isBlank(text->at(i)))
        ++i;
    bool negative = false;
    if (i < text->size() && (text->at(i) == u'-' || text->at(i) == u'+'))
        negative = text->at(i++) == u'-';
    int64_t magnitude = 0;
    for (; i < text->size() && text->at(i) >= u'0' && text->at(i) <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text->at(i).unicode() - u'0');
        if (magnitude > int64_t(1) << 32)
            return defaultValue; // far past any 32-bit value; stop before int64 overflows
    }
    // The magnitude needs 64 bits: for -2147483648 it is 2147483648, one more than int32_t holds.
    // The range test must come before the narrowing cast.
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < min || number > max)
        return defaultValue;
    return static_cast<int32_t>(number);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // parseLine trims the names it reads, so a name with blanks at its ends would never match and
    // each call would add the key again.
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    // These names would read back as something else: "=" would cut the key short, and a leading
    // "[" or ";" would make the line a header or a comment. The empty test comes first because
    // front() needs a character.
    if (keyName.isEmpty() || keyName.contains(u'=') || keyName.front() == u'[' || keyName.front() == u';' ||
        hasLineBreak(keyName) || sectionName.contains(u']') || hasLineBreak(sectionName) || hasLineBreak(value))
        return false;

    const QString text = keyName + u'=' + quoteForWrite(value);
    const Location loc = locate(sectionName, keyName);
    if (loc.keyLine >= 0) {
        // Keep the key as the file spells it; only its value changes.
        const QString& old = m_lines[loc.keyLine];
        // The "=" is sure to be found, as locate returns only lines parsed as keys. Blanks around
        // the name and the sign are dropped: " Key = 1" set to 2 becomes "Key=2".
        m_lines[loc.keyLine] = trimBlanks(old.left(old.indexOf(u'='))) + u'=' + quoteForWrite(value);
    } else if (loc.sectionLine >= 0) {
        m_lines.insert(loc.insertAt, text);
    } else {
        // A blank line sets the new section apart, unless the document is empty or already ends
        // with one.
        if (!m_lines.isEmpty() && !trimBlanks(m_lines.back()).isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + sectionName + u']');
        m_lines.append(text);
    }
    return true;
}

QString IniFile::toText() const {
    QString text;
    for (const QString& line : m_lines)
        text += line + m_newline;
    return text;
}

bool IniFile::save(const QString& path) const {
    try {
        FileOps::writeAtomically(path, toText().toUtf8());
    } catch (const RuntimeError&) {
        // Only RuntimeError becomes false; any other exception passes on to the caller.
        return false;
    }
    return true;
}

namespace Ini {

QString getString(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    // To read several settings, load one IniFile and query that: every call here reads and decodes
    // the whole file.
    return IniFile::load(path).getString(section, key, defaultValue);
}

int32_t getInteger(const QString& path, const QString& section, const QString& key, int32_t defaultValue, int32_t min,
                   int32_t max) {
    return IniFile::load(path).getInteger(section, key, defaultValue, min, max);
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    // readable stays true for a missing file, so the first write can create it.
    bool readable = false;
    IniFile ini = IniFile::load(path, &readable);
    // A file that exists but cannot be read is never replaced by one holding only the new key.
    return readable && ini.setValue(section, key, value) && ini.save(path);
}

} // namespace Ini
