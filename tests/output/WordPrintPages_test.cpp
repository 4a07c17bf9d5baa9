// The Word pages made for the writer a part at a time: each page comes out
// the same whether or not the pages before it were made, although the
// shapes and text frames of one page are reused for the next, and a page
// written in parts is the page made whole.
#include "output/WordPrintPages.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/support/DocxPackage.h"
#include "support/PreviewFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The page made whole from its parts, as the writer takes them.
WordPage wholePage(WordPrintPages& pages, size_t index) {
    WordPage page;
    for (size_t part = 0;; ++part) {
        const std::vector<WordShape>& shapes = pages.pagePart(index, part);
        if (shapes.empty())
            return page;
        page.shapes.insert(page.shapes.end(), shapes.begin(), shapes.end());
    }
}

// The page as the writer writes it, alone in a document.
QByteArray xmlOf(const WordPageSetup& setup, const WordPage& page) {
    WordDocument document;
    document.pageSetup = setup;
    document.pages.push_back(page);
    return DocxWriter::documentXml(document);
}

void addText(CanvasDocument& doc, const QString& text, const QPointF& at, const QString& style, double rotation) {
    CanvasEntity* e = doc.addText(text, at, 3);
    e->setStyleName(style);
    e->setRotation(rotation);
    e->setColorIndex(1);
}

// Page 1 (x 0 to 210) is full: a shared path of many strokes, a broken
// line, a long polyline, vertical and horizontal texts. Page 2 (x 210 to
// 420) holds less of each, so that whatever page 1 leaves in a reused shape
// would show.
void drawTwoPages(CanvasDocument& doc) {
    for (int i = 0; i < 20; ++i)
        doc.addLine({20, 250.0 - i * 5}, {120, 250.0 - i * 5});
    doc.addLine({20, 100}, {120, 60})->setLineType(CanvasLineType::Dashed);
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 40; ++i)
        zigzag.push_back({20.0 + i * 4, 40.0 + (i % 2) * 10});
    doc.addPolyline(zigzag);
    addText(doc, QStringLiteral("被相続人　山田太郎"), {150, 250}, DgTextStyle::VMSMincho, 1.5 * Pi);
    addText(doc, QStringLiteral("昭和十年一月一日生"), {150, 200}, DgTextStyle::MSGothic, 0);

    doc.addLine({230, 250}, {260, 250});
    doc.addPolyline({{230, 200}, {260, 200}, {260, 180}});
    doc.addLine({230, 150}, {300, 120})->setLineType(CanvasLineType::Dashed);
    addText(doc, QStringLiteral("長男　一郎"), {230, 100}, DgTextStyle::MSMincho, 0);
}

// The document made whole, page by page, entity by entity, without parts:
// what the parts must add up to.
WordDocument wholeDocument(const PrintPreviewState& print) {
    WordDocument document;
    document.pageSetup = WordPageSetupOf(print);
    for (size_t i = 0; i < print.pages.size(); ++i) {
        if (print.flags[i] != 0)
            continue;
        const CanvasBox window = PrintedWindow(print, print.pages[i]);
        WordShapeWork work;
        WordPage page;
        for (const CanvasEntity* e : print.document.entities()) {
            const CanvasBox box = e->boundingBox();
            if (box.minX <= window.maxX && window.minX <= box.maxX && box.minY <= window.maxY &&
                window.minY <= box.maxY)
                AddWordEntityShapes(print, *e, PageCorner(print.pages[i]), window, work, page);
        }
        document.pages.push_back(page);
    }
    return document;
}

} // namespace

// A full page comes in several parts. Its texts are a shape each and the
// lines between them share one path a group, so the parts end on a text or
// on a path that the next lines still join (the run of texts before the
// first group moves where), and a long run of lines of one pen fills paths
// of many points: either way the written document is the page made whole.
// The second page starts afresh after the parts of the first.
TEST(WordPrintPages, PartsAddUpToTheWholePage) {
    for (int leadingTexts : {0, 1, 2}) {
        SCOPED_TRACE(leadingTexts);
        PrintPreviewState print;
        ASSERT_TRUE(DgLoadSetting(print));
        SideBySidePages(print, 2);
        CanvasDocument& doc = print.document;
        for (int i = 0; i < leadingTexts; ++i)
            addText(doc, QStringLiteral("前"), {30, 260.0 - i * 5}, DgTextStyle::MSMincho, 0);
        for (int group = 0; group < 400; ++group) {
            const double x = 20 + (group % 20) * 8;
            const double y = 250 - (group / 20) * 10;
            addText(doc, QStringLiteral("長男"), {x, y}, DgTextStyle::MSMincho, 0);
            addText(doc, QStringLiteral("一郎"), {x, y - 3}, DgTextStyle::MSGothic, 0);
            for (int line = 0; line < 3; ++line)
                doc.addLine({x, y - 5 - line}, {x + 6, y - 5 - line});
        }
        // A long run of one pen: paths of thousands of points, where a part
        // also ends.
        for (int line = 0; line < 6000; ++line)
            doc.addLine({20 + (line % 60) * 3.0, 40 + (line / 60) * 0.2},
                        {21 + (line % 60) * 3.0, 40 + (line / 60) * 0.2});
        doc.addLine({230, 250}, {260, 250});
        doc.addLine({230, 240}, {260, 240});
        addText(doc, QStringLiteral("二男　次郎"), {230, 100}, DgTextStyle::MSMincho, 0);

        const WordDocument whole = wholeDocument(print);
        ASSERT_EQ(whole.pages.size(), 2u);
        ASSERT_GT(whole.pages[0].shapes.size(), 600u) << "page 1 needs several parts";
        WordPrintPages pages(print);
        EXPECT_EQ(DocxPart(DocxWriter::package(pages), QStringLiteral("word/document.xml")).toStdString(),
                  DocxWriter::documentXml(whole).toStdString());
        EXPECT_EQ(xmlOf(pages.pageSetup(), wholePage(pages, 0)).toStdString(),
                  xmlOf(whole.pageSetup, whole.pages[0]).toStdString());
    }
}

TEST(WordPrintPages, PageIsTheSameAfterThePagesBeforeIt) {
    PrintPreviewState print;
    ASSERT_TRUE(DgLoadSetting(print));
    SideBySidePages(print, 2);
    drawTwoPages(print.document);

    WordPrintPages both(print);
    ASSERT_EQ(both.pageCount(), 2u);
    const WordPage first = wholePage(both, 0);
    ASSERT_GE(first.shapes.size(), 4u) << "page 1 has shapes to reuse";
    const WordPage afterFirst = wholePage(both, 1);
    const QByteArray second = xmlOf(both.pageSetup(), afterFirst);

    // Page 2 alone: page 1 is not printed, so nothing is reused.
    print.flags = {1, 0};
    WordPrintPages alone(print);
    ASSERT_EQ(alone.pageCount(), 1u);
    const WordPage fresh = wholePage(alone, 0);
    ASSERT_EQ(fresh.shapes.size(), 3u) << "a shared path, a broken line, the text's frame";
    EXPECT_EQ(second, xmlOf(alone.pageSetup(), fresh));

    // Asked again, a page is made again the same.
    print.flags = {0, 0};
    WordPrintPages again(print);
    const QByteArray firstXml = xmlOf(again.pageSetup(), wholePage(again, 0));
    wholePage(again, 1);
    EXPECT_EQ(xmlOf(again.pageSetup(), wholePage(again, 0)), firstXml);
}
