#include "platform/word/DocxWriter.h"

#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <exception>
#include <memory>
#include <string_view>
#include <zip.h>

namespace {

// The package's units: English metric units for drawings, twentieths of a
// point for page and paragraph measures, half points for font sizes.
// Rounds half away from zero, as llround does, without a library call: a
// large drawing rounds millions of coordinates. Subtracting the whole part
// is exact, so the result is llround's for every value a page can hold.
long long rounded(double v) {
    auto whole = static_cast<long long>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}
long long emu(double pt) {
    return rounded(pt * 12700.0);
}
long long twips(double pt) {
    return rounded(pt * 20.0);
}
long long halfPoints(double pt) {
    return std::max<long long>(1, rounded(pt * 2.0));
}

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const WordShape& shape) {
    if (shape.kind != WordShapeKind::Polyline)
        return {shape.leftPt, shape.topPt, shape.leftPt + shape.widthPt, shape.topPt + shape.heightPt};
    if (shape.points.empty())
        return {0, 0, 0, 0};
    Box box{shape.points[0].x(), shape.points[0].y(), shape.points[0].x(), shape.points[0].y()};
    for (const QPointF& p : shape.points)
        box = {std::min(box.left, p.x()), std::min(box.top, p.y()), std::max(box.right, p.x()),
               std::max(box.bottom, p.y())};
    return box;
}

// Appends XML to a byte buffer that is reused piece after piece. Element and
// attribute names are written as given (with their prefixes); only text and
// attribute values are escaped. A large drawing writes millions of small
// pieces, so each append is a plain copy into reserved room.
class XmlOut {
public:
    XmlOut() { grow(4096); }
    const char* data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    void clear() { m_size = 0; }
    void reserve(size_t capacity) {
        if (capacity > m_capacity)
            grow(capacity);
    }

    XmlOut& raw(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        m_size += s.size();
        return *this;
    }
    XmlOut& put(char c) {
        *room(1) = c;
        ++m_size;
        return *this;
    }
    XmlOut& number(long long v) {
        char* at = room(MaxDigits);
        m_size = size_t(std::to_chars(at, at + MaxDigits, v).ptr - m_data.get());
        return *this;
    }
    // A path's point, moved to or drawn to: a large drawing has millions,
    // so each is written into room taken once.
    XmlOut& pathPoint(bool moveTo, long long x, long long y) {
        char* at = room(PathPointBytes);
        at = moveTo ? copy(at, "<a:moveTo><a:pt x=\"") : copy(at, "<a:lnTo><a:pt x=\"");
        at = std::to_chars(at, at + MaxDigits, x).ptr;
        at = copy(at, "\" y=\"");
        at = std::to_chars(at, at + MaxDigits, y).ptr;
        at = moveTo ? copy(at, "\"/></a:moveTo>") : copy(at, "\"/></a:lnTo>");
        m_size = size_t(at - m_data.get());
        return *this;
    }
    // name="value" with a leading blank.
    XmlOut& attr(std::string_view name, long long v) {
        put(' ').raw(name).raw("=\"").number(v);
        return put('"');
    }
    XmlOut& attr(std::string_view name, const char* v) {
        return put(' ').raw(name).raw("=\"").raw(v).put('"');
    }
    XmlOut& attr(std::string_view name, const QString& v) {
        put(' ').raw(name).raw("=\"").escaped(v);
        return put('"');
    }
    // The text as UTF-8 with the markup characters escaped; a lone
    // surrogate becomes U+FFFD, as a UTF-8 conversion makes it.
    XmlOut& escaped(QStringView text) {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
                ++i;
            } else if (QChar::isSurrogate(c)) {
                c = 0xFFFD;
            }
            character(c);
        }
        return *this;
    }
    XmlOut& color(const QColor& c) {
        hexByte(c.red());
        hexByte(c.green());
        hexByte(c.blue());
        return *this;
    }

private:
    void character(char32_t c) {
        switch (c) {
        case '&':
            raw("&amp;");
            return;
        case '<':
            raw("&lt;");
            return;
        case '>':
            raw("&gt;");
            return;
        case '"':
            raw("&quot;");
            return;
        default:
            break;
        }
        if (c < 0x80) {
            put(char(c));
        } else if (c < 0x800) {
            put(char(0xC0 | (c >> 6)));
            put(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            put(char(0xE0 | (c >> 12)));
            put(char(0x80 | ((c >> 6) & 0x3F)));
            put(char(0x80 | (c & 0x3F)));
        } else {
            put(char(0xF0 | (c >> 18)));
            put(char(0x80 | ((c >> 12) & 0x3F)));
            put(char(0x80 | ((c >> 6) & 0x3F)));
            put(char(0x80 | (c & 0x3F)));
        }
    }
    void hexByte(int v) {
        static const char digits[] = "0123456789ABCDEF";
        put(digits[(v >> 4) & 0xF]);
        put(digits[v & 0xF]);
    }

    static constexpr size_t MaxDigits = 24;
    static constexpr size_t PathPointBytes = 64 + 2 * MaxDigits;

    template <size_t N>
    static char* copy(char* at, const char (&text)[N]) {
        std::memcpy(at, text, N - 1);
        return at + N - 1;
    }

    // Room for n more bytes at the end, growing the buffer by doubling.
    char* room(size_t n) {
        if (m_size + n > m_capacity)
            grow(std::max(m_size + n, 2 * m_capacity));
        return m_data.get() + m_size;
    }
    void grow(size_t capacity) {
        std::unique_ptr<char[]> larger(new char[capacity]);
        if (m_size > 0)
            std::memcpy(larger.get(), m_data.get(), m_size);
        m_data = std::move(larger);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

const char DocumentStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " mc:Ignorable=\"wps wpg\"><w:body>";

const char WpsUri[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// Writes document.xml piece by piece: the start, then the pages shape by
// shape, then the section. A caller takes the bytes written so far whenever
// it likes, so that the part never has to be held whole.
class DocumentXml {
public:
    explicit DocumentXml(WordPageSource& source) : m_source(source), m_pageCount(source.pageCount()) {}

    // Writes at least minimumBytes more (or everything left); false once the
    // whole part has been written.
    bool writeMore(XmlOut& out, size_t minimumBytes) {
        const size_t goal = out.size() + minimumBytes;
        while (out.size() < goal) {
            if (m_stage == Stage::Start) {
                out.raw(DocumentStart);
                m_stage = Stage::Pages;
            } else if (m_stage == Stage::Pages) {
                if (m_page >= m_pageCount) {
                    m_stage = Stage::End;
                    continue;
                }
                if (!m_current) {
                    m_part = 0;
                    m_current = &m_source.pagePart(m_page, m_part);
                    m_shape = 0;
                    pageStart(out, m_page > 0);
                }
                if (m_shape < m_current->size()) {
                    out.raw("<w:r><w:drawing>");
                    anchor(out, (*m_current)[m_shape]);
                    out.raw("</w:drawing></w:r>");
                    ++m_shape;
                }
                if (m_shape >= m_current->size()) {
                    // The part is written: the next one, or the page's end.
                    if (!m_current->empty()) {
                        m_current = &m_source.pagePart(m_page, ++m_part);
                        m_shape = 0;
                        continue;
                    }
                    out.raw("</w:p>");
                    ++m_page;
                    m_current = nullptr;
                }
            } else if (m_stage == Stage::End) {
                if (m_pageCount == 0)
                    out.raw("<w:p/>");
                section(out, m_source.pageSetup());
                out.raw("</w:body></w:document>");
                m_stage = Stage::Done;
            } else {
                return false;
            }
        }
        return m_stage != Stage::Done;
    }

private:
    // One paragraph per page anchors all its shapes; the anchor paragraph
    // itself is tiny so that it never spills onto a further page.
    static void pageStart(XmlOut& x, bool newPage) {
        x.raw("<w:p><w:pPr>");
        if (newPage)
            x.raw("<w:pageBreakBefore/>");
        x.raw("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"
              "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>");
    }

    // No document grid: a grid would widen exact line spacing and the pitch
    // of East Asian characters.
    static void section(XmlOut& x, const WordPageSetup& setup) {
        x.raw("<w:sectPr><w:pgSz").attr("w:w", twips(setup.widthPt)).attr("w:h", twips(setup.heightPt));
        if (setup.widthPt > setup.heightPt)
            x.attr("w:orient", "landscape");
        x.raw("/><w:pgMar")
            .attr("w:top", twips(setup.topMarginPt))
            .attr("w:right", twips(setup.rightMarginPt))
            .attr("w:bottom", twips(setup.bottomMarginPt))
            .attr("w:left", twips(setup.leftMarginPt))
            .raw(" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/><w:docGrid w:type=\"default\"/></w:sectPr>");
    }

    void anchor(XmlOut& x, const WordShape& shape) {
        const Box box = boxOf(shape);
        const int id = ++m_nextId;
        x.raw("<wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\"")
            .attr("relativeHeight", id)
            .raw(" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
                 "<wp:positionH relativeFrom=\"page\"><wp:posOffset>")
            .number(emu(box.left))
            .raw("</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>")
            .number(emu(box.top))
            .raw("</wp:posOffset></wp:positionV><wp:extent")
            .attr("cx", emu(box.right - box.left))
            .attr("cy", emu(box.bottom - box.top))
            .raw("/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr")
            .attr("id", id)
            .raw(" name=\"Shape ")
            .number(id)
            .raw("\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData")
            .attr("uri", WpsUri)
            .raw(">");
        this->shape(x, shape, box);
        x.raw("</a:graphicData></a:graphic></wp:anchor>");
    }

    static void pair(XmlOut& x, const char* element, const char* a, double va, const char* b, double vb) {
        x.raw("<").raw(element).attr(a, emu(va)).attr(b, emu(vb)).raw("/>");
    }

    // A polyline's path, in EMU from its box's top-left corner.
    static void polylinePath(XmlOut& x, const WordShape& shape, const Box& box) {
        const long long w = emu(box.right - box.left);
        const long long h = emu(box.bottom - box.top);
        x.raw("<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" b=\"b\"/>"
              "<a:pathLst><a:path")
            .attr("w", std::max(1LL, w))
            .attr("h", std::max(1LL, h))
            .raw(shape.closed ? ">" : " fill=\"none\">");
        auto nextStart = shape.strokeStarts.begin();
        for (size_t i = 0; i < shape.points.size(); ++i) {
            const bool starts = i == 0 || (nextStart != shape.strokeStarts.end() && *nextStart == i);
            if (starts && i > 0)
                ++nextStart;
            if (starts && i > 0 && shape.closed)
                x.raw("<a:close/>");
            x.pathPoint(starts, emu(shape.points[i].x() - box.left), emu(shape.points[i].y() - box.top));
        }
        if (shape.closed && !shape.points.empty())
            x.raw("<a:close/>");
        x.raw("</a:path></a:pathLst></a:custGeom>");
    }

    static void shape(XmlOut& x, const WordShape& shape, const Box& box) {
        const bool open = shape.kind == WordShapeKind::Polyline && !shape.closed;
        x.raw("<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm");
        if (shape.kind != WordShapeKind::Polyline && shape.rotationDeg != 0)
            x.attr("rot", std::llround(shape.rotationDeg * 60000));
        x.raw(">");
        pair(x, "a:off", "x", box.left, "y", box.top);
        pair(x, "a:ext", "cx", box.right - box.left, "cy", box.bottom - box.top);
        x.raw("</a:xfrm>");
        if (shape.kind == WordShapeKind::Polyline) {
            polylinePath(x, shape, box);
        } else {
            x.raw("<a:prstGeom prst=\"")
                .raw(shape.kind == WordShapeKind::Oval ? "ellipse" : "rect")
                .raw("\"><a:avLst/></a:prstGeom>");
        }
        if (open || !shape.fill.visible)
            x.raw("<a:noFill/>");
        else
            fill(x, shape.fill);
        outline(x, shape.line);
        x.raw("</wps:spPr>");
        const bool framed = shape.text && shape.kind != WordShapeKind::Polyline;
        if (framed)
            textBox(x, *shape.text);
        bodyProperties(x, framed ? &*shape.text : nullptr);
        x.raw("</wps:wsp>");
    }

    static void solidFill(XmlOut& x, const QColor& color) {
        x.raw("<a:solidFill><a:srgbClr val=\"").color(color).raw("\"/></a:solidFill>");
    }

    static void fill(XmlOut& x, const WordFillFormat& fill) {
        static const char* const patterns[] = {"", "upDiag", "cross", "diagCross", "dnDiag", "horz", "vert"};
        if (fill.pattern == WordFillPattern::Solid) {
            solidFill(x, fill.color);
            return;
        }
        x.raw("<a:pattFill prst=\"").raw(patterns[int(fill.pattern)]).raw("\"><a:fgClr><a:srgbClr val=\"");
        x.color(fill.color).raw("\"/></a:fgClr><a:bgClr><a:srgbClr val=\"FFFFFF\"><a:alpha val=\"0\"/></a:srgbClr>");
        x.raw("</a:bgClr></a:pattFill>");
    }

    static void outline(XmlOut& x, const WordLineFormat& line) {
        if (!line.visible) {
            x.raw("<a:ln><a:noFill/></a:ln>");
            return;
        }
        // Flat ends: a line stops exactly at its end point, where it meets a box.
        x.raw("<a:ln").attr("w", emu(line.weightPt)).raw(" cap=\"flat\">");
        solidFill(x, line.color);
        if (!line.dashLengthsPt.empty() && line.weightPt > 0) {
            // Custom dashes are measured in thousandths of a percent of the
            // line's width.
            x.raw("<a:custDash>");
            for (size_t i = 0; i + 1 < line.dashLengthsPt.size(); i += 2)
                x.raw("<a:ds")
                    .attr("d", std::llround(line.dashLengthsPt[i] / line.weightPt * 100000))
                    .attr("sp", std::llround(line.dashLengthsPt[i + 1] / line.weightPt * 100000))
                    .raw("/>");
            x.raw("</a:custDash>");
        } else {
            x.raw("<a:prstDash val=\"solid\"/>");
        }
        // Square outer corners, as the print joins its strokes.
        x.raw("<a:miter lim=\"800000\"/></a:ln>");
    }

    static void textBox(XmlOut& x, const WordTextFrame& frame) {
        x.raw("<wps:txbx><w:txbxContent>");
        for (const WordParagraph& paragraph : frame.paragraphs)
            writeParagraph(x, paragraph);
        if (frame.paragraphs.empty())
            x.raw("<w:p/>");
        x.raw("</w:txbxContent></wps:txbx>");
    }

    static void bodyProperties(XmlOut& x, const WordTextFrame* frame) {
        x.raw("<wps:bodyPr rot=\"0\"");
        if (!frame) {
            x.raw("/>");
            return;
        }
        x.attr("vert", frame->vertical ? "eaVert" : "horz")
            .raw(" wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" anchor=\"t\" anchorCtr=\"0\">"
                 "<a:noAutofit/></wps:bodyPr>");
    }

    static void writeParagraph(XmlOut& x, const WordParagraph& paragraph) {
        x.raw("<w:p><w:pPr>");
        if (!paragraph.tabStopsPt.empty()) {
            x.raw("<w:tabs>");
            for (double stop : paragraph.tabStopsPt)
                x.raw("<w:tab w:val=\"left\"").attr("w:pos", twips(stop)).raw("/>");
            x.raw("</w:tabs>");
        }
        // What every paragraph shares (no grid, no added space between
        // Japanese and Western characters, no space around, left aligned,
        // centred in its line) is the document's paragraph default.
        x.raw("<w:spacing");
        if (paragraph.spaceBeforePt != 0)
            x.attr("w:before", twips(paragraph.spaceBeforePt));
        if (paragraph.lineSpacingPt > 0)
            x.attr("w:line", twips(paragraph.lineSpacingPt)).raw(" w:lineRule=\"exact\"");
        x.raw("/>");
        if (paragraph.leftIndentPt != 0)
            x.raw("<w:ind").attr("w:left", twips(paragraph.leftIndentPt)).raw("/>");
        x.raw("</w:pPr>");
        for (const WordRun& run : paragraph.runs)
            writeRun(x, run);
        x.raw("</w:p>");
    }

    // Characters keep their own advance plus the run's letter spacing; no
    // kerning and no grid, by the document's run default.
    static void writeRun(XmlOut& x, const WordRun& run) {
        x.raw("<w:r><w:rPr><w:rFonts")
            .attr("w:ascii", run.font)
            .attr("w:eastAsia", run.font)
            .attr("w:hAnsi", run.font)
            .raw("/>");
        if (run.bold)
            x.raw("<w:b/>");
        if (run.color != QColor(Qt::black))
            x.raw("<w:color w:val=\"").color(run.color).raw("\"/>");
        if (run.letterSpacingPt != 0)
            x.raw("<w:spacing").attr("w:val", twips(run.letterSpacingPt)).raw("/>");
        if (run.widthPercent != 100)
            x.raw("<w:w").attr("w:val", std::clamp(run.widthPercent, 1, 600)).raw("/>");
        x.raw("<w:sz").attr("w:val", halfPoints(run.sizePt)).raw("/></w:rPr>");
        qsizetype from = 0;
        while (from <= run.text.size()) {
            qsizetype tab = run.text.indexOf(QLatin1Char('\t'), from);
            if (tab < 0)
                tab = run.text.size();
            if (tab > from) {
                x.raw("<w:t xml:space=\"preserve\">");
                x.escaped(QStringView(run.text).sliced(from, tab - from));
                x.raw("</w:t>");
            }
            if (tab < run.text.size())
                x.raw("<w:tab/>");
            from = tab + 1;
        }
        x.raw("</w:r>");
    }

    enum class Stage { Start, Pages, End, Done };
    WordPageSource& m_source;
    const size_t m_pageCount;
    const std::vector<WordShape>* m_current = nullptr; // the part of the page being written
    Stage m_stage = Stage::Start;
    size_t m_page = 0;
    size_t m_part = 0;  // of the page
    size_t m_shape = 0; // of the part
    int m_nextId = 0;
};

const char ContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

const char PackageRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

const char DocumentRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

// Japanese default fonts, so that text outside the shapes' own runs (none
// today) and empty anchor paragraphs measure like the rest; and what every
// paragraph and run shares: exact spacing is never widened to a document
// grid, no space is added between Japanese and Western characters or
// digits, no kerning, no space around paragraphs.
const char Styles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr>"
    "<w:rFonts w:ascii=\"ＭＳ 明朝\" w:eastAsia=\"ＭＳ 明朝\" w:hAnsi=\"ＭＳ 明朝\" w:cs=\"ＭＳ 明朝\"/>"
    "<w:snapToGrid w:val=\"0\"/><w:kern w:val=\"0\"/><w:lang w:val=\"ja-JP\" w:eastAsia=\"ja-JP\"/>"
    "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:autoSpaceDE w:val=\"0\"/><w:autoSpaceDN w:val=\"0\"/>"
    "<w:snapToGrid w:val=\"0\"/><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"left\"/>"
    "<w:textAlignment w:val=\"center\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "</w:styles>";

// The bytes libzip pulls while it compresses document.xml: written a piece
// at a time, so the part is never held whole.
constexpr size_t StreamPiece = 256 * 1024;

struct DocumentStream {
    WordPageSource* source = nullptr;
    std::unique_ptr<DocumentXml> xml;
    XmlOut buffer;
    size_t read = 0; // bytes of buffer already handed out
    bool more = true;
    zip_error_t error;
    // An error of the page source, held while libzip unwinds: no exception
    // may pass through its C frames.
    std::exception_ptr failure;
};

// Hands libzip the next bytes of the part, writing another piece when the
// last is used up.
zip_int64_t readDocument(DocumentStream& s, void* data, zip_uint64_t length) {
    if (s.read >= s.buffer.size() && s.more) {
        s.buffer.clear();
        s.read = 0;
        s.more = s.xml->writeMore(s.buffer, StreamPiece);
    }
    const size_t n = std::min(size_t(length), s.buffer.size() - s.read);
    std::copy_n(s.buffer.data() + s.read, n, static_cast<char*>(data));
    s.read += n;
    return zip_int64_t(n);
}

zip_int64_t streamDocument(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* s = static_cast<DocumentStream*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->xml = std::make_unique<DocumentXml>(*s->source);
        s->buffer.clear();
        s->buffer.reserve(2 * StreamPiece);
        s->read = 0;
        s->more = true;
        return 0;
    case ZIP_SOURCE_READ:
        try {
            return readDocument(*s, data, length);
        } catch (...) {
            s->failure = std::current_exception();
            zip_error_set(&s->error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
    case ZIP_SOURCE_CLOSE:
        s->xml.reset();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

[[noreturn]] void zipFailed(zip_error_t* error) {
    const QString reason = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("Word文書を作成できません。(%1)").arg(reason));
}

// Adds one part; on failure the archive and its buffer are given up.
void addPart(zip_t* archive, zip_source_t* buffer, const char* name, zip_source_t* part, zip_error_t* error) {
    const zip_int64_t index = part ? zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (part)
            zip_source_free(part);
        zip_error_set(error, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        zip_source_free(buffer);
        zipFailed(error);
    }
    // The fastest deflate level: the text is highly repetitive, and level 1
    // packs it nearly as tightly in a fraction of the time.
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

} // namespace

namespace DocxWriter {

QByteArray documentXml(const WordDocument& document) {
    HeldWordPages source(document);
    DocumentXml xml(source);
    XmlOut out;
    while (xml.writeMore(out, StreamPiece)) {
    }
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray package(const WordDocument& document) {
    HeldWordPages source(document);
    return package(source);
}

QByteArray package(WordPageSource& source) {
    const std::pair<const char*, QByteArray> fixedParts[] = {
        {"[Content_Types].xml", QByteArray::fromRawData(ContentTypes, sizeof ContentTypes - 1)},
        {"_rels/.rels", QByteArray::fromRawData(PackageRelationships, sizeof PackageRelationships - 1)},
        {"word/_rels/document.xml.rels", QByteArray::fromRawData(DocumentRelationships, sizeof DocumentRelationships - 1)},
        {"word/styles.xml", QByteArray::fromRawData(Styles, sizeof Styles - 1)},
    };
    // The archive is built in memory on a buffer source that outlives the
    // archive, then read back whole.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        zipFailed(&error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        zipFailed(&error);
    }
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : fixedParts)
        addPart(archive, buffer, name, zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                &error);
    DocumentStream stream;
    stream.source = &source;
    zip_error_init(&stream.error);
    addPart(archive, buffer, "word/document.xml", zip_source_function(archive, streamDocument, &stream), &error);
    if (zip_close(archive) < 0) {
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        zip_source_free(buffer);
        zip_error_fini(&stream.error);
        if (stream.failure)
            std::rethrow_exception(stream.failure);
        zipFailed(&error);
    }
    zip_error_fini(&stream.error);
    QByteArray out;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) < 0 || zip_source_open(buffer) < 0) {
        zip_error_set(&error, ZIP_ER_READ, 0);
        zip_source_free(buffer);
        zipFailed(&error);
    }
    out.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (read != zip_int64_t(stat.size)) {
        zip_error_set(&error, ZIP_ER_READ, 0);
        zipFailed(&error);
    }
    return out;
}

void save(const WordDocument& document, const QString& path) {
    FileOps::writeOutput(path, [&] { return package(document); });
}

void save(WordPageSource& source, const QString& path) {
    FileOps::writeOutput(path, [&] { return package(source); });
}

} // namespace DocxWriter
