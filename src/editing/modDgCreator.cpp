// The creator box move.
#include "editing/modDgCreator.h"

#include "drawing/modDgGeometry.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

// Turns the drag offset into a new corner, fits that corner into the last page and stores it as a
// distance from the page's top left corner. The steps depend on their order: snapping comes first,
// so clamping may take the corner off the grid again, and the flush offset is applied last, to the
// clamped result.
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
            // With the corner at 12, a move of 4 and a grid of 5, 16 rounds to 15 and the move
            // becomes 3.
            dx = RoundByUnit(px + dx, state.GridUnit, 0) - px;
            dy = RoundByUnit(py + dy, state.GridUnit, 0) - py;
            if (dx == 0 && dy == 0)
                return false;
        }
        double nx = px + dx;
        double ny = py + dy;

        PageGrid& pages = state.Pages;
        // Pages count from 1 and run row by row: page 6 with 4 sheets across gives last 5, row 1,
        // column 1 and index 5.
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
        // Paper millimetres become drawing units: at scale 0.5 the width is 216.
        const double width = CreatorBoxWidthMm / state.DrawScale;
        const double height = state.PaperSetting.creatorHeight / state.DrawScale;
        if (nx > page.x2 - width)
            nx = page.x2 - width;
        if (ny < page.y1 + height)
            ny = page.y1 + height;

        double offsetX = nx - page.x1;
        // Y grows upwards on the page, so the distance down is taken from the top edge.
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
