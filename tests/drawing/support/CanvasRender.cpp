/*
 * Draws a canvas region to an image and reads single pixels back through the same view transform,
 * so that a test can name a point in drawing units.
 */
#include "drawing/support/CanvasRender.h"

#include "platform/canvas/CanvasPainter.h"

#include <QDir>
#include <QtMath>

Rendered Render(const CanvasDocument& document, const CanvasBox& region) {
    const double ppm = Rendered::PixelsPerMm;
    const QSize size(qRound((region.maxX - region.minX) * ppm), qRound((region.maxY - region.minY) * ppm));
    Rendered r;
    // Pixels per millimetre times 25.4 gives pixels per inch: 10 becomes 254.
    r.image = renderCanvasImage(document, region, size, ppm * 25.4);
    r.transform = CanvasViewTransform::fitting(region, QRectF(QPointF(0, 0), QSizeF(size)), ppm);
    return r;
}

QRgb PixelAt(const Rendered& r, const QPointF& drawing) {
    const QPointF p = r.transform.toDevice(drawing);
    // Floor picks the pixel that holds the point: 12.9 lies in pixel 12.
    return r.image.pixel(qFloor(p.x()), qFloor(p.y()));
}

void SaveForLook(const Rendered& r, const QString& fileName) {
    const QByteArray dir = qgetenv("QUORVANE_RENDER_DIR");
    if (!dir.isEmpty())
        r.image.save(QDir(QString::fromLocal8Bit(dir)).filePath(fileName));
}
