#include "platform/word/DocxWriter.h"

#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <zip.h>

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString WP = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString WPS = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
const QString WPG = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup");
const QString MC = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The package's units: English metric units for drawings, twentieths of a
// point for page and paragraph measures, half points for font sizes.
qint64 emu(double pt) {
    return std::llround(pt * 12700.0);
}
QString twips(double pt) {
    return QString::number(std::llround(pt * 20.0));
}
QString halfPoints(double pt) {
    return QString::number(std::max<qint64>(1, std::llround(pt * 2.0)));
}
QString rrggbb(const QColor& c) {
    return QString::asprintf("%02X%02X%02X", c.red(), c.green(), c.blue());
}

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const WordShape& shape) {
    switch (shape.kind) {
    case WordShapeKind::Line:
        return {std::min(shape.from.x(), shape.to.x()), std::min(shape.from.y(), shape.to.y()),
                std::max(shape.from.x(), shape.to.x()), std::max(shape.from.y(), shape.to.y())};
    case WordShapeKind::Group: {
        if (shape.children.empty())
            return {0, 0, 0, 0};
        Box box = boxOf(shape.children.front());
        for (const WordShape& child : shape.children) {
            const Box b = boxOf(child);
            box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
                   std::max(box.bottom, b.bottom)};
        }
        return box;
    }
    default:
        return {shape.leftPt, shape.topPt, shape.leftPt + shape.widthPt, shape.topPt + shape.heightPt};
    }
}

class DocumentXml {
public:
    explicit DocumentXml(QByteArray* out) : x(out) {}

    void write(const WordDocument& document) {
        x.setAutoFormatting(false);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeNamespace(WP, QStringLiteral("wp"));
        x.writeNamespace(A, QStringLiteral("a"));
        x.writeNamespace(WPS, QStringLiteral("wps"));
        x.writeNamespace(WPG, QStringLiteral("wpg"));
        x.writeNamespace(MC, QStringLiteral("mc"));
        x.writeNamespace(R, QStringLiteral("r"));
        x.writeStartElement(W, QStringLiteral("document"));
        x.writeAttribute(MC, QStringLiteral("Ignorable"), QStringLiteral("wps wpg"));
        x.writeStartElement(W, QStringLiteral("body"));
        for (size_t i = 0; i < document.pages.size(); ++i)
            writePage(document.pages[i], i > 0);
        if (document.pages.empty())
            x.writeEmptyElement(W, QStringLiteral("p"));
        writeSection(document.pageSetup);
        x.writeEndElement(); // body
        x.writeEndElement(); // document
        x.writeEndDocument();
    }

private:
    void attr(const QString& name, const QString& value) { x.writeAttribute(W, name, value); }
    void wEmpty(const QString& name, std::initializer_list<std::pair<const char*, QString>> attrs) {
        x.writeEmptyElement(W, name);
        for (const auto& [n, v] : attrs)
            attr(QString::fromLatin1(n), v);
    }

    // One paragraph per page anchors all its shapes; the anchor paragraph
    // itself is tiny so that it never spills onto a further page.
    void writePage(const WordPage& page, bool newPage) {
        x.writeStartElement(W, QStringLiteral("p"));
        x.writeStartElement(W, QStringLiteral("pPr"));
        if (newPage)
            x.writeEmptyElement(W, QStringLiteral("pageBreakBefore"));
        wEmpty(QStringLiteral("spacing"), {{"before", "0"}, {"after", "0"}, {"line", "20"}, {"lineRule", "exact"}});
        x.writeStartElement(W, QStringLiteral("rPr"));
        wEmpty(QStringLiteral("sz"), {{"val", "2"}});
        x.writeEndElement(); // rPr
        x.writeEndElement(); // pPr
        for (const WordShape& shape : page.shapes) {
            x.writeStartElement(W, QStringLiteral("r"));
            x.writeStartElement(W, QStringLiteral("drawing"));
            writeAnchor(shape);
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement(); // p
    }

    void writeSection(const WordPageSetup& setup) {
        x.writeStartElement(W, QStringLiteral("sectPr"));
        x.writeEmptyElement(W, QStringLiteral("pgSz"));
        attr(QStringLiteral("w"), twips(setup.widthPt));
        attr(QStringLiteral("h"), twips(setup.heightPt));
        if (setup.widthPt > setup.heightPt)
            attr(QStringLiteral("orient"), QStringLiteral("landscape"));
        wEmpty(QStringLiteral("pgMar"), {{"top", twips(setup.topMarginPt)},
                                         {"right", twips(setup.rightMarginPt)},
                                         {"bottom", twips(setup.bottomMarginPt)},
                                         {"left", twips(setup.leftMarginPt)},
                                         {"header", "0"},
                                         {"footer", "0"},
                                         {"gutter", "0"}});
        x.writeEndElement();
    }

    void writeAnchor(const WordShape& shape) {
        const Box box = boxOf(shape);
        const int id = ++m_nextId;
        x.writeStartElement(WP, QStringLiteral("anchor"));
        for (const auto& [n, v] : {std::pair{"distT", "0"}, {"distB", "0"}, {"distL", "0"}, {"distR", "0"},
                                   {"simplePos", "0"}})
            x.writeAttribute(QString::fromLatin1(n), QString::fromLatin1(v));
        x.writeAttribute(QStringLiteral("relativeHeight"), QString::number(id));
        for (const auto& [n, v] : {std::pair{"behindDoc", "0"}, {"locked", "0"}, {"layoutInCell", "1"},
                                   {"allowOverlap", "1"}})
            x.writeAttribute(QString::fromLatin1(n), QString::fromLatin1(v));
        x.writeEmptyElement(WP, QStringLiteral("simplePos"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        writePosition(QStringLiteral("positionH"), box.left);
        writePosition(QStringLiteral("positionV"), box.top);
        x.writeEmptyElement(WP, QStringLiteral("extent"));
        x.writeAttribute(QStringLiteral("cx"), QString::number(emu(box.right - box.left)));
        x.writeAttribute(QStringLiteral("cy"), QString::number(emu(box.bottom - box.top)));
        x.writeEmptyElement(WP, QStringLiteral("effectExtent"));
        for (const char* side : {"l", "t", "r", "b"})
            x.writeAttribute(QString::fromLatin1(side), QStringLiteral("0"));
        x.writeEmptyElement(WP, QStringLiteral("wrapNone"));
        x.writeEmptyElement(WP, QStringLiteral("docPr"));
        x.writeAttribute(QStringLiteral("id"), QString::number(id));
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("Shape %1").arg(id));
        x.writeEmptyElement(WP, QStringLiteral("cNvGraphicFramePr"));
        x.writeStartElement(A, QStringLiteral("graphic"));
        x.writeStartElement(A, QStringLiteral("graphicData"));
        if (shape.kind == WordShapeKind::Group) {
            x.writeAttribute(QStringLiteral("uri"), WPG);
            writeGroup(shape, box, false);
        } else {
            x.writeAttribute(QStringLiteral("uri"), WPS);
            writeShape(shape, false);
        }
        x.writeEndElement(); // graphicData
        x.writeEndElement(); // graphic
        x.writeEndElement(); // anchor
    }

    void writePosition(const QString& name, double pt) {
        x.writeStartElement(WP, name);
        x.writeAttribute(QStringLiteral("relativeFrom"), QStringLiteral("page"));
        x.writeTextElement(WP, QStringLiteral("posOffset"), QString::number(emu(pt)));
        x.writeEndElement();
    }

    // A group keeps its children in page units: its child extent equals its
    // own, so every child's offset is its page position.
    void writeGroup(const WordShape& group, const Box& box, bool nested) {
        x.writeStartElement(WPG, nested ? QStringLiteral("grpSp") : QStringLiteral("wgp"));
        if (nested) {
            x.writeEmptyElement(WPG, QStringLiteral("cNvPr"));
            x.writeAttribute(QStringLiteral("id"), QString::number(++m_nextId));
            x.writeAttribute(QStringLiteral("name"), QStringLiteral("Group %1").arg(m_nextId));
        }
        x.writeEmptyElement(WPG, QStringLiteral("cNvGrpSpPr"));
        x.writeStartElement(WPG, QStringLiteral("grpSpPr"));
        x.writeStartElement(A, QStringLiteral("xfrm"));
        writePair(QStringLiteral("off"), QStringLiteral("x"), box.left, QStringLiteral("y"), box.top);
        writePair(QStringLiteral("ext"), QStringLiteral("cx"), box.right - box.left, QStringLiteral("cy"),
                  box.bottom - box.top);
        writePair(QStringLiteral("chOff"), QStringLiteral("x"), box.left, QStringLiteral("y"), box.top);
        writePair(QStringLiteral("chExt"), QStringLiteral("cx"), box.right - box.left, QStringLiteral("cy"),
                  box.bottom - box.top);
        x.writeEndElement(); // xfrm
        x.writeEndElement(); // grpSpPr
        for (const WordShape& child : group.children) {
            if (child.kind == WordShapeKind::Group)
                writeGroup(child, boxOf(child), true);
            else
                writeShape(child, true);
        }
        x.writeEndElement();
    }

    void writePair(const QString& name, const QString& a, double va, const QString& b, double vb) {
        x.writeEmptyElement(A, name);
        x.writeAttribute(a, QString::number(emu(va)));
        x.writeAttribute(b, QString::number(emu(vb)));
    }

    void writeShape(const WordShape& shape, bool inGroup) {
        x.writeStartElement(WPS, QStringLiteral("wsp"));
        if (inGroup) {
            x.writeEmptyElement(WPS, QStringLiteral("cNvPr"));
            x.writeAttribute(QStringLiteral("id"), QString::number(++m_nextId));
            x.writeAttribute(QStringLiteral("name"), QStringLiteral("Shape %1").arg(m_nextId));
        }
        const bool isLine = shape.kind == WordShapeKind::Line;
        if (isLine)
            x.writeEmptyElement(WPS, QStringLiteral("cNvCnPr"));
        else
            x.writeEmptyElement(WPS, QStringLiteral("cNvSpPr"));
        x.writeStartElement(WPS, QStringLiteral("spPr"));
        const Box box = boxOf(shape);
        x.writeStartElement(A, QStringLiteral("xfrm"));
        if (isLine) {
            // A line runs from the box's top-left to its bottom-right unless flipped.
            if (shape.to.x() < shape.from.x())
                x.writeAttribute(QStringLiteral("flipH"), QStringLiteral("1"));
            if (shape.to.y() < shape.from.y())
                x.writeAttribute(QStringLiteral("flipV"), QStringLiteral("1"));
        }
        writePair(QStringLiteral("off"), QStringLiteral("x"), box.left, QStringLiteral("y"), box.top);
        writePair(QStringLiteral("ext"), QStringLiteral("cx"), box.right - box.left, QStringLiteral("cy"),
                  box.bottom - box.top);
        x.writeEndElement(); // xfrm
        x.writeStartElement(A, QStringLiteral("prstGeom"));
        x.writeAttribute(QStringLiteral("prst"), isLine                                ? QStringLiteral("line")
                                                 : shape.kind == WordShapeKind::Oval ? QStringLiteral("ellipse")
                                                                                     : QStringLiteral("rect"));
        x.writeEmptyElement(A, QStringLiteral("avLst"));
        x.writeEndElement(); // prstGeom
        if (isLine || !shape.fill.visible)
            x.writeEmptyElement(A, QStringLiteral("noFill"));
        else
            writeSolidFill(shape.fill.color);
        writeOutline(shape.line);
        x.writeEndElement(); // spPr
        if (shape.text && !isLine)
            writeTextBox(*shape.text);
        writeBodyProperties(shape.text && !isLine ? &*shape.text : nullptr);
        x.writeEndElement(); // wsp
    }

    void writeSolidFill(const QColor& color) {
        x.writeStartElement(A, QStringLiteral("solidFill"));
        x.writeEmptyElement(A, QStringLiteral("srgbClr"));
        x.writeAttribute(QStringLiteral("val"), rrggbb(color));
        x.writeEndElement();
    }

    void writeOutline(const WordLineFormat& line) {
        x.writeStartElement(A, QStringLiteral("ln"));
        if (!line.visible) {
            x.writeEmptyElement(A, QStringLiteral("noFill"));
            x.writeEndElement();
            return;
        }
        x.writeAttribute(QStringLiteral("w"), QString::number(emu(line.weightPt)));
        if (line.thinThinDouble)
            x.writeAttribute(QStringLiteral("cmpd"), QStringLiteral("dbl"));
        writeSolidFill(line.color);
        static const char* const dashes[] = {"solid", "dash", "sysDot", "dashDot"};
        x.writeEmptyElement(A, QStringLiteral("prstDash"));
        x.writeAttribute(QStringLiteral("val"), QString::fromLatin1(dashes[int(line.dash)]));
        if (line.openArrowAtBegin) {
            x.writeEmptyElement(A, QStringLiteral("headEnd"));
            x.writeAttribute(QStringLiteral("type"), QStringLiteral("arrow"));
        }
        x.writeEndElement();
    }

    void writeTextBox(const WordTextFrame& frame) {
        x.writeStartElement(WPS, QStringLiteral("txbx"));
        x.writeStartElement(W, QStringLiteral("txbxContent"));
        for (const WordParagraph& paragraph : frame.paragraphs)
            writeParagraph(paragraph);
        if (frame.paragraphs.empty())
            x.writeEmptyElement(W, QStringLiteral("p"));
        x.writeEndElement();
        x.writeEndElement();
    }

    void writeBodyProperties(const WordTextFrame* frame) {
        x.writeStartElement(WPS, QStringLiteral("bodyPr"));
        x.writeAttribute(QStringLiteral("rot"), QStringLiteral("0"));
        if (frame) {
            x.writeAttribute(QStringLiteral("vert"), frame->vertical ? QStringLiteral("eaVert") : QStringLiteral("horz"));
            x.writeAttribute(QStringLiteral("wrap"), QStringLiteral("square"));
            x.writeAttribute(QStringLiteral("lIns"), QString::number(emu(frame->marginLeftPt)));
            x.writeAttribute(QStringLiteral("tIns"), QString::number(emu(frame->marginTopPt)));
            x.writeAttribute(QStringLiteral("rIns"), QString::number(emu(frame->marginRightPt)));
            x.writeAttribute(QStringLiteral("bIns"), QString::number(emu(frame->marginBottomPt)));
            x.writeAttribute(QStringLiteral("anchor"),
                             frame->anchor == WordVerticalAnchor::Middle ? QStringLiteral("ctr") : QStringLiteral("t"));
            x.writeAttribute(QStringLiteral("anchorCtr"), QStringLiteral("0"));
            x.writeEmptyElement(A, QStringLiteral("noAutofit"));
        }
        x.writeEndElement();
    }

    void writeParagraph(const WordParagraph& paragraph) {
        x.writeStartElement(W, QStringLiteral("p"));
        x.writeStartElement(W, QStringLiteral("pPr"));
        if (!paragraph.tabStopsPt.empty()) {
            x.writeStartElement(W, QStringLiteral("tabs"));
            for (double stop : paragraph.tabStopsPt)
                wEmpty(QStringLiteral("tab"), {{"val", "left"}, {"pos", twips(stop)}});
            x.writeEndElement();
        }
        // Exact spacing must not be widened to a document grid.
        wEmpty(QStringLiteral("snapToGrid"), {{"val", "0"}});
        x.writeEmptyElement(W, QStringLiteral("spacing"));
        attr(QStringLiteral("before"), twips(paragraph.spaceBeforePt));
        attr(QStringLiteral("after"), twips(paragraph.spaceAfterPt));
        if (paragraph.lineSpacingPt > 0) {
            attr(QStringLiteral("line"), twips(paragraph.lineSpacingPt));
            attr(QStringLiteral("lineRule"), QStringLiteral("exact"));
        }
        if (paragraph.leftIndentPt != 0)
            wEmpty(QStringLiteral("ind"), {{"left", twips(paragraph.leftIndentPt)}});
        wEmpty(QStringLiteral("jc"),
               {{"val", paragraph.alignment == WordAlignment::Center ? QStringLiteral("center") : QStringLiteral("left")}});
        wEmpty(QStringLiteral("textAlignment"), {{"val", "center"}});
        x.writeEndElement(); // pPr
        for (const WordRun& run : paragraph.runs)
            writeRun(run);
        x.writeEndElement();
    }

    void writeRun(const WordRun& run) {
        x.writeStartElement(W, QStringLiteral("r"));
        x.writeStartElement(W, QStringLiteral("rPr"));
        wEmpty(QStringLiteral("rFonts"), {{"ascii", run.font}, {"eastAsia", run.font}, {"hAnsi", run.font}, {"cs", run.font}});
        wEmpty(QStringLiteral("color"), {{"val", rrggbb(run.color)}});
        wEmpty(QStringLiteral("sz"), {{"val", halfPoints(run.sizePt)}});
        wEmpty(QStringLiteral("szCs"), {{"val", halfPoints(run.sizePt)}});
        x.writeEndElement(); // rPr
        const QStringList pieces = run.text.split(QLatin1Char('\t'));
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                x.writeEmptyElement(W, QStringLiteral("tab"));
            if (pieces[i].isEmpty())
                continue;
            x.writeStartElement(W, QStringLiteral("t"));
            x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x.writeCharacters(pieces[i]);
            x.writeEndElement();
        }
        x.writeEndElement();
    }

    QXmlStreamWriter x;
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
// today) and empty anchor paragraphs measure like the rest.
const char Styles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr>"
    "<w:rFonts w:ascii=\"ＭＳ 明朝\" w:eastAsia=\"ＭＳ 明朝\" w:hAnsi=\"ＭＳ 明朝\" w:cs=\"ＭＳ 明朝\"/>"
    "<w:lang w:val=\"ja-JP\" w:eastAsia=\"ja-JP\"/>"
    "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "</w:styles>";

[[noreturn]] void zipFailed(zip_error_t* error) {
    const QString reason = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("Word文書を作成できません。(%1)").arg(reason));
}

} // namespace

namespace DocxWriter {

QByteArray documentXml(const WordDocument& document) {
    QByteArray out;
    DocumentXml(&out).write(document);
    return out;
}

QByteArray package(const WordDocument& document) {
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml", QByteArray(ContentTypes)},
        {"_rels/.rels", QByteArray(PackageRelationships)},
        {"word/_rels/document.xml.rels", QByteArray(DocumentRelationships)},
        {"word/styles.xml", QByteArray::fromRawData(Styles, sizeof Styles - 1)},
        {"word/document.xml", documentXml(document)},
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
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!part || zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            if (part)
                zip_source_free(part);
            zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
            zip_discard(archive);
            zip_source_free(buffer);
            zipFailed(&error);
        }
    }
    if (zip_close(archive) < 0) {
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        zip_source_free(buffer);
        zipFailed(&error);
    }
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
    FileOps::writeAtomically(path, package(document));
}

} // namespace DocxWriter
