/*
 * Turns a saved diagram's settings into page geometry and draws the frames and box outlines of the
 * import window. ReadImportSettings comes first, since PaintImportPages works from the page areas,
 * margins and scale it fills in. The overlay and the window selection both measure boxes with
 * RectExtent, so the outline drawn is also the extent tested. No state is kept between calls.
 */
#include "folders/ImportDiagramView.h"

#include "document/DataIni.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "folders/ImportHandOver.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <algorithm>
#include <limits>

namespace {

// Limit for each direction of the page grid: a stored count of 0 becomes 1, and 7 becomes 3.
constexpr int16_t MaxSheets = 3;

void box(CanvasPaintSurface& paint, double left, double bottom, double right, double top) {
    paint.line({left, bottom}, {left, top});
    paint.line({left, top}, {right, top});
    paint.line({right, top}, {right, bottom});
    paint.line({right, bottom}, {left, bottom});
}

void outline(CanvasPaintSurface& paint, const CanvasEntity& rect) {
    const CanvasBox e = RectExtent(rect);
    box(paint, e.minX, e.minY, e.maxX, e.maxY);
}

// A null set draws nothing, and entities other than rectangles are skipped.
void outlineBoxes(CanvasPaintSurface& paint, const CanvasSelectionSet* set) {
    if (!set)
        return;
    for (const CanvasEntity* entity : set->items())
        if (entity->typeName() == QLatin1String("VDRECT"))
            outline(paint, *entity);
}

} // namespace

ImportDiagramSettings ReadImportSettings(const QString& strIniFile) {
    const DataIniRecord r = DataIni::Read(strIniFile);
    ImportDiagramSettings s;
    s.Version = r.Version;
    s.Name = r.Name;
    s.Direction = r.Direction;
    PaperSettingData& p = s.Paper;
    p.paperCode = r.Paper.paperCode;
    p.orientation = r.Paper.orientation;
    p.leftMargin = r.Paper.leftMargin;
    p.topMargin = r.Paper.topMargin;
    p.rightMargin = r.Paper.rightMargin;
    p.bottomMargin = r.Paper.bottomMargin;
    // A stored 150 gives 1.5. The fallback to 1.0 matters because the margins are later divided by
    // this value.
    const double scale = r.ScalePercent / 100.0;
    s.Scale = scale > 0 ? scale : 1.0;
    const int16_t down = r.SheetsDown;
    const int16_t across = r.SheetsAcross;
    // Needs the final scale, so it follows the fallback above. Height comes before width here,
    // while DgMakePageArea takes width first.
    GetPaperExtents(p.paperCode, p.orientation, s.Scale, p.paperHeight, p.paperWidth);
    // The same grid the diagram prints by, so that a box shows on the page it
    // prints on.
    DgMakePageArea(s.Pages, s.Direction, p.paperWidth, p.paperHeight, std::clamp<int16_t>(down, 1, MaxSheets),
                   std::clamp<int16_t>(across, 1, MaxSheets));
    return s;
}

void PaintImportPages(const ImportDiagramSettings& settings, CanvasPaintSurface& paint) {
    const PaperSettingData& p = settings.Paper;
    const double s = settings.Scale;
    for (const PageArea& page : settings.Pages.Areas) {
        paint.setPen(ImportPen::Solid, ImportPen::Page, 0);
        box(paint, page.x1, page.y1, page.x2, page.y2);
        paint.setPen(ImportPen::Dashed, ImportPen::Page, 0);
        // Y grows upward, so the bottom margin is added to y1 and the top one taken from y2. A 10
        // mm margin at scale 0.5 lies 20 units inside the frame.
        box(paint, page.x1 + p.leftMargin / s, page.y1 + p.bottomMargin / s, page.x2 - p.rightMargin / s,
            page.y2 - p.topMargin / s);
    }
}

void PaintImportOverlay(const CanvasSelectionSet* checked, const CanvasSelectionSet* highlight, bool blnDragging,
                        const QPointF& corner1, const QPointF& corner2, CanvasPaintSurface& paint) {
    paint.setPen(ImportPen::Solid, ImportPen::Checked, 4 * paint.pixelSize());
    outlineBoxes(paint, checked);
    // Drawn after the checked boxes and narrower, so a box in both sets shows both colours.
    paint.setPen(ImportPen::Solid, ImportPen::Highlight, 2.5 * paint.pixelSize());
    outlineBoxes(paint, highlight);
    if (blnDragging) {
        paint.setPen(ImportPen::Dashed, ImportPen::Highlight, 0);
        box(paint, corner1.x(), corner1.y(), corner2.x(), corner2.y());
    }
}

std::vector<CanvasEntity*> ImportBoxesInWindow(const CanvasDocument& document, const QPointF& corner1,
                                               const QPointF& corner2) {
    // The corners may come in any order: (8, 2) and (3, 7) give the window 3 to 8 by 2 to 7.
    const CanvasBox window{std::min(corner1.x(), corner2.x()), std::min(corner1.y(), corner2.y()),
                           std::max(corner1.x(), corner2.x()), std::max(corner1.y(), corner2.y())};
    std::vector<CanvasEntity*> inside;
    for (CanvasEntity* entity : document.indexes().entitiesInBox(DgLayer::AttrRect, window)) {
        if (entity->typeName() != QLatin1String("VDRECT"))
            continue;
        const CanvasBox e = RectExtent(*entity);
        // Overlap is not enough: a box from 2 to 6 is left out of a window from 3 to 9.
        if (e.minX >= window.minX && e.maxX <= window.maxX && e.minY >= window.minY && e.maxY <= window.maxY)
            inside.push_back(entity);
    }
    return inside;
}
