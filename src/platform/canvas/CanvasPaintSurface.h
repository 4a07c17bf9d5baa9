#pragma once
// The paint object the canvas hands to the program's page and overlay
// paints: a pen, lines, circles, labels and grid dots in drawing
// coordinates. CanvasPainter implements it on a device; tests record the
// calls.
#include "platform/canvas/CanvasTypes.h"

#include <QPointF>
#include <QString>
#include <vector>

class CanvasPaintSurface {
public:
    virtual ~CanvasPaintSurface() = default;
    // The program's line-type code (0 solid, 2 dotted), a palette index and a
    // width in drawing units (0: the thinnest line of the device).
    virtual void setPen(int lineType, int colorIndex, double width) = 0;
    virtual void line(const QPointF& from, const QPointF& to) = 0;
    virtual void circle(const QPointF& center, double radius) = 0;
    // A label in the named text style, its box's lower-left corner at anchor;
    // the background stays transparent.
    virtual void text(const QString& string, const QPointF& anchor, const QString& styleName, double height,
                      int placement) = 0;
    // One black device pixel at each drawing point (the grid dots).
    virtual void setPixels(const std::vector<QPointF>& points) = 0;
    // Drawing units per device pixel.
    virtual double pixelSize() const = 0;
    // The part of the drawing the device shows.
    virtual CanvasBox visibleBox() const = 0;
};
