// The page and overlay paints through a recording paint object: which pens,
// lines, labels and grid dots each state gives.
#include "drawing/support/DrawingFixture.h"
#include "editing/DgCanvasPaint.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the page paint and the overlay paint of a diagram against a surface that draws nothing and
// writes its calls down as text, so that tests compare strings. A test fills the page grid or the
// edit state, calls VDStd1_PaintPages or VDStd1_PaintOverlay, and reads back calls, texts or dots.
// The pen is kept between calls and put in front of the line and circle records, which shows the
// pen in force at that moment. Pixel size and visible window are answered from plain fields, so a
// test can steer labels and grid dots.
class RecordingPaint : public CanvasPaintSurface {
public:
    double pixel = 0.5;
    CanvasBox window{-1000, -1000, 1000, 1000};
    QStringList calls;
    // Kept apart from calls, so the page grid changes neither the number nor the order of the
    // recorded lines.
    std::vector<QPointF> dots;
    QString pen;

    void setPen(int lineType, int color, double width) override {
        pen = QStringLiteral("%1/%2/%3").arg(lineType).arg(color).arg(width);
    }
    void line(const QPointF& a, const QPointF& b) override {
        calls << QStringLiteral("%1 line %2,%3 %4,%5").arg(pen).arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
    }
    void circle(const QPointF& c, double r) override {
        calls << QStringLiteral("%1 circle %2,%3 r%4").arg(pen).arg(c.x()).arg(c.y()).arg(r);
    }
    void text(const QString& s, const QPointF& at, const QString& style, double h, int placement) override {
        calls << QStringLiteral("text %1 %2,%3 %4 h%5 p%6").arg(s).arg(at.x()).arg(at.y()).arg(style).arg(h).arg(placement);
    }
    void setPixels(const std::vector<QPointF>& points) override { dots.insert(dots.end(), points.begin(), points.end()); }
    double pixelSize() const override { return pixel; }
    CanvasBox visibleBox() const override { return window; }

    QStringList texts() const { return calls.filter(QStringLiteral("text ")); }
    // The four edges of a box as the paint draws them, in one pen.
    static QStringList box(const QString& pen, double l, double b, double r, double t) {
        // Order and direction of the edges count, since whole lists are compared: up the left
        // side, along the top, down the right side, back along the bottom. For 0, -300, 200, 0 the
        // first edge is 0,-300 to 0,0.
        auto p = [&](double x1, double y1, double x2, double y2) {
            return QStringLiteral("%1 line %2,%3 %4,%5").arg(pen).arg(x1).arg(y1).arg(x2).arg(y2);
        };
        return {p(l, b, l, t), p(l, t, r, t), p(r, t, r, b), p(r, b, l, b)};
    }
};

// A page grid of rows x columns pages of 200 x 300 units, horizontal
// writing: its top-left corner at (0, 0).
void makeGrid(DiagramState& state, int rows, int columns) {
    PageGrid& g = state.Pages;
    g.SheetsDown = static_cast<int16_t>(rows);
    g.SheetsAcross = static_cast<int16_t>(columns);
    g.Areas.clear();
    // Row by row, each area as left, bottom, right, top, with y falling downwards: in a 2 x 2 grid
    // the page at row 1, column 0 has index 2 and the box 0, -600, 200, -300.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            g.Areas.push_back({c * 200.0, -(r + 1) * 300.0, (c + 1) * 200.0, -r * 300.0});
    g.PrintFlags.assign(g.Areas.size(), 0);
    g.Extents = {0, -rows * 300.0, columns * 200.0, 0};
    g.TitlePageNo = 1;
    g.FooterPageNo = static_cast<int16_t>(rows * columns);
    // No two of these lengths are equal, so a mixed-up margin shows in the numbers: on a 200 x 300
    // page the printable area runs from 14 to 200 - 16 = 184 and from -10 down to -300 + 12 =
    // -288.
    PaperSettingData& p = state.PaperSetting;
    p.topMargin = 10;
    p.bottomMargin = 12;
    p.leftMargin = 14;
    p.rightMargin = 16;
    p.certifyWidth = 40;
    p.titlePos = 30;
    p.footerPos = 25;
    p.creatorHeight = 20;
}

class PagePaint : public ::testing::Test {
protected:
    DrawingFixture f;
    DiagramState& state = f.state();
    RecordingPaint paint;
};

// Compares the complete list, so the paint order is pinned too. The title area starts 30 below the
// page top, the postscript area ends 25 above the bottom, and each label sits 2 in from the left
// and 6 below its area's top.
TEST_F(PagePaint, OnePageExplanationDiagramShowsBothAreas) {
    state.Direction = WritingDirection::Horizontal;
    makeGrid(state, 1, 1);
    VDStd1_PaintPages(state, false, paint);
    QStringList expected;
    expected << RecordingPaint::box("0/5/0", 0, -300, 200, 0);      // page frame
    expected << RecordingPaint::box("2/5/0", 14, -288, 184, -10);   // printable area
    expected << RecordingPaint::box("0/5/0", 20, -48, 180, -30);    // 表題欄
    expected << QStringLiteral("text 表題欄 22,-36 MSGothic h4 p8");
    expected << RecordingPaint::box("0/5/0", 20, -275, 180, -267);  // 奥書欄
    expected << QStringLiteral("text 奥書欄 22,-273 MSGothic h4 p8");
    EXPECT_EQ(paint.calls, expected);
}

// Paper lengths are divided by the scale, but the widths 18 and 8 are not: the inset of 20 becomes
// 40, which puts the title area between y -40 and -260.
TEST_F(PagePaint, VerticalAreasAtHalfScaleWriteTheirLabelsDownwards) {
    state.Direction = WritingDirection::Vertical;
    state.DrawScale = 0.5;
    makeGrid(state, 1, 1);
    VDStd1_PaintPages(state, false, paint);
    // Title area: right = 200 - 30 / 0.5 = 140, 18 wide, from 20 / s inside;
    // postscript area: left = 25 / 0.5 = 50, 8 wide.
    for (const QString& edge : RecordingPaint::box("0/5/0", 122, -260, 140, -40))
        EXPECT_TRUE(paint.calls.contains(edge)) << edge.toStdString();
    // One text call per character, 5 units apart downwards, with x 6 left of the area's right
    // edge: 140 - 6 = 134 and 58 - 6 = 52.
    EXPECT_EQ(paint.texts(), QStringList({"text 表 134,-47 MSGothic h4 p8", "text 題 134,-52 MSGothic h4 p8",
                                          "text 欄 134,-57 MSGothic h4 p8", "text 奥 52,-47 MSGothic h4 p8",
                                          "text 書 52,-52 MSGothic h4 p8", "text 欄 52,-57 MSGothic h4 p8"}));
}

// Pages are painted row by row but numbered down each column, and a flagged page counts in neither
// number nor total. With the fourth of 2 x 2 pages flagged, indexes 0, 1, 2 get the numbers 1, 3,
// 2 of 3. A single printed page has a label without a number.
TEST_F(PagePaint, StatutoryListNumbersPrintedPagesDownEachColumn) {
    struct Case {
        int rows, columns;
        std::vector<int16_t> flags;
        QStringList labels;
    } cases[] = {
        {2, 2, {0, 0, 0, 1}, {"タイトル欄 (1/3)", "タイトル欄 (3/3)", "タイトル欄 (2/3)"}},
        {1, 2, {0, 1}, {"タイトル欄"}},
    };
    for (const Case& c : cases) {
        RecordingPaint recorder;
        state.DiagramType = DiagramKind::StatutoryList;
        state.Direction = WritingDirection::Horizontal;
        makeGrid(state, c.rows, c.columns);
        state.Pages.PrintFlags = c.flags;
        state.Pages.FooterPageNo = 1; // the creator box's page
        VDStd1_PaintPages(state, false, recorder);
        QStringList titles;
        // Peels a record down to its label: first the leading word goes, then everything from the
        // font on, then the last word left, which is the position. A page number in brackets
        // stays.
        for (const QString& t : recorder.texts())
            if (t.contains(QStringLiteral("タイトル欄")))
                titles << t.section(QLatin1Char(' '), 1).section(QStringLiteral(" MSGothic"), 0, 0).section(
                    QLatin1Char(' '), 0, -2);
        EXPECT_EQ(titles, c.labels) << c.rows << "x" << c.columns;
    }
}

TEST_F(PagePaint, StatutoryLastPageEndsAtTheCertificationFieldAndCarriesTheCreatorBox) {
    state.DiagramType = DiagramKind::StatutoryList;
    state.Direction = WritingDirection::Horizontal;
    makeGrid(state, 1, 2);
    // Measured from the left and top edges of the page: page 2 starts at x 200, so the box begins
    // at 250 with its top at -100.
    state.Pages.CreatorBoxOffset = QPointF(50, 100);
    VDStd1_PaintPages(state, false, paint);
    // Page 1: the bottom margin; page 2 (the last): the certification width.
    for (const QString& edge : RecordingPaint::box("2/5/0", 14, -288, 184, -10))
        EXPECT_TRUE(paint.calls.contains(edge)) << edge.toStdString();
    // The certification width of 40 replaces the bottom margin of 12, so this area ends at -300 +
    // 40 = -260.
    for (const QString& edge : RecordingPaint::box("2/5/0", 214, -260, 384, -10))
        EXPECT_TRUE(paint.calls.contains(edge)) << edge.toStdString();
    for (const QString& edge : RecordingPaint::box("0/5/0", 250, -120, 358, -100))
        EXPECT_TRUE(paint.calls.contains(edge)) << edge.toStdString();
    EXPECT_TRUE(paint.texts().contains("text 作成者欄 294,-112 MSGothic h4 p8"));
    EXPECT_TRUE(paint.texts().contains("text 認証文貼付欄 290,-280 MSGothic h4 p8"));
    EXPECT_TRUE(paint.texts().contains("text タイトル欄 (2/2) 290,-34.4 MSGothic h4 p8"));
}

// The cross is drawn in whatever pen the page's previous part left. Reordering the parts, or
// setting another pen in one of them, therefore changes how the cross looks.
TEST_F(PagePaint, NonPrintingPageCrossTakesThePenOfTheMoment) {
    struct Case {
        int16_t type;
        int16_t titlePage;
        QString pen;
    } cases[] = {
        {DiagramKind::Explanation, 2, "0/5/0"},   // after the title area: solid
        {DiagramKind::Explanation, 1, "2/5/0"},   // nothing after the printable area: dotted
        {DiagramKind::StatutoryList, 2, "2/5/0"}, // a list's non-printing page: steps 1, 2 and the cross
    };
    for (const Case& c : cases) {
        RecordingPaint recorder;
        state.DiagramType = c.type;
        state.Direction = WritingDirection::Horizontal;
        makeGrid(state, 1, 2);
        state.Pages.PrintFlags = {0, 1};
        state.Pages.TitlePageNo = c.titlePage;
        state.Pages.FooterPageNo = 1;
        VDStd1_PaintPages(state, false, recorder);
        // The cross has to be the last thing painted: the two diagonals of page 2, whose box is
        // 200, -300, 400, 0.
        EXPECT_EQ(recorder.calls.mid(recorder.calls.size() - 2),
                  QStringList({c.pen + " line 200,-300 400,0", c.pen + " line 200,0 400,-300"}))
            << c.type << " " << c.titlePage;
    }
}

// The limit is strict: labels and dots are gone at exactly 1.0 and present at 0.99. The frames do
// not depend on it; 16 lines are the four edges of page frame, printable area, title area and
// postscript area.
TEST_F(PagePaint, LabelsAndGridDotsOnlyBelowPixelSizeOne) {
    state.Direction = WritingDirection::Horizontal;
    makeGrid(state, 1, 1);
    for (double pixel : {1.0, 0.99}) {
        RecordingPaint recorder;
        recorder.pixel = pixel;
        VDStd1_PaintPages(state, true, recorder);
        EXPECT_EQ(recorder.texts().isEmpty(), pixel >= 1.0) << pixel;
        EXPECT_EQ(recorder.dots.empty(), pixel >= 1.0) << pixel;
        EXPECT_EQ(recorder.calls.filter(QStringLiteral(" line ")).size(), 16) << pixel;
    }
}

// Multiples are counted from the edge of the extent and not from that of the window: a window
// starting at x 3 gets its first dot at 4. The order is pinned too, one row after the other.
TEST_F(PagePaint, GridDotsCoverOnlyTheWindowOnMultiplesOfFourFromTheTopAndTheStartingEdge) {
    struct Case {
        int16_t direction;
        CanvasBox window;
        std::vector<QPointF> dots;
    } cases[] = {
        // Horizontal: from the left edge rightwards; rows from the top down.
        {WritingDirection::Horizontal, {3, -9, 13, -1}, {{4, -4}, {8, -4}, {12, -4}, {4, -8}, {8, -8}, {12, -8}}},
        // Vertical: a grid whose right edge is 202 counts from there leftwards.
        {WritingDirection::Vertical, {189, -5, 199, -3}, {{198, -4}, {194, -4}, {190, -4}}},
        // Nothing shown inside the extent: no dot.
        {WritingDirection::Horizontal, {500, -9, 600, -1}, {}},
    };
    for (const Case& c : cases) {
        RecordingPaint recorder;
        state.Direction = c.direction;
        makeGrid(state, 1, 1);
        // Moves the right edge off the multiples of 4: counting from 202 gives 198, 194, 190,
        // where counting from x 0 would give 196 and 192.
        if (c.direction == WritingDirection::Vertical)
            state.Pages.Extents = {2, -300, 202, 0};
        recorder.window = c.window;
        VDStd1_PaintPages(state, true, recorder);
        EXPECT_EQ(recorder.dots, c.dots) << c.direction;
    }
    // The grid switched off paints no dot.
    RecordingPaint off;
    VDStd1_PaintPages(state, false, off);
    EXPECT_TRUE(off.dots.empty());
}

class OverlayPaint : public ::testing::Test {
protected:
    DrawingFixture f;
    DiagramState& state = f.state();
    CanvasEditState& e = state.EditState;
    RecordingPaint paint;
};

// The count, not the size of the vector, says how many band points are valid: two are stored, but
// a count of 1 leaves no segment to draw.
TEST_F(OverlayPaint, OnePointBandAndZeroRadiusCircleDrawNothing) {
    e.RubberBand = {{1, 2}, {3, 4}};
    e.RubberBandCount = 1;
    e.TempCircleRadius = 0;
    VDStd1_PaintOverlay(state, paint);
    EXPECT_TRUE(paint.calls.isEmpty());

    e.RubberBandCount = 2;
    e.TempCircleX = 5;
    e.TempCircleY = 6;
    e.TempCircleRadius = 2;
    VDStd1_PaintOverlay(state, paint);
    EXPECT_EQ(paint.calls, QStringList({"0/6/1.01 line 1,2 3,4", "0/6/0 circle 5,6 r2"}));
}

// Spells grip shapes as letters: S square, T taller than wide, W wider than tall. On a relation
// line the end grips are square and the inner ones alternate, with T and W swapped by the writing
// direction.
TEST_F(OverlayPaint, RelationLineGripsAreTallOrWideByDirection) {
    e.Grips = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
    e.GripCount = 5;
    paint.pixel = 0.25; // d = 1
    auto shapes = [&](int16_t selKind, int16_t direction) {
        RecordingPaint recorder;
        recorder.pixel = 0.25;
        e.SelKind = selKind;
        state.Direction = direction;
        VDStd1_PaintOverlay(state, recorder);
        QString out;
        for (int i = 0; i < 5; ++i) {
            // The first edge runs up the left side: its length tells the height.
            const QStringList first = recorder.calls[i * 4].split(QLatin1Char(' '));
            const double x1 = first[2].section(',', 0, 0).toDouble();
            const double y1 = first[2].section(',', 1, 1).toDouble();
            const double y2 = first[3].section(',', 1, 1).toDouble();
            const double gx = e.Grips[i].x;
            // Only the left side is read, so the width is twice its distance from the grip point,
            // which relies on the grip being centred there.
            const double w = 2 * (gx - x1);
            const double h = y2 - y1;
            out += w == h ? QLatin1Char('S') : (h > w ? QLatin1Char('T') : QLatin1Char('W'));
        }
        return out;
    };
    EXPECT_EQ(shapes(DgDataType::RelationLine, WritingDirection::Horizontal), QStringLiteral("STWTS"));
    EXPECT_EQ(shapes(DgDataType::RelationLine, WritingDirection::Vertical), QStringLiteral("SWTWS"));
    EXPECT_EQ(shapes(DgDataType::FreeLine, WritingDirection::Horizontal), QStringLiteral("SSSSS"));
}

TEST_F(OverlayPaint, HighlightsAreaBoxAndGuideLinesInTheirPens) {
    CanvasDocument& doc = state.Document;
    CanvasSelectionSet* selection = &doc.addSelectionSet(QStringLiteral("Selection"));
    selection->add(doc.addRect({0, 0}, 10, -5));
    // An open polyline: three points give two edges, while the rectangle above is closed by a
    // fourth.
    selection->add(doc.addPolyline({{0, 0}, {5, 0}, {5, 5}}));
    selection->add(doc.addCircle({1, 1}, 2));
    e.AreaActive = true;
    e.AreaBox[0] = -4;
    e.AreaBox[1] = -8;
    e.AreaBox[2] = 12;
    e.AreaBox[3] = 4;
    e.GuideLines = {{0, 0, 10, 10, 2}};
    e.GuideLineCount = 1;
    paint.pixel = 1;
    VDStd1_PaintOverlay(state, paint);
    // The order is part of the check: highlights in the order of selection, then the area box,
    // then the guide lines.
    QStringList expected;
    expected << "0/6/3.01 line 0,0 0,-5" << "0/6/3.01 line 0,-5 10,-5" << "0/6/3.01 line 10,-5 10,0"
             << "0/6/3.01 line 10,0 0,0";
    expected << "0/6/3.01 line 0,0 5,0" << "0/6/3.01 line 5,0 5,5";
    expected << "0/6/3.01 circle 1,1 r2";
    expected << RecordingPaint::box("2/6/0", -4, -8, 12, 4);
    expected << "2/151/0 line 0,0 10,10";
    EXPECT_EQ(paint.calls, expected);
}

} // namespace
