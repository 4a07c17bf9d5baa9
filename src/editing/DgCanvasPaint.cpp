/*
 * Paints the page layout and the editing overlay straight from the diagram state onto a paint
 * surface. The page paint goes page by page through frame, margins and decoration areas and puts
 * the grid dots last; the overlay adds band, circle, highlights, grips, area box and guide lines
 * in that order. A pen set once holds for the following lines, so moving a step can change its
 * colour. Paper lengths are divided by the drawing scale, while sizes meant to look the same at
 * every zoom are multiplied by the pixel size.
 */
#include "editing/DgCanvasPaint.h"

#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <vector>

namespace {

const QString LabelStyle = QStringLiteral("MSGothic");
constexpr int LabelPlacement = 8;
// Labels and grid dots only while a device pixel is below this many units.
constexpr double DetailPixelLimit = 1.0;
constexpr double GridStep = 4.0;

// The order is left, bottom, right, top, the same as in AreaBox.
void box(CanvasPaintSurface& paint, double left, double bottom, double right, double top) {
    paint.line({left, bottom}, {left, top});
    paint.line({left, top}, {right, top});
    paint.line({right, top}, {right, bottom});
    paint.line({right, bottom}, {left, bottom});
}

// A label written one character under the other, the k-th (from 1) at
// (x, top - 2 - 5k).
void verticalLabel(CanvasPaintSurface& paint, const QString& label, double x, double top) {
    // With top at 100, three characters land at y 93, 88 and 83. mid() counts from 0, hence k - 1.
    for (int k = 1; k <= label.size(); ++k)
        paint.text(label.mid(k - 1, 1), {x, top - 2 - 5.0 * k}, LabelStyle, 4.0, LabelPlacement);
}

// Dots are counted from the corner of the page extent, not of the visible box, so they keep their
// places while the view scrolls. Horizontal diagrams count from the top left, vertical ones from
// the top right.
void paintGrid(const DiagramState& state, CanvasPaintSurface& paint) {
    const CanvasBox& extent = state.Pages.Extents;
    const CanvasBox window = paint.visibleBox();
    const bool horizontal = !state.IsVertical();
    std::vector<QPointF> dots;
    // Starts one step inside and stops before the far edge, so the border gets no dots: an extent
    // from 0 to 12 has rows at 8 and 4.
    for (double y = extent.maxY - GridStep; y > extent.minY; y -= GridStep) {
        if (y > window.maxY)
            continue;
        // y only falls, so no later row can be visible again.
        if (y < window.minY)
            break;
        if (horizontal) {
            for (double x = extent.minX + GridStep; x < extent.maxX; x += GridStep) {
                if (x < window.minX)
                    continue;
                if (x > window.maxX)
                    break;
                dots.emplace_back(x, y);
            }
        } else {
            for (double x = extent.maxX - GridStep; x > extent.minX; x -= GridStep) {
                if (x > window.maxX)
                    continue;
                if (x < window.minX)
                    break;
                dots.emplace_back(x, y);
            }
        }
    }
    paint.setPixels(dots);
}

} // namespace

void VDStd1_PaintPages(const DiagramState& state, bool blnGridShown, CanvasPaintSurface& paint) {
    const PageGrid& grid = state.Pages;
    const PaperSettingData& paper = state.PaperSetting;
    // A scale of zero or less counts as 1, which keeps every division below finite.
    const double s = state.DrawScale > 0 ? state.DrawScale : 1.0;
    const bool list = state.IsStatutoryList();
    const bool horizontal = !state.IsVertical();
    const bool labels = paint.pixelSize() < DetailPixelLimit;
    const int across = std::max<int>(1, grid.SheetsAcross);
    const int down = std::max<int>(1, grid.SheetsDown);
    const int pages = static_cast<int>(grid.Areas.size());
    // Flag 0 means printed, and a page beyond the end of the flag list counts as printed too.
    auto printed = [&](int index) {
        return index >= static_cast<int>(grid.PrintFlags.size()) || grid.PrintFlags[index] == 0;
    };

    // A statutory list numbers its printed pages down each column in turn.
    std::vector<int> printedNo(pages, 0);
    // Ends as the total shown in the title labels, so the numbering has to be complete before the
    // first page is painted.
    int printedCount = 0;
    if (list) {
        for (int c = 0; c < across; ++c)
            for (int r = 0; r < down; ++r) {
                // Areas lie row by row while the numbers run down the columns. With two across and
                // two down the indices are visited as 0, 2, 1, 3; if index 2 is not printed,
                // indices 0, 1 and 3 get the numbers 1, 2 and 3. The grid may have more cells than
                // areas, hence the bound.
                const int index = r * across + c;
                if (index < pages && printed(index))
                    printedNo[index] = ++printedCount;
            }
    }

    for (int index = 0; index < pages; ++index) {
        const PageArea& page = grid.Areas[index];
        const int number = index + 1;
        const bool isPrinted = printed(index);
        // The last page is the footer page, which need not be the last one in Areas.
        const bool isLast = number == grid.FooterPageNo;

        paint.setPen(DgPaintPen::Solid, DgPaintPen::Page, 0);
        box(paint, page.x1, page.y1, page.x2, page.y2);

        // On the footer page of a list the certificate strip takes the place of the bottom margin.
        const double bottomGap = (list && isLast) ? paper.certifyWidth : paper.bottomMargin;
        paint.setPen(DgPaintPen::Dotted, DgPaintPen::Page, 0);
        box(paint, page.x1 + paper.leftMargin / s, page.y1 + bottomGap / s, page.x2 - paper.rightMargin / s,
            page.y2 - paper.topMargin / s);

        // Title and footer are tested separately, since one page may carry both.
        if (!list) {
            if (number == grid.TitlePageNo) {
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Page, 0);
                const QString label = QStringLiteral("表題欄");
                if (horizontal) {
                    // The insets follow the scale, but the depth of 18 and the label offsets are
                    // fixed in drawing units.
                    const double left = page.x1 + 20 / s;
                    const double right = page.x2 - 20 / s;
                    const double top = page.y2 - paper.titlePos / s;
                    box(paint, left, top - 18, right, top);
                    if (labels)
                        paint.text(label, {left + 2, top - 6}, LabelStyle, 4.0, LabelPlacement);
                } else {
                    // In a vertical diagram the title stands as a strip along the right edge, with
                    // titlePos measured from that edge; the footer strip further down stands at
                    // the left.
                    const double right = page.x2 - paper.titlePos / s;
                    const double top = page.y2 - 20 / s;
                    box(paint, right - 18, page.y1 + 20 / s, right, top);
                    if (labels)
                        verticalLabel(paint, label, right - 6, top);
                }
            }
            if (isLast) {
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Page, 0);
                const QString label = QStringLiteral("奥書欄");
                if (horizontal) {
                    const double left = page.x1 + 20 / s;
                    const double right = page.x2 - 20 / s;
                    const double bottom = page.y1 + paper.footerPos / s;
                    box(paint, left, bottom, right, bottom + 8);
                    if (labels)
                        paint.text(label, {left + 2, bottom + 8 - 6}, LabelStyle, 4.0, LabelPlacement);
                } else {
                    const double left = page.x1 + paper.footerPos / s;
                    const double top = page.y2 - 20 / s;
                    box(paint, left, page.y1 + 20 / s, left + 8, top);
                    if (labels)
                        verticalLabel(paint, label, left + 8 - 6, top);
                }
            }
        } else if (isPrinted) {
            paint.setPen(DgPaintPen::Solid, DgPaintPen::Page, 0);
            const double left = page.x1 + 20 / s;
            const double right = page.x2 - 20 / s;
            // The frame starts half a paper unit above titlePos and is 5 high: at scale 1, with y2
            // at 297 and titlePos 20, it spans 277.5 down to 272.5.
            const double top = page.y2 - (paper.titlePos - 0.5) / s;
            const double bottom = top - 5 / s;
            box(paint, left, bottom, right, top);
            if (labels) {
                QString label = QStringLiteral("タイトル欄");
                // A single printed page gets no number; the second of three reads "(2/3)".
                if (printedCount >= 2)
                    label += QStringLiteral(" (%1/%2)").arg(printedNo[index]).arg(printedCount);
                paint.text(label, {(left + right) / 2 - 10 / s, bottom + 0.1 / s}, LabelStyle, 4 / s, LabelPlacement);
            }
            if (isLast) {
                // Must stay the same rectangle that CreatorBoxModes::press tests, or presses would
                // not match the box on the screen.
                const double cLeft = page.x1 + grid.CreatorBoxOffset.x();
                const double cTop = page.y2 - grid.CreatorBoxOffset.y();
                const double cRight = cLeft + 108 / s;
                const double cBottom = cTop - paper.creatorHeight / s;
                box(paint, cLeft, cBottom, cRight, cTop);
                if (labels) {
                    paint.text(QStringLiteral("作成者欄"), {(cLeft + cRight) / 2 - 10 / s, (cTop + cBottom) / 2 - 2 / s},
                               LabelStyle, 4 / s, LabelPlacement);
                    paint.text(QStringLiteral("認証文貼付欄"), {(page.x1 + page.x2) / 2 - 10 / s, page.y1 + 20 / s},
                               LabelStyle, 4 / s, LabelPlacement);
                }
            }
        }

        // The cross of a non-printing page takes whatever pen is set now.
        if (!isPrinted) {
            paint.line({page.x1, page.y1}, {page.x2, page.y2});
            paint.line({page.x1, page.y2}, {page.x2, page.y1});
        }
    }

    // Comes after the pages so that the dots lie over them.
    if (blnGridShown && paint.pixelSize() < DetailPixelLimit)
        paintGrid(state, paint);
}

// Each figure is skipped when its part of the edit state is empty, so ending a command only has to
// reset that state. Lists are read up to the smaller of their count and their real size, because a
// count can be set to zero while old points remain behind it.
void VDStd1_PaintOverlay(DiagramState& state, CanvasPaintSurface& paint) {
    const CanvasEditState& e = state.EditState;
    const double p = paint.pixelSize();

    // One point alone makes no segment.
    const int bandCount = std::min<int>(e.RubberBandCount, static_cast<int>(e.RubberBand.size()));
    if (bandCount >= 2) {
        // About two device pixels wide at any zoom: a pixel size of 0.5 gives 1.01 units.
        paint.setPen(DgPaintPen::Solid, e.RubberBandPen, 2 * p + 0.01);
        for (int i = 0; i + 1 < bandCount; ++i)
            paint.line({e.RubberBand[i].x, e.RubberBand[i].y}, {e.RubberBand[i + 1].x, e.RubberBand[i + 1].y});
    }

    // A radius of 0 means that there is no temporary circle.
    if (e.TempCircleRadius > 0) {
        paint.setPen(DgPaintPen::Solid, e.RubberBandPen, 0);
        paint.circle({e.TempCircleX, e.TempCircleY}, e.TempCircleRadius);
    }

    if (const CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName)) {
        for (const CanvasEntity* entity : selection->items()) {
            // A member may have been deleted while still in the set; it gets no highlight.
            if (entity->isDeleted())
                continue;
            switch (entity->kind()) {
            case CanvasEntityKind::Rect: {
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Highlight, 3 * p + 0.01);
                // The insertion point serves as the corner from which width and height extend.
                const QPointF c = entity->insertionPoint();
                const double w = entity->width();
                const double h = entity->height();
                paint.line(c, {c.x(), c.y() + h});
                paint.line({c.x(), c.y() + h}, {c.x() + w, c.y() + h});
                paint.line({c.x() + w, c.y() + h}, {c.x() + w, c.y()});
                paint.line({c.x() + w, c.y()}, c);
                break;
            }
            case CanvasEntityKind::Polyline: {
                // The path itself, emphasised like the other highlights.
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Highlight, 3 * p + 0.01);
                const std::vector<QPointF>& v = entity->vertices();
                // Written as i + 1 < size, since size() - 1 would wrap around for an empty path.
                // The path is not closed here.
                for (size_t i = 0; i + 1 < v.size(); ++i)
                    paint.line(v[i], v[i + 1]);
                break;
            }
            case CanvasEntityKind::Text: {
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Highlight, 3 * p);
                // Only the edge between the first two corners is drawn, not the whole frame of the
                // text.
                const std::array<QPointF, 4> corners = entity->corners();
                paint.line(corners[0], corners[1]);
                break;
            }
            case CanvasEntityKind::Line:
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Highlight, 3 * p + 0.01);
                paint.line(entity->startPoint(), entity->endPoint());
                break;
            case CanvasEntityKind::Circle:
                paint.setPen(DgPaintPen::Solid, DgPaintPen::Highlight, 3 * p + 0.01);
                paint.circle(entity->center(), entity->radius());
                break;
            }
        }
    }

    const int grips = std::min<int>(e.GripCount, static_cast<int>(e.Grips.size()));
    if (grips > 0) {
        // Half the side of a grip: 4 device pixels, so a square grip measures 8 by 8 at any zoom.
        const double d = 4 * p;
        paint.setPen(DgPaintPen::Solid, DgPaintPen::Page, 0);
        const bool horizontal = !state.IsVertical();
        for (int c = 0; c < grips; ++c) {
            const double gx = e.Grips[c].x;
            const double gy = e.Grips[c].y;
            double dx = d;
            double dy = d;
            // The two end grips of a relation line stay square; the inner ones show the direction
            // in which they move.
            if (e.SelKind == DgDataType::RelationLine && c != 0 && c != grips - 1) {
                // Tall: the grip moves up and down; wide: left and right.
                const int q = horizontal ? c % 2 : (c + 1) % 2;
                if (q == 1)
                    dy = 2 * d;
                else
                    dx = 2 * d;
            }
            box(paint, gx - dx, gy - dy, gx + dx, gy + dy);
        }
    }

    if (e.AreaActive) {
        paint.setPen(DgPaintPen::Dotted, DgPaintPen::Highlight, 0);
        box(paint, e.AreaBox[0], e.AreaBox[1], e.AreaBox[2], e.AreaBox[3]);
    }

    const int guides = std::min<int>(e.GuideLineCount, static_cast<int>(e.GuideLines.size()));
    for (int i = 0; i < guides; ++i) {
        const GuideLine& g = e.GuideLines[i];
        // The line type comes from each guide line, so the pen is set anew for every one.
        paint.setPen(g.Kind, DgPaintPen::Guide, 0);
        paint.line({g.x1, g.y1}, {g.x2, g.y2});
    }
}
