#pragma once
// The zoom rules of the menu's 拡大 and 縮小, shared by the main canvas and the
// import dialog's drawing: zoom in stops at a fine pixel size, zoom out ends
// at the picture of everything instead of shrinking the pages further.
#include "platform/canvas/CanvasTypes.h"

namespace ViewZoom {

constexpr double InFactor = 0.7;
constexpr double OutFactor = 1.6;
// Drawing units per screen pixel below which zoom in does nothing.
constexpr double FinestPixelSize = 0.02;

// Zoom in is allowed at a pixel size of FinestPixelSize or more.
bool CanZoomIn(double pixelSize);

// True when zoom out should show everything: doubling the view (height and
// width in drawing units) would pass the page area with 10 % (or the
// spare given: 1.2 for 20 %) to spare in both directions.
bool ZoomOutShowsAll(double viewHeight, double viewWidth, const CanvasBox& pageExtent, double spare = 1.1);

} // namespace ViewZoom
