// The placing of imported persons.
#include "editing/ImportPlaceMode.h"

#include "editing/PreviewBand.h"

void ImportPlaceMode::hover(double x, double y) {
    m_context.showToolPreview(x, y);
}

bool ImportPlaceMode::release(double x, double y) {
    if (!m_context.completions.ImportPerson(x, y, m_context.snap()))
        return true;
    CanvasEditState& e = edit();
    m_context.window.closeImportWindow();
    e.JointPointCount = 0;
    e.RubberBandCount = 0;
    e.Mode = CanvasModeCode::Select;
    m_context.window.redraw();
    m_context.window.setNavigation(QString());
    m_context.state.IsModified = true;
    return true;
}

// The import area (its two corners are joint points 0 and 1) with its
// first corner at the pointer.
void ImportPlaceMode::toolPreview(PreviewBand& band, const PreviewText&) {
    if (band.joints() < 2) {
        band.none();
        return;
    }
    const PointData q = band.landed();
    band.closedRect(q, q + (band.joint(1) - band.joint(0)));
}
