// The .docx writer read back: the package's parts, the page setup, one
// anchor paragraph per page (a page break before all but the first), shapes
// at their page positions in EMU with their outlines, fills and text, and an
// atomic save that leaves an old file alone on a
// failure at any of its file operations or on a full disk, and tells it.
#include "platform/word/DocxWriter.h"

#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/support/SmallDisk.h"
#include "platform/word/support/DocxPackage.h"
#include "platform/word/support/DocxRender.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include "support/FailuresSoFar.h"
#include "support/FileContent.h"
#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr double EmuPerPoint = 12700;

std::unique_ptr<XmlNode> documentOf(const WordDocument& document) {
    auto root = ParseXml(DocxPart(DocxWriter::package(document), QStringLiteral("word/document.xml")));
    EXPECT_NE(root, nullptr) << "document.xml is well-formed";
    return root;
}

long long number(const XmlNode* node, const QString& attribute) {
    return node ? node->attr(attribute).toLongLong() : -1;
}

// The page offsets of an anchor, in points.
QPointF anchorAt(const XmlNode& anchor) {
    const auto offsets = anchor.all(QStringLiteral("wp:posOffset"));
    return {offsets.at(0)->text.toLongLong() / EmuPerPoint, offsets.at(1)->text.toLongLong() / EmuPerPoint};
}

WordDocument twoPages() {
    WordDocument d;
    d.pageSetup = {841.9, 595.3, 20, 30, 40, 50};
    d.pages.resize(2);
    return d;
}

// The file a save is to replace, holding "old".
void writeOldFile(const QString& path) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DocxWriter, PackagePartsAndPageSetup) {
    const QByteArray package = DocxWriter::package(twoPages());
    const QStringList names = DocxPartNames(package);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/styles.xml",
                             "word/document.xml"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(part))) << part;
        EXPECT_NE(ParseXml(DocxPart(package, QString::fromLatin1(part))), nullptr) << part;
    }
    auto doc = documentOf(twoPages());
    const XmlNode* size = doc->first(QStringLiteral("w:pgSz"));
    EXPECT_EQ(number(size, QStringLiteral("w:w")), 16838);
    EXPECT_EQ(number(size, QStringLiteral("w:h")), 11906);
    EXPECT_EQ(size->attr(QStringLiteral("w:orient")), QStringLiteral("landscape"));
    const XmlNode* margins = doc->first(QStringLiteral("w:pgMar"));
    EXPECT_EQ(number(margins, QStringLiteral("w:top")), 400);
    EXPECT_EQ(number(margins, QStringLiteral("w:bottom")), 600);
    EXPECT_EQ(number(margins, QStringLiteral("w:left")), 800);
    EXPECT_EQ(number(margins, QStringLiteral("w:right")), 1000);

    WordDocument portrait;
    portrait.pages.resize(1);
    EXPECT_TRUE(documentOf(portrait)->first(QStringLiteral("w:pgSz"))->attr(QStringLiteral("w:orient")).isEmpty());
}

// Each page is one paragraph of the body holding its shapes; the second and
// later ones start a new page.
TEST(DocxWriter, OneAnchorParagraphPerPage) {
    WordDocument d = twoPages();
    d.pages.resize(3);
    d.pages[0].shapes.push_back(WordShape::makePolyline({{10, 10}, {20, 10}}));
    d.pages[2].shapes.push_back(WordShape::makeBox(WordShapeKind::Rectangle, 5, 6, 7, 8));
    d.pages[2].shapes.push_back(WordShape::makeBox(WordShapeKind::Oval, 5, 6, 7, 8));
    auto doc = documentOf(d);
    const XmlNode* body = doc->first(QStringLiteral("w:body"));
    std::vector<const XmlNode*> paragraphs;
    for (const auto& child : body->children)
        if (child->name == QLatin1String("w:p"))
            paragraphs.push_back(child.get());
    ASSERT_EQ(paragraphs.size(), 3u);
    const int anchors[] = {1, 0, 2};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paragraphs[i]->first(QStringLiteral("w:pageBreakBefore")) != nullptr, i > 0);
        EXPECT_EQ(paragraphs[i]->all(QStringLiteral("wp:anchor")).size(), size_t(anchors[i]));
    }
    // Every drawing object has its own id, later shapes lie above.
    QSet<QString> ids;
    for (const XmlNode* docPr : doc->all(QStringLiteral("wp:docPr")))
        ids.insert(docPr->attr(QStringLiteral("id")));
    EXPECT_EQ(ids.size(), 3);
    const auto all = doc->all(QStringLiteral("wp:anchor"));
    EXPECT_LT(number(all[1], QStringLiteral("relativeHeight")), number(all[2], QStringLiteral("relativeHeight")));
    EXPECT_EQ(all[2]->first(QStringLiteral("a:prstGeom"))->attr(QStringLiteral("prst")), QStringLiteral("ellipse"));
}

// Outlines carry their weight in EMU, their colour, flat ends and square
// corners, solid unless dash lengths are given; a hidden outline and a
// hidden fill are written as none.
TEST(DocxWriter, Outlines) {
    WordDocument d;
    d.pages.resize(1);
    WordShape thick = WordShape::makePolyline({{0, 0}, {10, 0}});
    thick.line.weightPt = 2.0;
    thick.line.color = QColor(0, 0, 255);
    WordShape thin = WordShape::makeBox(WordShapeKind::Oval, 0, 0, 5, 5);
    thin.line.weightPt = 0.5;
    WordShape hidden = WordShape::makeBox(WordShapeKind::Rectangle, 0, 0, 5, 5);
    hidden.line.visible = false;
    hidden.fill.visible = false;
    d.pages[0].shapes = {thick, thin, hidden};
    auto doc = documentOf(d);
    const auto outlines = doc->all(QStringLiteral("a:ln"));
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(number(outlines[0], QStringLiteral("w")), 25400);
    EXPECT_EQ(number(outlines[1], QStringLiteral("w")), 6350);
    EXPECT_EQ(outlines[0]->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val")), QStringLiteral("0000FF"));
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outlines[i]->attr(QStringLiteral("cap")), QStringLiteral("flat")) << "ends exactly at the end point";
        EXPECT_NE(outlines[i]->first(QStringLiteral("a:miter")), nullptr) << "square corners, as printed";
        EXPECT_EQ(outlines[i]->first(QStringLiteral("a:prstDash"))->attr(QStringLiteral("val")), QStringLiteral("solid"));
        EXPECT_EQ(outlines[i]->first(QStringLiteral("a:custDash")), nullptr);
    }
    EXPECT_NE(outlines[2]->first(QStringLiteral("a:noFill")), nullptr);
    EXPECT_EQ(outlines[2]->first(QStringLiteral("a:solidFill")), nullptr);
    const XmlNode* hiddenShape = doc->all(QStringLiteral("wps:spPr"))[2];
    bool unfilled = false;
    for (const auto& child : hiddenShape->children)
        unfilled |= child->name == QLatin1String("a:noFill");
    EXPECT_TRUE(unfilled);
}

// A text frame: no insets, vertical East Asian text from the top, no
// wrapping, runs with fonts, sizes in half points and tabs, exact spacing,
// indent and tab stops, left aligned.
TEST(DocxWriter, TextFrames) {
    WordDocument d;
    d.pages.resize(1);
    WordShape box = WordShape::makeBox(WordShapeKind::Rectangle, 100, 200, 40, 120);
    box.fill.color = QColor(255, 255, 153);
    WordTextFrame frame;
    frame.vertical = true;
    WordParagraph heading;
    heading.runs.push_back({QStringLiteral("被相続人"), QStringLiteral("ＭＳ ゴシック"), 8.0, Qt::black});
    heading.lineSpacingPt = 10;
    WordParagraph row;
    row.runs.push_back({QStringLiteral("長男\t"), QStringLiteral("ＭＳ 明朝"), 8.0, Qt::black});
    row.runs.push_back({QStringLiteral("山田 一郎"), QStringLiteral("ＭＳ 明朝"), 15.74, Qt::black});
    row.tabStopsPt = {35.43};
    row.leftIndentPt = 28.35;
    frame.paragraphs = {heading, row};
    box.text = frame;
    d.pages[0].shapes.push_back(box);

    auto doc = documentOf(d);
    const XmlNode* anchor = doc->first(QStringLiteral("wp:anchor"));
    EXPECT_EQ(anchorAt(*anchor), QPointF(100, 200));
    EXPECT_EQ(anchor->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val")), QStringLiteral("FFFF99"));
    const XmlNode* body = anchor->first(QStringLiteral("wps:bodyPr"));
    EXPECT_EQ(body->attr(QStringLiteral("vert")), QStringLiteral("eaVert"));
    EXPECT_EQ(body->attr(QStringLiteral("anchor")), QStringLiteral("t"));
    EXPECT_EQ(body->attr(QStringLiteral("wrap")), QStringLiteral("none"));
    for (const char* inset : {"lIns", "tIns", "rIns", "bIns"})
        EXPECT_EQ(body->attr(QString::fromLatin1(inset)), QStringLiteral("0")) << inset;

    const auto paragraphs = anchor->all(QStringLiteral("w:p"));
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->allText(), QStringLiteral("被相続人"));
    EXPECT_EQ(paragraphs[1]->allText(), QStringLiteral("長男山田 一郎")) << "the blank inside a run is kept";
    EXPECT_EQ(paragraphs[1]->all(QStringLiteral("w:tab")).size(), 2u) << "one stop and one tab character";
    const XmlNode* spacing = paragraphs[0]->first(QStringLiteral("w:spacing"));
    EXPECT_EQ(number(spacing, QStringLiteral("w:line")), 200);
    EXPECT_EQ(spacing->attr(QStringLiteral("w:lineRule")), QStringLiteral("exact"));
    EXPECT_EQ(paragraphs[0]->first(QStringLiteral("w:rFonts"))->attr(QStringLiteral("w:eastAsia")),
              QStringLiteral("ＭＳ ゴシック"));
    const auto sizes = paragraphs[1]->all(QStringLiteral("w:sz"));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(number(sizes[0], QStringLiteral("w:val")), 16);
    EXPECT_EQ(number(sizes[1], QStringLiteral("w:val")), 31) << "15.74 pt rounds to 15.5";
    EXPECT_EQ(number(paragraphs[1]->first(QStringLiteral("w:tab")), QStringLiteral("w:pos")), 709);
    EXPECT_EQ(number(paragraphs[1]->first(QStringLiteral("w:ind")), QStringLiteral("w:left")), 567);
    EXPECT_EQ(paragraphs[1]->first(QStringLiteral("w:jc")), nullptr) << "left, by the document's default";
    EXPECT_EQ(paragraphs[0]->first(QStringLiteral("w:ind")), nullptr);
}

// Polylines as one path from their box's corner, print dash lengths as
// custom dashes relative to the line's width, hatch fills, turned frames,
// frames that do not wrap, bold runs, and characters escaped.
TEST(DocxWriter, PathsDashesHatchesAndOneLineFrames) {
    WordDocument d;
    d.pages.resize(1);
    WordShape path = WordShape::makePolyline({{50, 80}, {70, 60}, {90, 80}});
    path.line.weightPt = 0.5;
    path.line.dashLengthsPt = {2.0, 1.0, 0.5, 1.0};
    WordShape hatched = WordShape::makeBox(WordShapeKind::Rectangle, 10, 10, 20, 20);
    hatched.fill.pattern = WordFillPattern::DownDiagonal;
    hatched.fill.color = QColor(255, 0, 0);
    WordShape turned = WordShape::makeBox(WordShapeKind::Rectangle, 100, 100, 40, 10);
    turned.rotationDeg = -90;
    turned.text = WordTextFrame{};
    WordParagraph p;
    WordRun run;
    run.text = QStringLiteral("A&B <長男>");
    run.bold = true;
    run.widthPercent = 91;
    p.runs.push_back(run);
    turned.text->paragraphs.push_back(p);
    d.pages[0].shapes = {path, hatched, turned};

    auto doc = documentOf(d);
    const auto shapes = doc->all(QStringLiteral("wps:wsp"));
    ASSERT_EQ(shapes.size(), 3u);
    const XmlNode* geometry = shapes[0]->first(QStringLiteral("a:path"));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(number(geometry, QStringLiteral("w")), 40 * 12700);
    EXPECT_EQ(number(geometry, QStringLiteral("h")), 20 * 12700);
    const auto points = geometry->all(QStringLiteral("a:pt"));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(number(points[0], QStringLiteral("y")), 20 * 12700) << "from the box's top-left corner";
    EXPECT_EQ(number(points[1], QStringLiteral("x")), 20 * 12700);
    EXPECT_EQ(number(points[1], QStringLiteral("y")), 0);
    EXPECT_NE(shapes[0]->first(QStringLiteral("a:moveTo")), nullptr);
    EXPECT_EQ(shapes[0]->all(QStringLiteral("a:lnTo")).size(), 2u);
    const auto dashes = shapes[0]->all(QStringLiteral("a:ds"));
    ASSERT_EQ(dashes.size(), 2u);
    EXPECT_EQ(number(dashes[0], QStringLiteral("d")), 400000) << "2 pt of a 0.5 pt line";
    EXPECT_EQ(number(dashes[0], QStringLiteral("sp")), 200000);
    EXPECT_EQ(number(dashes[1], QStringLiteral("d")), 100000);
    EXPECT_EQ(shapes[0]->first(QStringLiteral("a:prstDash")), nullptr);

    const XmlNode* pattern = shapes[1]->first(QStringLiteral("a:pattFill"));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->attr(QStringLiteral("prst")), QStringLiteral("dnDiag"));
    EXPECT_EQ(pattern->first(QStringLiteral("a:fgClr"))->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val")),
              QStringLiteral("FF0000"));

    EXPECT_EQ(number(shapes[2]->first(QStringLiteral("a:xfrm")), QStringLiteral("rot")), -90 * 60000);
    EXPECT_EQ(shapes[2]->first(QStringLiteral("wps:bodyPr"))->attr(QStringLiteral("wrap")), QStringLiteral("none"));
    EXPECT_NE(shapes[2]->first(QStringLiteral("w:b")), nullptr);
    EXPECT_EQ(shapes[2]->first(QStringLiteral("w:t"))->text, QStringLiteral("A&B <長男>"));
    ASSERT_NE(shapes[2]->first(QStringLiteral("w:w")), nullptr);
    EXPECT_EQ(number(shapes[2]->first(QStringLiteral("w:w")), QStringLiteral("w:val")), 91);
    EXPECT_EQ(shapes[1]->first(QStringLiteral("w:w")), nullptr) << "no scaling where the run's width is its own";
}

// A path of several strokes starts each stroke afresh where it was cut, and
// all its points share the box of the whole path; a closed path closes each
// stroke and is filled, an open one never.
TEST(DocxWriter, PathOfSeveralStrokes) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        WordDocument d;
        d.pages.resize(1);
        WordShape path = WordShape::makePolyline({{10, 10}, {30, 10}, {40, 50}, {40, 20}, {50, 20}, {60, 30}});
        path.strokeStarts = {2, 3};
        path.closed = closed;
        path.fill.color = QColor(0, 128, 255);
        d.pages[0].shapes = {path};
        auto doc = documentOf(d);
        const XmlNode* geometry = doc->first(QStringLiteral("a:path"));
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->attr(QStringLiteral("fill")), closed ? QString() : QStringLiteral("none"));
        const XmlNode* fill = doc->first(QStringLiteral("wps:spPr"))->first(QStringLiteral("a:solidFill"));
        EXPECT_EQ(fill && fill->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val")) == "0080FF", closed);
        QStringList steps;
        for (const auto& child : geometry->children)
            steps << child->name;
        if (closed) {
            EXPECT_EQ(steps, QStringList({"a:moveTo", "a:lnTo", "a:close", "a:moveTo", "a:close", "a:moveTo", "a:lnTo",
                                          "a:lnTo", "a:close"}));
        }
    }
    WordDocument d;
    d.pages.resize(1);
    WordShape path = WordShape::makePolyline({{10, 10}, {30, 10}, {40, 50}, {40, 20}, {50, 20}, {60, 30}});
    path.strokeStarts = {2, 3};
    d.pages[0].shapes = {path};
    auto doc = documentOf(d);
    const XmlNode* geometry = doc->first(QStringLiteral("a:path"));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(number(geometry, QStringLiteral("w")), 50 * 12700);
    EXPECT_EQ(number(geometry, QStringLiteral("h")), 40 * 12700);
    QStringList steps;
    for (const auto& child : geometry->children)
        steps << child->name;
    EXPECT_EQ(steps, QStringList({"a:moveTo", "a:lnTo", "a:moveTo", "a:moveTo", "a:lnTo", "a:lnTo"}));
    const auto points = geometry->all(QStringLiteral("a:pt"));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(number(points[3], QStringLiteral("x")), 30 * 12700);
    EXPECT_EQ(number(points[3], QStringLiteral("y")), 10 * 12700);
}

// The main part is streamed into the archive a piece at a time: a document
// many pieces long arrives whole, byte for byte the part written at once.
TEST(DocxWriter, StreamedPartArrivesWhole) {
    WordDocument d;
    d.pages.resize(3);
    for (int i = 0; i < 6000; ++i) {
        WordShape box = WordShape::makeBox(WordShapeKind::Rectangle, i % 500, i % 700, 20, 10);
        box.text = WordTextFrame{};
        WordParagraph p;
        p.runs.push_back({QStringLiteral("山田　太郎 %1").arg(i), QStringLiteral("IPAMincho"), 8, Qt::black});
        box.text->paragraphs.push_back(p);
        d.pages[size_t(i % 3)].shapes.push_back(box);
    }
    const QByteArray whole = DocxWriter::documentXml(d);
    ASSERT_GT(whole.size(), 4 * 1024 * 1024) << "long enough to need many pieces";
    const QByteArray streamed = DocxPart(DocxWriter::package(d), QStringLiteral("word/document.xml"));
    EXPECT_EQ(streamed.size(), whole.size());
    EXPECT_TRUE(streamed == whole);
    auto root = ParseXml(streamed);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->all(QStringLiteral("wp:anchor")).size(), 6000u);
    EXPECT_EQ(root->all(QStringLiteral("w:pageBreakBefore")).size(), 2u);
}

TEST(DocxWriter, SaveReplacesWholeOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    DocxWriter::save(twoPages(), path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The archive stamps its entries with the time: the parts are compared.
    const QByteArray saved = written.readAll();
    const QByteArray made = DocxWriter::package(twoPages());
    EXPECT_EQ(DocxPartNames(saved), DocxPartNames(made));
    for (const QString& part : DocxPartNames(made))
        EXPECT_EQ(DocxPart(saved, part), DocxPart(made, part)) << part.toStdString();

    // A write that fails on the device leaves the old file as it was.
    const QString oldPath = dir.filePath(QStringLiteral("b.docx"));
    ASSERT_NO_FATAL_FAILURE(writeOldFile(oldPath));
    FileOps::resetOperationCount();
    FileOps::setFaultPlan({1, false});
    EXPECT_THROW(DocxWriter::save(twoPages(), oldPath), RuntimeError);
    FileOps::setFaultPlan({});
    EXPECT_EQ(contentsOf(oldPath), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";
}

namespace {

// The error a save throws: number and description; 0 when it returns.
int saveError(const QString& path, QString* why = nullptr) {
    try {
        DocxWriter::save(twoPages(), path);
    } catch (const RuntimeError& e) {
        if (why)
            *why = e.description();
        return e.number();
    }
    return 0;
}

// The package's parts as the writer makes them.
bool holdsTheDocument(const QString& path) {
    const QByteArray made = DocxWriter::package(twoPages());
    const QByteArray saved = contentsOf(path);
    for (const QString& part : DocxPartNames(made))
        if (DocxPart(saved, part) != DocxPart(made, part))
            return false;
    return !DocxPartNames(saved).isEmpty();
}

} // namespace

// A fault at each file operation of a save over an earlier document: done
// with the new document whole, or told with the file's name and the earlier
// file as it was; never a temporary file left.
TEST(DocxWriter, SaveIsWholeOrToldAtEveryFault) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("山田家.docx"));
    int tried = 0, whole = 0, told = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(point);
        const int failuresBefore = FailuresSoFar();
        ASSERT_NO_FATAL_FAILURE(writeOldFile(path));
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({point, false});
        QString why;
        const int error = saveError(path, &why);
        const bool fired = FileOps::operationCount() >= point;
        FileOps::setFaultPlan({});
        if (error == 0) {
            EXPECT_TRUE(holdsTheDocument(path));
        } else {
            EXPECT_TRUE(fired);
            EXPECT_TRUE(why.contains(path)) << why.toStdString();
            EXPECT_EQ(contentsOf(path), QByteArray("old"));
        }
        EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("山田家.docx")});
        if (!fired)
            break;
        ++tried;
        (error == 0 ? whole : told) += FailuresSoFar() == failuresBefore;
    }
    EXPECT_GE(tried, 4) << "write, file sync, rename, folder sync";
    std::printf(".docx: %d fault points tried, %d whole, %d told right\n", tried, whole, told);
}

// A real full disk and a document the user made read-only: told with the
// file's name and its cause, the earlier file as it was, nothing else left.
TEST(DocxWriter, FullDiskAndReadOnlyFileAreTold) {
    QTemporaryDir dir;
    SmallDisk disk(dir.filePath(QStringLiteral("small")));
    const struct {
        const char* what;
        bool fullDisk;
        int error;
        const char* cause;
    } cases[] = {
        {"read-only", false, ErrorNumber::PathFileAccessError, "読み取り専用"},
        {"full disk", true, ErrorNumber::DiskFull, "ディスクの空き容量が不足しています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fullDisk && !disk.ready()) {
            std::printf("%s\n", qPrintable(disk.whyNot()));
            continue;
        }
        const QString folder = c.fullDisk ? dir.filePath(QStringLiteral("small")) : dir.filePath(QStringLiteral("ro"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("提出用.docx"));
        ASSERT_NO_FATAL_FAILURE(writeOldFile(path));
        if (c.fullDisk)
            disk.fill();
        else
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        QString why;
        EXPECT_EQ(saveError(path, &why), c.error);
        EXPECT_TRUE(why.contains(path) && why.contains(QString::fromUtf8(c.cause))) << why.toStdString();
        EXPECT_EQ(contentsOf(path), QByteArray("old"));
        QStringList expected{QStringLiteral("提出用.docx")};
        if (c.fullDisk)
            expected.prepend(QStringLiteral("filler"));
        EXPECT_EQ(namesIn(folder), expected);
    }
}

// A page source whose pages are made as the writer asks for them; the page
// numbered failAt throws instead.
class FailingPages : public WordPageSource {
public:
    explicit FailingPages(size_t failAt) : m_failAt(failAt) {}
    WordPageSetup pageSetup() const override { return {}; }
    size_t pageCount() const override { return 3; }
    const std::vector<WordShape>& pagePart(size_t index, size_t part) override {
        if (index == m_failAt)
            throw RuntimeError::overflow();
        m_shapes.clear();
        if (part == 0)
            m_shapes.assign(2000, WordShape::makePolyline({{10, 10}, {50, double(index)}}));
        return m_shapes;
    }

private:
    size_t m_failAt;
    std::vector<WordShape> m_shapes;
};

// An error while the pages are made, deep inside the compression, reaches
// the caller as the error it is, and a save then leaves the old file alone.
TEST(DocxWriter, ErrorOfThePageSourceReachesTheCaller) {
    for (size_t failAt : {0u, 2u}) {
        SCOPED_TRACE(failAt);
        FailingPages pages(failAt);
        try {
            DocxWriter::package(pages);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.docx"));
        ASSERT_NO_FATAL_FAILURE(writeOldFile(path));
        EXPECT_THROW(DocxWriter::save(pages, path), RuntimeError);
        EXPECT_EQ(contentsOf(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
    }
    // The same source without the failure writes all its pages.
    FailingPages whole(99);
    auto root = ParseXml(DocxPart(DocxWriter::package(whole), QStringLiteral("word/document.xml")));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->all(QStringLiteral("wp:anchor")).size(), 6000u);
}

// A word processor opens the package: LibreOffice turns two pages into a PDF
// of two A4 pages, with the line where it was placed and nothing in the
// corner. With QUORVANE_SCREENSHOTS set the pages are kept as PNG.
TEST(DocxWriter, OpensInLibreOffice) {
    if (SofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice not found: install libreoffice-writer-nogui";
    QTemporaryDir dir;
    WordDocument d;
    d.pageSetup = {MillimetersToPoints(210), MillimetersToPoints(297), 28, 28, 28, 28};
    d.pages.resize(2);
    for (WordPage& page : d.pages) {
        page.shapes.push_back(WordShape::makePolyline({{100, 100}, {400, 100}}));
        WordShape thick = WordShape::makePolyline({{100, 130}, {400, 130}});
        thick.line.weightPt = 2;
        page.shapes.push_back(thick);
        WordShape dashed = WordShape::makePolyline({{100, 160}, {400, 160}});
        dashed.line.dashLengthsPt = {3, 2};
        page.shapes.push_back(dashed);
        for (bool vertical : {false, true}) {
            WordShape box = WordShape::makeBox(WordShapeKind::Rectangle, vertical ? 300 : 100, 200, vertical ? 40 : 120,
                                               vertical ? 120 : 40);
            box.text = WordTextFrame{};
            box.text->vertical = vertical;
            WordParagraph line;
            line.runs = {{QStringLiteral("長男\t山田　太郎"), QStringLiteral("ＭＳ 明朝"), 12, Qt::black}};
            line.tabStopsPt = {30};
            box.text->paragraphs.push_back(line);
            page.shapes.push_back(box);
        }
        page.shapes.push_back(WordShape::makeBox(WordShapeKind::Rectangle, 100, 400, 20, 10));
        page.shapes.back().fill.color = QColor(255, 153, 204);
        page.shapes.push_back(WordShape::makeBox(WordShapeKind::Oval, 130, 400, 10, 10));
        page.shapes.back().fill.color = QColor(204, 204, 0);
    }
    const QString docx = dir.filePath(QStringLiteral("two.docx"));
    DocxWriter::save(d, docx);
    const DocxRendering rendering = RenderDocx(docx, dir.path());
    ASSERT_TRUE(rendering.error.isEmpty()) << rendering.error.toStdString();
    const QString& out = rendering.pdfInfo;
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d+ x 841\\.\\d+"))))
        << out.toStdString();

    // At 72 dpi a pixel is a point.
    ASSERT_EQ(rendering.pages.size(), 2u);
    for (int n = 1; n <= 2; ++n) {
        const QImage& page = rendering.pages[size_t(n - 1)];
        ASSERT_FALSE(page.isNull());
        EXPECT_LT(qGray(page.pixel(250, 100)), 200) << "the line at its place on page " << n;
        EXPECT_EQ(qGray(page.pixel(20, 20)), 255) << "an empty corner";
        EXPECT_GT(qRed(page.pixel(110, 405)), qGreen(page.pixel(110, 405))) << "the pink swatch";
    }
    KeepRenderedPages(rendering, QStringLiteral("docx-writer-page"));
}
