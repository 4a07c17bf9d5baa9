#pragma once
// The pixels the raster engine sets for an axis-aligned rectangle drawn
// aliased at device coordinates: its solid fill, and its frame of a one-pixel
// solid pen with flat caps. A zoomed-out drawing is thousands of boxes a few
// pixels wide, and writing these pixels directly costs a fraction of a
// painter call per box; the results must be the very pixels the painter sets
// (the painter's tests compare them over rectangles on and off the pixel
// grid).
//
// Contract: the rectangle is normalized (width and height not negative), in
// device pixels, and lies inside the device so that nothing is clipped; the
// spans come in the order they are to be written and may overlap.
#include "platform/canvas/CanvasHairlineWalk.h"

#include <QRect>
#include <QRectF>

namespace CanvasRectSpans {

// The block of pixels a solid fill sets; empty when it sets none.
QRect fill(const QRectF& rect);

// The pixels of the frame, as rows and columns of pixels, aslant where a
// box smaller than a pixel has the engine draw its bottom from the top right
// corner; false (and the spans of no use) for a box of no height, left to
// the painter.
using Spans = CanvasHairlineWalk::Spans;
bool frame(const QRectF& rect, Spans& spans);

} // namespace CanvasRectSpans
