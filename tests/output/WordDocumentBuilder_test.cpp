// The Word export's document builder: the page list in print order with its
// printable areas, the metrics, the relation lines cut to each printed page
// (read back from the written package), the page builders called per page,
// the error box of a failed save, and the document as LibreOffice lays it
// out.
#include "output/WordDocumentBuilder.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPageGrid.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/word/support/DocxPackage.h"
#include "platform/word/support/DocxRender.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double EmuPerPoint = 12700;
// Positions come back in whole EMU: a hundredth of a point is plenty.
constexpr double Tolerance = 0.01;

double mtp(double mm) {
    return mm * 72.0 / 25.4;
}

// A relation line as drawn, in drawing millimetres from the top-left corner
// of the first page of the grid (x right, y down).
struct Drawn {
    std::vector<QPointF> points;
    const QString* layer = &DgLayer::RelationLine;
    int16_t lineType = 0;
};

// A line of the document in paper millimetres from its page's top-left
// corner, with its look: "solid", "dash" or "double".
struct Expected {
    double x1, y1, x2, y2;
    const char* look = "solid";
};

struct ReadLine {
    QPointF from, to; // points
    QString look;
    double weight; // points
};

// An A4 portrait diagram with margins of 10 mm and a title position of 15.
class WordBuilderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<DiagramState>();
        ASSERT_TRUE(DgLoadSetting(state->Document));
        PaperSettingData& paper = state->PaperSetting;
        paper.paperCode = 14;
        paper.orientation = 1;
        paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
        paper.titlePos = 15;
        paper.footerPos = 12;
    }

    // The page grid at the scale: pages of the paper over the scale, every
    // page printed but the numbers in skipped (row by row from 1); the title
    // on the first page and the footer on the last.
    void grid(int16_t type, int16_t direction, int16_t down, int16_t across, double scale = 1.0,
              std::vector<int> skipped = {}) {
        state->DiagramType = type;
        state->Direction = direction;
        state->DrawScale = scale;
        PaperSettingData& paper = state->PaperSetting;
        ASSERT_TRUE(GetPaperExtents(paper.paperCode, paper.orientation, scale, paper.paperHeight, paper.paperWidth));
        DgMakePageArea(state->Pages, direction, paper.paperWidth, paper.paperHeight, down, across);
        state->Pages.PrintFlags.assign(size_t(down * across), 0);
        for (int n : skipped)
            state->Pages.PrintFlags[size_t(n - 1)] = 1;
        state->Pages.TitlePageNo = 1;
        state->Pages.FooterPageNo = int16_t(down * across);
    }

    // A point given from the top-left corner of page 1 (y down).
    QPointF at(QPointF p) const {
        const PageArea& first = state->Pages.Areas.front();
        return {first.x1 + p.x(), first.y2 - p.y()};
    }

    void draw(const Drawn& d) {
        std::vector<QPointF> points;
        for (const QPointF& p : d.points)
            points.push_back(at(p));
        CanvasEntity* e = state->Document.addPolyline(points);
        e->setLayer(*d.layer);
        e->setLineType(d.lineType);
    }

    // A person frame as the diagram draws it: its corner top-left, the
    // height downwards.
    CanvasEntity* frame(QPointF corner, double width, double height) {
        CanvasEntity* e = state->Document.addRect(at(corner), width, -height);
        e->setLayer(DgLayer::AttrRect);
        return e;
    }

    // Exports to a file and reads the package back: per document page its lines.
    std::vector<std::vector<ReadLine>> exportedLines(const WordOptionData& options = WordOptionData()) {
        const QString path = dir.filePath(QStringLiteral("export.docx"));
        QFile::remove(path);
        EXPECT_TRUE(ExportWord(*state, path, options, WordDecorationData()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        root = ParseXml(DocxPart(file.readAll(), QStringLiteral("word/document.xml")));
        std::vector<std::vector<ReadLine>> pages;
        if (!root)
            return pages;
        for (const auto& child : root->first(QStringLiteral("w:body"))->children) {
            if (child->name != QLatin1String("w:p"))
                continue;
            pages.emplace_back();
            for (const XmlNode* anchor : child->all(QStringLiteral("wp:anchor")))
                pages.back().push_back(lineOf(*anchor));
        }
        return pages;
    }

    static ReadLine lineOf(const XmlNode& anchor) {
        const auto offsets = anchor.all(QStringLiteral("wp:posOffset"));
        const XmlNode* extent = anchor.first(QStringLiteral("wp:extent"));
        const double left = offsets.at(0)->text.toLongLong() / EmuPerPoint;
        const double top = offsets.at(1)->text.toLongLong() / EmuPerPoint;
        const double right = left + extent->attr(QStringLiteral("cx")).toLongLong() / EmuPerPoint;
        const double bottom = top + extent->attr(QStringLiteral("cy")).toLongLong() / EmuPerPoint;
        const XmlNode* xfrm = anchor.first(QStringLiteral("a:xfrm"));
        const bool flipH = xfrm->attr(QStringLiteral("flipH")) == QLatin1String("1");
        const bool flipV = xfrm->attr(QStringLiteral("flipV")) == QLatin1String("1");
        const XmlNode* ln = anchor.first(QStringLiteral("a:ln"));
        ReadLine line;
        line.from = {flipH ? right : left, flipV ? bottom : top};
        line.to = {flipH ? left : right, flipV ? top : bottom};
        line.weight = ln->attr(QStringLiteral("w")).toLongLong() / EmuPerPoint;
        line.look = ln->attr(QStringLiteral("cmpd")) == QLatin1String("dbl")
                        ? QStringLiteral("double")
                        : ln->first(QStringLiteral("a:prstDash"))->attr(QStringLiteral("val"));
        EXPECT_EQ(anchor.first(QStringLiteral("a:prstGeom"))->attr(QStringLiteral("prst")), QStringLiteral("line"));
        EXPECT_EQ(ln->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val")), QStringLiteral("000000"));
        return line;
    }

    std::unique_ptr<DiagramState> state;
    std::unique_ptr<XmlNode> root;
    QTemporaryDir dir;
};

bool sameEnds(const ReadLine& got, const Expected& e) {
    auto near = [](QPointF a, double x, double y) {
        return std::abs(a.x() - mtp(x)) < Tolerance && std::abs(a.y() - mtp(y)) < Tolerance;
    };
    return (near(got.from, e.x1, e.y1) && near(got.to, e.x2, e.y2)) ||
           (near(got.from, e.x2, e.y2) && near(got.to, e.x1, e.y1));
}

} // namespace

// The relation lines of each printed page, read back from the package:
// pages in print order without the non-printing ones, each line cut to its
// page's printable area, pieces once, pieces inside a frame dropped, the
// look by layer, line type and diagram kind, and the margins over the scale.
TEST_F(WordBuilderFixture, RelationLinesOfEachPrintedPage) {
    const QString* dbl = &DgLayer::RelationLineDbl;
    const QString* dblBack = &DgLayer::RelationLineDblBG;
    struct Frame {
        QPointF corner;
        double width, height;
    };
    struct Case {
        const char* name;
        int16_t type, direction, down, across;
        double scale;
        std::vector<int> skipped;
        std::vector<Drawn> lines;
        std::vector<Frame> frames;
        std::vector<std::vector<Expected>> pages;
    } cases[] = {
        {"a first page not printed: the document starts with the second",
         0, 1, 1, 2, 1.0, {1},
         {{{{20, 50}, {100, 50}}}, {{{216 + 20, 60}, {216 + 100, 60}}}},
         {},
         {{{20, 60, 100, 60}}}},
        {"horizontal 2 x 2: column by column, page 4 not printed",
         0, 1, 2, 2, 1.0, {4},
         {{{{20, 10 + 20}, {100, 10 + 20}}},             // page 1
          {{{216 + 20, 20 + 20}, {216 + 100, 20 + 20}}}, // page 2
          {{{20, 300 + 30}, {100, 300 + 30}}},           // page 3
          {{{216 + 20, 300 + 40}, {216 + 100, 300 + 40}}}},
         {},
         {{{20, 30, 100, 30}}, {{20, 30, 100, 30}}, {{20, 40, 100, 40}}}},
        {"vertical 2 x 2: row by row from the right, page 2 not printed",
         0, 0, 2, 2, 1.0, {2},
         {{{{20, 30}, {100, 30}}},                       // page 1 (the right one)
          {{{-216 + 20, 40}, {-216 + 100, 40}}},         // page 2
          {{{20, 300 + 50}, {100, 300 + 50}}},           // page 3
          {{{-216 + 20, 300 + 60}, {-216 + 100, 300 + 60}}}},
         {},
         {{{20, 30, 100, 30}}, {{20, 50, 100, 50}}, {{20, 60, 100, 60}}}},
        {"a line across the page edge: on both pages, cut to each",
         0, 1, 1, 2, 1.0, {},
         {{{{150, 100}, {216 + 60, 100}}}, {{{180, 20}, {180, 320}}}},
         {},
         {{{150, 100, 200, 100}, {180, 20, 180, 287}}, {{10, 100, 60, 100}}}},
        {"lines in the margins and the gap: on no page",
         0, 1, 1, 2, 1.0, {},
         {{{{5, 30}, {5, 250}}}, {{{30, 292}, {180, 292}}}, {{{205, 100}, {216 + 5, 100}}}},
         {},
         {{}, {}}},
        {"a piece drawn twice or reversed: once, as first drawn",
         0, 1, 1, 1, 1.0, {},
         {{{{20, 50}, {100, 50}, {100, 120}}},
          {{{100, 120}, {100, 50}}, dbl},
          {{{20, 50}, {100, 50}}}},
         {},
         {{{20, 50, 100, 50}, {100, 50, 100, 120}}}},
        {"pieces inside a frame, edges included, dropped either way round",
         0, 1, 1, 1, 1.0, {},
         {{{{50, 50}, {90, 50}}}, {{{90, 60}, {50, 60}}}, {{{40, 40}, {100, 40}}}, {{{50, 55}, {120, 55}}}},
         {{{40, 40}, 60, 30}},
         {{{50, 55, 120, 55}}}},
        {"pieces inside a frame in vertical writing",
         0, 0, 1, 1, 1.0, {},
         {{{{50, 50}, {90, 50}}}, {{{90, 70}, {90, 40}}}, {{{95, 45}, {150, 45}}}},
         {{{40, 40}, 60, 30}},
         {{{95, 45, 150, 45}}}},
        {"an explanation diagram: adopted children dashed, couples double, no background",
         0, 1, 1, 1, 1.0, {},
         {{{{20, 50}, {100, 50}}, &DgLayer::RelationLine, 2},
          {{{20, 70}, {100, 70}}, dbl},
          {{{20, 70}, {100, 70}}, dblBack}},
         {},
         {{{20, 50, 100, 50, "dash"}, {20, 70, 100, 70, "double"}}}},
        {"a statutory list: adopted children solid",
         1, 1, 1, 1, 1.0, {},
         {{{{20, 50}, {100, 50}}, &DgLayer::RelationLine, 2}},
         {},
         {{{20, 50, 100, 50}}}},
        // At 200 % the margins are 5 drawing mm: a line 7 from the top edge
        // (14 paper mm) prints; its ends in the side margins are cut there.
        {"200 %: the margins over the scale",
         0, 1, 1, 1, 2.0, {},
         {{{{2, 7}, {103, 7}}}, {{{2, 3}, {103, 3}}}},
         {},
         {{{10, 14, 200, 14}}}},
        // At 50 % they are 20 drawing mm: 15 from the top (7.5 paper mm)
        // lies in the margin, 25 (12.5 paper mm) prints.
        {"50 %: the margins over the scale",
         0, 1, 1, 1, 0.5, {},
         {{{{2, 15}, {410, 15}}}, {{{2, 25}, {410, 25}}}},
         {},
         {{{10, 12.5, 200, 12.5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        grid(c.type, c.direction, c.down, c.across, c.scale, c.skipped);
        for (const Drawn& d : c.lines)
            draw(d);
        for (const Frame& f : c.frames)
            frame(f.corner, f.width, f.height);
        const auto pages = exportedLines();
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "document page " << p + 1);
            ASSERT_EQ(pages[p].size(), c.pages[p].size());
            for (size_t i = 0; i < pages[p].size(); ++i) {
                const ReadLine& got = pages[p][i];
                const Expected& e = c.pages[p][i];
                EXPECT_TRUE(sameEnds(got, e)) << "line " << i << ": " << got.from.x() << "," << got.from.y() << " - "
                                              << got.to.x() << "," << got.to.y();
                EXPECT_EQ(got.look, QString::fromLatin1(e.look)) << "line " << i;
                EXPECT_NEAR(got.weight, got.look == QLatin1String("double") ? 2.0 : 0.5, 1e-6) << "line " << i;
            }
        }
    }
}

// The page setup: the paper as placed, the margins, and a statutory list's
// top margin at its title position.
TEST_F(WordBuilderFixture, PageSetupFromThePaper) {
    struct Case {
        int16_t type, paperCode, orientation;
        double width, height, top; // mm
    } cases[] = {
        {0, 14, 1, 210, 297, 10},
        {0, 13, 2, 420, 297, 10},
        {1, 14, 1, 210, 297, 15},
        {1, 25, 2, 257, 182, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.paperCode << "/" << c.orientation);
        SetUp();
        state->PaperSetting.paperCode = c.paperCode;
        state->PaperSetting.orientation = c.orientation;
        state->PaperSetting.leftMargin = 20;
        grid(c.type, 1, 1, 1);
        exportedLines();
        ASSERT_NE(root, nullptr);
        const XmlNode* size = root->first(QStringLiteral("w:pgSz"));
        const XmlNode* margins = root->first(QStringLiteral("w:pgMar"));
        EXPECT_EQ(size->attr(QStringLiteral("w:w")).toLongLong(), std::llround(mtp(c.width) * 20));
        EXPECT_EQ(size->attr(QStringLiteral("w:h")).toLongLong(), std::llround(mtp(c.height) * 20));
        EXPECT_EQ(margins->attr(QStringLiteral("w:top")).toLongLong(), std::llround(mtp(c.top) * 20));
        EXPECT_EQ(margins->attr(QStringLiteral("w:bottom")).toLongLong(), std::llround(mtp(10) * 20));
        EXPECT_EQ(margins->attr(QStringLiteral("w:left")).toLongLong(), std::llround(mtp(20) * 20));
    }
}

// The page list: corners by writing direction, printable areas with the
// margins over the scale, title and footer marks and the ordinals of the
// printed pages only.
TEST_F(WordBuilderFixture, PageListCornersAreasAndOrdinals) {
    grid(0, 1, 2, 2, 2.0, {2});
    state->Pages.TitlePageNo = 3;
    state->Pages.FooterPageNo = 4;
    std::vector<WordExportPage> pages = MakeWordPageList(*state);
    ASSERT_EQ(pages.size(), 4u);
    // Horizontal writing lists the pages 1, 3, 2, 4.
    const int listed[] = {1, 3, 2, 4};
    const int ordinals[] = {1, 2, 0, 3};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PageArea& a = state->Pages.Areas[size_t(listed[i] - 1)];
        EXPECT_EQ(pages[i].cornerX, a.x1);
        EXPECT_EQ(pages[i].cornerY, a.y2);
        EXPECT_EQ(pages[i].printable, (CanvasBox{a.x1 + 5, a.y1 + 5, a.x2 - 5, a.y2 - 5}));
        EXPECT_EQ(pages[i].skip, listed[i] == 2);
        EXPECT_EQ(pages[i].ordinal, ordinals[i]);
        EXPECT_EQ(pages[i].titlePage, listed[i] == 3);
        EXPECT_EQ(pages[i].footerPage, listed[i] == 4);
    }
    grid(0, 0, 1, 2);
    pages = MakeWordPageList(*state);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].cornerX, state->Pages.Areas[0].x2) << "vertical writing: the top-right corner";
    EXPECT_GT(pages[0].cornerX, pages[1].cornerX) << "column 0 is the rightmost page";
}

// Drawing millimetres to page points: from the corner, y turned downwards,
// scaled; vertical writing counts from the right edge.
TEST(WordExport, ConvWordPoint) {
    struct Case {
        int16_t direction;
        double scale, x, y;
        double wx, wy; // mm
    } cases[] = {
        {1, 1.0, 30, -40, 30, 40},
        {1, 2.0, 30, -40, 60, 80},
        {1, 0.5, 30, -40, 15, 20},
        {0, 1.0, -30, -40, 180, 40},
        {0, 2.0, -30, 10, 150, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.scale << " " << c.x << "," << c.y);
        const QPointF p = ConvWordPoint(0, 0, mtp(210), c.direction, c.scale, c.x, c.y);
        EXPECT_NEAR(p.x(), mtp(c.wx), 1e-9);
        EXPECT_NEAR(p.y(), mtp(c.wy), 1e-9);
    }
}

// The metrics: text measures scaled and never below 1 point, the name size
// by 氏名サイズ, the frame margin not raised, the page as placed; an unknown
// paper gives none.
TEST_F(WordBuilderFixture, Metrics) {
    struct Case {
        double scale;
        uint8_t nameSize;
        int16_t orientation;
        WordMetrics m;
    } cases[] = {
        {1.0, 0, 1, {8, 10, mtp(12.5), 8, 10, mtp(1), 0, mtp(210), mtp(297)}},
        {1.0, 1, 2, {8, 10, mtp(12.5), 12, 14, mtp(1), 0, mtp(297), mtp(210)}},
        {2.0, 2, 1, {16, 20, mtp(25), 32, 36, mtp(2), 0, mtp(210), mtp(297)}},
        {0.1, 1, 1, {1, 1, mtp(1.25), 1.2, 1.4, mtp(0.1), 0, mtp(210), mtp(297)}},
        {0.1, 0, 1, {1, 1, mtp(1.25), 1, 1, mtp(0.1), 0, mtp(210), mtp(297)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << int(c.nameSize));
        state->DrawScale = c.scale;
        state->PaperSetting.orientation = c.orientation;
        WordMetrics m;
        ASSERT_TRUE(MakeWordMetrics(*state, c.nameSize, m));
        const double got[] = {m.textSize, m.lineSpacing, m.tabPosition, m.nameSize, m.nameLineSpacing,
                              m.frameMargin, m.halfFrameMargin, m.pageWidth, m.pageHeight};
        const double want[] = {c.m.textSize, c.m.lineSpacing, c.m.tabPosition, c.m.nameSize, c.m.nameLineSpacing,
                               c.m.frameMargin, c.m.halfFrameMargin, c.m.pageWidth, c.m.pageHeight};
        for (size_t i = 0; i < std::size(got); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << "metric " << i;
    }
    state->PaperSetting.paperCode = 99;
    WordMetrics untouched;
    EXPECT_FALSE(MakeWordMetrics(*state, 0, untouched));
    EXPECT_EQ(untouched.pageWidth, 0);
    EXPECT_FALSE(MakeWordDocument(*state, WordOptionData(), WordDecorationData()));
}

// The page builders, called per printed page in print order: person boxes
// and free figures whose anchor lies in the page's printable area (margins
// over the scale), the decorations by diagram kind with their modes, and the
// legend only with a corner and coloured boxes.
TEST_F(WordBuilderFixture, PageBuildersPerPrintedPage) {
    struct Call {
        int ordinal;
        QString what;
        int mode;
    };
    std::vector<Call> calls;
    int printedCount = -1;
    WordPageBuilders record;
    record.personBox = [&](const WordExportContext&, const WordExportPage& p, const CanvasEntity& e, WordPage&) {
        calls.push_back({p.ordinal, QStringLiteral("box ") + e.handle(), 0});
    };
    record.freeFigure = [&](const WordExportContext&, const WordExportPage& p, const CanvasEntity& e, WordPage&) {
        calls.push_back({p.ordinal, QStringLiteral("figure ") + e.handle(), 0});
    };
    record.decoration = [&](const WordExportContext&, const WordExportPage& p, int mode, WordPage&) {
        calls.push_back({p.ordinal, QStringLiteral("decoration"), mode});
    };
    record.decorationInfo = [&](const WordExportContext& c, const WordExportPage& p, int mode, WordPage&) {
        printedCount = c.printedCount;
        calls.push_back({p.ordinal, QStringLiteral("info"), mode});
    };
    record.legend = [&](const WordExportContext&, const WordExportPage& p, WordPage&) {
        calls.push_back({p.ordinal, QStringLiteral("legend"), 0});
    };
    auto run = [&](const WordOptionData& options) {
        calls.clear();
        const auto document = MakeWordDocument(*state, options, WordDecorationData(), record);
        EXPECT_TRUE(document);
        QStringList out;
        for (const Call& c : calls)
            out << QStringLiteral("%1 %2%3").arg(c.ordinal).arg(c.what).arg(c.mode ? QStringLiteral(" %1").arg(c.mode)
                                                                                    : QString());
        return out;
    };

    // An explanation diagram at 200 %, horizontal 1 x 3: title on page 2,
    // footer on page 3. Margins are 5 drawing mm there.
    grid(0, 1, 1, 3, 2.0);
    state->Pages.TitlePageNo = 2;
    state->Pages.FooterPageNo = 3;
    const double pitch = state->Pages.Areas[1].x1 - state->Pages.Areas[0].x1;
    const QString inside = frame({7, 7}, 30, 15)->handle();        // 14 paper mm from the edges: printed
    frame({3, 50}, 30, 15);                                        // 6 paper mm from the edge: on no page
    const QString onEdge = frame({pitch + 5, 5}, 30, 15)->handle(); // on the printable area's corner
    CanvasEntity* circle = state->Document.addCircle(at({2 * pitch + 40, 40}), 5);
    circle->setLayer(DgLayer::FreeFigure);
    CanvasEntity* longLine = state->Document.addPolyline({at({20, 90}), at({pitch + 50, 90})});
    longLine->setLayer(DgLayer::FreeFigure);
    CanvasEntity* text = state->Document.addText(QStringLiteral("以下余白"), at({20, 120}), 3);
    text->setLayer(DgLayer::AttrText); // box texts belong to their box
    WordOptionData options;
    options.backgroundFlag = 1;
    EXPECT_EQ(run(options), (QStringList{"1 box " + inside, "1 figure " + longLine->handle(), "2 box " + onEdge,
                                         "2 decoration 1", "3 figure " + circle->handle(), "3 decoration 2"}));
    options.legendPos = 2;
    EXPECT_EQ(run(options).filter(QStringLiteral("legend")),
              (QStringList{"1 legend", "2 legend", "3 legend"}));
    options.backgroundFlag = 0;
    EXPECT_TRUE(run(options).filter(QStringLiteral("legend")).isEmpty());

    // One page that is title and footer page at once.
    SetUp();
    grid(0, 0, 1, 1);
    EXPECT_EQ(run(WordOptionData()), (QStringList{"1 decoration 3"}));

    // A statutory list, 2 x 2 with page 2 not printed: the title line on
    // every printed page, the creator block with it on the footer page.
    SetUp();
    grid(1, 1, 2, 2, 1.0, {2});
    EXPECT_EQ(run(WordOptionData()), (QStringList{"1 info 1", "2 info 1", "3 info 3"}));
    EXPECT_EQ(printedCount, 3);
}

// A save that fails: the error box titled ExportWord, false, and no file.
TEST_F(WordBuilderFixture, FailedSaveShowsTheErrorBox) {
    grid(0, 1, 1, 1);
    draw({{{20, 50}, {100, 50}}});
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("file/export.docx")); // below a file: never writable
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(ExportWord(*state, path, WordOptionData(), WordDecorationData()));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("ExportWord"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_TRUE(ui.boxes()[0].text.contains(QRegularExpression(QStringLiteral("^\\d+ \\S"))))
        << ui.boxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    // An unknown paper: false without a box.
    state->PaperSetting.paperCode = 99;
    const QString other = dir.filePath(QStringLiteral("other.docx"));
    EXPECT_FALSE(ExportWord(*state, other, WordOptionData(), WordDecorationData()));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_FALSE(QFile::exists(other));
}

// LibreOffice lays out a two-page export: two A4 pages, the line across the
// page edge dark up to each printable area's edge and absent from the
// margins on both pages. With QUORVANE_SCREENSHOTS set the pages are kept.
TEST_F(WordBuilderFixture, TwoPagesInLibreOffice) {
    if (SofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice not found: install libreoffice-writer-nogui";
    grid(0, 1, 1, 2);
    draw({{{150, 100}, {216 + 60, 100}}});               // across the page edge
    draw({{{5, 30}, {5, 250}}});                          // in page 1's left margin
    draw({{{30, 150}, {120, 150}}, &DgLayer::RelationLineDbl}); // a couple
    draw({{{216 + 30, 200}, {216 + 120, 200}}, &DgLayer::RelationLine, 2}); // an adopted child
    const QString docx = dir.filePath(QStringLiteral("two-pages.docx"));
    ASSERT_TRUE(ExportWord(*state, docx, WordOptionData(), WordDecorationData()));
    const DocxRendering r = RenderDocx(docx, dir.path());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.pdfInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << r.pdfInfo.toStdString();
    EXPECT_TRUE(r.pdfInfo.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d+ x 841\\.\\d+"))))
        << r.pdfInfo.toStdString();
    ASSERT_EQ(r.pages.size(), 2u);
    KeepRenderedPages(r, QStringLiteral("word-export-page"));

    // At 72 dpi a pixel is a point; the line runs at 100 mm from the top.
    const int row = int(mtp(100));
    auto darkAround = [](const QImage& page, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            if (qGray(page.pixel(x, y + dy)) < 160)
                return true;
        return false;
    };
    const QImage& first = r.pages[0];
    const QImage& second = r.pages[1];
    EXPECT_TRUE(darkAround(first, int(mtp(160)), row)) << "the line on page 1";
    EXPECT_TRUE(darkAround(first, int(mtp(198)), row)) << "up to the right margin";
    EXPECT_FALSE(darkAround(first, int(mtp(204)), row)) << "not in page 1's right margin";
    EXPECT_FALSE(darkAround(first, int(mtp(5)), int(mtp(100)))) << "the margin line is not drawn";
    EXPECT_TRUE(darkAround(second, int(mtp(12)), row)) << "the line from page 2's left margin on";
    EXPECT_TRUE(darkAround(second, int(mtp(50)), row)) << "the line on page 2";
    EXPECT_FALSE(darkAround(second, int(mtp(5)), row)) << "not in page 2's left margin";
    EXPECT_FALSE(darkAround(second, int(mtp(90)), row)) << "the line ends where it was drawn";
    EXPECT_TRUE(darkAround(first, int(mtp(80)), int(mtp(150)))) << "the double line";
    // Nothing at all in the margins of either page.
    for (const QImage* page : {&first, &second})
        for (int y = 0; y < page->height(); y += 2)
            for (int x : {2, int(mtp(5)), int(mtp(8)), page->width() - int(mtp(8)), page->width() - 3})
                ASSERT_GT(qGray(page->pixel(x, y)), 200) << "a mark in the side margin at " << x << "," << y;
}
