#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/FileOps.h"
#include "platform/core/RegularFile.h"
#include <QtCborCommon>
#include <QHash>
#include <QStringList>
#include <QFile>
#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>
#include <stdexcept>

namespace {
const QString FormatName = QStringLiteral("QuorvaneCanvasDrawing");

// The file is one CBOR array (after the self-describing tag):
//   [format name, version, next handle, names, layers, styles, palette, entities]
// names: the layer, style and extended-data names, stored once and referred
// to by position; layers: [name index, locked]; styles: [name index, face,
// font style]; palette: 256 integers 0xRRGGBB; entities: one array each:
//   [kind, handle number, layer name index, colour, weight, line type,
//    fill mode, fill colour, [x0, y0, x1, y1, ...], width, height, radius,
//    rotation, text, style name index, [[name index, code, value], ...]]
// The format name and version come first, so a newer file is refused before
// anything else of it is read.
constexpr int TopFields = 8;
constexpr int EntityFields = 16;
// The fewest bytes an item can take in a file, so that a count read from the
// file never makes room for more items than the bytes left could hold: an
// entity holds at least its 16 fields with four 64-bit doubles; an
// extended-data item its array head, a name index, a code and a value.
constexpr qint64 MinEntityBytes = 1 + 8 + 1 + 4 * 9 + 3;
constexpr qint64 MinXDataItemBytes = 4;
// The CBOR major types and whole heads the file is written in; the reader
// also takes texts in chunks.
constexpr int UnsignedType = 0, NegativeType = 1, TextType = 3, ArrayType = 4, TagType = 6;
constexpr uchar FalseHead = 0xf4, TrueHead = 0xf5, DoubleHead = 0xfb, ChunkedTextHead = 0x7f, BreakByte = 0xff;

// The user reads the program's own words; the reader's account of what it
// met goes to the log for whoever looks into the file.
RuntimeError badFile(const QString& why) {
    qWarning("drawing file refused: %s", qPrintable(why));
    return RuntimeError(CanvasError::BadFileFormat, QStringLiteral("図面ファイルの形式が正しくありません。"));
}

// Names shared by many entities are written once.
class NameTable {
public:
    int indexOf(const QString& name) {
        auto it = m_index.constFind(name);
        if (it != m_index.constEnd())
            return *it;
        m_names.append(name);
        m_index.insert(name, static_cast<int>(m_names.size() - 1));
        return static_cast<int>(m_names.size() - 1);
    }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// Strict reading straight over the file's bytes: anything but the expected
// item is a bad file. Every head and every length is checked against the
// bytes left before it is used, so a cut or crafted file is refused, never
// read past its end. Items are read as the writer writes them: arrays of
// known length, integers of any width, 64-bit doubles, simple true and
// false, text strings in valid UTF-8 (in one piece or in chunks).
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_begin(reinterpret_cast<const uchar*>(bytes.constData())), m_at(m_begin), m_end(m_begin + bytes.size()) {}

    [[noreturn]] void fail(const char* what) const {
        throw badFile(QStringLiteral("%1 (byte %2)").arg(QLatin1String(what)).arg(m_at - m_begin));
    }
    // Enters an array of known length; returns the length, which is never
    // more than the bytes left in the input (each item takes one at least).
    // The caller reads exactly that many items.
    qsizetype enterArray(const char* what, qsizetype expected = -1) {
        const quint64 n = head(ArrayType, what);
        if (n > quint64(std::numeric_limits<int32_t>::max()) || n > quint64(remaining()) ||
            (expected >= 0 && n != quint64(expected)))
            fail(what);
        return static_cast<qsizetype>(n);
    }
    qint64 integer(qint64 lo, qint64 hi, const char* what) {
        int type = 0;
        const quint64 arg = anyHead(type, what);
        if (type != UnsignedType && type != NegativeType)
            fail(what);
        qint64 v = 0;
        if (type == UnsignedType) {
            if (arg > quint64(std::numeric_limits<qint64>::max()))
                fail(what);
            v = static_cast<qint64>(arg);
        } else {
            // The item stands for -1 - arg; -2^63 and below are refused.
            if (arg >= quint64(std::numeric_limits<qint64>::max()))
                fail(what);
            v = -1 - static_cast<qint64>(arg);
        }
        if (v < lo || v > hi)
            fail(what);
        return v;
    }
    int16_t int16(const char* what) {
        return static_cast<int16_t>(
            integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), what));
    }
    double real(const char* what) {
        if (remaining() < 9 || *m_at != DoubleHead)
            fail(what);
        const quint64 bits = qFromBigEndian<quint64>(m_at + 1);
        m_at += 9;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    bool boolean(const char* what) {
        if (m_at == m_end || (*m_at != FalseHead && *m_at != TrueHead))
            fail(what);
        return *m_at++ == TrueHead;
    }
    QString text(const char* what) {
        if (m_at != m_end && *m_at == ChunkedTextHead) {
            ++m_at;
            QString s;
            while (m_at != m_end && *m_at != BreakByte)
                s += textPiece(what);
            if (m_at == m_end)
                fail(what);
            ++m_at;
            return s;
        }
        return textPiece(what);
    }
    // The self-describing tag that opens the file, when present.
    void skipSignature() {
        if (m_at != m_end && (*m_at >> 5) == TagType &&
            head(TagType, "tag") != quint64(QCborKnownTags::Signature))
            fail("tag");
    }
    void expectEnd() {
        if (m_at != m_end)
            fail("trailing bytes");
    }
    // The bytes not yet read.
    qint64 remaining() const { return m_end - m_at; }
    // Room for count items of at least minBytes each, never more than the
    // bytes left could hold.
    qsizetype roomFor(qsizetype count, qint64 minBytes) const {
        return static_cast<qsizetype>(std::min<qint64>(count, remaining() / minBytes));
    }

private:
    // Reads an item's head: its major type and its argument (a value, a
    // length or a tag); an indefinite length is refused.
    quint64 anyHead(int& type, const char* what) {
        if (m_at == m_end)
            fail(what);
        type = *m_at >> 5;
        const int info = *m_at++ & 0x1f;
        if (info < 24)
            return quint64(info);
        switch (info) {
        case 24:
            return take<quint8>(what);
        case 25:
            return take<quint16>(what);
        case 26:
            return take<quint32>(what);
        case 27:
            return take<quint64>(what);
        }
        fail(what);
    }
    // The same for a head that must be of the given major type.
    quint64 head(int expectedType, const char* what) {
        int type = 0;
        const quint64 arg = anyHead(type, what);
        if (type != expectedType)
            fail(what);
        return arg;
    }
    template <class T> quint64 take(const char* what) {
        if (remaining() < qint64(sizeof(T)))
            fail(what);
        const T v = qFromBigEndian<T>(m_at);
        m_at += sizeof(T);
        return v;
    }
    // One text string of known length.
    QString textPiece(const char* what) {
        const quint64 n = head(TextType, what);
        if (n > quint64(remaining()))
            fail(what);
        if (n == 0)
            return QString();
        const QByteArrayView utf8(m_at, static_cast<qsizetype>(n));
        if (!utf8.isValidUtf8())
            fail(what);
        m_at += n;
        return QString::fromUtf8(utf8);
    }

    const uchar* m_begin;
    const uchar* m_at;
    const uchar* m_end;
};

// Writes items straight into the file's bytes, each head in its shortest
// form and texts in UTF-8 with '?' for a lone surrogate, which is how Qt's
// CBOR stream writer spells them, so a file keeps its bytes. Handing each
// item to a stream writer, which passes every head and every payload through
// an I/O device, was most of a save's work.
class Writer {
public:
    explicit Writer(qsizetype expected) : m_bytes(std::max<qsizetype>(expected, 64), Qt::Uninitialized) {
        m_at = m_bytes.data();
        m_end = m_at + m_bytes.size();
    }
    void array(size_t count) { head(ArrayType, count); }
    void integer(qint64 v) {
        if (v >= 0)
            head(UnsignedType, quint64(v));
        else
            head(NegativeType, ~quint64(v)); // the item stands for -1 - argument
    }
    void real(double d) {
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        char* p = room(9);
        *p = char(DoubleHead);
        qToBigEndian(bits, p + 1);
        m_at += 9;
    }
    void boolean(bool b) {
        *room(1) = char(b ? TrueHead : FalseHead);
        ++m_at;
    }
    void tag(quint64 t) { head(TagType, t); }
    // A UTF-16 unit takes three bytes at most (a surrogate pair four for its
    // two), so the text is encoded past the longest head its length could
    // need and then moved up behind the head its length takes: one pass over
    // the text, not one to count its bytes and one to write them. Qt's
    // encoder into a buffer (QStringEncoder) is no stand-in: it writes a lone
    // surrogate as U+FFFD, where the stream writer, through toUtf8, wrote '?'.
    void text(const QString& s) {
        const QChar* const units = s.constData();
        const qsizetype count = s.size();
        char* const utf8 = room(9 + 3 * count) + 9;
        char* p = utf8;
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = units[i].unicode();
            if (c < 0x80) {
                *p++ = char(c);
            } else if (c < 0x800) {
                *p++ = char(0xC0 | (c >> 6));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (!QChar::isSurrogate(c)) {
                *p++ = char(0xE0 | (c >> 12));
                *p++ = char(0x80 | ((c >> 6) & 0x3F));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && i + 1 < count && QChar::isLowSurrogate(units[i + 1].unicode())) {
                const char32_t u = QChar::surrogateToUcs4(c, units[++i].unicode());
                *p++ = char(0xF0 | (u >> 18));
                *p++ = char(0x80 | ((u >> 12) & 0x3F));
                *p++ = char(0x80 | ((u >> 6) & 0x3F));
                *p++ = char(0x80 | (u & 0x3F));
            } else {
                *p++ = '?';
            }
        }
        const qsizetype length = p - utf8;
        head(TextType, quint64(length));
        std::memmove(m_at, utf8, size_t(length));
        m_at += length;
    }
    QByteArray take() {
        m_bytes.truncate(m_at - m_bytes.constData());
        return std::move(m_bytes);
    }

private:
    void head(int type, quint64 arg) {
        char* p = room(9);
        const int major = type << 5;
        if (arg < 24) {
            *p = char(major | int(arg));
            m_at += 1;
        } else if (arg <= 0xff) {
            *p = char(major | 24);
            p[1] = char(arg);
            m_at += 2;
        } else if (arg <= 0xffff) {
            *p = char(major | 25);
            qToBigEndian(quint16(arg), p + 1);
            m_at += 3;
        } else if (arg <= 0xffffffffu) {
            *p = char(major | 26);
            qToBigEndian(quint32(arg), p + 1);
            m_at += 5;
        } else {
            *p = char(major | 27);
            qToBigEndian(arg, p + 1);
            m_at += 9;
        }
    }
    // Where the next n bytes go; the bytes grow when the guess fell short.
    char* room(qsizetype n) {
        if (m_end - m_at < n) {
            const qsizetype used = m_at - m_bytes.constData();
            m_bytes.resize(std::max(m_bytes.size() * 2, used + n));
            m_at = m_bytes.data() + used;
            m_end = m_bytes.data() + m_bytes.size();
        }
        return m_at;
    }

    QByteArray m_bytes;
    char* m_at;
    char* m_end;
};

// The bytes writeEntity takes at most: every head at its longest (nine
// bytes, three for a 16-bit value, one for an array of up to 23 items) and
// three bytes for each UTF-16 unit of a text.
qsizetype entityBytesAtMost(const CanvasEntityData& d) {
    const qsizetype fields = 1 + 9 + 9 + 9 + 5 * 3; // head, kind, handle, layer, style values
    const qsizetype geometry = 9 + qsizetype(d.points.size()) * 2 * 9 + 4 * 9;
    qsizetype n = fields + geometry + 9 + 3 * d.text.size() + 9 + 9; // text, style, item list
    for (const CanvasXDataItem& item : d.xdata)
        n += 1 + 9 + 3 + 9 + 3 * item.text.size();
    return n;
}

// names holds the entity's name indices in the order it writes them: layer,
// style, then each extended-data item's.
void writeEntity(Writer& w, const CanvasEntity& e, const int*& names) {
    const CanvasEntityData& d = e.data();
    w.array(EntityFields);
    w.integer(static_cast<int>(e.kind()));
    w.integer(static_cast<qint64>(e.id()));
    w.integer(*names++);
    w.integer(d.colorIndex);
    w.integer(d.lineWeight);
    w.integer(d.lineType);
    w.integer(d.fillMode);
    w.integer(d.fillColor);
    w.array(d.points.size() * 2);
    for (const QPointF& p : d.points) {
        w.real(p.x());
        w.real(p.y());
    }
    w.real(d.width);
    w.real(d.height);
    w.real(d.radius);
    w.real(d.rotation);
    w.text(d.text);
    w.integer(*names++);
    w.array(d.xdata.size());
    for (const CanvasXDataItem& item : d.xdata) {
        w.array(3);
        w.integer(*names++);
        w.integer(item.code);
        if (item.isText())
            w.text(item.text);
        else
            w.integer(item.number);
    }
}

// The fields after the kind and the handle, read into the entity the
// document made for them.
void readEntityData(Reader& r, const QStringList& names, CanvasEntityKind kind, CanvasEntityData& d) {
    const qint64 lastName = names.size() - 1;
    d.layer = names[r.integer(0, lastName, "layer")];
    d.colorIndex = static_cast<int16_t>(r.integer(0, CanvasPalette::Count - 1, "color"));
    d.lineWeight = r.int16("weight");
    d.lineType = r.int16("line type");
    d.fillMode = r.int16("fill mode");
    d.fillColor = static_cast<int16_t>(r.integer(0, CanvasPalette::Count - 1, "fill color"));
    const qsizetype coords = r.enterArray("points");
    if (coords % 2 != 0 || coords / 2 > std::numeric_limits<int16_t>::max() ||
        (kind != CanvasEntityKind::Polyline && static_cast<size_t>(coords / 2) != canvasPointCount(kind)))
        r.fail("points");
    d.points.resize(coords / 2);
    for (QPointF& p : d.points) {
        const double x = r.real("point");
        p = QPointF(x, r.real("point"));
    }
    d.width = r.real("width");
    d.height = r.real("height");
    d.radius = r.real("radius");
    d.rotation = r.real("rotation");
    d.text = r.text("text");
    d.styleName = names[r.integer(0, lastName, "style")];
    const qsizetype items = r.enterArray("xdata");
    d.xdata.clear();
    d.xdata.reserve(r.roomFor(items, MinXDataItemBytes));
    for (qsizetype i = 0; i < items; ++i) {
        CanvasXDataItem& item = d.xdata.emplace_back();
        r.enterArray("xdata item", 3);
        item.name = names[r.integer(0, lastName, "xdata name")];
        item.code = r.int16("xdata code");
        if (item.code == CanvasXDataCode::Text)
            item.text = r.text("xdata text");
        else if (item.code == CanvasXDataCode::Int16)
            item.number = r.int16("xdata value");
        else if (item.code == CanvasXDataCode::Int32)
            item.number = static_cast<int32_t>(
                r.integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "xdata value"));
        else
            r.fail("xdata code");
    }
}
} // namespace

QByteArray CanvasFile::encode(const CanvasDocument& doc) {
    const CanvasWalk entities = doc.entities();
    // The name table is written ahead of the entities, so it is filled first;
    // each entity's indices are kept for the write, so no name is looked up
    // twice.
    NameTable names;
    for (int i = 0; i < doc.layerCount(); ++i)
        names.indexOf(doc.layer(i).name);
    for (int i = 0; i < doc.textStyleCount(); ++i)
        names.indexOf(doc.textStyle(i).name);
    // Room for the whole file is taken at once, so the bytes are never moved
    // while they grow.
    std::vector<int> entityNames;
    qsizetype expected = 128 + 5 * qsizetype(CanvasPalette::Count) + 11 * qsizetype(doc.layerCount());
    for (const CanvasEntity* e : entities) {
        const CanvasEntityData& d = e->data();
        entityNames.push_back(names.indexOf(d.layer));
        entityNames.push_back(names.indexOf(d.styleName));
        for (const CanvasXDataItem& item : d.xdata)
            entityNames.push_back(names.indexOf(item.name));
        expected += entityBytesAtMost(d);
    }
    for (const QString& n : names.names())
        expected += 9 + 3 * n.size();
    for (int i = 0; i < doc.textStyleCount(); ++i)
        expected += 1 + 9 + 9 + 3 + 3 * doc.textStyle(i).fontFace.size();

    Writer w(expected);
    w.tag(quint64(QCborKnownTags::Signature));
    w.array(TopFields);
    w.text(FormatName);
    w.integer(Version);
    w.integer(static_cast<qint64>(doc.nextHandle()));
    w.array(size_t(names.names().size()));
    for (const QString& n : names.names())
        w.text(n);
    w.array(size_t(doc.layerCount()));
    for (int i = 0; i < doc.layerCount(); ++i) {
        w.array(2);
        w.integer(names.indexOf(doc.layer(i).name));
        w.boolean(doc.layer(i).locked);
    }
    w.array(size_t(doc.textStyleCount()));
    for (int i = 0; i < doc.textStyleCount(); ++i) {
        const CanvasTextStyle& s = doc.textStyle(i);
        w.array(3);
        w.integer(names.indexOf(s.name));
        w.text(s.fontFace);
        w.integer(s.fontStyle);
    }
    w.array(CanvasPalette::Count);
    for (int i = 0; i < CanvasPalette::Count; ++i)
        w.integer(static_cast<qint64>(doc.palette().color(i).rgb() & 0xFFFFFFu));
    w.array(size_t(doc.entityCount()));
    const int* entityName = entityNames.data();
    for (const CanvasEntity* e : entities)
        writeEntity(w, *e, entityName);
    return w.take();
}

void CanvasFile::decode(const QByteArray& bytes, CanvasDocument& doc) {
    try {
        decodeInto(bytes, doc);
    } catch (const std::bad_alloc&) {
        // The counts are bounded by the input's size; a file still too large
        // for the memory is refused like any other, and the program goes on.
        throw badFile(QStringLiteral("out of memory"));
    } catch (const std::length_error&) {
        throw badFile(QStringLiteral("too large"));
    }
}

void CanvasFile::decodeInto(const QByteArray& bytes, CanvasDocument& doc) {
    Reader r(bytes);
    r.skipSignature();
    r.enterArray("root", TopFields);
    if (r.text("format") != FormatName)
        r.fail("format");
    const qint64 version = r.integer(1, std::numeric_limits<qint64>::max(), "version");
    if (version > Version)
        throw RuntimeError(CanvasError::BadFileFormat,
                           QStringLiteral("この図面ファイルは新しい版（%1）で作られているため開けません。").arg(version));
    const int64_t nextHandle = r.integer(1, std::numeric_limits<int64_t>::max(), "nextHandle");

    QStringList names;
    const qsizetype nameCount = r.enterArray("names");
    names.reserve(r.roomFor(nameCount, 1));
    for (qsizetype i = 0; i < nameCount; ++i)
        names.append(r.text("name"));
    if (names.isEmpty())
        r.fail("names");
    const qint64 lastName = names.size() - 1;

    CanvasDocument fresh;
    fresh.m_layers.clear();
    const qsizetype layerCount = r.enterArray("layers");
    for (qsizetype i = 0; i < layerCount; ++i) {
        r.enterArray("layer", 2);
        const QString name = names[r.integer(0, lastName, "layer name")];
        const bool locked = r.boolean("layer lock");
        if (fresh.layerIndex(name) >= 0)
            r.fail("layer name");
        fresh.m_layers.push_back(CanvasLayer{name, locked});
    }
    if (fresh.m_layers.empty() || fresh.m_layers[0].name != QLatin1String(CanvasDocument::DefaultLayer))
        r.fail("default layer");

    const qsizetype styleCount = r.enterArray("styles");
    for (qsizetype i = 0; i < styleCount; ++i) {
        r.enterArray("style", 3);
        CanvasTextStyle style;
        style.name = names[r.integer(0, lastName, "style name")];
        style.fontFace = r.text("font face");
        style.fontStyle = r.int16("font style");
        if (fresh.findTextStyle(style.name))
            r.fail("style name");
        fresh.m_styles.push_back(style);
    }

    r.enterArray("palette", CanvasPalette::Count);
    for (int i = 0; i < CanvasPalette::Count; ++i) {
        const QRgb c = static_cast<QRgb>(r.integer(0, 0xFFFFFF, "palette entry"));
        fresh.m_palette.setColor(i, qRed(c), qGreen(c), qBlue(c));
    }

    const qsizetype entityCount = r.enterArray("entities");
    const qsizetype room = r.roomFor(entityCount, MinEntityBytes);
    fresh.m_order.reserve(room);
    // Growing the handle table entity by entity would rehash it a dozen
    // times, each pass a walk over scattered nodes.
    fresh.m_byId.reserve(static_cast<size_t>(room));
    for (qsizetype i = 0; i < entityCount; ++i) {
        r.enterArray("entity", EntityFields);
        const auto kind = static_cast<CanvasEntityKind>(r.integer(0, 4, "kind"));
        const int64_t id = r.integer(1, std::numeric_limits<int64_t>::max() - 1, "handle");
        if (id >= nextHandle || fresh.m_byId.count(id))
            r.fail("handle");
        CanvasEntity* e = fresh.create(kind, id);
        readEntityData(r, names, kind, e->d);
    }
    r.expectEnd();
    fresh.m_nextId = nextHandle;
    doc.swapContents(fresh);
}

void CanvasFile::save(const CanvasDocument& doc, const QString& path) {
    const QByteArray bytes = encode(doc);
    try {
        FileOps::writeAtomically(path, bytes);
    } catch (const RuntimeError& e) {
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("図面ファイル %1 を書き込めません（%2）。").arg(path, e.description()));
    }
}

void CanvasFile::load(const QString& path, CanvasDocument& doc) {
    QByteArray bytes;
    switch (RegularFile::read(path, MaxFileBytes, bytes)) {
    case RegularFile::Status::Read:
        decode(bytes, doc);
        return;
    case RegularFile::Status::Missing:
        qWarning("drawing file missing: %s", qPrintable(path));
        throw RuntimeError(ErrorNumber::FileNotFound, QStringLiteral("図面ファイルが見つかりません。"));
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        // Not a drawing this program wrote: damaged, like bad content.
        throw RuntimeError(CanvasError::BadFileFormat, QStringLiteral("図面ファイルの形式が正しくありません。"));
    case RegularFile::Status::Unreadable:
        break;
    }
    qWarning("drawing file unreadable: %s", qPrintable(path));
    throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("図面ファイルを読み込めません。"));
}
