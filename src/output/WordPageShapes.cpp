#include "output/WordPageShapes.h"

#include "common/modQuorvane_geometry.h"
#include "output/PrintOut.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasEntityLook.h"
#include "platform/canvas/CanvasFaceFallback.h"
#include "platform/canvas/CanvasPageSurface.h"
#include "platform/canvas/CanvasPageWindow.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterText.h"
#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <numeric>

namespace {

constexpr double Pi = 3.14159265358979323846;
// The thinnest line a word processor is given for a weight above 0; weight
// 0 is the device's thinnest line in print, a hairline in the document.
constexpr double ThinnestLinePt = 0.25;

// Drawing millimetres to the points of one page.
class PageMap {
public:
    PageMap(const QPointF& corner, double scale) : m_corner(corner), m_scale(scale) {}
    QPointF point(const QPointF& p) const {
        return {MillimetersToPoints((p.x() - m_corner.x()) * m_scale),
                MillimetersToPoints((m_corner.y() - p.y()) * m_scale)};
    }
    double length(double mm) const { return MillimetersToPoints(mm * m_scale); }

private:
    QPointF m_corner;
    double m_scale;
};

CanvasEntityLook lookOf(const PrintPreviewState& print) {
    return CanvasEntityLook(print.document.palette());
}

// The outline as a word processor draws it, at the print's paper weights.
// A hairline is the word processor's thinnest line; a broken one is given
// the thinnest width above it, which its dashes are measured against.
WordLineFormat outlineOf(const PrintPreviewState& print, CanvasEntityStyle style, double& phasePt) {
    style.lineWeight = PaperLineWeight(style.lineWeight);
    const CanvasOutlineLook look = lookOf(print).outline(style);
    phasePt = MillimetersToPoints(look.dashes.phaseMm);
    WordLineFormat line;
    line.visible = look.visible;
    if (!line.visible)
        return line;
    line.color = look.color;
    line.weightPt =
        look.weightMm == 0 && look.dashes.empty() ? 0 : std::max(ThinnestLinePt, MillimetersToPoints(look.weightMm));
    for (double mm : look.dashes)
        line.dashLengthsPt.push_back(MillimetersToPoints(mm));
    return line;
}

WordFillFormat fillOf(const PrintPreviewState& print, const CanvasEntityStyle& style) {
    const CanvasFillLook look = lookOf(print).fill(style);
    WordFillFormat fill;
    fill.visible = look.visible();
    if (fill.visible) {
        // The patterns after "none" in the same order.
        fill.pattern = WordFillPattern(int(look.pattern) - int(CanvasFillPattern::Solid));
        fill.color = look.color;
    }
    return fill;
}

using StrokeWork = WordShapeWork::Strokes;

// Calls addPiece with each piece of a path inside the window, a run of
// joined points, and how far along the path the piece starts.
template <typename AddPiece>
void forEachPieceInside(const QPointF* path, size_t count, const CanvasPageWindow& window, std::vector<QPointF>& run,
                        AddPiece addPiece) {
    const CanvasBox& box = window.box();
    const RectData area{box.minX, box.minY, box.maxX, box.maxY};
    run.clear();
    double along = 0, runStart = 0;
    auto flush = [&] {
        if (run.size() >= 2)
            addPiece(run, runStart);
        run.clear();
    };
    for (size_t i = 0; i + 1 < count; along += QLineF(path[i], path[i + 1]).length(), ++i) {
        ClipLineData part;
        if (ClipLineByRect({path[i].x(), path[i].y(), path[i + 1].x(), path[i + 1].y(), 0, 0}, area, part) == 0) {
            flush();
            continue;
        }
        const QPointF from(part.x1, part.y1);
        if (run.empty() || run.back() != from) {
            flush();
            run.push_back(from);
            runStart = along + QLineF(path[i], from).length();
        }
        run.emplace_back(part.x2, part.y2);
    }
    flush();
}

// How far, in points, a stroke's written points may stray from the print's:
// a hundredth of a point is far below a pixel of any screen or printer, yet
// it turns the many chords of a small hop into a few.
constexpr double StrokeTolerancePt = 0.01;

double squaredDistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

// Marks in work.keep the points of work.mapped whose loss would move the
// stroke by more than the tolerance (the ends always kept); the count kept.
size_t markShapingPoints(StrokeWork& work) {
    const std::vector<QPointF>& points = work.mapped;
    work.keep.assign(points.size(), 1);
    if (points.size() <= 2)
        return points.size();
    std::fill(work.keep.begin() + 1, work.keep.end() - 1, 0);
    size_t kept = 2;
    work.spans.assign(1, {0, points.size() - 1});
    while (!work.spans.empty()) {
        const auto [from, to] = work.spans.back();
        work.spans.pop_back();
        double farthest = -1;
        size_t at = from;
        for (size_t i = from + 1; i < to; ++i) {
            const double d = squaredDistanceToSegment(points[i], points[from], points[to]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > StrokeTolerancePt * StrokeTolerancePt) {
            work.keep[at] = 1;
            ++kept;
            work.spans.push_back({from, at});
            work.spans.push_back({at, to});
        }
    }
    return kept;
}

// A fresh shape at the end of the page: one of the spares, its room kept,
// or a new one. The caller sets its kind and what it draws.
WordShape& takeShape(std::vector<WordShape>& spares, WordPage& out) {
    if (spares.empty()) {
        out.shapes.emplace_back();
    } else {
        out.shapes.push_back(std::move(spares.back()));
        spares.pop_back();
    }
    return out.shapes.back();
}

// A plain solid pen: strokes drawn with it look the same whichever of them
// lies above, so they may share one shape.
bool plainSolid(const WordLineFormat& line) {
    return line.visible && line.dashLengthsPt.empty();
}

bool samePen(const WordLineFormat& a, const WordLineFormat& b) {
    return a.color == b.color && a.weightPt == b.weightPt;
}

// The most points one shared path holds, so that no single shape grows
// unwieldy to edit in a word processor.
constexpr size_t MaxSharedPathPoints = 4000;

// Adds the stroke in work.mapped with the points that shape it: to the
// page's last shape when that is a path of the same plain solid pen (each
// stroke its own start, so nothing joins that the print does not join), else
// as a path of its own. A broken line keeps its own shape, so that its dashes
// start where the print starts them.
void addStroke(WordShapeWork& shapes, const WordLineFormat& line, WordPage& out) {
    StrokeWork& work = shapes.strokes;
    const size_t kept = markShapingPoints(work);
    WordShape* target = nullptr;
    if (plainSolid(line) && !out.shapes.empty()) {
        WordShape& last = out.shapes.back();
        if (last.kind == WordShapeKind::Polyline && !last.closed && plainSolid(last.line) && samePen(last.line, line) &&
            last.points.size() + kept <= MaxSharedPathPoints) {
            last.strokeStarts.push_back(last.points.size());
            target = &last;
        }
    }
    if (!target) {
        target = &takeShape(shapes.sparePaths, out);
        target->kind = WordShapeKind::Polyline;
        target->line = line;
    }
    for (size_t i = 0; i < work.mapped.size(); ++i)
        if (work.keep[i])
            target->points.push_back(work.mapped[i]);
    shapes.pointsMade += kept;
}

// The part of a stroke between two distances along it.
void takeStretch(const std::vector<QPointF>& stroke, double from, double to, std::vector<QPointF>& part) {
    part.clear();
    double along = 0;
    for (size_t i = 0; i + 1 < stroke.size() && along < to; ++i) {
        const QLineF segment(stroke[i], stroke[i + 1]);
        const double length = segment.length();
        if (along + length > from && length > 0) {
            if (part.empty())
                part.push_back(segment.pointAt((std::max(from, along) - along) / length));
            part.push_back(segment.pointAt((std::min(to, along + length) - along) / length));
        }
        along += length;
    }
}

// Adds the stroke in work.mapped whose pattern the print starts phasePt into
// itself. A word processor starts a pattern at each path's start: the dashes
// until the pattern comes round are written as solid strokes of their own,
// the rest as a stroke that starts the pattern afresh.
void addStrokeAt(WordShapeWork& shapes, const WordLineFormat& line, double phasePt, WordPage& out) {
    const std::vector<double>& pattern = line.dashLengthsPt;
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    const double into = period > 0 ? std::fmod(std::fmod(phasePt, period) + period, period) : 0;
    if (into <= 0) {
        addStroke(shapes, line, out);
        return;
    }
    StrokeWork& work = shapes.strokes;
    const std::vector<QPointF> stroke = std::move(work.mapped);
    WordLineFormat solid = line;
    solid.dashLengthsPt.clear();
    double start = 0;
    for (size_t i = 0; i < pattern.size(); start += pattern[i], ++i) {
        if (i % 2 != 0 || start + pattern[i] <= into)
            continue;
        takeStretch(stroke, std::max(start, into) - into, start + pattern[i] - into, work.mapped);
        if (work.mapped.size() >= 2)
            addStroke(shapes, solid, out);
    }
    takeStretch(stroke, period - into, std::numeric_limits<double>::infinity(), work.mapped);
    if (work.mapped.size() >= 2)
        addStroke(shapes, line, out);
}

void addPath(const WordLineFormat& line, double phasePt, const QPointF* path, size_t count, const PageMap& map,
             const CanvasPageWindow& window, WordShapeWork& shapes, WordPage& out) {
    StrokeWork& work = shapes.strokes;
    if (!line.visible)
        return;
    // Every piece is a path, a single segment too: LibreOffice turns some
    // preset lines without width a quarter about their middle. Most paths
    // of a large drawing lie inside one page and need no cutting.
    if (count >= 2 && window.containsAll(path, count)) {
        work.mapped.clear();
        for (size_t i = 0; i < count; ++i)
            work.mapped.push_back(map.point(path[i]));
        addStrokeAt(shapes, line, phasePt, out);
        return;
    }
    // A piece cut at the window meets the print's pattern where the path
    // has brought it.
    forEachPieceInside(path, count, window, work.run, [&](const std::vector<QPointF>& piece, double startMm) {
        work.mapped.clear();
        for (const QPointF& p : piece)
            work.mapped.push_back(map.point(p));
        addStrokeAt(shapes, line, phasePt + map.length(startMm), out);
    });
}

WordShape boxShape(WordShapeKind kind, const QPointF& a, const QPointF& b) {
    return WordShape::makeBox(kind, std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
                              std::abs(b.y() - a.y()));
}

// How a word processor draws a text's characters at the print's size and
// pitch (one em of the text's height a full-width character). The print
// draws the glyphs at the face's share of the height; font sizes come in
// half points, and the nearest is taken, so that small texts keep their
// size within a quarter point. The characters are then narrowed or widened
// to the print's pitch in whole percents, rounded down so that what is left
// over is a letter spacing of a few hundredths of a point, never a negative
// one (which a word processor leaves out at the end of a run).
void setGlyphSize(double heightPt, const CanvasTextFace& face, WordRun& run) {
    run.sizePt = std::max(0.5, std::round(heightPt * CanvasPainterText::fontSizePerHeight(face) * 2) / 2);
    run.widthPercent = std::clamp(int(std::floor(100 * heightPt / run.sizePt + 1e-9)), 1, 600);
    run.letterSpacingPt = std::max(0.0, heightPt - run.sizePt * run.widthPercent / 100);
}

// A text's frame: the box of the part's corners, turned as far as its
// rotation differs from the direction its face writes in.
void makeTextShape(const PrintPreviewState& print, const CanvasEntity& text, const CanvasTextPart& part,
                   const CanvasTextFace& face, const PageMap& map, WordShape& shape) {
    const double height = map.length(text.height());
    const double advance = map.length(part.end - part.start);
    const std::array<QPointF, 4> c = text.corners();
    const QPointF along = text.advance() > 0 ? (c[1] - c[0]) / text.advance() : QPointF(1, 0);
    const QPointF centre = map.point(c[0] + (part.start + part.end) / 2 * along + (c[3] - c[0]) / 2);
    // A vertical face runs downwards at 1.5 pi; its frame stands upright.
    const double written = face.vertical ? 1.5 * Pi : 0.0;
    double turn = std::remainder(text.rotation() - written, 2 * Pi);
    if (std::abs(turn) < 1e-9)
        turn = 0;
    // An upright frame reaches one em past the text's end: a word processor
    // that measures a line a hair longer than the print then moves no
    // character into a line of its own, and the text still starts where the
    // print starts it. A turned frame keeps its exact box, so that it turns
    // about the text's own centre.
    const double slack = turn == 0 ? height : 0;
    const double width = face.vertical ? height : advance + slack;
    const double depth = face.vertical ? advance + slack : height;
    const QPointF start = face.vertical ? QPointF(centre.x() - height / 2, centre.y() - advance / 2)
                                        : QPointF(centre.x() - advance / 2, centre.y() - height / 2);
    shape.kind = WordShapeKind::Rectangle;
    shape.leftPt = start.x();
    shape.topPt = start.y();
    shape.widthPt = width;
    shape.heightPt = depth;
    // The drawing turns counter-clockwise with y upwards, a page clockwise
    // with y downwards.
    shape.rotationDeg = turn == 0 ? 0 : -turn * 180 / Pi;
    shape.line.visible = false;
    shape.fill.visible = false;

    // A recycled frame keeps the room of its paragraph and run.
    WordTextFrame& frame = shape.text ? *shape.text : shape.text.emplace();
    frame.vertical = face.vertical;
    frame.paragraphs.resize(1);
    WordParagraph& paragraph = frame.paragraphs.front();
    paragraph.lineSpacingPt = height;
    // Each stretch of characters in the face the print draws it in: a word
    // processor that falls back to another face on its own puts the
    // character elsewhere in a vertical line.
    const QString string =
        part.from == 0 && part.to == text.text().size() ? text.text() : text.text().mid(part.from, part.to - part.from);
    const std::vector<CanvasFaceFallback::Stretch> stretches = CanvasFaceFallback::stretches(string, face.family);
    paragraph.runs.resize(stretches.size());
    for (size_t i = 0; i < stretches.size(); ++i) {
        WordRun& run = paragraph.runs[i];
        run.text = string.mid(stretches[i].from, stretches[i].length);
        run.font = stretches[i].family;
        setGlyphSize(height, face, run);
        run.bold = face.bold;
        run.color = lookOf(print).color(text.colorIndex());
    }
}

// A circle as the polygon of its outline, its chords within a fiftieth of a
// point of the arc on the page.
std::vector<QPointF> circlePolygon(const QPointF& centre, double radius, const PageMap& map) {
    constexpr double TolerancePt = 0.02;
    const double radiusPt = map.length(radius);
    const int count =
        radiusPt > TolerancePt ? std::clamp(int(std::ceil(Pi / std::acos(1 - TolerancePt / radiusPt))), 16, 1440) : 16;
    std::vector<QPointF> polygon;
    polygon.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2 * Pi * i / count;
        polygon.emplace_back(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    return polygon;
}

// A rectangle or circle that reaches beyond the window, as the print cuts
// it: its fill the outline's polygon cut to the window, then the pieces of
// its outline inside the window, as lines are cut.
void addCutFigure(const PrintPreviewState& print, const CanvasEntityStyle& style, std::vector<QPointF> outline,
                  const PageMap& map, const CanvasPageWindow& window, WordShapeWork& work, WordPage& out) {
    const WordFillFormat fill = fillOf(print, style);
    if (fill.visible) {
        std::vector<QPointF> area = outline;
        window.cutPolygon(area);
        if (area.size() >= 3) {
            WordShape& shape = takeShape(work.sparePaths, out);
            shape.kind = WordShapeKind::Polyline;
            shape.closed = true;
            shape.line.visible = false;
            shape.fill = fill;
            for (const QPointF& p : area)
                shape.points.push_back(map.point(p));
        }
    }
    outline.push_back(outline.front());
    const WordLineFormat& line = work.lineOf(print, style);
    addPath(line, work.linePhasePt, outline.data(), outline.size(), map, window, work, out);
}

// A text's place in a frame's lines: across the lines (down the page, or
// leftwards for vertical writing) and along its line.
struct LinePlace {
    double across0, across1, along0, along1;
};

LinePlace placeOf(const WordShapeWork::BoxText& t, bool vertical) {
    if (vertical)
        return {-t.box.right(), -t.box.left(), t.box.top(), t.box.bottom()};
    return {t.box.top(), t.box.bottom(), t.box.left(), t.box.right()};
}

// True when the text can join the others in lines of one frame: it stands
// in a line of theirs of its own height, apart from their texts, or in a
// line of its own beside theirs.
bool fitsBeside(const std::vector<WordShapeWork::BoxText>& texts, const WordShapeWork::BoxText& text, bool vertical) {
    constexpr double Hair = 0.01;
    const LinePlace p = placeOf(text, vertical);
    for (const WordShapeWork::BoxText& other : texts) {
        const LinePlace q = placeOf(other, vertical);
        const bool sameLine = std::abs(p.across0 - q.across0) < Hair && std::abs(text.em - other.em) < Hair;
        if (sameLine) {
            if (p.along0 < q.along1 - Hair && q.along0 < p.along1 - Hair)
                return false;
        } else if (p.across0 < q.across1 - Hair && q.across0 < p.across1 - Hair) {
            return false;
        }
    }
    return true;
}

// Writes the frame of the gathered texts: a paragraph per line at its
// height, spaced from the line before; each text of a line starting at its
// place along the line, the first by indent, the others by tab stops.
void layOutBoxFrame(const WordShapeWork::BoxFrame& group, WordShape& shape) {
    const bool vertical = group.vertical;
    std::vector<const WordShapeWork::BoxText*> texts;
    double em = 0;
    QRectF bounds;
    for (const WordShapeWork::BoxText& t : group.texts) {
        texts.push_back(&t);
        em = std::max(em, t.em);
        bounds = bounds.isNull() ? t.box : bounds.united(t.box);
    }
    std::sort(texts.begin(), texts.end(), [vertical](const auto* a, const auto* b) {
        const LinePlace p = placeOf(*a, vertical), q = placeOf(*b, vertical);
        return p.across0 != q.across0 ? p.across0 < q.across0 : p.along0 < q.along0;
    });
    // One em past the longest line's end, as a single text's frame.
    shape.leftPt = bounds.left();
    shape.topPt = bounds.top();
    shape.widthPt = bounds.width() + (vertical ? 0 : em);
    shape.heightPt = bounds.height() + (vertical ? em : 0);
    const double alongStart = vertical ? bounds.top() : bounds.left();
    WordTextFrame& frame = *shape.text;
    frame.paragraphs.clear();
    double lineEnd = vertical ? -bounds.right() : bounds.top();
    for (size_t i = 0; i < texts.size();) {
        const LinePlace first = placeOf(*texts[i], vertical);
        WordParagraph& paragraph = frame.paragraphs.emplace_back();
        paragraph.lineSpacingPt = texts[i]->em;
        paragraph.spaceBeforePt = first.across0 - lineEnd;
        paragraph.leftIndentPt = first.along0 - alongStart;
        lineEnd = first.across1;
        size_t k = i;
        for (; k < texts.size() && std::abs(placeOf(*texts[k], vertical).across0 - first.across0) < 0.01; ++k) {
            const size_t runs = paragraph.runs.size();
            paragraph.runs.insert(paragraph.runs.end(), texts[k]->runs.begin(), texts[k]->runs.end());
            if (k > i) {
                paragraph.tabStopsPt.push_back(placeOf(*texts[k], vertical).along0 - alongStart);
                paragraph.runs[runs].text.prepend(QLatin1Char('\t'));
            }
        }
        i = k;
    }
}

// The most texts one frame gathers: a word processor allows a paragraph some
// dozens of tab stops.
constexpr size_t MostGatheredTexts = 16;
// How close, in ems, a text stands to those gathered before to join them: a
// box's headings start some ems before its name.
constexpr double Near = 8;

// Gathers the text just written as the page's last shape into the frame of
// the texts written just before it, when it stands upright close to them
// (within a few of its ems), in their direction and beside them; otherwise
// it starts a frame of its own for the texts that follow. False when the
// text cannot be gathered at all (a turned text).
bool gatherIntoBoxFrame(WordShapeWork& work, WordPage& out) {
    WordShapeWork::BoxFrame& group = work.boxFrame;
    const WordShape& made = out.shapes.back();
    if (!made.text || made.rotationDeg != 0 || made.text->paragraphs.size() != 1)
        return false;
    const WordTextFrame& frame = *made.text;
    const double em = frame.paragraphs.front().lineSpacingPt;
    WordShapeWork::BoxText text;
    text.em = em;
    text.box = frame.vertical ? QRectF(made.leftPt, made.topPt, made.widthPt, made.heightPt - em)
                              : QRectF(made.leftPt, made.topPt, made.widthPt - em, made.heightPt);
    text.runs = frame.paragraphs.front().runs;
    bool joins = group.open && !group.texts.empty() && group.vertical == frame.vertical &&
                 group.texts.size() < MostGatheredTexts && out.shapes.size() >= 2 &&
                 out.shapes[out.shapes.size() - 2].text;
    if (joins) {
        QRectF bounds = group.texts.front().box;
        for (const WordShapeWork::BoxText& t : group.texts)
            bounds = bounds.united(t.box);
        joins = bounds.adjusted(-Near * em, -Near * em, Near * em, Near * em).intersects(text.box) &&
                fitsBeside(group.texts, text, group.vertical);
    }
    if (!joins) {
        group.open = true;
        group.vertical = frame.vertical;
        group.texts.clear();
        group.texts.push_back(std::move(text));
        return true;
    }
    group.texts.push_back(std::move(text));
    WordShape spent = std::move(out.shapes.back());
    out.shapes.pop_back();
    work.spareTexts.push_back(std::move(spent));
    layOutBoxFrame(group, out.shapes.back());
    return true;
}

bool sameFill(const WordFillFormat& a, const WordFillFormat& b) {
    return a.visible == b.visible && (!a.visible || (a.color == b.color && a.pattern == b.pattern));
}

bool sameOutline(const WordLineFormat& a, const WordLineFormat& b) {
    return a.visible == b.visible &&
           (!a.visible || (a.color == b.color && a.weightPt == b.weightPt && a.dashLengthsPt == b.dashLengthsPt));
}

// The corners of an upright box, clockwise from its top-left one.
void addCorners(double left, double top, double width, double height, std::vector<QPointF>& points) {
    points.emplace_back(left, top);
    points.emplace_back(left + width, top);
    points.emplace_back(left + width, top + height);
    points.emplace_back(left, top + height);
}

// Adds an upright rectangle to the page: to the rectangle or path of
// rectangles of its fill and outline written earlier in the same run of
// rectangles, as a further closed stroke, or as a shape of its own. The
// rectangles of a run do not overlap one another (person boxes), so their
// order among themselves does not show.
void addRectangle(WordShape box, WordShapeWork& work, WordPage& out) {
    for (size_t index : work.rectangleRun) {
        WordShape& target = out.shapes[index];
        if (!sameFill(target.fill, box.fill) || !sameOutline(target.line, box.line) ||
            target.points.size() + 8 > MaxSharedPathPoints)
            continue;
        if (target.kind == WordShapeKind::Rectangle) {
            target.kind = WordShapeKind::Polyline;
            target.closed = true;
            target.points.clear();
            target.strokeStarts.clear();
            addCorners(target.leftPt, target.topPt, target.widthPt, target.heightPt, target.points);
        }
        target.strokeStarts.push_back(target.points.size());
        addCorners(box.leftPt, box.topPt, box.widthPt, box.heightPt, target.points);
        return;
    }
    work.rectangleRun.push_back(out.shapes.size());
    out.shapes.push_back(std::move(box));
}

using FaceCache = std::map<QString, CanvasTextFace>;

const CanvasTextFace& faceOf(const PrintPreviewState& print, const QString& styleName, FaceCache& faces) {
    auto found = faces.find(styleName);
    if (found == faces.end())
        found = faces.emplace(styleName, CanvasPainterText::faceOf(styleName, print.document.findTextStyle(styleName)))
                    .first;
    return found->second;
}

// A page's shapes as the walk hands the figures of each entity over, cut
// to the page's window.
class WordShapeSurface : public CanvasPageSurface {
public:
    WordShapeSurface(const PrintPreviewState& print, const PageMap& map, const CanvasPageWindow& window,
                     WordShapeWork& work, WordPage& out)
        : m_print(print), m_map(map), m_window(window), m_work(work), m_out(out) {}

    void beginEntity(const CanvasEntity& entity) override {
        const bool line = entity.kind() == CanvasEntityKind::Line || entity.kind() == CanvasEntityKind::Polyline;
        m_work.drawnHops.before(line, line ? lookOf(m_print).color(entity.colorIndex()).rgba() : 0);
        m_endsRuns = true;
    }
    // Any shape but a rectangle or a text gathered ends the texts gathered
    // and the run of rectangles: what follows lies above them.
    void endEntity() override {
        if (!m_endsRuns)
            return;
        m_work.boxFrame.open = false;
        m_work.rectangleRun.clear();
    }
    void path(const QPointF* points, int count, const CanvasEntityStyle& style) override {
        const WordLineFormat& line = m_work.lineOf(m_print, style);
        addPath(line, m_work.linePhasePt, points, size_t(count), m_map, m_window, m_work, m_out);
    }
    void hopPiece(const CanvasLinePiece& piece, const CanvasEntityStyle& style) override {
        const QPointF ends[] = {piece.from, piece.to};
        path(ends, 2, style);
    }
    void hopArc(const QPointF& centre, const CanvasLineHops& hops, const CanvasEntityStyle& arcStyle) override {
        const QRgb colour = lookOf(m_print).color(arcStyle.colorIndex).rgba();
        if (qAlpha(colour) != 255)
            m_work.drawnHops.forget();
        else if (!m_work.drawnHops.firstTime(centre, hops, colour))
            return;
        CanvasHopArc(centre, hops.halfWidth, hops.rise, m_work.arc);
        path(m_work.arc.data(), int(m_work.arc.size()), arcStyle);
    }
    void box(const QPointF& corner, double width, double height, const CanvasEntityStyle& style) override {
        const QPointF far = corner + QPointF(width, height);
        const CanvasBox bounds{std::min(corner.x(), far.x()), std::min(corner.y(), far.y()),
                               std::max(corner.x(), far.x()), std::max(corner.y(), far.y())};
        if (!m_window.contains(bounds)) {
            addCutFigure(m_print, style, {corner, {far.x(), corner.y()}, far, {corner.x(), far.y()}}, m_map, m_window,
                         m_work, m_out);
            return;
        }
        WordShape shape = boxShape(WordShapeKind::Rectangle, m_map.point(corner), m_map.point(far));
        shape.line = m_work.lineOf(m_print, style);
        shape.fill = fillOf(m_print, style);
        if (!shape.line.visible && !shape.fill.visible)
            return;
        // A rectangle ends the texts gathered, not the run of rectangles.
        m_work.boxFrame.open = false;
        addRectangle(std::move(shape), m_work, m_out);
        m_endsRuns = false;
    }
    void circle(const QPointF& centre, double radius, const CanvasEntityStyle& style) override {
        const double r = std::abs(radius);
        if (!m_window.contains(CanvasBox{centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r})) {
            addCutFigure(m_print, style, circlePolygon(centre, radius, m_map), m_map, m_window, m_work, m_out);
            return;
        }
        WordShape shape = boxShape(WordShapeKind::Oval, m_map.point(centre - QPointF(radius, radius)),
                                   m_map.point(centre + QPointF(radius, radius)));
        shape.line = m_work.lineOf(m_print, style);
        shape.fill = fillOf(m_print, style);
        if (shape.line.visible || shape.fill.visible)
            m_out.shapes.push_back(std::move(shape));
    }
    void textRun(const CanvasEntity& text) override {
        if (text.text().isEmpty() || text.height() <= 0)
            return;
        const CanvasTextPart part = m_window.shownText(text);
        if (part.to <= part.from)
            return;
        makeTextShape(m_print, text, part, faceOf(m_print, text.styleName(), m_work.faces), m_map,
                      takeShape(m_work.spareTexts, m_out));
        if (!gatherIntoBoxFrame(m_work, m_out))
            m_work.boxFrame.open = false;
        m_work.rectangleRun.clear();
        m_endsRuns = false;
    }

private:
    const PrintPreviewState& m_print;
    const PageMap& m_map;
    const CanvasPageWindow& m_window;
    WordShapeWork& m_work;
    WordPage& m_out;
    bool m_endsRuns = true;
};

} // namespace

const WordLineFormat& WordShapeWork::lineOf(const PrintPreviewState& print, const CanvasEntityStyle& style) {
    if (!lineKnown || std::memcmp(&style, &lineStyle, sizeof style) != 0) {
        line = outlineOf(print, style, linePhasePt);
        lineStyle = style;
        lineKnown = true;
    }
    return line;
}

void AddWordEntityShapes(const PrintPreviewState& print, const CanvasEntity& entity, const QPointF& pageCorner,
                         const CanvasBox& window, WordShapeWork& work, WordPage& out) {
    const PageMap map(pageCorner, print.scale);
    const CanvasPageWindow pageWindow(window);
    WordShapeSurface surface(print, map, pageWindow, work, out);
    work.walk.draw(entity, surface);
}

void RecycleWordShapes(WordShapeWork& work, WordPage& page) {
    // Room for all the shapes at once: growing a vector of shapes step by
    // step copies them and touches fresh memory each time.
    for (std::vector<WordShape>* spares : {&work.sparePaths, &work.spareTexts}) {
        const size_t needed = spares->size() + page.shapes.size();
        if (needed > spares->capacity())
            spares->reserve(std::max(needed, 2 * spares->capacity()));
    }
    for (WordShape& shape : page.shapes) {
        if (shape.text) {
            std::vector<WordParagraph> paragraphs = std::move(shape.text->paragraphs);
            for (WordParagraph& paragraph : paragraphs) {
                std::vector<WordRun> runs = std::move(paragraph.runs);
                for (WordRun& run : runs)
                    run = WordRun();
                paragraph = WordParagraph();
                paragraph.runs = std::move(runs);
            }
            shape = WordShape();
            shape.text.emplace().paragraphs = std::move(paragraphs);
            work.spareTexts.push_back(std::move(shape));
        } else if (shape.kind == WordShapeKind::Polyline) {
            std::vector<QPointF> points = std::move(shape.points);
            std::vector<size_t> starts = std::move(shape.strokeStarts);
            points.clear();
            starts.clear();
            shape = WordShape();
            shape.points = std::move(points);
            shape.strokeStarts = std::move(starts);
            work.sparePaths.push_back(std::move(shape));
        }
    }
    page.shapes.clear();
}

QPointF PageCorner(const PageArea& page) {
    return {std::min(page.x1, page.x2), std::max(page.y1, page.y2)};
}

WordPageSetup WordPageSetupOf(const PrintPreviewState& print) {
    WordPageSetup setup;
    if (print.pages.empty())
        return setup;
    const PageArea& first = print.pages.front();
    setup.widthPt = MillimetersToPoints(std::abs(first.x2 - first.x1) * print.scale);
    setup.heightPt = MillimetersToPoints(std::abs(first.y2 - first.y1) * print.scale);
    setup.leftMarginPt = MillimetersToPoints(print.margins.left);
    setup.rightMarginPt = MillimetersToPoints(print.margins.right);
    setup.topMarginPt = MillimetersToPoints(print.margins.top);
    setup.bottomMarginPt = MillimetersToPoints(print.margins.bottom);
    return setup;
}
