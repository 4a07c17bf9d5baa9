#include "output/PrintRelLine.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "output/PrintRelLineGeometry.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <memory>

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

CanvasEntity* drawPiece(CanvasDocument& doc, const PrintLineSegment& piece, int16_t figureType) {
    CanvasEntity* e = finish(doc.addLine({piece.x1, piece.y1}, {piece.x2, piece.y2}));
    if (piece.lineType == AdoptionSourceType && figureType == 0) {
        e->setLineType(CanvasLineType::AdoptionDash);
        e->setLineWeight(AdoptionWeight);
    } else {
        e->setLineType(CanvasLineType::Solid);
        e->setLineWeight(PrintWeight);
    }
    return e;
}

// The hops of every non-vertical piece, as the records its line entity
// keeps: pieces without a hop get none. Each piece is searched on its own,
// so that only its own parts and hops are held while it is.
std::vector<std::shared_ptr<const CanvasLineHops>> hopsOfPieces(const std::vector<PrintLineSegment>& pieces,
                                                                const std::vector<PrintLineSegment>& verticalList) {
    std::vector<std::shared_ptr<const CanvasLineHops>> records(pieces.size());
    PrintHopSearch search(verticalList);
    std::vector<PrintLineSegment> parts;
    std::vector<PrintHop> hops;
    for (size_t i = 0; i < pieces.size(); ++i) {
        search.cut(pieces[i], parts, hops);
        if (hops.empty())
            continue;
        // Every hop of a piece is of the piece's kind.
        auto record = std::make_shared<CanvasLineHops>();
        record->halfWidth = HopRadius(hops.front().kind);
        record->rise = HopRise(hops.front().kind);
        record->lineWeight = PrintWeight; // solid whatever the piece's own pen
        record->centres.reserve(hops.size());
        for (const PrintHop& hop : hops)
            record->centres.emplace_back(hop.x, hop.y);
        records[i] = std::move(record);
    }
    return records;
}

} // namespace

bool DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                  const CanvasDocument& entities, uint8_t bytCrossingArcs) {
    try {
        const std::vector<RectData> areas = PrintableAreas(state, intFigureType, intWriteDirection);
        const PrintRelStrokes strokes = SplitRelStrokes(readSources(entities));
        const std::vector<PrintLineSegment> vertical = ClipStrokesToAreas(strokes.vertical, areas);
        const std::vector<PrintLineSegment> nonVertical = ClipStrokesToAreas(strokes.nonVertical, areas);
        std::vector<std::shared_ptr<const CanvasLineHops>> hops;
        if (bytCrossingArcs != 0)
            hops = hopsOfPieces(nonVertical, strokes.verticalList);

        // A piece keeps its hops inside its own line entity: the drawing
        // grows with the lines, however many crossings they have.
        CanvasDocument& doc = state.document;
        for (const PrintLineSegment& piece : vertical)
            drawPiece(doc, piece, intFigureType);
        for (size_t i = 0; i < nonVertical.size(); ++i) {
            CanvasEntity* e = drawPiece(doc, nonVertical[i], intFigureType);
            if (i < hops.size() && hops[i])
                e->setHops(hops[i]);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddRelLine"), e);
        return false;
    }
    return true;
}
