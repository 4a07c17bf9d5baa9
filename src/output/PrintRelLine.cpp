#include "output/PrintRelLine.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "output/PrintRelLineGeometry.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

namespace {

constexpr int16_t PrintPen = 7;
constexpr int16_t PrintWeight = 20;
constexpr int16_t AdoptionWeight = 9;
// The line type an adopted child's line carries on the diagram.
constexpr int16_t AdoptionSourceType = 2;

std::vector<PrintRelSource> readSources(const CanvasDocument& entities) {
    std::vector<PrintRelSource> lines;
    for (const CanvasEntity* e : entities.entities()) {
        const bool isDouble = e->layer() == DgLayer::RelationLineDbl;
        if ((!isDouble && e->layer() != DgLayer::RelationLine) || e->kind() != CanvasEntityKind::Polyline)
            continue;
        PrintRelSource line;
        line.isDouble = isDouble;
        line.lineType = e->lineType();
        line.endsOnCoupleLine =
            !GetEntityExtData(*e, DgXData::HJointLine, QString()).toString().isEmpty();
        line.vertices.reserve(e->vertices().size());
        for (const QPointF& v : e->vertices())
            line.vertices.push_back({v.x(), v.y()});
        lines.push_back(std::move(line));
    }
    return lines;
}

CanvasEntity* finish(CanvasEntity* e) {
    e->setColorIndex(PrintPen);
    e->setLayer(PrintLayer::Base);
    return e;
}

void drawPiece(CanvasDocument& doc, const PrintLineSegment& piece, int16_t figureType) {
    CanvasEntity* e = finish(doc.addLine({piece.x1, piece.y1}, {piece.x2, piece.y2}));
    if (piece.lineType == AdoptionSourceType && figureType == 0) {
        e->setLineType(CanvasLineType::AdoptionDash);
        e->setLineWeight(AdoptionWeight);
    } else {
        e->setLineType(CanvasLineType::Solid);
        e->setLineWeight(PrintWeight);
    }
}

} // namespace

bool DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                  const CanvasDocument& entities, uint8_t bytCrossingArcs) {
    try {
        const std::vector<RectData> areas = PrintableAreas(state, intFigureType, intWriteDirection);
        const PrintRelStrokes strokes = SplitRelStrokes(readSources(entities));
        const std::vector<PrintLineSegment> vertical = ClipStrokesToAreas(strokes.vertical, areas);
        std::vector<PrintLineSegment> nonVertical = ClipStrokesToAreas(strokes.nonVertical, areas);
        std::vector<PrintHop> hops;
        if (bytCrossingArcs != 0)
            hops = CutHops(nonVertical, strokes.verticalList);

        CanvasDocument& doc = state.document;
        for (const PrintLineSegment& piece : vertical)
            drawPiece(doc, piece, intFigureType);
        for (const PrintLineSegment& piece : nonVertical)
            drawPiece(doc, piece, intFigureType);
        std::vector<QPointF> points;
        for (const PrintHop& hop : hops) {
            const std::vector<PointData> arc = HopPolyline(hop);
            points.clear();
            points.reserve(arc.size());
            for (const PointData& p : arc)
                points.emplace_back(p.x, p.y);
            CanvasEntity* e = finish(doc.addPolyline(points));
            e->setLineType(CanvasLineType::Solid);
            e->setLineWeight(PrintWeight);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddRelLine"), e);
        return false;
    }
    return true;
}
