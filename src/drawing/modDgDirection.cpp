#include "drawing/modDgDirection.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "platform/core/RuntimeError.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// The quarter turn of the current direction: (x, y) -> (s*y, u*x).
struct QuarterTurn {
    double s;
    double u;
    QPointF operator()(const QPointF& p) const { return QPointF(s * p.y(), u * p.x()); }
};

PaperSettingData turnedPaper(const PaperSettingData& old) {
    PaperSettingData paper = old;
    if (old.orientation == 1) {
        paper.orientation = 2;
        paper.topMargin = old.rightMargin;
        paper.bottomMargin = old.leftMargin;
        paper.leftMargin = old.topMargin;
        paper.rightMargin = old.bottomMargin;
    } else {
        paper.orientation = 1;
        paper.topMargin = old.leftMargin;
        paper.bottomMargin = old.rightMargin;
        paper.leftMargin = old.bottomMargin;
        paper.rightMargin = old.topMargin;
    }
    std::swap(paper.paperHeight, paper.paperWidth);
    return paper;
}

// Page p of a grid of intDown rows and intAcross columns, numbered row by
// row, as numbered in the transposed grid; 0 and 1 stay.
int16_t transposedPageNo(int16_t p, int16_t intDown, int16_t intAcross) {
    if (p <= 1 || intAcross <= 0)
        return p;
    const int32_t index = p - 1;
    return CheckedInt16(int32_t(index % intAcross) * intDown + index / intAcross + 1);
}

void turnText(CanvasEntity& text, const QuarterTurn& turn, bool fromVertical) {
    // The corner that becomes the anchor of the turned text: c0 (the
    // insertion point) or c2 (the opposite corner), so the box stays put.
    // Only c2 needs the text's advance, which reads its characters.
    const bool upright = text.rotation() == 0;
    const QPointF anchor = upright == fromVertical ? text.corners()[2] : text.insertionPoint();
    text.setInsertionPoint(turn(anchor));
    text.setRotation(upright ? DgVerticalTextRotation : 0.0);
    text.setStyleName(DgTwinTextStyle(text.styleName()));
}

// `points` is room for a polyline's vertices, reused from one entity to the next.
void turnEntity(CanvasEntity& entity, const QuarterTurn& turn, bool fromVertical, std::vector<QPointF>& points) {
    switch (entity.kind()) {
    case CanvasEntityKind::Rect: {
        const double width = entity.width();
        const double height = entity.height();
        entity.setInsertionPoint(turn(entity.insertionPoint()));
        entity.setWidth(turn.s * height);
        entity.setHeight(turn.u * width);
        break;
    }
    case CanvasEntityKind::Circle:
        entity.setCenter(turn(entity.center()));
        break;
    case CanvasEntityKind::Text:
        turnText(entity, turn, fromVertical);
        break;
    case CanvasEntityKind::Polyline: {
        const std::vector<QPointF>& vertices = entity.vertices();
        points.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            points[i] = turn(vertices[i]);
        entity.setVertices(points);
        break;
    }
    case CanvasEntityKind::Line:
        entity.setStartPoint(turn(entity.startPoint()));
        entity.setEndPoint(turn(entity.endPoint()));
        break;
    default:
        return;
    }
    entity.update();
}

} // namespace

QString DgTwinTextStyle(const QString& strStyle) {
    static const std::pair<QString, QString> twins[] = {
        {DgTextStyle::MSGothic, DgTextStyle::VMSGothic},
        {DgTextStyle::MSMincho, DgTextStyle::VMSMincho},
        {QStringLiteral("MSGothic_B"), QStringLiteral("VMSGothic_B")},
        {QStringLiteral("MSMincho_B"), QStringLiteral("VMSMincho_B")},
    };
    for (const auto& [horizontal, vertical] : twins) {
        if (strStyle == horizontal)
            return vertical;
        if (strStyle == vertical)
            return horizontal;
    }
    return strStyle;
}

void DgTurnDrawing(DiagramState& state) {
    const bool fromVertical = state.IsVertical();
    const QuarterTurn turn = fromVertical ? QuarterTurn{-1, 1} : QuarterTurn{1, -1};
    const int16_t newDirection = fromVertical ? WritingDirection::Horizontal : WritingDirection::Vertical;

    // The paper and the page grid first: nothing changes when the grid
    // cannot be built.
    const PaperSettingData paper = turnedPaper(state.PaperSetting);
    PageGrid grid = state.Pages;
    const int16_t down = grid.SheetsDown;
    const int16_t across = grid.SheetsAcross;
    grid.TitlePageNo = transposedPageNo(grid.TitlePageNo, down, across);
    grid.FooterPageNo = transposedPageNo(grid.FooterPageNo, down, across);
    DgMakePageArea(grid, newDirection, paper.paperWidth, paper.paperHeight, across, down);
    // Non-printing marks belong to pages of the old grid: every page of the
    // new one is printed.
    grid.PrintFlags.assign(grid.Areas.size(), 0);

    std::vector<QPointF> points;
    for (CanvasEntity* entity : state.Document.entities())
        turnEntity(*entity, turn, fromVertical, points);
    state.Direction = newDirection;
    state.PaperSetting = paper;
    state.Pages = std::move(grid);
}

bool DgChangeDirection(DiagramState& state) {
    const int16_t oldDirection = state.Direction;
    const PaperSettingData oldPaper = state.PaperSetting;
    const PageGrid oldPages = state.Pages;
    DgTurnDrawing(state);
    try {
        RenewAllPersonBoxes(state);
    } catch (...) {
        state.Direction = oldDirection;
        state.PaperSetting = oldPaper;
        state.Pages = oldPages;
        throw;
    }
    return true;
}
