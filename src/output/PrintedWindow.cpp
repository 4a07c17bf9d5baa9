/*
 * Shrinks a page's area by the paper margins, converted to drawing millimetres; the page's two
 * corners may come in either order.
 */
#include "output/PrintedWindow.h"

#include <algorithm>

CanvasBox PrintedWindow(const PrintPreviewState& print, const PageArea& page) {
    double top = print.margins.top;
    // A statutory list's title stands above the top margin.
    if (print.figureType == 1 && top > print.margins.titlePosition - 1)
        top = print.margins.titlePosition - 1;
    // At a scale of 0.5, a 10 mm margin takes 20 drawing millimetres.
    const double s = print.scale;
    return {std::min(page.x1, page.x2) + print.margins.left / s, std::min(page.y1, page.y2) + print.margins.bottom / s,
            std::max(page.x1, page.x2) - print.margins.right / s, std::max(page.y1, page.y2) - top / s};
}
