// The builders of an exported Word page, read back from the written package:
// person boxes (outline, fill, text rows and sizes, the applicant mark, the
// box fitted to its text, the anchor against the printable area), free
// figures (arrows, dashes, rectangles of negative extent, texts), the
// decorations of both diagram kinds and the legend.
#include "output/WordExport.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/CanvasEditState.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgPerson.h"
#include "drawing/support/FamilyCanvas.h"
#include "output/WordDocumentBuilder.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/VbText.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/support/DocxPackage.h"
#include "platform/word/support/DocxRender.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace {

// OOXML drawing lengths are in EMU, 914400 to the inch, and a point is 1/72 inch, so 914400 / 72 =
// 12700 EMU make a point.
constexpr double EmuPerPoint = 12700;
// The expected positions below are mostly written in millimetres and turned to points here:
// MTP(210) is 210 x 72 / 25.4, about 595.28.
double MTP(double mm) {
    return MillimetersToPoints(mm);
}

// One written shape: its box on the page in points and its XML.
struct Placed {
    // Points from the page's top-left corner with y growing downwards, the opposite of the canvas,
    // where a lower position on the sheet has a smaller y.
    double left = 0, top = 0, width = 0, height = 0;
    // Points into the parsed tree and does not own it. The tree is held by Written::root or
    // WholeExport::root, which has to live as long as this value is used.
    const XmlNode* node = nullptr;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // The outline: "none", or its colour and width in points.
    QString outlineColor() const {
        // The outline element sits inside the shape's wps:spPr and the colour inside the outline's
        // fill, so this relies on first() searching below the direct children. No outline element
        // and an outline with an explicit a:noFill both count as hidden.
        const XmlNode* ln = node->first(QStringLiteral("a:ln"));
        if (!ln || ln->first(QStringLiteral("a:noFill")))
            return QStringLiteral("none");
        return ln->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val"));
    }
    // The width attribute is in EMU, so 6350 reads as 0.5 points. There is no check for a missing
    // a:ln, so call it only for a shape whose outline is expected to be written.
    double outlineWidth() const { return node->first(QStringLiteral("a:ln"))->attr(QStringLiteral("w")).toDouble() / EmuPerPoint; }
    // An empty string means no preset dash was written at all, which differs from "solid", a value
    // the writer puts out explicitly for unbroken lines.
    QString dash() const {
        const XmlNode* d = node->first(QStringLiteral("a:prstDash"));
        return d ? d->attr(QStringLiteral("val")) : QString();
    }
    // In DrawingML the head end belongs to the first point of a line and the tail end to the last,
    // so this tells whether the arrow sits where the line starts.
    bool arrowAtBegin() const { return node->first(QStringLiteral("a:headEnd")) != nullptr; }
    // The fill: "none" or its colour.
    QString fill() const {
        // Looks at the direct children of wps:spPr alone. A search through the whole shape could
        // meet the a:solidFill or a:noFill inside a:ln and report the outline's colour as the
        // fill.
        const XmlNode* spPr = node->first(QStringLiteral("wps:spPr"));
        for (const auto& child : spPr->children) {
            if (child->name == QStringLiteral("a:noFill"))
                return QStringLiteral("none");
            if (child->name == QStringLiteral("a:solidFill"))
                return child->first(QStringLiteral("a:srgbClr"))->attr(QStringLiteral("val"));
        }
        // Neither kind of fill element was written. The empty string fails a comparison with
        // "none" as well as one with a colour, so a forgotten fill is noticed.
        return QString();
    }
    // "eaVert" is the East Asian vertical mode, in which full-width characters stand upright and
    // lines advance from right to left.
    bool vertical() const {
        return node->first(QStringLiteral("wps:bodyPr"))->attr(QStringLiteral("vert")) == QStringLiteral("eaVert");
    }
    std::vector<const XmlNode*> paragraphs() const { return node->all(QStringLiteral("w:p")); }
    // Paragraphs are joined by a line feed, so a test can split the result on it again to check
    // row by row, as the creator block's test does.
    QString text() const {
        QStringList lines;
        for (const XmlNode* p : paragraphs())
            lines << paragraphText(p);
        return lines.join(QLatin1Char('\n'));
    }
    static QString paragraphText(const XmlNode* p) {
        QString text;
        for (const XmlNode* run : p->all(QStringLiteral("w:r")))
            text += runText(run);
        return text;
    }
    // Walks the run's children in order, so a tab comes out at its place among the text pieces.
    // The run properties and other elements add nothing.
    static QString runText(const XmlNode* run) {
        QString text;
        for (const auto& child : run->children) {
            if (child->name == QStringLiteral("w:tab"))
                text += QLatin1Char('\t');
            else if (child->name == QStringLiteral("w:t"))
                text += child->text;
        }
        return text;
    }
    // Word stores font sizes in half-points: a w:sz of 16 reads as 8 points. A size that is no
    // multiple of 0.5 therefore cannot come back unrounded.
    static double runSize(const XmlNode* run) {
        return run->first(QStringLiteral("w:sz"))->attr(QStringLiteral("w:val")).toDouble() / 2;
    }
    // A run names separate fonts for separate scripts; the eastAsia one is what Japanese text is
    // set in.
    static QString runFont(const XmlNode* run) {
        return run->first(QStringLiteral("w:rFonts"))->attr(QStringLiteral("w:eastAsia"));
    }
};

// For a group this must find the group's own a:off and a:ext, which stand before those of its
// members in document order. Works for a single wps:wsp as well as for a wpg:wgp.
Placed placedOf(const XmlNode* node) {
    Placed p;
    p.node = node;
    const XmlNode* off = node->first(QStringLiteral("a:off"));
    const XmlNode* ext = node->first(QStringLiteral("a:ext"));
    p.left = off->attr(QStringLiteral("x")).toDouble() / EmuPerPoint;
    p.top = off->attr(QStringLiteral("y")).toDouble() / EmuPerPoint;
    p.width = ext->attr(QStringLiteral("cx")).toDouble() / EmuPerPoint;
    p.height = ext->attr(QStringLiteral("cy")).toDouble() / EmuPerPoint;
    return p;
}

// A page written as a package and read back.
struct Written {
    // Owns the nodes that shapes points to. Moving a Written moves just the pointer to the tree,
    // so the node addresses in shapes stay valid; destroying it leaves copied Placed values with
    // dangling nodes.
    std::unique_ptr<XmlNode> root;
    std::vector<Placed> shapes; // the page's shapes, in order
};

// A group's members (wps:wsp), in order.
std::vector<Placed> Members(const Placed& group) {
    // The member boxes are read without applying any group transform. The legend test compares
    // them directly with the group's page coordinates, so it counts on members being written in
    // the page's own coordinate space.
    std::vector<Placed> out;
    for (const XmlNode* wsp : group.node->all(QStringLiteral("wps:wsp")))
        out.push_back(placedOf(wsp));
    return out;
}

// Takes the page through the real package writer and an XML parse instead of looking at the
// WordPage in memory, so the tests also cover what DocxWriter makes of the shapes.
Written write(const WordPage& page, const WordPageSetup& setup = {}) {
    WordDocument document;
    document.pageSetup = setup;
    document.pages.push_back(page);
    Written w;
    w.root = ParseXml(DocxPart(DocxWriter::package(document), QStringLiteral("word/document.xml")));
    // EXPECT rather than ASSERT, because googletest's fatal assertions can be used only in
    // functions returning void.
    EXPECT_NE(w.root, nullptr);
    // Each floating shape has one wp:anchor. The first child of its a:graphicData is the shape
    // itself, either a wps:wsp or, for the legend, a wpg:wgp.
    for (const XmlNode* anchor : w.root->all(QStringLiteral("wp:anchor")))
        w.shapes.push_back(placedOf(anchor->first(QStringLiteral("a:graphicData"))->children.front().get()));
    return w;
}

// A diagram on A4 portrait (margins 10, title and footer positions 15) with
// one grid page whose corner is the drawing's origin.
class WordPageFixture : public FamilyCanvas {
public:
    // The numbers set here are what the expected values in the tests are worked out from: with
    // margins of 10 and a title position of 15, for instance, the horizontal title box starts 15
    // mm down. A test needing other values changes the state after construction.
    explicit WordPageFixture(int16_t direction, double scale = 1.0) : FamilyCanvas(direction) {
        state().DrawScale = scale;
        PaperSettingData& paper = state().PaperSetting;
        paper.paperCode = 14;
        paper.orientation = 1;
        paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
        paper.titlePos = 15;
        paper.footerPos = 15;
        paper.legendPos = 1;
        paper.creatorHeight = 10;
    }

    // The sheet in points, about 595.28 by 841.89, whatever the drawing scale; the scale alters
    // how much drawing fits on the sheet, not the sheet.
    double W() const { return MTP(210); }
    double H() const { return MTP(297); }

    // Worked out anew from the current state on each call, so a test may change the name size or
    // the scale up to the moment it exports.
    WordMetrics metrics() {
        WordMetrics m;
        EXPECT_TRUE(MakeWordMetrics(state(), state().Config.氏名サイズ, m));
        return m;
    }

    // The name size option as the export command hands it on.
    WordExportContext context() {
        // Works on a copy, so the options a test has set stay as they are. The name size always
        // comes from the drawing's configuration; a value put into options.nameSize would be
        // overwritten here.
        WordOptionData o = options;
        o.nameSize = state().Config.氏名サイズ;
        return WordExportContext{state(), o, decoration, metrics(), printedCount};
    }

    // The grid page at the origin: a vertical grid's top-right corner, a
    // horizontal one's top-left corner.
    WordExportPage page() {
        // Drawing units are millimetres on paper divided by the scale. At 0.5 the page covers 420
        // by 594 units, and a point 40 units from the corner lands 20 mm from it.
        const double S = state().DrawScale;
        const PaperSettingData& paper = state().PaperSetting;
        const double w = 210 / S;
        const double h = 297 / S;
        // The origin is the corner the writing starts from, so at scale 1 a vertical page covers x
        // from -210 to 0 and a horizontal one from 0 to 210. Both run down from y = 0 to -297.
        const double x1 = vertical() ? -w : 0;
        const double x2 = x1 + w;
        WordExportPage p;
        p.cornerX = vertical() ? x2 : x1;
        p.cornerY = 0;
        // Left, bottom, right and top in canvas coordinates. At scale 1 the default margins give
        // -200, -287, -10, -10 in vertical writing and 10, -287, 200, -10 in horizontal. The
        // margins are divided by the scale because they are paper millimetres.
        p.printable = {x1 + paper.leftMargin / S, -h + paper.bottomMargin / S, x2 - paper.rightMargin / S,
                       -paper.topMargin / S};
        p.titlePage = titlePage;
        p.footerPage = footerPage;
        p.ordinal = ordinal;
        return p;
    }

    // The person must already have been drawn, since the frame entity is looked up by the person's
    // id and dereferenced. Context and page are rebuilt per call, so changes to the fixture made
    // after drawing take effect.
    Written personBox(int32_t personId) {
        WordPage out;
        ExportWordPersonBox(context(), page(), *Frame(personId), out);
        return write(out);
    }
    // An entity the builder leaves out, such as an arrow's head polyline or a line starting off
    // the page, shows as an empty shapes list rather than as a failure.
    Written figure(const CanvasEntity& entity) {
        WordPage out;
        ExportWordFreeFigure(context(), page(), entity, out);
        return write(out);
    }
    // The diagram kind picks the builder, so DiagramType has to be set before the call. The tests
    // pass mode 1 for the title part, 2 for the footer part alone and 3 for both; in a statutory
    // list the second part is the creator block.
    Written decorations(int mode) {
        WordPage out;
        if (state().IsStatutoryList())
            ExportWordDecorationInfo(context(), page(), mode, out);
        else
            ExportWordDecoration(context(), page(), mode, out);
        return write(out);
    }
    Written legend() {
        WordPage out;
        ExportWordLegend(context(), page(), out);
        return write(out);
    }

    // Gives an entity the layer and the data type that mark it as a free figure, the same layer by
    // which ExplanationPage picks out what to export. Returns its argument so that creation and
    // marking fit in one expression.
    CanvasEntity* freeFigure(CanvasEntity* entity, int16_t dataType) {
        entity->setLayer(DgLayer::FreeFigure);
        SetEntityExtData(*entity, DgXData::DataType, CanvasXDataCode::Int16, dataType);
        return entity;
    }

    WordOptionData options;
    WordDecorationData decoration;
    // Together with ordinal this makes the page number in a statutory list's title; with the
    // default count of 1 no number is printed.
    int printedCount = 1;
    bool titlePage = false;
    bool footerPage = false;
    int ordinal = 1;
};

} // namespace

TEST(WordLineWeight, CanvasWeightsToPoints) {
    // The values come in pairs on both sides of each step, so shifting a limit by one fails: 20
    // still gives 0.5 and 21 gives 0.75. A negative weight is expected to fall through to the
    // widest line, like anything above 140.
    const std::pair<int16_t, double> cases[] = {{0, 0.25},   {9, 0.25},   {10, 0.5},   {20, 0.5},  {21, 0.75},
                                                {40, 1.0},   {41, 1.25},  {50, 1.25},  {51, 1.5},  {70, 1.5},
                                                {71, 2.0},   {100, 2.0},  {101, 2.5},  {120, 2.5}, {121, 3.0},
                                                {140, 3.0},  {141, 4.0},  {-1, 4.0},   {32767, 4.0}};
    for (const auto& [weight, points] : cases)
        EXPECT_EQ(GetWordLineWeight(weight), points) << weight;
}

// A person box does not follow the general weight table: 9 would give 0.25 points there but gives
// 0.5 here, and 53 is the weight that makes the frame thick, with 52 still thin.
TEST(WordPersonBox, OutlineByFrameModeSexAndWeight) {
    struct Case {
        uint8_t mode;
        uint8_t sex;
        int16_t weight;
        const char* color; // "none" when hidden
        double width;
    };
    // Mode 0 hides the frame, 1 draws it black and 2 colours it by sex. In mode 2 blue is for men
    // and a person whose sex is not recorded gets red like a woman.
    const Case cases[] = {
        {0, Sex::Male, 9, "none", 0},          {1, Sex::Male, 52, "000000", 0.5},
        {1, Sex::Female, 53, "000000", 1.5},   {2, Sex::Male, 9, "0000FF", 0.5},
        {2, Sex::Female, 53, "FF0000", 1.5},   {2, Sex::NotRecorded, 9, "FF0000", 0.5},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps the earlier case's person and frame out of the document.
        WordPageFixture f(WritingDirection::Horizontal);
        f.options.frameMode = c.mode;
        const PersonData person = f.Draw(QStringLiteral("太郎"), c.sex, 50, -50);
        f.Frame(person.id)->setLineWeight(c.weight);
        const Written w = f.personBox(person.id);
        ASSERT_EQ(w.shapes.size(), 1u);
        EXPECT_EQ(w.shapes[0].outlineColor(), QString::fromLatin1(c.color)) << int(c.mode) << " " << int(c.sex);
        // A hidden frame has no width worth reading, and outlineWidth() would need an a:ln with a
        // width, so the check is left to the visible cases.
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(w.shapes[0].outlineWidth(), c.width) << c.weight;
        }
    }
}

TEST(WordPersonBox, FillByBackgroundFlagAndFillIndex) {
    // With the flag off the box is white even for an index that has a colour. With it on, an index
    // without a mapping, such as 3, also gives white, so the fill is never "none" and lines behind
    // a box stay covered.
    const std::tuple<uint8_t, int16_t, const char*> cases[] = {
        {1, 15, "FF99CC"}, {1, 52, "CCCC00"}, {1, 53, "FFFF99"}, {1, 254, "CCCCCC"},
        {1, 255, "FFFFFF"}, {1, 3, "FFFFFF"}, {0, 15, "FFFFFF"},
    };
    for (const auto& [flag, index, color] : cases) {
        WordPageFixture f(WritingDirection::Vertical);
        f.options.backgroundFlag = flag;
        const PersonData person = f.Draw(QStringLiteral("花子"), Sex::Female, -50, -50);
        f.Frame(person.id)->setFillColor(index);
        // The colour is read from a temporary Written. That works because fill() returns its own
        // string before the tree is destroyed at the end of the statement; keeping the Placed for
        // later would not.
        EXPECT_EQ(f.personBox(person.id).shapes.at(0).fill(), QString::fromLatin1(color)) << index;
    }
}

TEST(WordPersonBox, AnchorCornerAgainstThePrintableArea) {
    // The corner on the printable area's edge is on the page; a corner in the
    // margin is on no page, however much of the box lies on it.
    struct Case {
        int16_t direction;
        QPointF corner;
        bool onPage;
    };
    // With margins of 10 the edges lie at x = 10 and y = -10, or x = -10 in vertical writing. Each
    // rejected case oversteps one edge by 0.1 while the rest of its box reaches into the printable
    // area.
    const Case cases[] = {
        {WritingDirection::Horizontal, {10, -10}, true},
        {WritingDirection::Horizontal, {9.9, -10}, false},
        {WritingDirection::Horizontal, {50, -9.9}, false},
        {WritingDirection::Vertical, {-10, -10}, true},
        {WritingDirection::Vertical, {-9.9, -50}, false},
    };
    for (const Case& c : cases) {
        WordPageFixture f(c.direction);
        // The corner given here is the box's top left in horizontal and its top right in vertical
        // writing, matching the corner the page itself is measured from.
        const PersonData person = f.Draw(QStringLiteral("太郎"), Sex::Male, c.corner.x(), c.corner.y());
        EXPECT_EQ(f.personBox(person.id).shapes.size(), c.onPage ? 1u : 0u) << c.corner.x() << "," << c.corner.y();
    }
}

TEST(WordPersonBox, HorizontalBoxTakesItsTextDepth) {
    // The exported height comes from the rows of text, not from the frame drawn on the canvas, so
    // the expected depth is added up from the line heights of the chosen name size.
    WordPageFixture f(WritingDirection::Horizontal);
    // Size 2 is expected to give a 16-point name on an 18-point line, while the other rows stay at
    // 8 points on 10-point lines.
    f.state().Config.氏名サイズ = 2;
    PersonData person = f.Person(QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, QStringLiteral("長男"));
    person.birth = EraDate(19600101, QStringLiteral("昭和"), 35);
    person = f.Add(person);
    ASSERT_TRUE(DgAddPerson(f.state(), person, 50, -50));
    const Written w = f.personBox(person.id);
    ASSERT_EQ(w.shapes.size(), 1u);
    const Placed& box = w.shapes[0];
    // At scale 1, 50 units from the corner are 50 mm, about 141.73 points. The canvas y of -50
    // becomes the same distance downwards.
    EXPECT_NEAR(box.left, MTP(50), 0.01);
    EXPECT_NEAR(box.top, MTP(50), 0.01);
    // 4 + one name line of 18 + one row of 10.
    EXPECT_NEAR(box.height, 32, 0.01);
    EXPECT_FALSE(box.vertical());

    const auto paragraphs = box.paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    // The name row: its heading column at the text size, the name large.
    const auto nameRuns = paragraphs[0]->all(QStringLiteral("w:r"));
    // Heading and name are separate runs because they differ in size; the tab that leads to the
    // name column belongs to the second run.
    ASSERT_EQ(nameRuns.size(), 2u);
    EXPECT_EQ(Placed::runText(nameRuns[0]), QStringLiteral("長男"));
    EXPECT_EQ(Placed::runSize(nameRuns[0]), 8);
    EXPECT_EQ(Placed::runText(nameRuns[1]), QStringLiteral("\t山田　一郎"));
    EXPECT_EQ(Placed::runSize(nameRuns[1]), 16);
    EXPECT_EQ(Placed::runFont(nameRuns[1]), QStringLiteral("ＭＳ 明朝"));
    // Word gives line spacing in twentieths of a point, so the 18-point name line is written as
    // 360.
    EXPECT_EQ(paragraphs[0]->first(QStringLiteral("w:spacing"))->attr(QStringLiteral("w:line")), QStringLiteral("360"));
    EXPECT_TRUE(Placed::paragraphText(paragraphs[1]).startsWith(QStringLiteral("出生\t")));
    EXPECT_EQ(Placed::runSize(paragraphs[1]->first(QStringLiteral("w:r"))), 8);
    // Tab stops are also in twentieths of a point and whole numbers: 12.5 mm is 35.433 points,
    // times 20 is 708.66, written as 709.
    EXPECT_EQ(paragraphs[1]->first(QStringLiteral("w:tab"))->attr(QStringLiteral("w:pos")),
              QString::number(std::llround(MTP(12.5) * 20)));
}

TEST(WordPersonBox, VerticalBoxGrowsLeftFromItsRightEdge) {
    // Half scale shows which measures shrink with the drawing: positions, type sizes and line
    // heights do, the fixed 4 points added to the text depth do not.
    WordPageFixture f(WritingDirection::Vertical, 0.5);
    PersonData person = f.Person(QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female);
    person.isDecedent = true;
    person = f.Add(person);
    ASSERT_TRUE(DgAddPerson(f.state(), person, -40, -30));
    const Written w = f.personBox(person.id);
    ASSERT_EQ(w.shapes.size(), 1u);
    const Placed& box = w.shapes[0];
    EXPECT_TRUE(box.vertical());
    // The corner at x = -40 lies 20 mm left of the paper's right edge at S = 0.5.
    EXPECT_NEAR(box.right(), MTP(210) - MTP(20), 0.01);
    // The canvas y of -30 at scale 0.5 is 15 mm below the top of the sheet.
    EXPECT_NEAR(box.top, MTP(15), 0.01);
    // The decedent's heading in Gothic, then the name row; lines of 5 points.
    const auto paragraphs = box.paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(Placed::paragraphText(paragraphs[0]), QStringLiteral("被相続人"));
    EXPECT_EQ(Placed::runFont(paragraphs[0]->first(QStringLiteral("w:r"))), QStringLiteral("ＭＳ ゴシック"));
    // The 8-point text size halved by the scale.
    EXPECT_EQ(Placed::runSize(paragraphs[0]->first(QStringLiteral("w:r"))), 4);
    // One 5-point line for the heading and one for the name plus the unscaled 4 points make 14. In
    // vertical writing the text depth is the box's width, and the right edge stays put while the
    // left one moves.
    EXPECT_NEAR(box.width, 5 + 4 + 5, 0.01);
}

TEST(WordPersonBox, UnknownPersonLeavesTheBoxEmpty) {
    WordPageFixture f(WritingDirection::Horizontal);
    const PersonData person = f.Draw(QStringLiteral("太郎"), Sex::Male, 50, -50);
    CanvasEntity* frame = f.Frame(person.id);
    // Replaces the id stored on the frame with one that was never added, so the lookup by the
    // builder finds nobody.
    SetEntityExtData(*frame, DgXData::PersonID, CanvasXDataCode::Int32, 9999);
    WordPage out;
    ExportWordPersonBox(f.context(), f.page(), *frame, out);
    const Written w = write(out);
    ASSERT_EQ(w.shapes.size(), 1u);
    EXPECT_EQ(w.shapes[0].text(), QString());
    // Without rows of text there is nothing to fit the box to, so the frame's own height is used.
    // The absolute value is taken because a frame's extent may be negative.
    EXPECT_NEAR(w.shapes[0].height, MTP(std::fabs(frame->height())), 0.01) << "keeps the drawn size";
}

TEST(WordPersonBox, ApplicantMarkBesideOrBelowTheName) {
    // The name row's width estimate is bytes x 8 / 2 points: 40 bytes give
    // exactly 160, which still takes the mark on the name's line.
    for (int letters : {34, 35}) {
        // The family name counts 4 bytes and the full-width blank 2, so 34 letters make 40 bytes,
        // or 160 points, and 35 make 41 bytes, or 164, which pushes the mark to a row of its own.
        WordPageFixture f(WritingDirection::Horizontal);
        f.state().DiagramType = DiagramKind::StatutoryList;
        f.state().Config.氏名サイズ = 0;
        PersonData person = f.Person(QStringLiteral("山田"), QString(letters, QLatin1Char('a')), Sex::Male);
        person.attrPrintMode = 1; // the box prints its rows
        person = f.Add(person);
        // Set after Add, since the person has its id only once it has been added. The mark goes to
        // the person whose id matches.
        f.state().OfferPersonID = person.id;
        ASSERT_TRUE(DgAddPerson(f.state(), person, 50, -50));
        const Written w = f.personBox(person.id);
        ASSERT_EQ(w.shapes.size(), 1u);
        const auto paragraphs = w.shapes[0].paragraphs();
        ASSERT_FALSE(paragraphs.empty());
        // The name is the final row of this box, so the mark is found in the last paragraph in
        // both cases: as a second run beside the name or as the whole paragraph.
        const XmlNode* last = paragraphs.back();
        const auto runs = last->all(QStringLiteral("w:r"));
        if (letters == 34) {
            // The mark beside the name has a leading blank to set it off; on a row of its own it
            // is written without one.
            ASSERT_EQ(runs.size(), 2u);
            EXPECT_TRUE(Placed::runText(runs[0]).startsWith(QStringLiteral("山田　aaa")));
            EXPECT_EQ(Placed::runText(runs[1]), QStringLiteral(" (申出人)"));
            EXPECT_EQ(Placed::runSize(runs[1]), 8);
        } else {
            EXPECT_EQ(Placed::paragraphText(last), QStringLiteral("(申出人)"));
            EXPECT_TRUE(Placed::paragraphText(paragraphs[paragraphs.size() - 2]).startsWith(QStringLiteral("山田")));
        }
    }
}

TEST(WordPersonBox, CanvasOnlyRowKeepsItsHeightAndACaptionIndents) {
    // A statutory list's person who is no heir: the caption row prints
    // indented, the name row only keeps its place.
    WordPageFixture f(WritingDirection::Horizontal);
    f.state().DiagramType = DiagramKind::StatutoryList;
    // Size 1 gives the name a 14-point line, the figure that reappears in the expected height
    // although the name itself is not written.
    f.state().Config.氏名サイズ = 1;
    const PersonData person = f.Draw(QStringLiteral("次郎"), Sex::Male, 50, -50);
    const Written w = f.personBox(person.id);
    ASSERT_EQ(w.shapes.size(), 1u);
    const auto paragraphs = w.shapes[0].paragraphs();
    // The unprinted name row must not leave an empty paragraph behind; its place shows up solely
    // in the height of the box.
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(Placed::paragraphText(paragraphs[0]), QStringLiteral("(男)"));
    // Indents are in twentieths of a point: 10 mm is 28.346 points, written as 567.
    EXPECT_EQ(paragraphs[0]->first(QStringLiteral("w:ind"))->attr(QStringLiteral("w:left")),
              QString::number(std::llround(MTP(10) * 20)));
    // 4 + the caption's 10 + the unprinted name line's 14.
    EXPECT_NEAR(w.shapes[0].height, 28, 0.01);
}

TEST(WordFreeFigure, ArrowGetsItsHeadAndTheHeadPolylineIsSkipped) {
    // The shaft has three vertices and comes out as two line shapes, one per segment. The head is
    // put on as a line end of the first, which is why the separate head polyline must be left out,
    // or the arrow would get two heads.
    WordPageFixture f(WritingDirection::Horizontal);
    CanvasEntity* arrow = f.freeFigure(f.state().Document.addPolyline({{50, -50}, {80, -50}, {80, -70}}),
                                       DgDataType::ArrowShaft);
    arrow->setColorIndex(1);
    // Weight 30 lies between 21 and 40 in the weight table and is expected to give 0.75 points.
    arrow->setLineWeight(30);
    CanvasEntity* head = f.freeFigure(f.state().Document.addPolyline({{52, -48}, {50, -50}, {52, -52}}),
                                      DgDataType::ArrowHead);
    EXPECT_TRUE(f.figure(*head).shapes.empty());

    const Written w = f.figure(*arrow);
    ASSERT_EQ(w.shapes.size(), 2u);
    EXPECT_TRUE(w.shapes[0].arrowAtBegin());
    EXPECT_FALSE(w.shapes[1].arrowAtBegin());
    EXPECT_EQ(w.shapes[0].outlineColor(), QStringLiteral("FF0000"));
    EXPECT_DOUBLE_EQ(w.shapes[0].outlineWidth(), 0.75);
    EXPECT_NEAR(w.shapes[0].left, MTP(50), 0.01);
    EXPECT_NEAR(w.shapes[0].width, MTP(30), 0.01);
    // The second segment runs straight down from y = -50 to -70, so its extent is all height.
    EXPECT_NEAR(w.shapes[1].height, MTP(20), 0.01);
}

TEST(WordFreeFigure, DashStylesByLineTypeAndShape) {
    struct Case {
        CanvasEntityKind kind;
        int16_t lineType;
        const char* dash; // "" when the outline is hidden
    };
    // Line type 5 means different things by shape: a polyline is drawn solid, a rectangle or
    // circle loses its outline. A plain line entity is written solid even with type 1, which
    // dashes a polyline.
    const Case cases[] = {
        {CanvasEntityKind::Polyline, 1, "dash"},    {CanvasEntityKind::Polyline, 2, "sysDot"},
        {CanvasEntityKind::Polyline, 3, "dashDot"}, {CanvasEntityKind::Polyline, 5, "solid"},
        {CanvasEntityKind::Polyline, 7, "solid"},   {CanvasEntityKind::Line, 1, "solid"},
        {CanvasEntityKind::Rect, 2, "sysDot"},      {CanvasEntityKind::Rect, 5, ""},
        {CanvasEntityKind::Circle, 3, "dashDot"},   {CanvasEntityKind::Circle, 5, ""},
    };
    for (const Case& c : cases) {
        WordPageFixture f(WritingDirection::Horizontal);
        CanvasDocument& doc = f.state().Document;
        CanvasEntity* e = c.kind == CanvasEntityKind::Polyline ? doc.addPolyline({{50, -50}, {60, -60}})
                          : c.kind == CanvasEntityKind::Line   ? doc.addLine({50, -50}, {60, -60})
                          : c.kind == CanvasEntityKind::Rect   ? doc.addRect({50, -50}, 10, 10)
                                                               : doc.addCircle({50, -50}, 5);
        f.freeFigure(e, 500);
        e->setLineType(c.lineType);
        const Written w = f.figure(*e);
        ASSERT_EQ(w.shapes.size(), 1u);
        // The empty string in the table stands for a hidden outline, so that case checks the
        // outline itself rather than looking for a dash name.
        if (*c.dash) {
            EXPECT_EQ(w.shapes[0].dash(), QString::fromLatin1(c.dash)) << int(c.kind) << " " << c.lineType;
        } else {
            EXPECT_EQ(w.shapes[0].outlineColor(), QStringLiteral("none")) << int(c.kind);
        }
    }
}

TEST(WordFreeFigure, RectangleOfNegativeExtentLandsOnItsTwin) {
    WordPageFixture f(WritingDirection::Vertical);
    CanvasDocument& doc = f.state().Document;
    // Starting at (-50, -50) with extent (-30, -20), this covers x from -80 to -50 and y from -70
    // to -50, the same area as the twin drawn from its lower-left corner. The written box must be
    // normalised, as OOXML extents cannot be negative.
    CanvasEntity* negative = f.freeFigure(doc.addRect({-50, -50}, -30, -20), 521);
    CanvasEntity* twin = f.freeFigure(doc.addRect({-80, -70}, 30, 20), 521);
    // Just the twin is filled, so the pair also shows that an unfilled rectangle is written with
    // an explicit "none" and a filled one in its indexed colour.
    twin->setFillMode(1);
    twin->setFillColor(2);
    const Written wa = f.figure(*negative);
    const Written wb = f.figure(*twin);
    ASSERT_EQ(wa.shapes.size(), 1u);
    ASSERT_EQ(wb.shapes.size(), 1u);
    const Placed& a = wa.shapes[0];
    const Placed& b = wb.shapes[0];
    EXPECT_NEAR(a.left, b.left, 0.01);
    EXPECT_NEAR(a.top, b.top, 0.01);
    EXPECT_NEAR(a.width, MTP(30), 0.01);
    EXPECT_NEAR(a.height, MTP(20), 0.01);
    // The sheet's left edge lies at x = -210 in vertical writing, so the rectangle's left side at
    // -80 is 130 mm from it.
    EXPECT_NEAR(b.left, MTP(210 - 80), 0.01);
    EXPECT_NEAR(b.top, MTP(50), 0.01);
    EXPECT_EQ(a.fill(), QStringLiteral("none"));
    EXPECT_EQ(b.fill(), QStringLiteral("FFFF00"));
}

TEST(WordFreeFigure, TextsHorizontalAndRotated) {
    WordPageFixture f(WritingDirection::Horizontal);
    CanvasDocument& doc = f.state().Document;
    CanvasEntity* flat = f.freeFigure(doc.addText(QStringLiteral("注記AB"), {50, -50}, 5), 541);
    flat->setStyleName(DgTextStyle::MSMincho);
    flat->setColorIndex(5);
    CanvasEntity* tall = f.freeFigure(doc.addText(QStringLiteral("注記"), {50, -50}, 5), 541);
    tall->setStyleName(DgTextStyle::VMSGothic);
    // The vertical font style and the rotation go together for upright text; the export is
    // expected to turn them into a vertical text box with the ordinary font name.
    tall->setRotation(DgVerticalTextRotation);

    // A canvas text height of 5 is expected to give type of 6 mm, that is 17.008 points.
    const double size = MTP(6);
    const Written wa = f.figure(*flat);
    const Written wb = f.figure(*tall);
    ASSERT_EQ(wa.shapes.size(), 1u);
    ASSERT_EQ(wb.shapes.size(), 1u);
    const Placed& a = wa.shapes[0];
    EXPECT_FALSE(a.vertical());
    EXPECT_NEAR(a.left, MTP(50), 0.01);
    // The insertion point is the lower left of horizontal text, so the box starts one type size
    // above it. For vertical text it is the upper end, and the box hangs down from y = -50.
    EXPECT_NEAR(a.top, MTP(50) - size, 0.01);
    // The length is estimated in half-width units: two kanji count 4 and two letters 2, so 6 x
    // 17.008 / 2 + 2 gives about 53.02 points. The vertical text below has 4 units and gets about
    // 36.02.
    EXPECT_NEAR(a.width, 6 * size / 2 + 2, 0.01);
    EXPECT_NEAR(a.height, size * 1.2, 0.01);
    EXPECT_EQ(a.outlineColor(), QStringLiteral("none"));
    EXPECT_EQ(a.fill(), QStringLiteral("none"));
    const XmlNode* run = a.node->first(QStringLiteral("w:r"));
    EXPECT_EQ(Placed::runFont(run), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(run->first(QStringLiteral("w:color"))->attr(QStringLiteral("w:val")), QStringLiteral("0000FF"));
    // Sizes are stored in half-points, so 17.008 comes back as 17.
    EXPECT_EQ(Placed::runSize(run), std::round(size * 2) / 2);

    const Placed& b = wb.shapes[0];
    EXPECT_TRUE(b.vertical());
    EXPECT_NEAR(b.top, MTP(50), 0.01);
    EXPECT_NEAR(b.width, size * 1.2, 0.01);
    EXPECT_NEAR(b.height, 4 * size / 2 + 2, 0.01);
    EXPECT_EQ(Placed::runFont(b.node->first(QStringLiteral("w:r"))), QStringLiteral("ＭＳ ゴシック"));
}

// A polyline belongs to the page that holds its first vertex. The two lines here cover the same
// ground in opposite directions; the one starting at x = 400 lies beyond the printable edge at 200
// and is not written.
TEST(WordFreeFigure, PolylineWrittenWholeOnItsAnchorPage) {
    WordPageFixture f(WritingDirection::Horizontal);
    CanvasEntity* line = f.freeFigure(f.state().Document.addPolyline({{50, -50}, {400, -50}}), 501);
    const Written w = f.figure(*line);
    ASSERT_EQ(w.shapes.size(), 1u);
    EXPECT_NEAR(w.shapes[0].width, MTP(350), 0.01) << "not clipped to the page";
    CanvasEntity* outside = f.freeFigure(f.state().Document.addPolyline({{400, -50}, {50, -50}}), 501);
    EXPECT_TRUE(f.figure(*outside).shapes.empty());
}

TEST(WordDecoration, TitleBoxHorizontalAtScaleOne) {
    WordPageFixture f(WritingDirection::Horizontal);
    const Written w = f.decorations(1);
    ASSERT_EQ(w.shapes.size(), 1u) << "an empty title still gets its box; no addresses, no address box";
    const Placed& title = w.shapes[0];
    EXPECT_NEAR(title.left, MTP(20), 0.01);
    EXPECT_NEAR(title.top, MTP(15), 0.01);
    // The box is 170 mm wide, leaving 20 mm free on both sides of the sheet. That is the length
    // the next test divides between title and note.
    EXPECT_NEAR(title.width, MTP(210) - MTP(40), 0.01);
    // One 18-point title line plus the fixed 4 points; a second line makes 40.
    EXPECT_NEAR(title.height, 22, 0.01);
    EXPECT_EQ(title.fill(), QStringLiteral("FFFFFF"));
    EXPECT_EQ(title.outlineColor(), QStringLiteral("000000"));
}

TEST(WordDecoration, NoteBesideTheTitleOrOnALineOfItsOwn) {
    // The usable length is 170 mm less 8 mm of margins: about 459 points; a
    // title of 10 characters takes 140, so 31 note characters (with the four
    // blanks) fit and 32 do not.
    for (int noteLength : {27, 28}) {
        // In vertical writing the line length is taken along the page's height, so the same limit
        // has to hold in both directions.
        for (int16_t direction : {WritingDirection::Horizontal, WritingDirection::Vertical}) {
            WordPageFixture f(direction);
            f.decoration.title = QString(10, QChar(0x6587));
            // With the four blanks a note of 27 characters takes 310 points at size 10, and with
            // the title's 140 that is 450, within 459.2. A note of 28 makes 460 and moves to a
            // second line.
            f.decoration.note = QString(noteLength, QChar(0x65E5));
            if (direction == WritingDirection::Vertical) {
                // The same length along the page's height: 297 - 107 - 20 = 170 mm.
                f.state().PaperSetting.topMargin = 53;
                f.state().PaperSetting.bottomMargin = 54;
            }
            const Written w = f.decorations(1);
            ASSERT_EQ(w.shapes.size(), 1u);
            const Placed& title = w.shapes[0];
            const bool wraps = noteLength == 28;
            const auto paragraphs = title.paragraphs();
            EXPECT_EQ(paragraphs.size(), wraps ? 2u : 1u) << noteLength << " " << direction;
            const auto runs = title.node->all(QStringLiteral("w:r"));
            // Title and note stay two runs whether or not they share a paragraph, and the four
            // blanks before the note are kept when it wraps.
            ASSERT_EQ(runs.size(), 2u);
            EXPECT_EQ(Placed::runSize(runs[0]), 14);
            EXPECT_EQ(Placed::runSize(runs[1]), 10);
            EXPECT_TRUE(Placed::runText(runs[1]).startsWith(QStringLiteral("　　　　日")));
            const double t = wraps ? 40 : 22;
            if (direction == WritingDirection::Horizontal) {
                EXPECT_NEAR(title.height, t, 0.01);
            } else {
                EXPECT_TRUE(title.vertical());
                EXPECT_NEAR(title.width, t, 0.01);
                // In vertical writing the title position is measured from the sheet's right edge,
                // and the box widens to the left when the note needs a second line.
                EXPECT_NEAR(title.right(), MTP(210) - MTP(15), 0.01);
            }
        }
    }
}

TEST(WordDecoration, AddressBoxHoldsOnlyTheGivenAddresses) {
    struct Case {
        const char* registered;
        const char* domicile;
        const char* last;
        int lines; // 0: no address box
    };
    // Blank addresses are dropped rather than printed as bare headings, so the number of lines
    // equals the number of non-empty strings, and with none the box itself is omitted.
    const Case cases[] = {
        {"", "東京都千代田区１－１", "", 1},
        {"", "", "", 0},
        {"大阪府", "東京都", "京都府", 3},
    };
    for (const Case& c : cases) {
        WordPageFixture f(WritingDirection::Vertical);
        f.decoration.title = QStringLiteral("相続関係説明図");
        f.decoration.registeredAddress = QString::fromUtf8(c.registered);
        f.decoration.domicile = QString::fromUtf8(c.domicile);
        f.decoration.lastAddress = QString::fromUtf8(c.last);
        const Written w = f.decorations(1);
        ASSERT_EQ(w.shapes.size(), c.lines ? 2u : 1u) << c.domicile;
        if (!c.lines)
            continue;
        const Placed& title = w.shapes[0];
        const Placed& address = w.shapes[1];
        EXPECT_EQ(address.outlineColor(), QStringLiteral("none"));
        EXPECT_EQ(address.fill(), QStringLiteral("none"));
        EXPECT_TRUE(address.vertical());
        EXPECT_NEAR(address.right(), title.left - MTP(1), 0.01) << "1 mm left of the title box";
        // One 14-point line per address plus the fixed 4 points: 18 for one address, 46 for three.
        EXPECT_NEAR(address.width, 4 + 14 * c.lines, 0.01);
        const auto paragraphs = address.paragraphs();
        ASSERT_EQ(int(paragraphs.size()), c.lines);
        if (c.lines == 1) {
            // Vertical writing turns the full-width hyphen into a hyphen.
            EXPECT_EQ(Placed::paragraphText(paragraphs[0]), QStringLiteral("本　　　籍\t東京都千代田区１‐１"));
        } else {
            EXPECT_TRUE(Placed::paragraphText(paragraphs[0]).startsWith(QStringLiteral("登記簿上の住所\t")));
            EXPECT_TRUE(Placed::paragraphText(paragraphs[2]).startsWith(QStringLiteral("最後の住所\t")));
        }
        // The heading column is 90 points wide, written in twentieths as 1800. At 10-point type
        // that is nine full-width characters, or 18 bytes.
        EXPECT_EQ(paragraphs[0]->first(QStringLiteral("w:tab"))->attr(QStringLiteral("w:pos")), QStringLiteral("1800"));
    }
}

TEST(WordDecoration, LongAddressContinuesAtTheTabColumn) {
    WordPageFixture f(WritingDirection::Horizontal);
    // Of the 92 bytes that 46 full-width characters make, the heading column takes 18 and leaves
    // 74, or 37 characters. The 60 characters thus split into 37 and 23.
    f.decoration.domicile = QString(60, QChar(0x6771));
    const Written w = f.decorations(1);
    ASSERT_EQ(w.shapes.size(), 2u);
    const Placed& title = w.shapes[0];
    const Placed& address = w.shapes[1];
    EXPECT_NEAR(address.top, title.bottom() + MTP(1), 0.01);
    // 459 / 10 gives 46 characters a line: 74 bytes after the heading column.
    const auto paragraphs = address.paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(Placed::paragraphText(paragraphs[0]), QStringLiteral("本　　　籍\t") + QString(37, QChar(0x6771)));
    // A continuation line opens with a bare tab, so its text starts under the address above and
    // not under the heading.
    EXPECT_EQ(Placed::paragraphText(paragraphs[1]), QStringLiteral("\t") + QString(23, QChar(0x6771)));
    EXPECT_NEAR(address.height, 4 + 28, 0.01);
}

TEST(WordDecoration, FooterAloneKeepsItsSize) {
    // The title is set as well, yet mode 2 must write the footer alone. The footer position is
    // changed from the default so that it cannot be mistaken for the title position, which is also
    // 15.
    for (int16_t direction : {WritingDirection::Horizontal, WritingDirection::Vertical}) {
        WordPageFixture f(direction);
        f.decoration.title = QStringLiteral("表題");
        f.decoration.footer = QStringLiteral("上記のとおり相違ありません。");
        f.state().PaperSetting.footerPos = 25;
        const Written w = f.decorations(2);
        ASSERT_EQ(w.shapes.size(), 1u);
        const Placed& footer = w.shapes[0];
        EXPECT_EQ(footer.text(), QStringLiteral("上記のとおり相違ありません。"));
        if (direction == WritingDirection::Horizontal) {
            EXPECT_NEAR(footer.bottom(), MTP(297) - MTP(25), 0.01);
            EXPECT_NEAR(footer.height, 22, 0.01);
        } else {
            // The footer is at the end of the reading direction, so it is measured from the bottom
            // edge in horizontal writing and from the left edge in vertical.
            EXPECT_NEAR(footer.left, MTP(25), 0.01);
            EXPECT_NEAR(footer.width, 22, 0.01);
            // The box leaves 40 mm of the sheet's height free, as the title box does with the
            // width in horizontal writing.
            EXPECT_NEAR(footer.height, MTP(297) - MTP(40), 0.01);
        }
    }
}

TEST(WordDecorationInfo, TitleLineWithThePageNumber) {
    struct Case {
        int ordinal;
        int count;
        const char* text;
    };
    // The number is printed in full-width digits after two blanks, and left out when a single page
    // is printed. The case with 12 pages checks that both digits are widened.
    const Case cases[] = {{3, 3, "法定相続情報  （３／３）"}, {1, 1, "法定相続情報"}, {12, 12, "法定相続情報  （１２／１２）"}};
    for (const Case& c : cases) {
        WordPageFixture f(WritingDirection::Horizontal);
        f.state().DiagramType = DiagramKind::StatutoryList;
        f.decoration.title = QStringLiteral("法定相続情報");
        f.ordinal = c.ordinal;
        f.printedCount = c.count;
        const Written w = f.decorations(1);
        ASSERT_EQ(w.shapes.size(), 1u);
        EXPECT_EQ(w.shapes[0].text(), QString::fromUtf8(c.text));
        EXPECT_EQ(w.shapes[0].outlineColor(), QStringLiteral("none"));
        EXPECT_EQ(w.shapes[0].fill(), QStringLiteral("none"));
        EXPECT_NEAR(w.shapes[0].height, 22, 0.01);
        EXPECT_EQ(w.shapes[0].node->first(QStringLiteral("w:jc"))->attr(QStringLiteral("w:val")), QStringLiteral("center"));
    }
}

TEST(WordDecorationInfo, CreatorBlockGrowsOnlyPastItsConfiguredHeight) {
    struct Case {
        int16_t configuredMm;
        const char* applicant;
        double height;
    };
    // Three lines need 46 points (16.2 mm); four 60 points.
    const Case cases[] = {{10, "", 46}, {20, "", MTP(20)}, {20, "山田　太郎", 60}};
    for (const Case& c : cases) {
        // At half scale the offset of (160, 400) lands at 80 and 200 mm, while the block's 108 mm
        // width, its height and its type are paper measures and must not shrink.
        WordPageFixture f(WritingDirection::Horizontal, 0.5);
        f.state().DiagramType = DiagramKind::StatutoryList;
        f.state().PaperSetting.creatorHeight = c.configuredMm;
        f.state().Pages.CreatorBoxOffset = QPointF(160, 400);
        f.decoration.applicant = QString::fromUtf8(c.applicant);
        f.decoration.date = QStringLiteral("令和６年４月１日");
        f.decoration.creatorAddress = QStringLiteral("東京都");
        f.decoration.creatorName = QStringLiteral("山田　一郎");
        f.decoration.creatorAddressType = 1;
        f.decoration.printCreator = 1;
        // In a statutory list mode 3 writes the title line first and the creator block second, so
        // the block is looked for at index 1.
        const Written w = f.decorations(3);
        ASSERT_EQ(w.shapes.size(), 2u);
        const Placed& block = w.shapes[1];
        EXPECT_NEAR(block.left, MTP(80), 0.01);
        EXPECT_NEAR(block.top, MTP(200), 0.01);
        EXPECT_NEAR(block.width, MTP(108), 0.01);
        // A line takes 14 points and the block 4 more. Configured at 10 mm (28.35 points) it grows
        // to the 46 its three lines need; at 20 mm (56.69) three lines fit and it keeps that
        // height, but four lines need 60 and push it out.
        EXPECT_NEAR(block.height, c.height, 0.01) << c.configuredMm;
        EXPECT_EQ(block.outlineColor(), QStringLiteral("000000"));
        const QStringList lines = block.text().split(QLatin1Char('\n'));
        // Counts from the end because an applicant, when given, adds a line in front of the date.
        // The remaining three lines are the same in all cases.
        EXPECT_EQ(lines.mid(lines.size() - 3),
                  (QStringList{QStringLiteral("作成日：\t\t令和６年４月１日"), QStringLiteral("作成者：\t事務所\t東京都"),
                               QStringLiteral("\t氏名\t山田　一郎")}));
        EXPECT_EQ(block.node->first(QStringLiteral("wps:bodyPr"))->attr(QStringLiteral("anchor")), QStringLiteral("ctr"));
    }
    // A second fixture with printCreator left at its default: even in mode 3 nothing but the title
    // line may be written.
    WordPageFixture f(WritingDirection::Horizontal);
    f.state().DiagramType = DiagramKind::StatutoryList;
    f.decoration.title = QStringLiteral("法定相続情報");
    EXPECT_EQ(f.decorations(3).shapes.size(), 1u) << "no creator block unless asked for";
}

TEST(WordLegend, AnchorsAndSizes) {
    struct Case {
        int16_t direction;
        double scale;
        int16_t bottom;
        double left, top, width, height;
    };
    const double W = MTP(210), H = MTP(297);
    // The figure of 44 points halves to 22 at half scale, but the 4 points do not change. Raising
    // the bottom margin from 10 to 20 moves the horizontal legend 10 mm in from the right edge as
    // well as 10 mm up.
    const Case cases[] = {
        {WritingDirection::Vertical, 1, 10, MTP(30) - 44, H - MTP(40) - 4, 50, 90},
        {WritingDirection::Horizontal, 1, 10, W - MTP(40) - 4, H - MTP(35) - 4, 90, 50},
        // The right-hand corner is measured from the bottom margin.
        {WritingDirection::Horizontal, 1, 20, W - MTP(50) - 4, H - MTP(45) - 4, 90, 50},
        {WritingDirection::Vertical, 0.5, 10, MTP(22.5) - 22, H - MTP(25) - 4, 33, 53},
    };
    for (const Case& c : cases) {
        WordPageFixture f(c.direction, c.scale);
        f.state().PaperSetting.bottomMargin = c.bottom;
        const Written w = f.legend();
        ASSERT_EQ(w.shapes.size(), 1u);
        const Placed& legend = w.shapes[0];
        EXPECT_NEAR(legend.left, c.left, 0.01) << c.direction << " " << c.scale;
        EXPECT_NEAR(legend.top, c.top, 0.01);
        EXPECT_NEAR(legend.width, c.width, 0.01);
        EXPECT_NEAR(legend.height, c.height, 0.01);
        const auto members = Members(legend);
        // A white ground comes first, then four pairs of swatch and label, so for row k the swatch
        // is member 1 + 2k and the label member 2 + 2k.
        ASSERT_EQ(members.size(), 9u);
        EXPECT_EQ(members[0].fill(), QStringLiteral("FFFFFF"));
        EXPECT_EQ(members[0].outlineColor(), QStringLiteral("none"));
        const char* swatches[] = {"FF99CC", "FFFF80", "C0C0C0", "CCCC00"};
        const char* labels[] = {"被相続人", "相続人", "死亡", "相続人（死亡）"};
        // The swatch and type size is 3 mm times the scale: 8.504 points at full scale, stored as
        // 8.5, and 4.252 at half scale, stored as 4.5 because sizes go in half-points.
        const double c3 = MTP(3 * c.scale);
        for (int k = 0; k < 4; ++k) {
            const Placed& swatch = members[1 + 2 * k];
            const Placed& label = members[2 + 2 * k];
            EXPECT_EQ(swatch.fill(), QString::fromLatin1(swatches[k]));
            EXPECT_DOUBLE_EQ(swatch.outlineWidth(), 0.5);
            EXPECT_EQ(label.text(), QString::fromUtf8(labels[k]));
            EXPECT_EQ(label.vertical(), c.direction == WritingDirection::Vertical);
            EXPECT_EQ(Placed::runSize(label.node->first(QStringLiteral("w:r"))), std::round(c3 * 2) / 2);
            // One type size per character plus 2 mm that do not scale: a label of four characters
            // is 4 x 8.504 + 5.669, about 39.69 points long. The length is the label's height in
            // vertical writing and its width in horizontal.
            const double length = QString::fromUtf8(labels[k]).size() * c3 + MTP(2);
            EXPECT_NEAR(c.direction == WritingDirection::Vertical ? label.height : label.width, length, 0.01);
        }
        if (c.direction == WritingDirection::Vertical) {
            // Rows are columns from the right: the decedent's the rightmost.
            EXPECT_NEAR(members[1].left, legend.right() - (c3 + MTP(1)), 0.01);
            // Guards the direction of the rows: the last row must come out left of the first, not
            // just the first at the right edge.
            EXPECT_LT(members[7].left, members[1].left);
        }
    }
}

TEST(WordLegend, KeepsClearOfTheTitleAndTheFooter) {
    struct Case {
        int16_t direction;
        uint8_t position;
        bool title, footer;
        double x, y; // the anchor: the legend's top-left corner lies at (x - 44, y - 4) or (x - 4, y - 4)
    };
    const double W = MTP(210), H = MTP(297);
    // Position 2 shows the shift by itself: without a title the anchor is 15 mm from the edge and
    // with one 35 mm, so the title block gets 20 mm. The shift is to the left in vertical writing
    // and downwards in horizontal.
    const Case cases[] = {
        {WritingDirection::Vertical, 2, true, false, W - MTP(35), H - MTP(40)},
        {WritingDirection::Vertical, 2, false, false, W - MTP(15), H - MTP(40)},
        {WritingDirection::Vertical, 3, true, true, MTP(40), MTP(15)},
        {WritingDirection::Horizontal, 3, false, true, MTP(15), H - MTP(40)},
        {WritingDirection::Horizontal, 2, true, true, W - MTP(40), MTP(35)},
        {WritingDirection::Horizontal, 2, false, false, W - MTP(40), MTP(15)},
    };
    for (const Case& c : cases) {
        WordPageFixture f(c.direction);
        f.state().PaperSetting.legendPos = c.position;
        f.titlePage = c.title;
        f.footerPage = c.footer;
        const Written w = f.legend();
        ASSERT_EQ(w.shapes.size(), 1u);
        const Placed& legend = w.shapes[0];
        // The anchor is not the legend's corner in vertical writing, where the rows extend to its
        // left; there the group starts 44 points before it instead of 4.
        EXPECT_NEAR(legend.left, c.x - (c.direction == WritingDirection::Vertical ? 44 : 4), 0.01)
            << c.direction << " " << int(c.position);
        EXPECT_NEAR(legend.top, c.y - 4, 0.01);
    }
}

namespace {

// An explanation diagram's page as the export fills it: three boxes, a free
// text and an arrow, the decorations of a page that is title and footer
// page, and the legend.
WordPage ExplanationPage(int16_t direction) {
    // The fixture exists only while the page is being filled, so whatever the tests need later has
    // to be read back from the returned page.
    WordPageFixture f(direction);
    const bool vertical = direction == WritingDirection::Vertical;
    f.options.frameMode = 2;
    f.options.backgroundFlag = 1;
    // These flags reach the builders through page(), so they must be set before page() is called
    // below; the legend uses them to keep clear of the title and footer.
    f.titlePage = f.footerPage = true;
    f.decoration.title = QStringLiteral("被相続人　山田一郎　相続関係説明図");
    f.decoration.note = QStringLiteral("作成年月日　令和六年四月一日");
    f.decoration.domicile = QStringLiteral("東京都千代田区霞が関一丁目１－１");
    f.decoration.lastAddress = QStringLiteral("東京都港区芝公園四丁目２－８");
    f.decoration.footer = QStringLiteral("上記のとおり相違ありません。");
    PersonData decedent = f.Person(QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male);
    decedent.isDecedent = true;
    decedent.birth = EraDate(19400101, QStringLiteral("昭和"), 15);
    // The fields are filled in before Add, and its return value replaces the local copy, because
    // the id needed for the frame comes with it.
    decedent = f.Add(decedent);
    PersonData heir = f.Person(QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, QStringLiteral("長女"));
    heir.birth = EraDate(19700505, QStringLiteral("昭和"), 45);
    heir = f.Add(heir);
    EXPECT_TRUE(DgAddPerson(f.state(), decedent, vertical ? -90 : 60, vertical ? -60 : -90));
    EXPECT_TRUE(DgAddPerson(f.state(), heir, vertical ? -130 : 60, vertical ? -60 : -150));
    // Weight 53 gives the 1.5-point frame, wide enough for its blue to be found in a picture with
    // one pixel to the point.
    f.Frame(decedent.id)->setLineWeight(53);
    CanvasDocument& doc = f.state().Document;
    CanvasEntity* note = f.freeFigure(doc.addText(QStringLiteral("注記"), {vertical ? -60.0 : 120.0, -200}, 4), 541);
    note->setStyleName(vertical ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho);
    if (vertical)
        note->setRotation(DgVerticalTextRotation);
    f.freeFigure(doc.addPolyline({{vertical ? -60.0 : 120.0, -230}, {vertical ? -30.0 : 150.0, -250}}),
                 DgDataType::ArrowShaft);

    WordPage out;
    const WordExportContext context = f.context();
    const WordExportPage page = f.page();
    // The boxes are exported first and the decedent's before the heir's: the rendering test takes
    // the page's first shape to be his box.
    for (CanvasEntity* e : {f.Frame(decedent.id), f.Frame(heir.id)})
        ExportWordPersonBox(context, page, *e, out);
    // Walks the whole document, which also holds the frames and texts of the persons, so the layer
    // check keeps those from being passed on as free figures.
    for (CanvasEntity* e : doc.entities())
        if (e->layer() == DgLayer::FreeFigure)
            ExportWordFreeFigure(context, page, *e, out);
    ExportWordDecoration(context, page, 3, out);
    // The legend must stay the last shape exported, since the rendering test picks it up as the
    // last one on the page.
    ExportWordLegend(context, page, out);
    return out;
}

WordPage StatutoryPage() {
    WordPageFixture f(WritingDirection::Horizontal);
    f.state().DiagramType = DiagramKind::StatutoryList;
    // At scale 1 this puts the creator block 90 mm from the left and 230 mm from the top. Its
    // configured 25 mm, about 71 points, exceed the 46 points that three lines need, so it keeps
    // that height.
    f.state().Pages.CreatorBoxOffset = QPointF(90, 230);
    f.state().PaperSetting.creatorHeight = 25;
    f.ordinal = 3;
    f.printedCount = 3;
    f.decoration.title = QStringLiteral("被相続人　山田一郎　法定相続情報");
    f.decoration.date = QStringLiteral("令和６年４月１日");
    f.decoration.creatorAddress = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    f.decoration.creatorName = QStringLiteral("山田　花子");
    f.decoration.printCreator = 1;
    WordPage out;
    ExportWordDecorationInfo(f.context(), f.page(), 3, out);
    return out;
}

// The first pixel within radius of (x, y) that passes the test.
bool PixelNear(const QImage& image, double x, double y, int radius, const std::function<bool(QColor)>& test) {
    // Searches the square of side 2 x radius + 1 around the rounded position, 9 pixels for radius
    // 1, which absorbs rounding and smoothing of thin lines. The position must lie at least radius
    // pixels inside the picture.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(image.pixelColor(int(std::lround(x)) + dx, int(std::lround(y)) + dy)))
                return true;
    return false;
}

} // namespace

// Rendered by LibreOffice at 72 dpi (a pixel is a point): the man's box
// outline blue, the legend's swatches in their colours, the Japanese text of
// the boxes and decorations present.
TEST(WordBuilders, RenderInLibreOffice) {
    // Without LibreOffice the test counts as skipped, not failed, so the tests above that read the
    // package remain the ones that run everywhere.
    if (SofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice not found: install libreoffice-writer-nogui";
    QTemporaryDir dir;
    WordDocument d;
    d.pageSetup = {MTP(210), MTP(297), MTP(10), MTP(10), MTP(10), MTP(10)};
    d.pages = {ExplanationPage(WritingDirection::Vertical), ExplanationPage(WritingDirection::Horizontal),
               StatutoryPage()};
    const QString docx = dir.filePath(QStringLiteral("export.docx"));
    DocxWriter::save(d, docx);
    const DocxRendering r = RenderDocx(docx, dir.path());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    // A text or shape that made Word's layout spill over would add a page, so the count is checked
    // before any picture is taken by its index.
    ASSERT_EQ(r.pages.size(), 3u);
    KeepRenderedPages(r, QStringLiteral("word-builders-page"));
    const std::vector<QImage>& pages = r.pages;

    // Allows each channel to be off by up to 23, enough for smoothing and colour rounding while
    // the blue, pink, yellow and grey looked for stay apart.
    auto near = [](QColor want) {
        return [want](QColor c) {
            return std::abs(c.red() - want.red()) < 24 && std::abs(c.green() - want.green()) < 24 &&
                   std::abs(c.blue() - want.blue()) < 24;
        };
    };
    for (int n = 0; n < 2; ++n) {
        // Writes the same page once more to learn where its shapes should be. As the pictures have
        // one pixel to the point, those positions serve directly as pixel coordinates.
        const Written w = write(d.pages[size_t(n)], d.pageSetup);
        // The decedent (a man) first: a blue outline, the decedent's pink fill.
        const Placed& box = w.shapes[0];
        EXPECT_TRUE(PixelNear(pages[size_t(n)], box.left, box.top + box.height / 2, 1, near(QColor(0, 0, 255))))
            << "blue outline, page " << n + 1;
        EXPECT_TRUE(PixelNear(pages[size_t(n)], box.right() - 3, box.bottom() - 3, 1, near(QColor(255, 153, 204))))
            << "pink fill, page " << n + 1;
        // Dark glyph pixels inside the box, clear of its outline.
        bool glyph = false;
        // The 3-pixel margin matters: the blue frame has a grey value of about 39 and would itself
        // pass as dark, whereas the pink fill is about 196. Both loops stop at the first dark
        // pixel.
        for (int y = int(box.top) + 3; y < int(box.bottom()) - 3 && !glyph; ++y)
            for (int x = int(box.left) + 3; x < int(box.right()) - 3 && !glyph; ++x)
                glyph = qGray(pages[size_t(n)].pixel(x, y)) < 128;
        EXPECT_TRUE(glyph) << "text in the box, page " << n + 1;
        const Placed& legend = w.shapes.back();
        const auto members = Members(legend);
        const QColor swatches[] = {QColor(255, 153, 204), QColor(255, 255, 128), QColor(192, 192, 192),
                                   QColor(204, 204, 0)};
        for (int k = 0; k < 4; ++k) {
            const Placed& swatch = members[size_t(1 + 2 * k)];
            // The centre of a swatch is flat colour away from its outline, so a single pixel is
            // enough here.
            const QColor got = pages[size_t(n)].pixelColor(int(swatch.left + swatch.width / 2),
                                                           int(swatch.top + swatch.height / 2));
            EXPECT_TRUE(near(swatches[k])(got)) << "swatch " << k << " page " << n + 1 << ": " << got.name().toStdString();
        }
    }
}

namespace {

// A diagram exported whole through the document builder: a family on the
// first page of a grid of A4 portrait pages, one down and `across` across.
class WholeExport : public WordPageFixture {
public:
    // Extends the single-page fixture with the state that a whole export reads: paper size, page
    // grid, print flags and the title and footer pages.
    WholeExport(int16_t type, int16_t direction, int16_t across) : WordPageFixture(direction) {
        state().DiagramType = type;
        PaperSettingData& paper = state().PaperSetting;
        // Fills paperHeight and paperWidth, which the grid on the next line is built from, so the
        // order of the two calls matters.
        EXPECT_TRUE(GetPaperExtents(paper.paperCode, paper.orientation, 1.0, paper.paperHeight, paper.paperWidth));
        DgMakePageArea(state().Pages, direction, paper.paperWidth, paper.paperHeight, 1, across);
        // One flag per grid page. The tests expect every page with flag 0 in the output, and none
        // of the pages is marked otherwise.
        state().Pages.PrintFlags.assign(size_t(across), 0);
        // Page numbers count from 1, unlike the indexes into the exported pages: a title page of 1
        // is read back as pages[0] and a footer page of 2 as pages[1].
        state().Pages.TitlePageNo = 1;
        state().Pages.FooterPageNo = across;
    }

    // A couple and their son on the first page, the husband the decedent.
    void DrawFamily() {
        const bool v = vertical();
        PersonData husband = Person(QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male);
        husband.isDecedent = true;
        husband.deceased = 1;
        husband = Add(husband);
        const PersonData wife = Add(Person(QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, QStringLiteral("妻")));
        const PersonData son = Add(Person(QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, QStringLiteral("長男")));
        EXPECT_TRUE(DgAddPerson(state(), husband, v ? -90 : 40, v ? -70 : -80));
        EXPECT_TRUE(DgAddPerson(state(), wife, v ? -140 : 40, v ? -70 : -130));
        // The son is placed one generation on and midway between his parents: x = -115 between -90
        // and -140 in vertical writing, y = -105 between -80 and -130 in horizontal.
        EXPECT_TRUE(DgAddPerson(state(), son, v ? -115 : 120, v ? -150 : -105));
        // Lines are added after the boxes, and the child's line after the couple's, which it hangs
        // on.
        CoupleLine(Couple(husband.id, wife.id));
        ChildLine(Child(son.id, husband.id, wife.id));
        manId = husband.id;
    }

    // Exported, rendered, and each page's shapes read back from the file.
    void Export(const WordOptionData& o) {
        const QString docx = dir.filePath(QStringLiteral("whole.docx"));
        // A failed ASSERT leaves only this function, not the test. The callers therefore check the
        // number of rendered pages next, which stops them when the export or the rendering has
        // failed.
        ASSERT_TRUE(ExportWord(state(), docx, o, decoration));
        rendering = RenderDocx(docx, dir.path());
        ASSERT_TRUE(rendering.error.isEmpty()) << rendering.error.toStdString();
        QFile file(docx);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        root = ParseXml(DocxPart(file.readAll(), QStringLiteral("word/document.xml")));
        ASSERT_NE(root, nullptr);
        // Each printed page is one paragraph directly in the body. Text boxes contain w:p elements
        // too, but deeper down, so going through the direct children keeps them from counting as
        // pages.
        for (const auto& child : root->first(QStringLiteral("w:body"))->children) {
            if (child->name != QLatin1String("w:p"))
                continue;
            // The entry is added even if the paragraph has no shapes, so that pages[n] stays in
            // step with the rendered page n. Entries add up, so Export is meant to be called once
            // per fixture.
            pages.emplace_back();
            for (const XmlNode* anchor : child->all(QStringLiteral("wp:anchor")))
                pages.back().push_back(placedOf(anchor->first(QStringLiteral("a:graphicData"))->children.front().get()));
        }
    }

    // The first shape of the page that passes the test.
    const Placed* Find(size_t page, const std::function<bool(const Placed&)>& test) const {
        // The pointer refers into pages and is valid while that vector is unchanged. A page index
        // out of range throws from at(), while a page without a match gives null.
        for (const Placed& p : pages.at(page))
            if (test(p))
                return &p;
        return nullptr;
    }

    QTemporaryDir dir;
    DocxRendering rendering;
    // Kept as a member because the shapes in pages point into this tree after Export has returned.
    std::unique_ptr<XmlNode> root;
    std::vector<std::vector<Placed>> pages;
    int32_t manId = 0;
};

bool IsGroup(const Placed& p) {
    // The other shapes the builders write are single ones, so being a group is what identifies the
    // legend on a page.
    return p.node->name == QLatin1String("wpg:wgp");
}

} // namespace

// The whole export laid out by LibreOffice: an explanation diagram over two
// pages in each writing direction (boxes with their text and the decedent's
// blue frame, relation lines, the title block on the first page, the footer
// on the last, the legend on both) and a statutory list of three pages.
TEST(WordBuilders, WholeExportInLibreOffice) {
    if (SofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice not found: install libreoffice-writer-nogui";
    auto near = [](QColor got, QColor want) {
        return std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
               std::abs(got.blue() - want.blue()) < 24;
    };
    for (int16_t direction : {WritingDirection::Vertical, WritingDirection::Horizontal}) {
        SCOPED_TRACE(direction);
        // Two pages across, with the whole family on the first, so the title and the footer fall
        // on different pages and can be checked for being on one and not the other.
        WholeExport f(DiagramKind::Explanation, direction, 2);
        f.DrawFamily();
        f.decoration.title = QStringLiteral("被相続人　山田太郎　相続関係説明図");
        f.decoration.note = QStringLiteral("作成年月日　令和六年四月一日");
        f.decoration.domicile = QStringLiteral("東京都千代田区霞が関一丁目１－１");
        f.decoration.footer = QStringLiteral("上記のとおり相違ありません。");
        f.Export(WordOptionData{0, 2, 1, 1});
        ASSERT_EQ(f.rendering.pages.size(), 2u);
        KeepRenderedPages(f.rendering, QStringLiteral("word-whole-%1").arg(direction == 0 ? "vertical" : "horizontal"));
        const QImage& first = f.rendering.pages[0];

        // The decedent's box: blue frame, pink fill, dark glyphs inside.
        const Placed* box = f.Find(0, [](const Placed& p) { return p.outlineColor() == QLatin1String("0000FF"); });
        ASSERT_NE(box, nullptr);
        // Samples the middle of the left side, since the frame is a thin line and the neighbouring
        // pixels are needed to find it.
        EXPECT_TRUE(PixelNear(first, box->left, box->top + box->height / 2, 1,
                              [&](QColor c) { return near(c, QColor(0, 0, 255)); }));
        EXPECT_TRUE(near(first.pixelColor(int(box->right()) - 3, int(box->bottom()) - 3), QColor(255, 153, 204)));
        // The son's frame is blue as well, so the search by colour depends on the decedent's box
        // being exported first; the name confirms that the right box was found.
        EXPECT_TRUE(box->text().contains(QStringLiteral("山田　太郎")));
        // Title box framed on the first page, footer box on the second.
        const Placed* title = f.Find(0, [](const Placed& p) { return p.text().startsWith(QStringLiteral("被相続人　山田太郎")); });
        ASSERT_NE(title, nullptr);
        // Ten points down the left side is still within a title box of one line, which is 22
        // points high, so this hits the frame whether or not the note wraps.
        EXPECT_TRUE(PixelNear(first, title->left, title->top + 10, 1, [](QColor c) { return qGray(c.rgb()) < 128; }));
        EXPECT_NE(f.Find(1, [](const Placed& p) { return p.text() == QStringLiteral("上記のとおり相違ありません。"); }),
                  nullptr);
        // The matching check on the first page: a footer repeated on every page would satisfy the
        // one above.
        EXPECT_EQ(f.Find(0, [](const Placed& p) { return p.text() == QStringLiteral("上記のとおり相違ありません。"); }),
                  nullptr);
        // The legend on both pages, its swatches in their colours.
        for (size_t n = 0; n < 2; ++n) {
            // The legend is looked up anew on each page, because it is repeated there and its
            // distance from the edge depends on whether that page carries the title or the footer.
            const Placed* legend = f.Find(n, IsGroup);
            ASSERT_NE(legend, nullptr) << n;
            const QColor swatches[] = {QColor(255, 153, 204), QColor(255, 255, 128), QColor(192, 192, 192),
                                       QColor(204, 204, 0)};
            const auto all = Members(*legend);
            for (int k = 0; k < 4; ++k) {
                const Placed& swatch = all.at(size_t(1 + 2 * k));
                const QColor got = f.rendering.pages[n].pixelColor(int(swatch.left + swatch.width / 2),
                                                                   int(swatch.top + swatch.height / 2));
                EXPECT_TRUE(near(got, swatches[k])) << "page " << n + 1 << " swatch " << k;
            }
        }
    }

    // No family is drawn here: an empty statutory list must still give all three pages, each with
    // its title line.
    WholeExport f(DiagramKind::StatutoryList, WritingDirection::Horizontal, 3);
    f.state().Pages.CreatorBoxOffset = QPointF(90, 230);
    f.state().PaperSetting.creatorHeight = 25;
    f.decoration.title = QStringLiteral("被相続人　山田太郎　法定相続情報");
    f.decoration.date = QStringLiteral("令和６年４月１日");
    f.decoration.creatorAddress = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    f.decoration.creatorName = QStringLiteral("山田　花子");
    f.decoration.printCreator = 1;
    f.Export(WordOptionData{});
    ASSERT_EQ(f.rendering.pages.size(), 3u);
    KeepRenderedPages(f.rendering, QStringLiteral("word-whole-statutory"));
    for (size_t n = 0; n < 3; ++n) {
        // Builds the expected ending in ASCII and widens it the way the title does. In contrast to
        // an explanation diagram, whose title is on the title page alone, the line is looked for
        // on every page with its own number.
        const QString number = VbText::toWide(QStringLiteral("(%1/3)").arg(n + 1));
        EXPECT_NE(f.Find(n, [&](const Placed& p) { return p.text().endsWith(number); }), nullptr) << n;
    }
    // The date heading occurs in the creator block and not in the title line, so it identifies the
    // block, which belongs on the last page.
    const Placed* block = f.Find(2, [](const Placed& p) { return p.text().contains(QStringLiteral("作成日")); });
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(f.Find(0, [](const Placed& p) { return p.text().contains(QStringLiteral("作成日")); }), nullptr);
    EXPECT_TRUE(PixelNear(f.rendering.pages[2], block->left, block->top + block->height / 2, 1,
                          [](QColor c) { return qGray(c.rgb()) < 128; }));
}
