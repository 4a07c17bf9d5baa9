// The creator box's drag.
#include "editing/CreatorBoxModes.h"

#include "editing/PreviewBand.h"
#include "editing/modDgCreator.h"

void CreatorBoxModes::press(double x, double y) {
    if (mode() != CanvasModeCode::CreatorWait)
        return;
    const PageGrid& pages = m_context.state.Pages;
    const int n = pages.FooterPageNo;
    // The footer page number counts from 1. Checking it and SheetsAcross here keeps the division
    // below from a zero divisor and the index from running past the areas.
    if (n < 1 || pages.SheetsAcross < 1 || n > static_cast<int>(pages.Areas.size()))
        return;
    // With three sheets across, page 5 gives row 1, column 1 and index 4.
    const int row = (n - 1) / pages.SheetsAcross;
    const int column = (n - 1) % pages.SheetsAcross;
    const size_t index = static_cast<size_t>(row) * pages.SheetsAcross + column;
    if (index >= pages.Areas.size())
        return;
    const PageArea& page = pages.Areas[index];
    const double scale = m_context.state.DrawScale;
    // The offset runs right and down from the page's top left corner, while y grows upward, hence
    // the minus. Paper lengths are divided by the scale to become drawing units: at scale 0.5 the
    // box is twice as large in them.
    const double left = page.x1 + pages.CreatorBoxOffset.x();
    const double top = page.y2 - pages.CreatorBoxOffset.y();
    const double right = left + CreatorBoxWidthMm / scale;
    const double bottom = top - m_context.state.PaperSetting.creatorHeight / scale;
    if (x < left || x > right || y < bottom || y > top)
        return;
    // The first corner is repeated as the fifth point to close the outline.
    edit().JointPoints = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    edit().JointPointCount = 5;
    edit().Mode = CanvasModeCode::CreatorDrag;
    // The outline shows at once, as for a move of the pointer.
    m_context.showCoordinates(x, y);
    drag(x, y);
}

void CreatorBoxModes::drag(double x, double y) {
    if (mode() == CanvasModeCode::CreatorDrag)
        m_context.showDragOutline(x, y);
}

bool CreatorBoxModes::release(double x, double y) {
    if (mode() != CanvasModeCode::CreatorDrag)
        return true;
    // The move is measured from the press point, not from the box corner: a press at (10, 20)
    // released at (14, 17) moves the box by (4, -3).
    const double dx = x - edit().DownX;
    const double dy = y - edit().DownY;
    if (m_context.completions.DgMoveCreator(dx, dy, m_context.snap()))
        m_context.state.IsModified = true;
    // An empty band removes the outline from the overlay, whether or not the box was moved.
    edit().RubberBandCount = 0;
    edit().Mode = CanvasModeCode::CreatorWait;
    m_context.window.redraw();
    return true;
}

void CreatorBoxModes::dragPreview(PreviewBand& band) {
    if (band.edit().Mode == CanvasModeCode::CreatorDrag)
        band.boxFollowingPointer();
}
