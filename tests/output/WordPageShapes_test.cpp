// The Word pages made from a composed print drawing: which pages and which
// entities, lines cut to the printed window (a polyline kept whole while it
// runs inside), outlines with the paper weights and the print's own dash
// lengths for every broken line type, fills and hatches, and text frames
// placed on their text's box in the face, size and direction the print uses.
#include "output/WordPageShapes.h"
#include "output/WordPrintPages.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/word/DocxWriter.h"
#include "support/PreviewFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double Pi = 3.14159265358979323846;
double mtp(double mm) {
    return mm * 72.0 / 25.4;
}

// Two A4 portrait pages side by side at the scale, margins 10.
struct PrintFixture {
    explicit PrintFixture(double scale = 1.0) {
        EXPECT_TRUE(DgLoadSetting(print));
        SideBySidePages(print, 2, scale);
    }
    CanvasDocument& doc() { return print.document; }
    WordDocument document() const { return MakeWordDocumentFromPrint(print); }
    // The shapes of the first page.
    std::vector<WordShape> firstPage() const {
        const WordDocument d = document();
        EXPECT_FALSE(d.pages.empty());
        return d.pages.empty() ? std::vector<WordShape>{} : d.pages[0].shapes;
    }
    PrintPreviewState print;
};

// A point of page 1 given in paper millimetres from its top-left corner.
QPointF at(double x, double y) {
    return {x, 297 - y};
}

void expectPoint(const QPointF& got, double xMm, double yMm) {
    EXPECT_NEAR(got.x(), mtp(xMm), 1e-6);
    EXPECT_NEAR(got.y(), mtp(yMm), 1e-6);
}

} // namespace

// Only pages left to print become document pages, in order, each at the
// paper's size; an entity lands on the page whose window it meets, placed
// from that page's own corner.
TEST(WordPageShapes, PagesAndTheirEntities) {
    PrintFixture f;
    f.doc().addLine(at(50, 50), at(60, 50));              // page 1
    f.doc().addLine(at(210 + 30, 40), at(210 + 40, 40)); // page 2
    for (const auto& flags : {std::vector<PagePrintFlag>{0, 0}, {0, 2}, {1, 0}}) {
        SCOPED_TRACE(testing::Message() << flags[0] << flags[1]);
        f.print.flags = flags;
        const WordDocument d = f.document();
        EXPECT_NEAR(d.pageSetup.widthPt, mtp(210), 1e-6);
        EXPECT_NEAR(d.pageSetup.heightPt, mtp(297), 1e-6);
        std::vector<double> starts;
        for (const WordPage& page : d.pages) {
            ASSERT_EQ(page.shapes.size(), 1u);
            ASSERT_EQ(page.shapes[0].points.size(), 2u);
            starts.push_back(page.shapes[0].points[0].x());
            EXPECT_NEAR(page.shapes[0].points[0].y(), mtp(flags[0] == 0 && &page == &d.pages[0] ? 50 : 40), 1e-6);
        }
        std::vector<double> expected;
        if (flags[0] == 0)
            expected.push_back(mtp(50));
        if (flags[1] == 0)
            expected.push_back(mtp(30));
        ASSERT_EQ(starts.size(), expected.size());
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], expected[i], 1e-6);
    }
}

// The strokes of a path shape, each from where it starts afresh.
std::vector<std::vector<QPointF>> strokesOf(const WordShape& shape) {
    std::vector<std::vector<QPointF>> strokes(1);
    auto next = shape.strokeStarts.begin();
    for (size_t i = 0; i < shape.points.size(); ++i) {
        if (next != shape.strokeStarts.end() && *next == i) {
            strokes.emplace_back();
            ++next;
        }
        strokes.back().push_back(shape.points[i]);
    }
    return strokes;
}

// Lines are cut to the page less its margins, as the print clips them; a
// polyline stays one stroke while it runs inside and splits where it leaves.
// Consecutive solid strokes of one pen share a path, each starting afresh.
TEST(WordPageShapes, LinesCutToThePrintedWindow) {
    PrintFixture f;
    f.doc().addLine(at(100, 100), at(250, 100)); // across the right margin into page 2
    f.doc().addLine(at(5, 20), at(5, 200));      // wholly in the left margin
    f.doc().addPolyline({at(30, 30), at(60, 30), at(60, 60), at(90, 60)});
    f.doc().addPolyline({at(150, 150), at(205, 150), at(205, 160), at(150, 160)}); // out and back in
    const std::vector<WordShape> shapes = f.firstPage();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, WordShapeKind::Polyline);
    // Every piece is a stroke, from where it enters to where it leaves.
    const std::vector<std::vector<QPointF>> expected = {
        {{100, 100}, {200, 100}},
        {{30, 30}, {60, 30}, {60, 60}, {90, 60}},
        {{150, 150}, {200, 150}},
        {{200, 160}, {150, 160}},
    };
    const std::vector<std::vector<QPointF>> strokes = strokesOf(shapes[0]);
    ASSERT_EQ(strokes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(strokes[i].size(), expected[i].size());
        for (size_t k = 0; k < expected[i].size(); ++k)
            expectPoint(strokes[i][k], expected[i][k].x(), expected[i][k].y());
    }
}

// A broken line cut at the page's edge goes on with the print's pattern
// where the line has brought it, not with a fresh dash: a word processor
// starts a pattern at each path's start, so the dashes until the pattern
// comes round are strokes of their own. Page 2's window starts at 220 mm.
TEST(WordPageShapes, BrokenLinesGoOnWithThePrintsPatternAcrossThePageEdge) {
    const struct {
        const char* name;
        std::vector<QPointF> points;
        double alongAtEdge; // mm of the line before page 2's window
    } cases[] = {
        {"in a gap at the edge", {at(200, 100), at(260, 100)}, 20},
        {"in a dash at the edge", {at(200.5, 100), at(260, 100)}, 19.5},
        {"a whole number of periods", {at(211, 100), at(260, 100)}, 9},
        {"round a corner before the edge", {at(215, 89), at(215, 100), at(260, 100)}, 16},
    };
    const double dash = 2.0, period = 3.0; // a dashed line's pattern, paper mm
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        f.doc().addPolyline(c.points)->setLineType(CanvasLineType::Dashed);
        const WordDocument d = f.document();
        ASSERT_EQ(d.pages.size(), 2u);
        // Whether page 2's shapes ink the line at x mm on the page, each
        // stroke's pattern from its own start.
        const auto inked = [&](double x) {
            for (const WordShape& shape : d.pages[1].shapes)
                for (const std::vector<QPointF>& stroke : strokesOf(shape)) {
                    const double from = std::min(stroke.front().x(), stroke.back().x());
                    const double to = std::max(stroke.front().x(), stroke.back().x());
                    if (mtp(x) < from || mtp(x) > to)
                        continue;
                    const std::vector<double>& pattern = shape.line.dashLengthsPt;
                    if (pattern.empty())
                        return true;
                    EXPECT_EQ(stroke.front().x(), from) << "strokes run as the line runs";
                    if (std::fmod(mtp(x) - from, mtp(period)) < mtp(dash))
                        return true;
                }
            return false;
        };
        for (double x = 10.013; x < 50; x += 0.05) {
            const bool printed = std::fmod(c.alongAtEdge + x - 10, period) < dash;
            ASSERT_EQ(inked(x), printed) << "at " << x << " mm on page 2";
        }
    }
}

// A path is shared only by neighbours in drawing order drawn with the same
// plain solid pen: another colour or weight, a broken line (whose dashes
// start where its own line starts) or a shape between keeps them apart.
TEST(WordPageShapes, SharedPathsOnlyForOnePlainPen) {
    const struct {
        const char* name;
        std::function<void(CanvasEntity&)> second;
        size_t shapes;
    } cases[] = {
        {"same pen", [](CanvasEntity&) {}, 1},
        {"other colour", [](CanvasEntity& e) { e.setColorIndex(1); }, 3},
        {"other weight", [](CanvasEntity& e) { e.setLineWeight(80); }, 3},
        {"dashed", [](CanvasEntity& e) { e.setLineType(CanvasLineType::Dashed); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        f.doc().addLine(at(20, 20), at(40, 20));
        c.second(*f.doc().addLine(at(20, 30), at(40, 30)));
        f.doc().addLine(at(20, 40), at(40, 40));
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), c.shapes);
        size_t strokes = 0;
        for (const WordShape& s : shapes)
            strokes += strokesOf(s).size();
        EXPECT_EQ(strokes, 3u) << "no stroke lost or doubled";
        EXPECT_EQ(shapes.back().strokeStarts.empty(), c.shapes != 1);
    }
    PrintFixture f;
    f.doc().addLine(at(20, 20), at(40, 20));
    f.doc().addRect(at(50, 50), 10, 10);
    f.doc().addLine(at(20, 40), at(40, 40));
    const std::vector<WordShape> shapes = f.firstPage();
    ASSERT_EQ(shapes.size(), 3u) << "a box between keeps the lines on either side of it";
    EXPECT_EQ(shapes[1].kind, WordShapeKind::Rectangle);
}

double distanceToStroke(const QPointF& p, const std::vector<QPointF>& stroke) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const QPointF ab = stroke[i + 1] - stroke[i];
        const double t = std::clamp(QPointF::dotProduct(p - stroke[i], ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = p - (stroke[i] + t * ab);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

// A stroke is written with the points that shape it: a point on a straight
// run is left out, a fine arc keeps only as many chords as stay within a
// hundredth of a point of every printed point, its ends exact.
TEST(WordPageShapes, StrokesKeepOnlyThePointsThatShapeThem) {
    PrintFixture f;
    f.doc().addPolyline({at(20, 20), at(30, 20), at(40, 20), at(40, 30)});
    std::vector<QPointF> arc;
    for (int j = 0; j <= 32; ++j) {
        const double t = Pi * (32 - j) / 32;
        arc.push_back(at(100 + 0.2 * std::cos(t), 100 - 0.1 * std::sin(t))); // a hop at a tenth
    }
    f.doc().addPolyline(arc);
    const std::vector<WordShape> shapes = f.firstPage();
    ASSERT_EQ(shapes.size(), 1u);
    const std::vector<std::vector<QPointF>> strokes = strokesOf(shapes[0]);
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(strokes[0].size(), 3u) << "the point on the straight run is left out";
    expectPoint(strokes[0][1], 40, 20);
    const std::vector<QPointF>& written = strokes[1];
    EXPECT_LT(written.size(), arc.size());
    EXPECT_GT(written.size(), 4u) << "the arc keeps its roundness";
    expectPoint(written.front(), 99.8, 100);
    expectPoint(written.back(), 100.2, 100);
    for (const QPointF& p : arc) {
        const QPointF page(mtp(p.x()), mtp(297 - p.y()));
        EXPECT_LE(distanceToStroke(page, written), 0.01 + 1e-9);
    }
}

// Outlines: paper weights (hundredths of a millimetre, the heavy 80 printing
// as 60, weight 0 a hairline as the device's thinnest line in print, never
// thinner than a quarter point otherwise), palette colours, and the print's dash
// lengths for every broken type, the heavy ones included, written into the
// document (a broken hairline too, at a quarter point: a word processor
// measures dashes against the line's width); type 5 draws nothing.
TEST(WordPageShapes, OutlinesAsPrinted) {
    const struct {
        int16_t lineType;
        int16_t weight;
        std::vector<double> dashesMm;
        double weightMm;
    } cases[] = {
        {CanvasLineType::Solid, 25, {}, 0.25},
        {CanvasLineType::Solid, 80, {}, 0.60},
        {CanvasLineType::Solid, 0, {}, 0},
        {CanvasLineType::Solid, 5, {}, 0.25 * 25.4 / 72},
        {CanvasLineType::Dashed, 25, {2.0, 1.0}, 0.25},
        {CanvasLineType::ThickDashed, 53, {2.0, 1.0}, 0.53},
        {CanvasLineType::Dotted, 25, {0.5, 0.5}, 0.25},
        {CanvasLineType::ThickDotted, 53, {0.5, 0.5}, 0.53},
        {CanvasLineType::DashDot, 25, {2.0, 0.6, 0.4, 0.6}, 0.25},
        {CanvasLineType::ThickDashDot, 53, {2.0, 0.6, 0.4, 0.6}, 0.53},
        {CanvasLineType::AdoptionDash, 13, {1.2, 0.6}, 0.13},
        {CanvasLineType::Dashed, 0, {2.0, 1.0}, 0.25 * 25.4 / 72},
        {CanvasLineType::Dotted, 0, {0.5, 0.5}, 0.25 * 25.4 / 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineType << " " << c.weight);
        PrintFixture f;
        CanvasEntity* line = f.doc().addLine(at(20, 20), at(80, 20));
        line->setLineType(c.lineType);
        line->setLineWeight(c.weight);
        line->setColorIndex(5); // blue in the palette
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 1u);
        const WordLineFormat& ln = shapes[0].line;
        EXPECT_TRUE(ln.visible);
        EXPECT_NEAR(ln.weightPt, mtp(c.weightMm), 1e-6);
        EXPECT_EQ(ln.color, f.doc().palette().color(5));
        ASSERT_EQ(ln.dashLengthsPt.size(), c.dashesMm.size());
        for (size_t i = 0; i < c.dashesMm.size(); ++i)
            EXPECT_NEAR(ln.dashLengthsPt[i], mtp(c.dashesMm[i]), 1e-6);
        const QByteArray xml = DocxWriter::documentXml(f.document());
        EXPECT_EQ(xml.contains("<a:custDash>"), !c.dashesMm.empty());
    }

    PrintFixture f;
    f.doc().addLine(at(20, 20), at(80, 20))->setLineType(CanvasLineType::None);
    CanvasEntity* unframed = f.doc().addRect(at(20, 40), 10, -10);
    unframed->setLineType(CanvasLineType::None);
    unframed->setFillMode(1);
    const std::vector<WordShape> shapes = f.firstPage();
    ASSERT_EQ(shapes.size(), 1u) << "a line of type 5 draws nothing";
    EXPECT_FALSE(shapes[0].line.visible);
    EXPECT_TRUE(shapes[0].fill.visible);
}

// Rectangles and circles: their box on the page whichever way they were
// drawn, and the fill mode as a solid fill or a hatch in the fill colour.
TEST(WordPageShapes, RectanglesCirclesAndFills) {
    const struct {
        int16_t mode;
        bool visible;
        WordFillPattern pattern;
    } fills[] = {
        {0, false, WordFillPattern::Solid},         {1, true, WordFillPattern::Solid},
        {2, true, WordFillPattern::UpDiagonal},     {3, true, WordFillPattern::Cross},
        {4, true, WordFillPattern::DiagonalCross},  {5, true, WordFillPattern::DownDiagonal},
        {6, true, WordFillPattern::Horizontal},     {7, true, WordFillPattern::Vertical},
    };
    for (const auto& c : fills) {
        SCOPED_TRACE(c.mode);
        PrintFixture f;
        // Drawn from its lower-right corner, up and to the left.
        CanvasEntity* rect = f.doc().addRect(at(60, 80), -40, 30);
        rect->setFillMode(c.mode);
        rect->setFillColor(3);
        CanvasEntity* circle = f.doc().addCircle(at(100, 100), 5);
        circle->setFillMode(c.mode);
        circle->setFillColor(3);
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 2u);
        const WordShape& r = shapes[0];
        EXPECT_EQ(r.kind, WordShapeKind::Rectangle);
        EXPECT_NEAR(r.leftPt, mtp(20), 1e-6);
        EXPECT_NEAR(r.topPt, mtp(50), 1e-6);
        EXPECT_NEAR(r.widthPt, mtp(40), 1e-6);
        EXPECT_NEAR(r.heightPt, mtp(30), 1e-6);
        const WordShape& o = shapes[1];
        EXPECT_EQ(o.kind, WordShapeKind::Oval);
        EXPECT_NEAR(o.leftPt, mtp(95), 1e-6);
        EXPECT_NEAR(o.topPt, mtp(95), 1e-6);
        EXPECT_NEAR(o.widthPt, mtp(10), 1e-6);
        for (const WordShape* s : {&r, &o}) {
            EXPECT_EQ(s->fill.visible, c.visible);
            if (c.visible) {
                EXPECT_EQ(s->fill.pattern, c.pattern);
                EXPECT_EQ(s->fill.color, f.doc().palette().color(3));
            }
        }
    }
}

// A text becomes a frame on its box: the font size and the exact
// line spacing are its height at the scale (the size in half points), one
// unwrapped line without
// insets, in IPA faces for the print's Mincho and Gothic styles; vertical
// styles stand upright in vertical frames; a turned horizontal text turns
// its frame about the box's centre.
TEST(WordPageShapes, TextFramesOnTheirBoxes) {
    const struct {
        const char* name;
        const QString* style;
        double rotation;
        double scale;
        bool vertical;
        const char* face;
        double left, top, width, height; // paper mm
        double turnDeg;
    } cases[] = {
        // 長男　一郎 is 10 bytes: 5 × height across.
        // An upright frame reaches one em (3 mm) past the text's end.
        {"horizontal", &DgTextStyle::MSMincho, 0, 1.0, false, "IPAMincho", 50, 47, 18, 3, 0},
        {"horizontal at half scale", &DgTextStyle::MSGothic, 0, 0.5, false, "IPAGothic", 50, 47, 18, 3, 0},
        {"vertical", &DgTextStyle::VMSMincho, 1.5 * Pi, 1.0, true, "IPAMincho", 50, 50, 3, 18, 0},
        {"turned a quarter", &DgTextStyle::MSMincho, 0.5 * Pi, 1.0, false, "IPAMincho", 41, 41, 15, 3, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f(c.scale);
        // Drawing millimetres are paper millimetres over the scale; the page's
        // top edge stays at 297.
        CanvasEntity* text =
            f.doc().addText(QStringLiteral("長男　一郎"), QPointF(50 / c.scale, 297 - 50 / c.scale), 3 / c.scale);
        text->setStyleName(*c.style);
        text->setRotation(c.rotation);
        text->setColorIndex(1);
        f.print.pages = {{0, 297 - 297 / c.scale, 210 / c.scale, 297}};
        f.print.flags = {0};
        f.print.pageCount = 1;
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 1u);
        const WordShape& s = shapes[0];
        EXPECT_NEAR(s.leftPt, mtp(c.left), 1e-6);
        EXPECT_NEAR(s.topPt, mtp(c.top), 1e-6);
        EXPECT_NEAR(s.widthPt, mtp(c.width), 1e-6);
        EXPECT_NEAR(s.heightPt, mtp(c.height), 1e-6);
        EXPECT_NEAR(s.rotationDeg, c.turnDeg, 1e-9);
        EXPECT_FALSE(s.line.visible);
        EXPECT_FALSE(s.fill.visible);
        ASSERT_TRUE(s.text);
        const WordTextFrame& frame = *s.text;
        EXPECT_EQ(frame.vertical, c.vertical);
        ASSERT_EQ(frame.paragraphs.size(), 1u);
        const WordParagraph& p = frame.paragraphs[0];
        const double size = c.vertical ? c.width : c.height;
        EXPECT_NEAR(p.lineSpacingPt, mtp(size), 1e-6);
        ASSERT_EQ(p.runs.size(), 1u);
        EXPECT_EQ(p.runs[0].text, QStringLiteral("長男　一郎"));
        EXPECT_EQ(p.runs[0].font, QString::fromUtf8(c.face));
        // Half points; the pitch stays (see GlyphSizesKeepThePitch).
        EXPECT_DOUBLE_EQ(std::fmod(p.runs[0].sizePt * 2, 1.0), 0.0);
        EXPECT_LE(std::abs(p.runs[0].sizePt - mtp(size) * 0.92), 0.25 + mtp(size) * 0.02);
        EXPECT_NEAR(p.runs[0].sizePt * p.runs[0].widthPercent / 100 + p.runs[0].letterSpacingPt, mtp(size), 1e-6);
        EXPECT_EQ(p.runs[0].color, f.doc().palette().color(1));
    }
}

// A person box's row (2.268 drawing mm high) at the print's scales of 10 %,
// 21 % and 60 %, and a title's size: the print draws the glyphs at the
// face's ascent plus descent to the text's height (IPAMincho's glyphs are
// 0.907 of it, IPAGothic's 0.930); the font size is the nearest half point
// to that, never more than a quarter point off; the characters' width is
// scaled to the print's pitch, and a small letter spacing, never negative,
// takes up the rest, in either writing direction.
TEST(WordPageShapes, GlyphSizesKeepThePitch) {
    const struct {
        double scale;
        double heightMm;
        bool vertical;
        const QString* style;
        double sizePt;
    } cases[] = {
        {0.1, 2.268, false, &DgTextStyle::MSMincho, 0.5},   // 0.58 point glyphs
        {0.1, 2.268, true, &DgTextStyle::VMSMincho, 0.5},
        {0.21, 2.268, false, &DgTextStyle::MSMincho, 1.0},  // 1.23
        {0.21, 2.268, true, &DgTextStyle::VMSMincho, 1.0},
        {0.6, 2.268, false, &DgTextStyle::MSMincho, 3.5},   // 3.50
        {0.6, 2.268, true, &DgTextStyle::VMSMincho, 3.5},
        {0.6, 2.268, false, &DgTextStyle::MSGothic, 3.5},   // 3.59
        {0.6, 3.63, false, &DgTextStyle::MSMincho, 5.5},    // 5.60: the title; rounding down made 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.style->toStdString() << " " << c.heightMm);
        PrintFixture f(c.scale);
        f.print.pages = {{0, 297 - 297 / c.scale, 210 / c.scale, 297}};
        f.print.flags = {0};
        f.print.pageCount = 1;
        CanvasEntity* text = f.doc().addText(u"出生ab"_qs, QPointF(50 / c.scale, 297 - 50 / c.scale), c.heightMm);
        text->setStyleName(*c.style);
        if (c.vertical)
            text->setRotation(1.5 * Pi);
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 1u);
        const WordRun& run = shapes[0].text->paragraphs.at(0).runs.at(0);
        const double height = mtp(c.heightMm * c.scale);
        EXPECT_DOUBLE_EQ(run.sizePt, c.sizePt);
        EXPECT_NEAR(run.sizePt * run.widthPercent / 100, height, run.sizePt * 0.01);
        EXPECT_GE(run.letterSpacingPt, 0) << "a negative spacing is left out at a run's end";
        EXPECT_NEAR(run.sizePt * run.widthPercent / 100 + run.letterSpacingPt, height, 1e-9);
    }
}

// Characters of family registers that the text's face lacks (𠮷) stand in
// runs of their own in the face the print draws them in, the rest of the
// text in its style's face; every run keeps the text's size and colour.
TEST(WordPageShapes, RegisterCharactersInRunsOfTheirFace) {
    const QString mj = QStringLiteral("IPAmjMincho");
    const QString mincho = QStringLiteral("IPAMincho");
    const QString gothic = QStringLiteral("IPAGothic");
    const struct {
        const char16_t* text;
        const QString* style;
        std::vector<std::pair<QString, QString>> runs; // text, face
    } cases[] = {
        {u"𠮷田　太郎", &DgTextStyle::VMSMincho, {{u"𠮷"_qs, mj}, {u"田　太郎"_qs, mincho}}},
        {u"山田𠮷子", &DgTextStyle::MSGothic, {{u"山田"_qs, gothic}, {u"𠮷"_qs, mj}, {u"子"_qs, gothic}}},
        // The IPA faces have 𡈽 themselves.
        {u"被相続人　𠮷田𡈽", &DgTextStyle::MSMincho,
         {{u"被相続人　"_qs, mincho}, {u"𠮷"_qs, mj}, {u"田𡈽"_qs, mincho}}},
        {u"山田　太郎", &DgTextStyle::VMSMincho, {{u"山田　太郎"_qs, mincho}}},
    };
    for (const auto& c : cases) {
        const QString string = QString::fromUtf16(c.text);
        SCOPED_TRACE(string.toStdString());
        PrintFixture f;
        CanvasEntity* text = f.doc().addText(string, at(50, 50), 3);
        text->setStyleName(*c.style);
        text->setColorIndex(1);
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_TRUE(shapes[0].text);
        ASSERT_EQ(shapes[0].text->paragraphs.size(), 1u);
        const std::vector<WordRun>& runs = shapes[0].text->paragraphs[0].runs;
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << i;
            EXPECT_EQ(runs[i].font, c.runs[i].second) << i;
            EXPECT_EQ(runs[i].sizePt, runs[0].sizePt) << i;
            EXPECT_EQ(runs[i].letterSpacingPt, runs[0].letterSpacingPt) << i;
            EXPECT_EQ(runs[i].color, f.doc().palette().color(1)) << i;
        }
    }
}

// The box of a shape's points, or of its frame, in page points.
QRectF extentOf(const WordShape& shape) {
    if (shape.kind != WordShapeKind::Polyline)
        return QRectF(shape.leftPt, shape.topPt, shape.widthPt, shape.heightPt);
    double left = shape.points.front().x(), right = left;
    double top = shape.points.front().y(), bottom = top;
    for (const QPointF& p : shape.points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Rectangles and circles that reach beyond the printed window are cut at it
// as the print cuts them: the fill a closed path up to the window's edge,
// the outline the pieces inside; a figure inside stays one shape. Page 1's
// window ends at x 200 mm, page 2's starts at 220 mm (10 mm of page 2).
TEST(WordPageShapes, FiguresCutAtThePrintedWindow) {
    const struct {
        const char* name;
        bool circle;
        QPointF at; // a rectangle's lower-left corner or a circle's centre, drawing mm
        double width, height; // a circle's radius as its width
        std::vector<std::pair<double, double>> spans; // per page: fill's left and right, paper mm on the page
    } cases[] = {
        {"rectangle across page 1's right edge", false, {180, 100}, 35, 20, {{180, 200}}},
        {"rectangle across page 2's left edge", false, {205, 100}, 30, 20, {{10, 25}}},
        {"circle across page 1's right edge", true, {198, 150}, 6, 0, {{192, 200}}},
        {"rectangle inside", false, {50, 100}, 30, 20, {{50, 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        CanvasEntity* e = c.circle ? f.doc().addCircle(c.at, c.width) : f.doc().addRect(c.at, c.width, c.height);
        e->setFillMode(1);
        e->setFillColor(5);
        const WordDocument d = f.document();
        ASSERT_EQ(d.pages.size(), 2u);
        size_t spanIndex = 0;
        for (size_t n = 0; n < d.pages.size(); ++n) {
            const CanvasBox window = PrintedWindow(f.print, f.print.pages[n]);
            const double left = mtp(window.minX - 210.0 * n), right = mtp(window.maxX - 210.0 * n);
            for (const WordShape& shape : d.pages[n].shapes) {
                const QRectF box = extentOf(shape);
                EXPECT_GE(box.left(), left - 1e-6) << "page " << n + 1;
                EXPECT_LE(box.right(), right + 1e-6) << "page " << n + 1;
            }
            if (d.pages[n].shapes.empty())
                continue;
            ASSERT_LT(spanIndex, c.spans.size()) << "page " << n + 1 << " shows the figure";
            const auto [from, to] = c.spans[spanIndex++];
            const WordShape& fill = d.pages[n].shapes.front();
            EXPECT_TRUE(fill.fill.visible);
            EXPECT_EQ(fill.fill.color, f.doc().palette().color(5));
            EXPECT_NEAR(extentOf(fill).left(), mtp(from), 0.05);
            EXPECT_NEAR(extentOf(fill).right(), mtp(to), 0.05);
            const bool whole = from > 10 && to < 200 && c.spans.size() == 1 && n == 0;
            if (whole) {
                ASSERT_EQ(d.pages[n].shapes.size(), 1u);
                EXPECT_EQ(fill.kind, c.circle ? WordShapeKind::Oval : WordShapeKind::Rectangle);
                continue;
            }
            EXPECT_TRUE(fill.kind == WordShapeKind::Polyline && fill.closed) << "the fill cut to the window";
            EXPECT_FALSE(fill.line.visible);
            // The outline's pieces inside the window follow, open.
            ASSERT_GE(d.pages[n].shapes.size(), 2u);
            for (size_t k = 1; k < d.pages[n].shapes.size(); ++k) {
                EXPECT_FALSE(d.pages[n].shapes[k].closed);
                EXPECT_TRUE(d.pages[n].shapes[k].line.visible);
            }
        }
        EXPECT_EQ(spanIndex, c.spans.size());
    }
}

// A text that reaches beyond the printed window keeps the characters the
// print shows of it, whole or in part, each where the print draws it: 4 mm
// cells from x 191 reach page 1's edge (200 mm) with 太, from x 215 begin on
// page 2 (220 mm) with 田; from x 192 太 starts on the edge and is left to the
// next page; a vertical text running down from 19 mm above the paper's
// bottom edge reaches the bottom margin (10 mm) with 太.
TEST(WordPageShapes, TextsCutAtThePrintedWindow) {
    const struct {
        const char* name;
        QPointF at;
        bool vertical;
        std::vector<std::pair<QString, double>> parts; // characters, start on its page (paper mm across or down)
    } cases[] = {
        {"across page 1's right edge", {191, 150}, false, {{u"山田太"_qs, 191}}},
        {"across page 2's left edge", {215, 150}, false, {{u"田太郎"_qs, 219 - 210}}},
        {"up to page 1's right edge", {192, 150}, false, {{u"山田"_qs, 192}}},
        {"vertical, across the bottom margin", {100, 19}, true, {{u"山田太"_qs, 297 - 19}}},
        {"inside", {100, 150}, false, {{u"山田太郎"_qs, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        CanvasEntity* text = f.doc().addText(u"山田太郎"_qs, c.at, 4);
        text->setStyleName(c.vertical ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho);
        if (c.vertical)
            text->setRotation(1.5 * Pi);
        const WordDocument d = f.document();
        std::vector<std::pair<QString, double>> parts;
        for (const WordPage& page : d.pages)
            for (const WordShape& shape : page.shapes) {
                ASSERT_TRUE(shape.text);
                QString characters;
                for (const WordRun& run : shape.text->paragraphs.at(0).runs)
                    characters += run.text;
                parts.push_back({characters, c.vertical ? shape.topPt : shape.leftPt});
                // The frame runs one em past the text's end.
                EXPECT_NEAR(c.vertical ? shape.heightPt : shape.widthPt, mtp(4) * double(characters.size() + 1),
                            1e-6);
            }
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].first, c.parts[i].first);
            EXPECT_NEAR(parts[i].second, mtp(c.parts[i].second), 1e-6);
        }
    }
}

// Texts written one after another close together, the rows of a person's
// box, share one frame: a paragraph per line at its height and its distance
// from the line before, the first text of a line at its indent and the
// others at tab stops, each place as the print's. A text far off, one
// turned, or one after another shape starts a frame of its own.
TEST(WordPageShapes, RowsOfABoxShareAFrame) {
    const struct {
        const char* name;
        bool vertical;
    } cases[] = {{"horizontal", false}, {"vertical", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        const QString& style = c.vertical ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho;
        // Rows 4 mm high, 1 mm apart; in vertical writing columns leftwards.
        auto add = [&](const QString& text, double along, double row) {
            const QPointF at =
                c.vertical ? QPointF(100 - 4 - row * 5, 200 - along) : QPointF(50 + along, 200 - 4 - row * 5);
            CanvasEntity* e = f.doc().addText(text, at, 4);
            e->setStyleName(style);
            if (c.vertical)
                e->setRotation(1.5 * Pi);
            return e;
        };
        add(u"出生"_qs, 0, 0);
        add(u"昭和一〇年"_qs, 12, 0);
        add(u"住所"_qs, 0, 1);
        add(u"東京都"_qs, 12, 1);
        add(u"遠く"_qs, 0, 12); // far off: a frame of its own
        add(u"回る"_qs, 40, 12)->setRotation(c.vertical ? 0.0 : 0.5 * Pi); // turned
        f.doc().addLine(at(10, 10), at(20, 10));
        add(u"後"_qs, 0, 13); // after a line
        const std::vector<WordShape> shapes = f.firstPage();
        ASSERT_EQ(shapes.size(), 5u);
        ASSERT_TRUE(shapes[0].text);
        const WordTextFrame& frame = *shapes[0].text;
        EXPECT_EQ(frame.vertical, c.vertical);
        ASSERT_EQ(frame.paragraphs.size(), 2u);
        for (size_t row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            const WordParagraph& p = frame.paragraphs[row];
            EXPECT_NEAR(p.lineSpacingPt, mtp(4), 1e-6);
            EXPECT_NEAR(p.spaceBeforePt, row == 0 ? 0 : mtp(1), 1e-6);
            EXPECT_NEAR(p.leftIndentPt, 0, 1e-6);
            ASSERT_EQ(p.tabStopsPt.size(), 1u);
            EXPECT_NEAR(p.tabStopsPt[0], mtp(12), 1e-6);
            QString line;
            for (const WordRun& r : p.runs)
                line += r.text;
            EXPECT_EQ(line, row == 0 ? u"出生\t昭和一〇年"_qs : u"住所\t東京都"_qs);
        }
        // The frame starts at the first row's first text and reaches one em
        // past the longest line.
        EXPECT_NEAR(shapes[0].leftPt, mtp(c.vertical ? 100 - 4 - 5 : 50), 1e-6);
        EXPECT_NEAR(shapes[0].topPt, mtp(c.vertical ? 297 - 200 : 297 - 200), 1e-6);
        // 昭和一〇年 ends 12 + 5 × 4 mm along; a row and a gap and a row across.
        const double across = mtp(9), along = mtp(12 + 20 + 4);
        EXPECT_NEAR(c.vertical ? shapes[0].widthPt : shapes[0].heightPt, across, 1e-6);
        EXPECT_NEAR(c.vertical ? shapes[0].heightPt : shapes[0].widthPt, along, 1e-6);
        for (size_t k : {1u, 2u, 4u}) {
            ASSERT_TRUE(shapes[k].text) << k;
            EXPECT_EQ(shapes[k].text->paragraphs.size(), 1u) << k;
        }
        EXPECT_EQ(shapes[3].kind, WordShapeKind::Polyline);
    }
}

// Rectangles written one after another (person boxes) join the rectangle or
// path of their fill and outline written before them in the run, each a
// closed stroke of its corners; any other shape ends the run, and a
// rectangle of its own stays a rectangle.
TEST(WordPageShapes, RunsOfRectanglesJoinByStyle) {
    PrintFixture f;
    auto box = [&](double x, double y, int16_t colour) {
        CanvasEntity* e = f.doc().addRect(at(x, y), 10, -5);
        e->setColorIndex(colour);
        e->setFillMode(1);
        e->setFillColor(colour);
    };
    box(20, 20, 1);
    box(40, 20, 5);
    box(60, 20, 1);
    box(80, 20, 5);
    box(100, 20, 1);
    f.doc().addLine(at(20, 40), at(30, 40));
    box(20, 60, 1); // after the line: a run of its own
    const std::vector<WordShape> shapes = f.firstPage();
    ASSERT_EQ(shapes.size(), 4u);
    const struct {
        int16_t colour;
        std::vector<double> lefts; // paper mm
    } joined[] = {{1, {20, 60, 100}}, {5, {40, 80}}};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const WordShape& path = shapes[k];
        EXPECT_EQ(path.kind, WordShapeKind::Polyline);
        EXPECT_TRUE(path.closed);
        EXPECT_EQ(path.fill.color, f.doc().palette().color(joined[k].colour));
        EXPECT_EQ(path.line.color, f.doc().palette().color(joined[k].colour));
        ASSERT_EQ(path.points.size(), 4 * joined[k].lefts.size());
        ASSERT_EQ(path.strokeStarts.size(), joined[k].lefts.size() - 1);
        for (size_t r = 0; r < joined[k].lefts.size(); ++r) {
            expectPoint(path.points[4 * r], joined[k].lefts[r], 20);
            expectPoint(path.points[4 * r + 2], joined[k].lefts[r] + 10, 25);
        }
    }
    EXPECT_EQ(shapes[2].kind, WordShapeKind::Polyline) << "the line";
    EXPECT_FALSE(shapes[2].closed);
    EXPECT_EQ(shapes[3].kind, WordShapeKind::Rectangle);
}

// A line that carries its hops gives the shapes its pieces and its half
// ellipses give as entities of their own: pieces in the line's pen (an
// adoption line broken), half ellipses solid at the hops' weight.
TEST(WordPageShapes, HoppedLineAsItsPiecesAndArcs) {
    const struct {
        const char* name;
        int16_t weight, lineType;
    } cases[] = {{"solid", 20, CanvasLineType::Solid}, {"adoption", 9, CanvasLineType::AdoptionDash}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hops = std::make_shared<CanvasLineHops>();
        hops->lineWeight = 20;
        hops->centres = {at(60, 50), at(40, 50)};
        PrintFixture hopped, separate;
        CanvasEntity* line = hopped.doc().addLine(at(20, 50), at(90, 50));
        line->setLineWeight(c.weight);
        line->setLineType(c.lineType);
        line->setHops(hops);
        std::vector<CanvasLinePiece> pieces;
        CanvasHopPieces(at(20, 50), at(90, 50), *hops, pieces);
        for (const CanvasLinePiece& piece : pieces) {
            CanvasEntity* e = separate.doc().addLine(piece.from, piece.to);
            e->setLineWeight(c.weight);
            e->setLineType(c.lineType);
        }
        for (const QPointF& centre : hops->centres) {
            std::vector<QPointF> arc;
            CanvasHopArc(centre, hops->halfWidth, hops->rise, arc);
            separate.doc().addPolyline(arc)->setLineWeight(20);
        }
        const std::vector<WordShape> got = hopped.firstPage();
        const std::vector<WordShape> expected = separate.firstPage();
        ASSERT_EQ(got.size(), expected.size());
        ASSERT_GE(got.size(), 1u);
        size_t strokes = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, expected[i].kind);
            EXPECT_EQ(got[i].points, expected[i].points);
            EXPECT_EQ(got[i].strokeStarts, expected[i].strokeStarts);
            EXPECT_EQ(got[i].line.weightPt, expected[i].line.weightPt);
            EXPECT_EQ(got[i].line.dashLengthsPt, expected[i].line.dashLengthsPt);
            strokes += strokesOf(got[i]).size();
        }
        EXPECT_EQ(strokes, 3u + 2u) << "three pieces and two half ellipses";
    }
}

// Brothers' lines run together and hop over the same line at the same place:
// the half ellipse is written once while only lines of its colour come
// between, and again after anything that may cover it.
TEST(WordPageShapes, RepeatedHopWrittenOnceUnlessCovered) {
    const struct {
        const char* name;
        std::function<void(CanvasDocument&)> between;
        size_t arcs;
    } cases[] = {
        {"nothing between", [](CanvasDocument&) {}, 1},
        {"a line of the same colour", [](CanvasDocument& d) { d.addLine(at(20, 70), at(90, 70)); }, 1},
        {"a line of another colour", [](CanvasDocument& d) { d.addLine(at(20, 70), at(90, 70))->setColorIndex(2); }, 2},
        {"a box", [](CanvasDocument& d) { d.addRect(at(55, 48), 10, 4); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hops = std::make_shared<CanvasLineHops>();
        hops->lineWeight = 20;
        hops->centres = {at(60, 50)};
        PrintFixture f;
        f.doc().addLine(at(20, 50), at(90, 50))->setHops(hops);
        c.between(f.doc());
        f.doc().addLine(at(30, 50), at(80, 50))->setHops(hops);
        size_t arcs = 0;
        for (const WordShape& shape : f.firstPage())
            for (const std::vector<QPointF>& stroke : strokesOf(shape))
                arcs += stroke.size() > 2 ? 1 : 0;
        EXPECT_EQ(arcs, c.arcs);
    }
}
