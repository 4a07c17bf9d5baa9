/*
 * Makes characters beyond the basic plane readable in a finished PDF in two steps that share the
 * list m_faces. prime collects the distinct glyphs of each face and draws them in list order;
 * complete later takes a character's place in that list as its glyph number and appends enlarged
 * character maps with a new cross-reference section. The same object must serve both calls, and
 * the painter must have finished the file before complete, which starts from the trailer. The
 * parsing helpers report failure through empty, zero or negative results, which complete turns
 * into false.
 */
#include "platform/canvas/view/CanvasPdfCharacters.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasFaceFallback.h"
#include "platform/canvas/CanvasPainterText.h"

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <set>

namespace {

// A cheap filter on high surrogates alone; prime checks for complete pairs itself.
bool beyondPlane(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isHighSurrogate(); });
}

QRawFont rawFontOf(const QString& family) {
    QFont font(family);
    font.setPixelSize(16);
    return QRawFont::fromFont(font);
}

// The face's PostScript name (name 6 of its naming table), which the PDF
// writer gives the face's font as its base name.
QByteArray postscriptNameOf(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    const auto* data = reinterpret_cast<const uchar*>(table.constData());
    if (table.size() < 6)
        return {};
    const int count = qFromBigEndian<quint16>(data + 2);
    const int strings = qFromBigEndian<quint16>(data + 4);
    // Records are 12 bytes each and follow a 6-byte header. The size test keeps a count larger
    // than the table from reading past its end.
    for (int i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
        const uchar* record = data + 6 + 12 * i;
        const int platform = qFromBigEndian<quint16>(record);
        const int nameId = qFromBigEndian<quint16>(record + 6);
        const int length = qFromBigEndian<quint16>(record + 8);
        const int offset = strings + qFromBigEndian<quint16>(record + 10);
        if (nameId != 6 || offset + length > table.size())
            continue;
        if (platform == 1)
            return table.mid(offset, length);
        if (platform == 3 || platform == 0) {
            QByteArray name;
            // These names are big-endian UTF-16, so the second byte of each pair is the character
            // as long as the name is ASCII.
            for (int k = 0; k + 1 < length; k += 2)
                name += char(data[offset + k + 1]);
            return name;
        }
    }
    return {};
}

// The cross-reference table and trailer of a PDF file as Qt writes them.
struct PdfIndex {
    std::map<int, qsizetype> offsets; // of objects, by number
    QByteArray size, root, info;
    qsizetype start = -1; // of the table
};

// Returns just the digits that follow the key: "/Root 12 0 R" gives "12", and complete puts the "
// 0 R" back. Empty means that the key is absent or no number follows it.
QByteArray valueAfter(const QByteArray& pdf, qsizetype from, const QByteArray& key) {
    const qsizetype at = pdf.indexOf(key, from);
    if (at < 0)
        return {};
    qsizetype i = at + key.size();
    while (i < pdf.size() && pdf[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < pdf.size() && pdf[end] >= '0' && pdf[end] <= '9')
        ++end;
    return pdf.mid(i, end - i);
}

PdfIndex readIndex(const QByteArray& pdf) {
    PdfIndex index;
    // Searching from the end finds the newest trailer, also in a file that already carries an
    // appended update.
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return index;
    index.size = valueAfter(pdf, trailer, "/Size");
    index.root = valueAfter(pdf, trailer, "/Root");
    index.info = valueAfter(pdf, trailer, "/Info");
    bool ok = false;
    index.start = valueAfter(pdf, startxref, "startxref\n").toLongLong(&ok);
    // Returning a fresh index resets start to -1, which callers test as the sign of an unreadable
    // table.
    if (!ok || !pdf.mid(index.start, 5).startsWith("xref"))
        return {};
    // When no line break is found, indexOf gives -1 and at becomes 0, which skips the loop.
    qsizetype at = pdf.indexOf('\n', index.start) + 1;
    while (at > 0 && at < trailer) {
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        const QList<QByteArray> head = pdf.mid(at, lineEnd - at).trimmed().split(' ');
        if (head.size() != 2)
            break;
        const int first = head[0].toInt();
        const int count = head[1].toInt();
        at = lineEnd + 1;
        // Entries are exactly 20 bytes: a 10-digit offset, a space, 5 digits, a space, the letter
        // at position 17 and a two-byte line end. Free entries, marked "f", are left out of the
        // index.
        for (int k = 0; k < count; ++k, at += 20)
            if (pdf.mid(at + 17, 1) == "n")
                index.offsets[first + k] = pdf.mid(at, 10).toLongLong();
    }
    return index;
}

// The object number of the character map of the font the writer named
// after the face.
int toUnicodeOf(const QByteArray& pdf, const QByteArray& postscriptName) {
    // The closing line break makes the name match whole, so a face is not confused with one whose
    // name merely begins the same way.
    const QByteArray font = "/Subtype /Type0\n/BaseFont /" + postscriptName + "\n";
    const qsizetype at = pdf.indexOf(font);
    if (at < 0)
        return 0;
    const qsizetype end = pdf.indexOf(">>", at);
    const qsizetype map = pdf.indexOf("/ToUnicode", at);
    // A map entry after the first ">>" belongs to another object, so it counts as none. Zero can
    // stand for "not found" because object 0 is never in use.
    if (map < 0 || map > end)
        return 0;
    return valueAfter(pdf, map, "/ToUnicode").toInt();
}

// The bytes of an uncompressed stream object at the offset.
QByteArray streamAt(const QByteArray& pdf, qsizetype offset) {
    const qsizetype dictionary = pdf.indexOf("<<", offset);
    const qsizetype stream = pdf.indexOf("stream\n", offset);
    // A filtered stream is refused because complete inserts plain text into the bytes.
    if (dictionary < 0 || stream < dictionary || pdf.mid(dictionary, stream - dictionary).contains("/Filter"))
        return {};
    bool ok = false;
    const qsizetype length = valueAfter(pdf, dictionary, "/Length").toLongLong(&ok);
    if (!ok || stream + 7 + length > pdf.size())
        return {};
    return pdf.mid(stream + 7, length);
}

QByteArray hex4(uint value) {
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// The map's entries for glyphs 1, 2 … of the characters, at most a hundred
// to a block as the format allows.
QByteArray characterEntries(const std::vector<char32_t>& characters) {
    // With 250 characters this writes blocks of 100, 100 and 50, and the glyph number runs on
    // across them.
    QByteArray out;
    for (size_t from = 0; from < characters.size(); from += 100) {
        const size_t to = std::min(characters.size(), from + 100);
        out += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            const char32_t c = characters[i];
            // Glyph 0 is the missing-glyph shape, hence i + 1. The target is a UTF-16 pair:
            // U+20BB7 as the first character gives <0001> <D842DFB7>.
            out += '<' + hex4(uint(i + 1)) + "> <" + hex4(QChar::highSurrogate(c)) + hex4(QChar::lowSurrogate(c)) +
                   ">\n";
        }
        out += "endbfchar\n";
    }
    return out;
}

} // namespace

void CanvasPdfCharacters::prime(QPainter& painter, const CanvasDocument& document) {
    // Lets one object be used for job after job without numbering the earlier document's
    // characters.
    m_faces.clear();
    std::map<QString, size_t> faceIndex;
    std::map<QString, QRawFont> rawFonts;
    std::map<QString, std::set<quint32>> glyphsOf;
    for (const CanvasEntity* e : document.entities()) {
        if (!e || e->kind() != CanvasEntityKind::Text || !beyondPlane(e->text()))
            continue;
        const QString& text = e->text();
        const QString family =
            CanvasPainterText::faceOf(e->styleName(), document.findTextStyle(e->styleName())).family;
        for (const CanvasFaceFallback::Stretch& stretch : CanvasFaceFallback::stretches(text, family)) {
            auto raw = rawFonts.find(stretch.family);
            if (raw == rawFonts.end())
                raw = rawFonts.emplace(stretch.family, rawFontOf(stretch.family)).first;
            const QString part = text.mid(stretch.from, stretch.length);
            for (qsizetype i = 0; i + 1 < part.size(); ++i) {
                if (!part[i].isHighSurrogate() || !part[i + 1].isLowSurrogate())
                    continue;
                const char32_t code = QChar::surrogateToUcs4(part[i], part[i + 1]);
                const QList<quint32> glyphs = raw->second.glyphIndexesForString(part.mid(i, 2));
                // The list must hold just what takes a new glyph number. A character the face
                // lacks may be drawn by another face, and a glyph seen before gets no second
                // number; listing either would shift the number of every later character in the
                // face. The insert comes last so that rejected characters leave no trace in the
                // set.
                if (!raw->second.supportsCharacter(code) || glyphs.size() != 1 ||
                    !glyphsOf[stretch.family].insert(glyphs.front()).second)
                    continue;
                // A face enters the list with its first accepted character, so no face has an
                // empty list.
                auto face = faceIndex.find(stretch.family);
                if (face == faceIndex.end()) {
                    face = faceIndex.emplace(stretch.family, m_faces.size()).first;
                    m_faces.push_back({stretch.family, postscriptNameOf(raw->second), {}});
                }
                m_faces[face->second].characters.push_back(code);
            }
        }
    }
    if (m_faces.empty())
        return;
    // Far outside the page, unclipped: the writer takes the glyphs into
    // its faces, and no reader shows or finds them there.
    painter.save();
    // Without this the painter's current scale could move the point back onto the page.
    painter.resetTransform();
    painter.setClipping(false);
    painter.setPen(Qt::black);
    for (const Face& face : m_faces) {
        // Built as in rawFontOf, so that the glyph checked there is the one drawn here.
        QFont font(face.family);
        font.setPixelSize(16);
        painter.setFont(font);
        for (char32_t c : face.characters)
            painter.drawText(QPointF(-10000, -10000), QString::fromUcs4(&c, 1));
    }
    painter.restore();
}

// A file cut short fails on the end mark or on the table position. One extended by complete still
// passes, since its last startxref points at the appended table.
bool CanvasPdfCharacters::isWhole(const QByteArray& pdf) {
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF") && readIndex(pdf).start >= 0;
}

// Call it once per file: a second call would find the enlarged maps and insert the same entries
// again.
bool CanvasPdfCharacters::complete(QByteArray& pdf) const {
    if (m_faces.empty())
        return true;
    const PdfIndex index = readIndex(pdf);
    if (index.start < 0 || index.size.isEmpty() || index.root.isEmpty())
        return false;
    // The first appended object must start on a new line; this byte is counted in the offsets
    // below.
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::map<int, qsizetype> written;
    for (const Face& face : m_faces) {
        const int object = toUnicodeOf(pdf, face.postscriptName);
        const auto offset = index.offsets.find(object);
        if (object <= 0 || offset == index.offsets.end())
            return false;
        QByteArray map = streamAt(pdf, offset->second);
        const qsizetype end = map.indexOf("endcmap");
        if (end < 0)
            return false;
        map.insert(end, characterEntries(face.characters));
        // Offsets count from the start of the whole file, so this is taken before the object's
        // text is added. With 5000 bytes ending in a line break, the first object lies at 5000.
        written[object] = pdf.size() + update.size();
        // Reusing the object number makes this copy replace the old map, so the font's reference
        // to it stays as it is.
        update += QByteArray::number(object) + " 0 obj\n<< /Length " + QByteArray::number(map.size()) +
                  " >>\nstream\n" + map + "\nendstream\nendobj\n";
    }
    const qsizetype table = pdf.size() + update.size();
    update += "xref\n";
    // Each object gets a section of its own because the numbers need not be consecutive. Ten
    // digits and the ten characters after them make up the fixed 20-byte entry.
    for (const auto& [object, at] : written)
        update += QByteArray::number(object) + " 1\n" + QByteArray::number(qlonglong(at)).rightJustified(10, '0') +
                  " 00000 n \n";
    // Size is carried over unchanged because no new object number is introduced.
    update += "trailer\n<< /Size " + index.size + " /Root " + index.root + " 0 R";
    if (!index.info.isEmpty())
        update += " /Info " + index.info + " 0 R";
    // Prev leads readers to the old table for all objects not rewritten here.
    update += " /Prev " + QByteArray::number(qlonglong(index.start)) + " >>\nstartxref\n" +
              QByteArray::number(qlonglong(table)) + "\n%%EOF\n";
    pdf += update;
    return true;
}
