// The line and arrow tools.
#include "editing/FreeLineTool.h"

#include "editing/PreviewBand.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

void FreeLineTool::hover(double x, double y) {
    m_context.showToolPreview(x, y);
}

bool FreeLineTool::release(double x, double y) {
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
    if (!m_sinceFigure.isValid() || m_context.edit().JointPointCount != 0)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const double reach = hints->mouseDoubleClickDistance() * m_context.pixelSize();
    return !m_sinceFigure.hasExpired(hints->mouseDoubleClickInterval()) &&
           QLineF(m_figureClick, QPointF(x, y)).length() <= reach;
}

void FreeLineTool::rightRelease(double x, double y) {
    CanvasEditState& e = edit();
    if (e.JointPointCount < 1) {
        m_context.clearMode();
        return;
    }
    // Drops the last collected vertex; the band keeps the others and ends at
    // the pointer.
    const int16_t before = e.JointPointCount;
    e.JointPointCount = static_cast<int16_t>(before - 1);
    if (e.JointPointCount == 0) {
        e.RubberBandCount = 0;
    } else {
        if (e.RubberBand.size() < static_cast<size_t>(before))
            e.RubberBand.resize(before);
        for (int16_t i = 0; i < e.JointPointCount; ++i)
            e.RubberBand[i] = e.JointPoints[i];
        e.RubberBand[before - 1] = {x, y};
        e.RubberBandCount = before;
    }
    e.RubberBandPen = CanvasEditState::BandPen;
    m_context.window.refresh();
}

// The collected vertices and the pointer.
void FreeLineTool::toolPreview(PreviewBand& band, const PreviewText&) {
    const int n = band.joints();
    if (n < 1 || n >= CanvasEditState::MaxRubberBand) {
        band.none();
        return;
    }
    for (int j = 0; j < n; ++j)
        band.point(j, band.joint(j));
    band.point(n, band.landed());
    band.count(n + 1);
}
