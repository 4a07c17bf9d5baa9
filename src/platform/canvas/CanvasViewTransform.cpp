/*
 * Holds one linear mapping, fixed at construction, and derives the inverse point mapping, the
 * shown region and the painter matrix from it. The formulas share the rectangle's centre as anchor
 * and flip y, so a change to one must be carried into the others and into toDevice.
 */
#include "platform/canvas/CanvasViewTransform.h"

#include <algorithm>
#include <cmath>

// NaN fails the > 0 tests as well, so the divisions by m_pixelSize elsewhere need no guard.
CanvasViewTransform::CanvasViewTransform(const QPointF& center, double pixelSize, const QRectF& deviceRect,
                                         double devicePixelsPerMm)
    : m_center(center), m_pixelSize(pixelSize > 0 ? pixelSize : 1.0), m_deviceRect(deviceRect),
      m_devicePixelsPerMm(devicePixelsPerMm > 0 ? devicePixelsPerMm : ScreenDpi / 25.4) {}

CanvasViewTransform CanvasViewTransform::fitting(const CanvasBox& region, const QRectF& deviceRect,
                                                 double devicePixelsPerMm) {
    const double w = std::abs(region.maxX - region.minX);
    const double h = std::abs(region.maxY - region.minY);
    const double byWidth = deviceRect.width() > 0 ? w / deviceRect.width() : 0;
    const double byHeight = deviceRect.height() > 0 ? h / deviceRect.height() : 0;
    // The larger ratio wins so that both sides fit: a 200 x 100 region in a 100 x 100 rectangle
    // gives max(2, 1) = 2, and its height takes 50 pixels.
    double pixelSize = std::max(byWidth, byHeight);
    if (pixelSize <= 0)
        pixelSize = 1.0;
    const QPointF center((region.minX + region.maxX) / 2, (region.minY + region.maxY) / 2);
    return CanvasViewTransform(center, pixelSize, deviceRect, devicePixelsPerMm);
}

QPointF CanvasViewTransform::toDrawing(const QPointF& d) const {
    const QPointF mid = m_deviceRect.center();
    return QPointF(m_center.x() + (d.x() - mid.x()) * m_pixelSize, m_center.y() - (d.y() - mid.y()) * m_pixelSize);
}

CanvasBox CanvasViewTransform::visibleBox() const {
    const double halfW = m_deviceRect.width() * m_pixelSize / 2;
    const double halfH = m_deviceRect.height() * m_pixelSize / 2;
    return {m_center.x() - halfW, m_center.y() - halfH, m_center.x() + halfW, m_center.y() + halfH};
}

QTransform CanvasViewTransform::transform() const {
    const QPointF mid = m_deviceRect.center();
    const double k = 1.0 / m_pixelSize;
    return QTransform(k, 0, 0, -k, mid.x() - m_center.x() * k, mid.y() + m_center.y() * k);
}
