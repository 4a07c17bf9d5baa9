#include "output/WordDocumentBuilder.h"

#include "common/modQuorvane_geometry.h"
#include "drawing/DgCanvasNames.h"
#include "output/PrintGathering.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/word/DocxWriter.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_set>

namespace {

const QString ProcedureName = QStringLiteral("ExportWord");

// The smallest size a text metric may take: a word processor refuses
// smaller fonts and spacings.
constexpr double MinimumMetric = 1.0;

// Relation lines are hair lines but for the double line.
constexpr double RelationLineWeight = 0.5;
constexpr double DoubleLineWeight = 2.0;

RectData rectOf(const CanvasBox& box) {
    return {box.minX, box.minY, box.maxX, box.maxY};
}

// A segment with its ends in a fixed order, so that a piece and the same
// piece drawn the other way round are one key. Adding 0.0 turns -0.0 into
// 0.0: they compare equal and must hash equal.
struct SegmentKey {
    double x1, y1, x2, y2;
    SegmentKey(double ax, double ay, double bx, double by) {
        if (std::tie(bx, by) < std::tie(ax, ay)) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        x1 = ax + 0.0;
        y1 = ay + 0.0;
        x2 = bx + 0.0;
        y2 = by + 0.0;
    }
    bool operator==(const SegmentKey& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

struct SegmentKeyHash {
    size_t operator()(const SegmentKey& k) const {
        const std::hash<double> h;
        size_t seed = h(k.x1);
        for (double v : {k.y1, k.x2, k.y2})
            seed ^= h(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};

// True when a person frame holds both ends of the piece. The frames come
// from the canvas's spatial index: only those that meet the piece's box can
// hold it.
bool insideAFrame(const CanvasDocument& document, const QPointF& a, const QPointF& b) {
    const CanvasBox around{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                           std::max(a.y(), b.y())};
    for (const CanvasEntity* frame : document.entitiesInBox(DgLayer::AttrRect, around)) {
        if (frame->kind() != CanvasEntityKind::Rect)
            continue;
        const RectData r = rectOf(frame->boundingBox());
        if (IsPointInRect(a.x(), a.y(), r) && IsPointInRect(b.x(), b.y(), r))
            return true;
    }
    return false;
}

// The point that decides which page a box or figure goes on; nothing for an
// entity without points (an empty polyline).
std::optional<QPointF> anchorOf(const CanvasEntity& entity) {
    switch (entity.kind()) {
    case CanvasEntityKind::Polyline:
        if (entity.vertexCount() < 1)
            return std::nullopt;
        return entity.vertex(0);
    case CanvasEntityKind::Line:
        return entity.startPoint();
    case CanvasEntityKind::Circle:
        return entity.center();
    default:
        return entity.insertionPoint();
    }
}

// A person box or free figure with its anchor, taken once for all pages.
struct PlacedEntity {
    const CanvasEntity* entity;
    QPointF anchor;
    bool personBox;
};

std::vector<PlacedEntity> placedEntities(const CanvasDocument& document) {
    std::vector<PlacedEntity> placed;
    for (const CanvasEntity* e : document.entities()) {
        const bool box = e->layer() == DgLayer::AttrRect;
        if (!box && e->layer() != DgLayer::FreeFigure)
            continue;
        if (const auto anchor = anchorOf(*e))
            placed.push_back({e, *anchor, box});
    }
    return placed;
}

WordShape relationLine(const WordRelationSegment& piece, const WordExportPage& page, const WordExportContext& c) {
    const DiagramState& state = c.state;
    const double width = c.metrics.pageWidth;
    WordShape line =
        WordShape::makeLine(ConvWordPoint(page.cornerX, page.cornerY, width, state.Direction, state.DrawScale,
                                          piece.x1, piece.y1),
                            ConvWordPoint(page.cornerX, page.cornerY, width, state.Direction, state.DrawScale,
                                          piece.x2, piece.y2));
    line.line.color = Qt::black;
    line.line.weightPt = RelationLineWeight;
    if (piece.kind == WordSegmentKind::Double) {
        line.line.weightPt = DoubleLineWeight;
        line.line.thinThinDouble = true;
    } else if (piece.kind == WordSegmentKind::Adoption && !state.IsStatutoryList()) {
        line.line.dash = WordDash::Dash;
    }
    return line;
}

// One printed page: lines, boxes and figures, decorations, legend, in this
// order (later shapes lie above).
WordPage makePage(const WordExportContext& c, const WordExportPage& page,
                  const std::vector<WordRelationSegment>& segments, const std::vector<PlacedEntity>& placed,
                  const WordPageBuilders& builders) {
    WordPage out;
    const RectData area = rectOf(page.printable);
    for (const WordRelationSegment& s : segments) {
        ClipLineData part;
        if (ClipLineByRect({s.x1, s.y1, s.x2, s.y2, s.kind, 0}, area, part) == 0)
            continue;
        out.shapes.push_back(relationLine({part.x1, part.y1, part.x2, part.y2, s.kind}, page, c));
    }
    for (const PlacedEntity& p : placed) {
        if (!IsPointInRect(p.anchor.x(), p.anchor.y(), area))
            continue;
        if (p.personBox)
            builders.personBox(c, page, *p.entity, out);
        else
            builders.freeFigure(c, page, *p.entity, out);
    }
    if (c.state.IsStatutoryList()) {
        builders.decorationInfo(c, page, page.footerPage ? 3 : 1, out);
    } else if (page.titlePage || page.footerPage) {
        const int mode = page.titlePage && page.footerPage ? 3 : page.titlePage ? 1 : 2;
        builders.decoration(c, page, mode, out);
    }
    if (c.options.legendPos != 0 && c.options.backgroundFlag != 0)
        builders.legend(c, page, out);
    return out;
}

} // namespace

QPointF ConvWordPoint(double x0, double y0, double pageWidthPt, int16_t direction, double scale, double x, double y) {
    double wordX = MillimetersToPoints((x - x0) * scale);
    // A vertical grid's page corner is its top-right corner.
    if (direction == WritingDirection::Vertical)
        wordX += pageWidthPt;
    return {wordX, MillimetersToPoints((y0 - y) * scale)};
}

std::vector<WordExportPage> MakeWordPageList(const DiagramState& state) {
    const PrintPageData record = MakePrintPageData(state, QString());
    const PaperSettingData& paper = state.PaperSetting;
    const PageGrid& grid = state.Pages;
    const double scale = state.DrawScale;
    const int16_t titleIndex = PrintPageListIndex(grid.TitlePageNo, state.Direction, grid.SheetsDown, grid.SheetsAcross);
    const int16_t footerIndex =
        PrintPageListIndex(grid.FooterPageNo, state.Direction, grid.SheetsDown, grid.SheetsAcross);
    std::vector<WordExportPage> pages(record.pages.size());
    int ordinal = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageArea& a = record.pages[i];
        WordExportPage& p = pages[i];
        p.cornerX = state.IsVertical() ? a.x2 : a.x1;
        p.cornerY = a.y2;
        // Margins are paper millimetres: over the scale they are the drawing
        // distances printing keeps clear.
        p.printable = {a.x1 + paper.leftMargin / scale, a.y1 + paper.bottomMargin / scale,
                       a.x2 - paper.rightMargin / scale, a.y2 - paper.topMargin / scale};
        p.skip = record.flags[i] != 0;
        p.titlePage = int(i) == titleIndex;
        p.footerPage = int(i) == footerIndex;
        p.ordinal = p.skip ? 0 : ++ordinal;
    }
    return pages;
}

bool MakeWordMetrics(const DiagramState& state, uint8_t nameSize, WordMetrics& metrics) {
    int16_t longSide = 0;
    int16_t shortSide = 0;
    if (!state.gclsMaterial.GetPaperSizeByCode(state.PaperSetting.paperCode, longSide, shortSide))
        return false;
    const double s = state.DrawScale;
    WordMetrics m;
    m.textSize = 8 * s;
    m.lineSpacing = 10 * s;
    m.tabPosition = MillimetersToPoints(12.5 * s);
    m.nameSize = nameSize == 1 ? 12 * s : nameSize == 2 ? 16 * s : m.textSize;
    m.nameLineSpacing = nameSize == 1 ? 14 * s : nameSize == 2 ? 18 * s : m.lineSpacing;
    for (double* v : {&m.textSize, &m.lineSpacing, &m.tabPosition, &m.nameSize, &m.nameLineSpacing})
        *v = std::max(*v, MinimumMetric);
    m.frameMargin = MillimetersToPoints(s);
    m.halfFrameMargin = 0; // only the older .doc format wanted it
    const bool portrait = state.PaperSetting.orientation == 1;
    m.pageWidth = MillimetersToPoints(portrait ? shortSide : longSide);
    m.pageHeight = MillimetersToPoints(portrait ? longSide : shortSide);
    metrics = m;
    return true;
}

std::vector<WordRelationSegment> CollectWordRelationSegments(const CanvasDocument& document) {
    std::vector<WordRelationSegment> segments;
    std::unordered_set<SegmentKey, SegmentKeyHash> seen;
    for (const CanvasEntity* e : document.entities()) {
        const bool dbl = e->layer() == DgLayer::RelationLineDbl;
        if ((!dbl && e->layer() != DgLayer::RelationLine) || e->kind() != CanvasEntityKind::Polyline)
            continue;
        const int16_t kind = dbl                                        ? WordSegmentKind::Double
                             : e->lineType() == WordSegmentKind::Adoption ? WordSegmentKind::Adoption
                                                                          : WordSegmentKind::Plain;
        const std::vector<QPointF>& v = e->vertices();
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            const QPointF& a = v[i];
            const QPointF& b = v[i + 1];
            if (insideAFrame(document, a, b))
                continue;
            if (!seen.insert(SegmentKey(a.x(), a.y(), b.x(), b.y())).second)
                continue;
            segments.push_back({a.x(), a.y(), b.x(), b.y(), kind});
        }
    }
    return segments;
}

std::optional<WordDocument> MakeWordDocument(const DiagramState& state, const WordOptionData& options,
                                             const WordDecorationData& decoration,
                                             const WordPageBuilders& builders) {
    WordExportContext context{state, options, decoration, WordMetrics(), 0};
    if (!MakeWordMetrics(state, options.nameSize, context.metrics))
        return std::nullopt;
    const std::vector<WordExportPage> pages = MakeWordPageList(state);
    context.printedCount = int(std::count_if(pages.begin(), pages.end(), [](const auto& p) { return !p.skip; }));

    const PaperSettingData& paper = state.PaperSetting;
    WordDocument document;
    document.pageSetup.widthPt = context.metrics.pageWidth;
    document.pageSetup.heightPt = context.metrics.pageHeight;
    // A statutory list's title stands above the top margin.
    document.pageSetup.topMarginPt =
        MillimetersToPoints(state.IsStatutoryList() ? paper.titlePos : paper.topMargin);
    document.pageSetup.bottomMarginPt = MillimetersToPoints(paper.bottomMargin);
    document.pageSetup.leftMarginPt = MillimetersToPoints(paper.leftMargin);
    document.pageSetup.rightMarginPt = MillimetersToPoints(paper.rightMargin);

    const std::vector<WordRelationSegment> segments = CollectWordRelationSegments(state.Document);
    const std::vector<PlacedEntity> placed = placedEntities(state.Document);
    for (const WordExportPage& page : pages) {
        if (!page.skip)
            document.pages.push_back(makePage(context, page, segments, placed, builders));
    }
    return document;
}

bool ExportWord(const DiagramState& state, const QString& strFilePath, const WordOptionData& options,
                const WordDecorationData& decoration, QWidget* owner) {
    try {
        const std::optional<WordDocument> document = MakeWordDocument(state, options, decoration);
        if (!document)
            return false;
        DocxWriter::save(*document, strFilePath);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(ProcedureName, e, ErrorBoxSeparator::OneBlank, owner);
        return false;
    }
}
