#pragma once
// The mapping between drawing millimetres (y upwards) and the pixels of a
// paint device (y downwards): a view centre, a pixel size and the device
// rectangle the view fills. The same mapping serves the screen, an image and
// a printer page.
#include "platform/canvas/CanvasTypes.h"

#include <QRectF>
#include <QTransform>

class CanvasViewTransform {
public:
    // The screen's resolution that "100 %" and line weights refer to when no
    // device says otherwise.
    static constexpr double ScreenDpi = 96.0;

    CanvasViewTransform() = default;
    // Drawing point `center` at the centre of `deviceRect`; `pixelSize` drawing
    // units per device pixel (> 0); `devicePixelsPerMm` is the device's own
    // resolution, used for line weights and hatch spacing, which are physical
    // sizes on the output.
    CanvasViewTransform(const QPointF& center, double pixelSize, const QRectF& deviceRect,
                        double devicePixelsPerMm = ScreenDpi / 25.4);
    // The drawing region (two corners, any order) fitted into `deviceRect`
    // with one scale for both axes, centred; the region's longer side (after
    // the aspect) fills the rectangle.
    static CanvasViewTransform fitting(const CanvasBox& region, const QRectF& deviceRect,
                                       double devicePixelsPerMm = ScreenDpi / 25.4);

    // Inline: a repaint maps every point of every entity on the device.
    QPointF toDevice(const QPointF& drawing) const {
        const QPointF mid = m_deviceRect.center();
        return QPointF(mid.x() + (drawing.x() - m_center.x()) / m_pixelSize,
                       mid.y() - (drawing.y() - m_center.y()) / m_pixelSize);
    }
    QPointF toDrawing(const QPointF& device) const;
    // Drawing units per device pixel.
    double pixelSize() const { return m_pixelSize; }
    double devicePixelsPerMm() const { return m_devicePixelsPerMm; }
    QPointF center() const { return m_center; }
    const QRectF& deviceRect() const { return m_deviceRect; }
    // The drawing region the device rectangle shows.
    CanvasBox visibleBox() const;
    // Drawing to device, for QPainter::setTransform.
    QTransform transform() const;

private:
    QPointF m_center;
    double m_pixelSize = 1.0;
    QRectF m_deviceRect{0, 0, 1, 1};
    double m_devicePixelsPerMm = ScreenDpi / 25.4;
};
