#include "drawing/ViewZoom.h"

namespace ViewZoom {

bool CanZoomIn(double pixelSize) {
    return pixelSize >= FinestPixelSize;
}

bool ZoomOutShowsAll(double viewHeight, double viewWidth, const CanvasBox& pageExtent) {
    return 2 * viewHeight > 1.1 * (pageExtent.maxY - pageExtent.minY) &&
           2 * viewWidth > 1.1 * (pageExtent.maxX - pageExtent.minX);
}

} // namespace ViewZoom
