// The line and arrow tools.
#include "editing/FreeLineTool.h"

#include "editing/PreviewBand.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

// Collects the vertices of a line or arrow click by click and finishes the figure on a double
// click. That double click also starts a timer and stores its place, which the next release
// compares with its own to swallow the third click of a triple click.
void FreeLineTool::hover(double x, double y) {
    m_context.showToolPreview(x, y);
}

bool FreeLineTool::release(double x, double y) {
    // Asked before the timer is invalidated, since the answer depends on it. Clearing it
    // afterwards means one click at most is swallowed.
    const bool tripleClick = continuesDoubleClick(x, y);
    m_sinceFigure.invalidate();
    if (!tripleClick)
        collectPoint(x, y);
    return true;
}

void FreeLineTool::doubleClickRelease(double x, double y) {
    m_sinceFigure.invalidate();
    if (m_context.completions.DgAddFreeGeometry(x, y, m_context.snap(), true)) {
        edit().JointPointCount = 0;
        edit().RubberBandCount = 0;
        m_context.drawingChanged();
        m_sinceFigure.start();
        m_figureClick = QPointF(x, y);
    }
    FreeFigureTool::doubleClickRelease(x, y);
}

bool FreeLineTool::continuesDoubleClick(double x, double y) const {
    // Held joints mean a new line is already under way, so the click must count as a vertex.
    if (!m_sinceFigure.isValid() || m_context.edit().JointPointCount != 0)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The desktop gives the distance in pixels: 5 pixels at a pixel size of 0.2 reach 1.0 drawing
    // unit.
    const double reach = hints->mouseDoubleClickDistance() * m_context.pixelSize();
    return !m_sinceFigure.hasExpired(hints->mouseDoubleClickInterval()) &&
           QLineF(m_figureClick, QPointF(x, y)).length() <= reach;
}

void FreeLineTool::rightRelease(double x, double y) {
    CanvasEditState& e = edit();
    if (e.JointPointCount < 1) {
        FreeFigureTool::rightRelease(x, y); // nothing to cancel: the tool ends
        return;
    }
    // Cancels the line in progress; the tool stays for the next one.
    e.JointPointCount = 0;
    e.RubberBandCount = 0;
    m_context.window.refresh();
}

// The collected vertices and the pointer.
void FreeLineTool::toolPreview(PreviewBand& band, const PreviewText&) {
    const int n = band.joints();
    // The pointer takes one more point after the n joints, hence the strict limit.
    if (n < 1 || n >= CanvasEditState::MaxRubberBand) {
        band.none();
        return;
    }
    for (int j = 0; j < n; ++j)
        band.point(j, band.joint(j));
    band.point(n, band.landed());
    band.count(n + 1);
}
