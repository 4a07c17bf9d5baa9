// The geometry of printed relation lines without a canvas: printable areas,
// strokes of single and double lines, the cut to the pages and the hops.
#include "output/PrintRelLineGeometry.h"

#include "output/PrintPreviewState.h"

#include "output/support/PreviewFixture.h"
#include "platform/canvas/CanvasLineHops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

namespace {

// A hop's half ellipse as the print's line entities draw it: kind 0 is 1.0
// wide by 1.0 high, kind 1 1.0 by 0.7, kind 2 0.7 by 0.7 (half-width by
// height).
std::vector<PointData> HopPolyline(const PrintHop& hop) {
    std::vector<QPointF> arc;
    CanvasHopArc({hop.x, hop.y}, HopRadius(hop.kind), HopRise(hop.kind), arc);
    std::vector<PointData> points;
    for (const QPointF& p : arc)
        points.push_back({p.x(), p.y()});
    return points;
}

// The hop search as plainly as it can be said: piece by piece, every part
// of the piece against every vertical segment in list order, starting again
// after each split, the far part cut off searched in its turn. The indexed
// search must give exactly this.
std::vector<PrintHop> CutHopsPlain(std::vector<PrintLineSegment>& pieces,
                                   const std::vector<PrintLineSegment>& verticals) {
    std::vector<PrintHop> hops;
    const size_t given = pieces.size();
    for (size_t i = 0; i < given; ++i) {
        std::vector<PrintLineSegment> parts = {pieces[i]};
        for (size_t j = 0; j < parts.size(); ++j) {
            for (size_t k = 0; k < verticals.size(); ++k) {
                const PrintLineSegment p = parts[j];
                const PrintLineSegment& v = verticals[k];
                PointData c;
                if (CalcCrossPoint({p.x1, p.y1}, {p.x2, p.y2}, {v.x1, v.y1}, {v.x2, v.y2}, c) != 3)
                    continue;
                if (std::abs(p.x1 - c.x) <= 1 || std::abs(p.x2 - c.x) <= 1 || std::abs(v.y1 - c.y) <= 1 ||
                    std::abs(v.y2 - c.y) <= 1)
                    continue;
                const double r = p.kind == 2 ? 0.7 : 1.0;
                PrintLineSegment copy = p;
                parts[j].x2 = p.x1 < p.x2 ? c.x - r : c.x + r;
                copy.x1 = p.x1 < p.x2 ? c.x + r : c.x - r;
                parts.push_back(copy);
                hops.push_back({c.x, c.y, p.kind});
                k = size_t(-1); // from the first vertical segment again
            }
        }
        pieces[i] = parts.front();
        pieces.insert(pieces.end(), parts.begin() + 1, parts.end());
    }
    return hops;
}

// The pieces cut as the print cuts each (PrintHopSearch): every piece
// shortened to its first gap, the far parts appended, piece by piece; the
// hops in the same order, and with hopPieces the piece (as given) each hop
// bridges.
std::vector<PrintHop> CutHops(std::vector<PrintLineSegment>& pieces, const std::vector<PrintLineSegment>& verticalList,
                              std::vector<size_t>* hopPieces = nullptr) {
    std::vector<PrintHop> hops;
    if (hopPieces)
        hopPieces->clear();
    PrintHopSearch search(verticalList);
    std::vector<PrintLineSegment> parts;
    std::vector<PrintHop> found;
    const size_t given = pieces.size();
    for (size_t i = 0; i < given; ++i) {
        search.cut(pieces[i], parts, found);
        pieces[i] = parts.front();
        pieces.insert(pieces.end(), parts.begin() + 1, parts.end());
        hops.insert(hops.end(), found.begin(), found.end());
        if (hopPieces)
            hopPieces->insert(hopPieces->end(), found.size(), i);
    }
    return hops;
}

PrintRelSource Line(std::vector<PointData> vertices, bool isDouble = false, bool onCoupleLine = false,
                    int16_t lineType = 0) {
    return {std::move(vertices), isDouble, onCoupleLine, lineType};
}

// The whole chain of the printed lines, with or without hops.
struct Printed {
    std::vector<PrintLineSegment> vertical, nonVertical;
    std::vector<PrintHop> hops;
};
Printed Print(const PrintPreviewState& s, const std::vector<PrintRelSource>& lines, bool hops = true,
              int16_t figureType = 0, int16_t direction = 1) {
    const PrintRelStrokes strokes = SplitRelStrokes(lines);
    const auto areas = PrintableAreas(s, figureType, direction);
    Printed p{ClipStrokesToAreas(strokes.vertical, areas), ClipStrokesToAreas(strokes.nonVertical, areas), {}};
    if (hops)
        p.hops = CutHops(p.nonVertical, strokes.verticalList);
    return p;
}

bool SamePoint(double x1, double y1, double x2, double y2) {
    return std::abs(x1 - x2) < 1e-9 && std::abs(y1 - y2) < 1e-9;
}

} // namespace

// A line running from one page into the next gives a piece on each page,
// both ending at the margins, and nothing in the margin strips between.
TEST(PrintRelLineGeometry, LineAcrossTwoPagesIsCutAtTheMargins) {
    PrintPreviewState s;
    SideBySidePages(s, 2);
    s.margins.left = 12;
    s.margins.right = 8;
    const Printed p = Print(s, {Line({{100, 150}, {300, 150}})});
    ASSERT_EQ(p.nonVertical.size(), 2u);
    EXPECT_EQ(p.nonVertical[0], (PrintLineSegment{100, 150, 202, 150, 0, 0}));
    EXPECT_EQ(p.nonVertical[1], (PrintLineSegment{222, 150, 300, 150, 0, 0}));
    EXPECT_TRUE(p.vertical.empty());
}

// Top margin 10 and bottom margin 30 hold on every page but the footer page,
// for both figure types and writing directions, at the scale of the print.
TEST(PrintRelLineGeometry, TopAndBottomMarginsOnEveryOtherPage) {
    for (int16_t figure : {0, 1})
        for (int16_t direction : {0, 1})
            for (double scale : {1.0, 0.5}) {
                SCOPED_TRACE(testing::Message()
                             << "figure " << figure << " direction " << direction << " scale " << scale);
                PrintPreviewState s;
                SideBySidePages(s, 3, scale);
                s.margins.top = 10;
                s.margins.bottom = 30;
                s.footerPage = 2;
                s.footerLines = 3;
                s.footerPosition = 15;
                // A vertical line through each page, far beyond its top and bottom.
                std::vector<PrintRelSource> lines;
                for (int i = 0; i < 3; ++i)
                    lines.push_back(Line({{210.0 * i + 100, -100}, {210.0 * i + 100, 400}}));
                const Printed p = Print(s, lines, true, figure, direction);
                ASSERT_EQ(p.vertical.size(), 3u);
                for (int i = 0; i < 2; ++i) {
                    EXPECT_DOUBLE_EQ(std::min(p.vertical[i].y1, p.vertical[i].y2), 30 / scale);
                    EXPECT_DOUBLE_EQ(std::max(p.vertical[i].y1, p.vertical[i].y2), 297 - 10 / scale);
                }
                // The footer page's bottom belongs to the footer in horizontal
                // writing and to the certification field in a statutory list.
                const double footerBottom = figure == 1      ? 50 / scale
                                            : direction == 1 ? 15 / scale + 20 + 1
                                                             : 30 / scale;
                EXPECT_DOUBLE_EQ(std::min(p.vertical[2].y1, p.vertical[2].y2), footerBottom);
            }
}

// The footer of an explanation diagram in vertical writing stands at the left
// of its page: 2 lines at 15 keep every line 15 + 14 + 1 = 30 from the left
// edge there, while the other pages keep their left margin. A statutory
// list's certification field (50) replaces the bottom margin on its page.
TEST(PrintRelLineGeometry, FooterBlockAndCertificationFieldOnTheFooterPage) {
    struct Case {
        int16_t figure, direction;
        RectData footerArea; // the footer page's printable area
    } cases[] = {
        {0, 0, {210 + 30, 25, 420 - 10, 297 - 10}},
        {0, 1, {210 + 10, 15 + 14 + 1, 420 - 10, 297 - 10}},
        {1, 1, {210 + 10, 50, 420 - 10, 297 - 10}},
        {1, 0, {210 + 10, 50, 420 - 10, 297 - 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << " direction " << c.direction);
        PrintPreviewState s;
        SideBySidePages(s, 2);
        s.margins.bottom = 25;
        s.footerPage = 1;
        s.footerLines = 2;
        s.footerPosition = 15;
        s.margins.certification = 50;
        const auto areas = PrintableAreas(s, c.figure, c.direction);
        ASSERT_EQ(areas.size(), 2u);
        EXPECT_DOUBLE_EQ(areas[0].x1, 10);
        EXPECT_DOUBLE_EQ(areas[0].y1, 25);
        EXPECT_DOUBLE_EQ(areas[1].x1, c.footerArea.x1);
        EXPECT_DOUBLE_EQ(areas[1].y1, c.footerArea.y1);
        EXPECT_DOUBLE_EQ(areas[1].x2, c.footerArea.x2);
        EXPECT_DOUBLE_EQ(areas[1].y2, c.footerArea.y2);
    }
    // Without a footer the margins hold everywhere.
    PrintPreviewState s;
    SideBySidePages(s, 2);
    s.footerPage = -1;
    s.footerLines = 2;
    s.footerPosition = 15;
    for (const RectData& a : PrintableAreas(s, 0, 0))
        EXPECT_DOUBLE_EQ(a.x1 - std::floor(a.x1 / 210) * 210, 10);
}

// A page marked non-printing still gets its pieces: the pages to print are
// chosen later.
TEST(PrintRelLineGeometry, NonPrintingPagesStillGetPieces) {
    PrintPreviewState s;
    SideBySidePages(s, 2);
    s.flags = {1, 2};
    const Printed p = Print(s, {Line({{50, 100}, {50, 200}, {300, 200}})});
    EXPECT_EQ(p.vertical.size(), 1u);
    EXPECT_EQ(p.nonVertical.size(), 2u);
}

// A horizontal single line over a vertical one: with hops a 2.0 gap centred
// on the crossing and a hop of radius 1.0 there; the vertical line unbroken.
// Without hops both lines stay whole.
TEST(PrintRelLineGeometry, SingleLineHopsOverAVerticalLine) {
    PrintPreviewState s;
    SideBySidePages(s, 1);
    const std::vector<PrintRelSource> lines = {Line({{100, 50}, {100, 250}}), Line({{40, 150}, {160, 150}})};
    const Printed on = Print(s, lines, true);
    ASSERT_EQ(on.vertical.size(), 1u);
    EXPECT_EQ(on.vertical[0], (PrintLineSegment{100, 50, 100, 250, 0, 0}));
    ASSERT_EQ(on.nonVertical.size(), 2u);
    EXPECT_EQ(on.nonVertical[0], (PrintLineSegment{40, 150, 99, 150, 0, 0}));
    EXPECT_EQ(on.nonVertical[1], (PrintLineSegment{101, 150, 160, 150, 0, 0}));
    ASSERT_EQ(on.hops.size(), 1u);
    EXPECT_EQ(on.hops[0], (PrintHop{100, 150, 0}));

    const Printed off = Print(s, lines, false);
    EXPECT_EQ(off.vertical, on.vertical);
    ASSERT_EQ(off.nonVertical.size(), 1u);
    EXPECT_EQ(off.nonVertical[0], (PrintLineSegment{40, 150, 160, 150, 0, 0}));
    EXPECT_TRUE(off.hops.empty());
}

// A child line hanging on its parents' double couple line stops 0.2 short of
// the centre line on its last segment, and the T-junction gets no hop, in
// either writing direction.
TEST(PrintRelLineGeometry, ChildLineOnACoupleLineStopsShortWithoutHop) {
    PrintPreviewState s;
    SideBySidePages(s, 1);
    // Vertical writing: the child line rises to the horizontal couple line.
    Printed p =
        Print(s, {Line({{60, 200}, {140, 200}}, true), Line({{100, 100}, {100, 150}, {100, 200}}, false, true)});
    EXPECT_TRUE(p.hops.empty());
    ASSERT_EQ(p.vertical.size(), 2u);
    EXPECT_EQ(p.vertical[0], (PrintLineSegment{100, 100, 100, 150, 0, 0}));
    EXPECT_EQ(p.vertical[1], (PrintLineSegment{100, 150, 100, 199.8, 0, 0}));
    EXPECT_EQ(p.nonVertical.size(), 2u); // the couple line's two strokes, whole
    // Horizontal writing: the child line runs left to the vertical couple line.
    p = Print(s, {Line({{60, 100}, {60, 200}}, true), Line({{120, 150}, {60, 150}}, false, true)});
    EXPECT_TRUE(p.hops.empty());
    ASSERT_EQ(p.nonVertical.size(), 1u);
    EXPECT_EQ(p.nonVertical[0], (PrintLineSegment{120, 150, 60.2, 150, 0, 0}));
    // Only the last segment is shortened.
    p = Print(s, {Line({{120, 150}, {80, 150}, {80, 160}, {60, 160}}, false, true)});
    ASSERT_EQ(p.nonVertical.size(), 2u);
    EXPECT_EQ(p.nonVertical[0].x2, 80);
    EXPECT_DOUBLE_EQ(p.nonVertical[1].x2, 60.2);
}

// A crossing must lie more than 1 from all four ends: exactly 1.0 gets no hop,
// 1.01 does, at either end of either segment.
TEST(PrintRelLineGeometry, CrossingsNearAnEndGetNoHop) {
    struct Case {
        const char* name;
        PrintRelSource vertical, other;
        bool hop;
    } cases[] = {
        {"1.0 from the piece's start", Line({{101, 50}, {101, 250}}), Line({{100, 150}, {160, 150}}), false},
        {"1.01 from the piece's start", Line({{101.01, 50}, {101.01, 250}}), Line({{100, 150}, {160, 150}}), true},
        {"1.0 from the piece's end", Line({{159, 50}, {159, 250}}), Line({{100, 150}, {160, 150}}), false},
        {"1.01 from the piece's end (leftwards)", Line({{101.01, 50}, {101.01, 250}}), Line({{160, 150}, {100, 150}}),
         true},
        {"1.0 from the vertical's end", Line({{130, 50}, {130, 151}}), Line({{100, 150}, {160, 150}}), false},
        {"1.01 from the vertical's end", Line({{130, 50}, {130, 151.01}}), Line({{100, 150}, {160, 150}}), true},
        {"1.0 from the vertical's start", Line({{130, 149}, {130, 250}}), Line({{100, 150}, {160, 150}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState s;
        SideBySidePages(s, 1);
        const Printed p = Print(s, {c.vertical, c.other});
        EXPECT_EQ(p.hops.size(), c.hop ? 1u : 0u);
        EXPECT_EQ(p.nonVertical.size(), c.hop ? 2u : 1u);
    }
}

// A horizontal double line over a vertical single line: the upper stroke
// opens 2.0, the lower 1.4, and their hops nest 0.9 and 0.5 above the centre
// line, so the strokes stay 0.4 apart over the crossing.
TEST(PrintRelLineGeometry, DoubleLineHopsNest) {
    PrintPreviewState s;
    SideBySidePages(s, 1);
    const Printed p = Print(s, {Line({{100, 50}, {100, 250}}), Line({{40, 150}, {160, 150}}, true)});
    ASSERT_EQ(p.hops.size(), 2u);
    ASSERT_EQ(p.nonVertical.size(), 4u);
    // Pieces: upper, lower, then the far parts in the order they were split.
    EXPECT_DOUBLE_EQ(p.nonVertical[0].x2, 99);
    EXPECT_DOUBLE_EQ(p.nonVertical[2].x1, 101);
    EXPECT_DOUBLE_EQ(p.nonVertical[1].x2, 99.3);
    EXPECT_DOUBLE_EQ(p.nonVertical[3].x1, 100.7);
    EXPECT_EQ(p.nonVertical[2].kind, 1);
    EXPECT_EQ(p.nonVertical[3].kind, 2);
    double tops[2];
    for (int i = 0; i < 2; ++i) {
        double top = -1e9;
        for (const PointData& q : HopPolyline(p.hops[i]))
            top = std::max(top, q.y);
        tops[i] = top - 150;
    }
    EXPECT_NEAR(tops[0], 0.9, 1e-12);
    EXPECT_NEAR(tops[1], 0.5, 1e-12);
}

// Three vertical lines under one horizontal line: three hops, found one at a
// time, the far part of each split searched again; in either direction.
TEST(PrintRelLineGeometry, ThreeCrossingsThreeHops) {
    for (bool rightwards : {true, false}) {
        SCOPED_TRACE(rightwards ? "rightwards" : "leftwards");
        std::vector<PrintRelSource> lines = {Line({{120, 50}, {120, 250}}), Line({{80, 50}, {80, 250}}),
                                             Line({{100, 250}, {100, 50}})};
        lines.push_back(rightwards ? Line({{40, 150}, {160, 150}}) : Line({{160, 150}, {40, 150}}));
        PrintPreviewState s;
        SideBySidePages(s, 1);
        const Printed p = Print(s, lines);
        ASSERT_EQ(p.hops.size(), 3u);
        ASSERT_EQ(p.nonVertical.size(), 4u);
        // The first vertical in list order is taken first.
        EXPECT_EQ(p.hops[0].x, 120);
        std::vector<std::pair<double, double>> spans;
        for (const PrintLineSegment& q : p.nonVertical)
            spans.push_back({std::min(q.x1, q.x2), std::max(q.x1, q.x2)});
        std::sort(spans.begin(), spans.end());
        const std::vector<std::pair<double, double>> expected = {{40, 79}, {81, 99}, {101, 119}, {121, 160}};
        EXPECT_EQ(spans, expected);
    }
}

// A double couple line going down, right and down again in horizontal
// writing: at both bends the strokes of consecutive segments meet exactly,
// the outer stroke lengthened and the inner one shortened.
TEST(PrintRelLineGeometry, DoubleLineStrokesMeetAtBends) {
    struct Case {
        const char* name;
        std::vector<PointData> vertices;
    } cases[] = {
        {"down, right, down", {{50, 200}, {50, 150}, {150, 150}, {150, 100}}},
        {"down, left, down", {{150, 200}, {150, 150}, {50, 150}, {50, 100}}},
        {"up, right, up", {{50, 100}, {50, 150}, {150, 150}, {150, 200}}},
        {"right, down, right", {{30, 200}, {80, 200}, {80, 100}, {160, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintRelStrokes st = SplitRelStrokes({Line(c.vertices, true)});
        // Gather every stroke's end points; at each bend each stroke end must
        // meet exactly one end of a stroke of the neighbouring segment.
        std::vector<PrintLineSegment> all = st.vertical;
        all.insert(all.end(), st.nonVertical.begin(), st.nonVertical.end());
        ASSERT_EQ(all.size(), 6u);
        for (const PrintLineSegment& q : all)
            if (q.x1 == q.x2) {
                EXPECT_EQ(q.kind, 1); // both strokes of a vertical segment
            }
        for (size_t bend = 1; bend + 1 < c.vertices.size(); ++bend) {
            const PointData& v = c.vertices[bend];
            int met = 0;
            for (const PrintLineSegment& a : all)
                for (const PrintLineSegment& b : all) {
                    if (&a == &b || (a.x1 == a.x2) == (b.x1 == b.x2))
                        continue;
                    for (const auto& [ax, ay] : {std::pair{a.x1, a.y1}, std::pair{a.x2, a.y2}})
                        for (const auto& [bx, by] : {std::pair{b.x1, b.y1}, std::pair{b.x2, b.y2}})
                            if (SamePoint(ax, ay, bx, by) && std::abs(ax - v.x) < 0.21 && std::abs(ay - v.y) < 0.21)
                                ++met;
                }
            // Two corners (outer and inner), each counted from both strokes.
            EXPECT_EQ(met, 4) << "bend " << bend;
        }
    }
    // The middle segment of down-right-down, exactly.
    const PrintRelStrokes st = SplitRelStrokes({Line({{50, 200}, {50, 150}, {150, 150}, {150, 100}}, true)});
    ASSERT_EQ(st.nonVertical.size(), 2u);
    EXPECT_EQ(st.nonVertical[0], (PrintLineSegment{50.2, 150.2, 150.2, 150.2, 1, 0}));
    EXPECT_EQ(st.nonVertical[1], (PrintLineSegment{49.8, 149.8, 149.8, 149.8, 2, 0}));
    // The vertical list keeps the polyline's own segments.
    ASSERT_EQ(st.verticalList.size(), 2u);
    EXPECT_EQ(st.verticalList[0], (PrintLineSegment{50, 200, 50, 150, 0, 0}));
}

// Each hop's polyline starts and ends on the gap's two ends and rises to the
// stroke's y plus its height, on the +y side only.
TEST(PrintRelLineGeometry, HopPolylineJoinsTheGap) {
    struct Case {
        int16_t kind;
        double halfWidth, height;
    } cases[] = {{0, 1.0, 1.0}, {1, 1.0, 0.7}, {2, 0.7, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const PrintHop hop{30, 40, c.kind};
        const std::vector<PointData> pts = HopPolyline(hop);
        ASSERT_EQ(pts.size(), 33u);
        EXPECT_EQ(HopRadius(c.kind), c.halfWidth);
        EXPECT_EQ(pts.front(), (PointData{30 - c.halfWidth, 40}));
        EXPECT_EQ(pts.back(), (PointData{30 + c.halfWidth, 40}));
        double top = -1e9;
        for (const PointData& p : pts) {
            EXPECT_GE(p.y, 40);
            // On the ellipse.
            const double e = std::pow((p.x - 30) / c.halfWidth, 2) + std::pow((p.y - 40) / c.height, 2);
            EXPECT_NEAR(e, 1, 1e-9);
            top = std::max(top, p.y);
        }
        EXPECT_DOUBLE_EQ(top, 40 + c.height);
    }
}

// The indexed search gives exactly the plain one's pieces and hops on a
// random orthogonal family over 3 x 3 pages: relation-line shaped polylines
// (some double, some hanging on couple lines) on a half-unit lattice, so that
// crossings at exactly 1 from an end and shared coordinates are common, and
// a few slanted lines. The hops told by the piece they lie on rebuild the
// same split pieces.
TEST(PrintRelLineGeometry, IndexedHopSearchEqualsThePlainOne) {
    std::mt19937 rng(4242);
    auto coord = [&](int range) { return 0.5 * int(rng() % unsigned(2 * range)); };
    PrintPreviewState s;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            s.pages.push_back({200.0 * col, 280.0 * row, 200.0 * (col + 1), 280.0 * (row + 1)});
            s.flags.push_back(0);
        }
    s.pageCount = 9;
    s.footerPage = 4;
    s.footerLines = 2;
    s.footerPosition = 15;
    std::vector<PrintRelSource> lines;
    for (int i = 0; i < 600; ++i) {
        const double x0 = coord(600), y0 = coord(840), x1 = coord(600), y1 = coord(840);
        const int shape = int(rng() % 4);
        PrintRelSource line;
        line.isDouble = shape == 0;
        line.endsOnCoupleLine = shape == 1;
        line.lineType = shape == 2 ? 2 : 0;
        if (rng() % 2) {
            const double ym = coord(840);
            line.vertices = {{x0, y0}, {x0, ym}, {x1, ym}, {x1, y1}};
        } else {
            const double xm = coord(600);
            line.vertices = {{x0, y0}, {xm, y0}, {xm, y1}, {x1, y1}};
        }
        lines.push_back(line);
    }
    // A few slanted lines too (hand-drawn shapes never come out so, yet the
    // search must treat them alike).
    for (int i = 0; i < 60; ++i)
        lines.push_back(Line({{coord(600), coord(840)}, {coord(600), coord(840)}}));
    const PrintRelStrokes strokes = SplitRelStrokes(lines);
    const auto pieces = ClipStrokesToAreas(strokes.nonVertical, PrintableAreas(s, 0, 0));
    std::vector<PrintLineSegment> indexed = pieces, plain = pieces;
    const std::vector<PrintHop> hopsIndexed = CutHops(indexed, strokes.verticalList);
    const std::vector<PrintHop> hopsPlain = CutHopsPlain(plain, strokes.verticalList);
    EXPECT_GT(hopsPlain.size(), 200u); // the family really crosses itself
    EXPECT_EQ(hopsIndexed, hopsPlain);
    EXPECT_EQ(indexed, plain);

    // Each piece keeps its own hops (the print drawing holds one line per
    // piece): they must give back exactly the parts the splits left.
    std::vector<PrintLineSegment> again = pieces;
    std::vector<size_t> onPiece;
    EXPECT_EQ(CutHops(again, strokes.verticalList, &onPiece), hopsPlain);
    ASSERT_EQ(onPiece.size(), hopsPlain.size());
    std::vector<CanvasLineHops> records(pieces.size());
    for (size_t h = 0; h < onPiece.size(); ++h) {
        ASSERT_LT(onPiece[h], pieces.size());
        EXPECT_EQ(pieces[onPiece[h]].kind, hopsPlain[h].kind);
        records[onPiece[h]].halfWidth = HopRadius(hopsPlain[h].kind);
        records[onPiece[h]].centres.emplace_back(hopsPlain[h].x, hopsPlain[h].y);
    }
    std::vector<PrintLineSegment> rebuilt;
    std::vector<CanvasLinePiece> parts;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PrintLineSegment& p = pieces[i];
        CanvasHopPieces({p.x1, p.y1}, {p.x2, p.y2}, records[i], parts);
        for (const CanvasLinePiece& part : parts)
            rebuilt.push_back({part.from.x(), part.from.y(), part.to.x(), part.to.y(), p.kind, p.lineType});
    }
    auto byValue = [](const PrintLineSegment& a, const PrintLineSegment& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2, a.kind, a.lineType) <
               std::tie(b.x1, b.y1, b.x2, b.y2, b.kind, b.lineType);
    };
    std::sort(rebuilt.begin(), rebuilt.end(), byValue);
    std::sort(plain.begin(), plain.end(), byValue);
    EXPECT_EQ(rebuilt, plain);
}

// Where the lines of many brothers run down from their fathers together, most
// vertical segments share an x with others of other lengths, in no order of
// the list: the indexed search still takes, at each x, the first segment in
// list order that the piece crosses clear of its ends, as the plain one does.
// Few columns and a coarse lattice put many segments of one x in one cell,
// some crossed at a piece's y, some ending near it, some short of it.
TEST(PrintRelLineGeometry, SegmentsSharingAnXHopAsThePlainSearch) {
    for (const int columns : {3, 6, 17}) {
        SCOPED_TRACE(columns);
        std::mt19937 rng(unsigned(77 + columns));
        auto column = [&] { return 10.0 * (1 + int(rng() % unsigned(columns))); };
        auto height = [&] { return 0.5 * int(rng() % 160u); };
        std::vector<PrintRelSource> lines;
        for (int i = 0; i < 300; ++i) {
            const double x0 = column(), x1 = column(), ym = height();
            lines.push_back(Line({{x0, height()}, {x0, ym}, {x1, ym}, {x1, height()}}, i % 5 == 0, i % 7 == 0));
        }
        const PrintRelStrokes strokes = SplitRelStrokes(lines);
        std::vector<PrintLineSegment> indexed = strokes.nonVertical, plain = strokes.nonVertical;
        const std::vector<PrintHop> hopsPlain = CutHopsPlain(plain, strokes.verticalList);
        EXPECT_GT(hopsPlain.size(), 50u); // the family really crosses itself
        EXPECT_EQ(CutHops(indexed, strokes.verticalList), hopsPlain);
        EXPECT_EQ(indexed, plain);
    }
}
