#pragma once
// The page grid: at most a few sheets of paper laid over the unbounded
// drawing plane, their numbering, and the picks that choose the title page,
// the last page and the non-printing pages.
//
// Contract:
// - Drawing units, y upwards. Row 0 is the top row; the grid grows downwards,
//   rightwards from the origin in horizontal writing and leftwards in
//   vertical writing, so page 1 touches the origin with its top-left
//   (horizontal) or top-right (vertical) corner.
// - Page n (from 1) is row (n - 1) / SheetsAcross, column (n - 1) %
//   SheetsAcross; grid.Areas and grid.PrintFlags are held row by row.
// - The page arithmetic is 16-bit: a pitch or a multiple of it beyond 32767
//   throws the overflow RuntimeError, which reaches the calling command.
#include "drawing/DiagramState.h"

#include <cstdint>

// The kinds of a page pick.
namespace PagePick {
constexpr int16_t TitlePage = 0;   // make it the title page (printed)
constexpr int16_t LastPage = 1;    // make it the last page (printed)
constexpr int16_t NotPrinted = 2;  // toggle its non-printing flag
} // namespace PagePick

// The distance from one page to the next: the page plus a margin of 4, put on
// the grid of 4 (a page of 210 gives 216).
int16_t PagePitch(int16_t intPageSize);

// Rebuilds the page rectangles for intSheetsDown x intSheetsAcross pages of
// intWidth x intHeight units and recomputes grid.Extents; sets the two counts.
// Leaves the print flags, the title and last page and the creator position
// alone (every caller sets those itself). Counts below 1 throw the
// subscript RuntimeError and change nothing.
void DgMakePageArea(PageGrid& grid, int16_t intDirection, int16_t intWidth, int16_t intHeight,
                    int16_t intSheetsDown, int16_t intSheetsAcross);

// The number of the first page (in page order) that contains the point, edges
// included; 0 when the point lies in a gap or outside the grid.
int16_t DgFindPage(const PageGrid& grid, double x, double y);

// Applies a pick (PagePick) to the page under the point. A title or last page
// is always printed. Toggling the last page, or the title page of an
// explanation diagram (intDiagramType 0), to non-printing is refused. True
// when a page was hit and changed; a miss, a refusal or an unknown kind
// changes nothing and gives False.
bool DgAppointPage(PageGrid& grid, int16_t intDiagramType, double x, double y, int16_t intKind);

// Puts the statutory list's creator box (grid.CreatorBoxOffset) at its
// default place on the last page (page 1 when FooterPageNo names no page of
// the grid): 123/scale left of the page's right edge and (creator-block
// height + creator position)/scale above its bottom edge. Throws the
// subscript RuntimeError when no grid has been built.
void DgSetCreatorDefaultPos(PageGrid& grid, const PaperSettingData& paper, double dblDrawScale);
