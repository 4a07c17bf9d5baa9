// The moves of a person's box and of the selected area.
#include "editing/BoxMoveModes.h"

#include "editing/PreviewBand.h"
#include "platform/canvas/CanvasEntity.h"

void BoxMoveModes::drag(double x, double y) {
    m_context.showDragOutline(x, y);
}

bool BoxMoveModes::release(double x, double y) {
    const double dx = x - edit().DownX;
    const double dy = y - edit().DownY;
    if (mode() == CanvasModeCode::PersonDrag)
        return releasePerson(dx, dy);
    releaseArea(dx, dy);
    return true;
}

// False when the selection holds no person box: the release stops there.
bool BoxMoveModes::releasePerson(double dx, double dy) {
    CanvasEntity* frame = m_context.firstSelected();
    if (!frame || frame->kind() != CanvasEntityKind::Rect)
        return false;
    const bool moved = m_context.completions.DgMoveAttr(*frame, dx, dy, m_context.snap());
    edit().RubberBandCount = 0;
    edit().Mode = CanvasModeCode::Select;
    if (moved)
        m_context.drawingChanged();
    else
        m_context.window.refresh();
    return true;
}

void BoxMoveModes::releaseArea(double dx, double dy) {
    const bool moved = m_context.completions.DgMoveAttrArea(dx, dy, m_context.snap());
    edit().RubberBandCount = 0;
    edit().Mode = CanvasModeCode::Select;
    if (moved)
        m_context.window.redraw(); // the area move has marked the diagram modified itself
    else
        m_context.window.refresh();
}

void BoxMoveModes::dragPreview(PreviewBand& band) {
    band.boxFollowingPointer();
}
