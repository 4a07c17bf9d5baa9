#pragma once
// A canvas region rendered to an image as a person would see it, at a fixed
// 10 pixels per millimetre, and the pixel under a drawing point. Set
// QUORVANE_RENDER_DIR to keep the images for a look (SaveForLook).
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QImage>
#include <QString>

struct Rendered {
    static constexpr double PixelsPerMm = 10.0;
    QImage image;
    CanvasViewTransform transform;
};

Rendered Render(const CanvasDocument& document, const CanvasBox& region);
QRgb PixelAt(const Rendered& r, const QPointF& drawing);
// Writes the image as fileName into QUORVANE_RENDER_DIR when that is set.
void SaveForLook(const Rendered& r, const QString& fileName);
