// The creator box move.
#include "editing/modDgCreator.h"

#include "drawing/modDgGeometry.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

bool DgMoveCreator(DiagramState& state, double dx, double dy, bool blnSnap) {
    try {
        if (dx == 0 && dy == 0)
            return false;
        CanvasEditState& edit = state.EditState;
        if (edit.JointPointCount < 1 || edit.JointPoints.empty())
            throw RuntimeError::subscriptOutOfRange();
        const double px = edit.JointPoints[0].x;
        const double py = edit.JointPoints[0].y;
        if (blnSnap) {
            dx = RoundByUnit(px + dx, state.GridUnit, 0) - px;
            dy = RoundByUnit(py + dy, state.GridUnit, 0) - py;
            if (dx == 0 && dy == 0)
                return false;
        }
        double nx = px + dx;
        double ny = py + dy;

        PageGrid& pages = state.Pages;
        const int last = pages.FooterPageNo - 1;
        const int row = pages.SheetsAcross > 0 ? last / pages.SheetsAcross : -1;
        const int column = pages.SheetsAcross > 0 ? last % pages.SheetsAcross : -1;
        const size_t index = static_cast<size_t>(row) * static_cast<size_t>(std::max<int>(pages.SheetsAcross, 0)) +
                             static_cast<size_t>(column);
        if (last < 0 || row >= pages.SheetsDown || column < 0 || index >= pages.Areas.size()) {
            state.CanUndo = 0;
            return true;
        }
        const PageArea& page = pages.Areas[index];
        if (nx < page.x1)
            nx = page.x1;
        if (ny > page.y2)
            ny = page.y2;
        const double width = CreatorBoxWidthMm / state.DrawScale;
        const double height = state.PaperSetting.creatorHeight / state.DrawScale;
        if (nx > page.x2 - width)
            nx = page.x2 - width;
        if (ny < page.y1 + height)
            ny = page.y1 + height;

        double offsetX = nx - page.x1;
        double offsetY = page.y2 - ny;
        if (offsetX <= 0)
            offsetX = CreatorFlushOffset;
        if (offsetY <= 0)
            offsetY = CreatorFlushOffset;
        pages.CreatorBoxOffset = QPointF(offsetX, offsetY);
        state.CanUndo = 0;
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgMoveCreator"), e);
        return false;
    }
}

void DgCreatorDragPreview(DiagramState& state, double x, double y, bool blnSnap) {
    CanvasEditState& edit = state.EditState;
    if (edit.JointPointCount < 5 || edit.JointPoints.size() < 5)
        return;
    const double dx = x - edit.DownX;
    const double dy = y - edit.DownY;
    const PointData& j0 = edit.JointPoints[0];
    PointData b0{j0.x + dx, j0.y + dy};
    if (blnSnap && (dx != 0 || dy != 0))
        b0 = {RoundByUnit(b0.x, state.GridUnit, 0), RoundByUnit(b0.y, state.GridUnit, 0)};
    if (edit.RubberBand.size() < 5)
        edit.RubberBand.resize(5);
    edit.RubberBand[0] = b0;
    for (int i = 1; i < 4; ++i)
        edit.RubberBand[i] = {edit.JointPoints[i].x - j0.x + b0.x, edit.JointPoints[i].y - j0.y + b0.y};
    edit.RubberBand[4] = b0;
    edit.RubberBandCount = 5;
    edit.RubberBandPen = CanvasEditState::BandPen;
}
