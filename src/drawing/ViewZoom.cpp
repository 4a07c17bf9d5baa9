/*
 * Compares view sizes with fixed limits, without changing the view.
 */
#include "drawing/ViewZoom.h"

namespace ViewZoom {

bool CanZoomIn(double pixelSize) {
    return pixelSize >= FinestPixelSize;
}

bool ZoomOutShowsAll(double viewHeight, double viewWidth, const CanvasBox& pageExtent, double spare) {
    // At spare 1.1, a page area 200 high needs a view over 110.
    return 2 * viewHeight > spare * (pageExtent.maxY - pageExtent.minY) &&
           2 * viewWidth > spare * (pageExtent.maxX - pageExtent.minX);
}

} // namespace ViewZoom
