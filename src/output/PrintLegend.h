#pragma once
// The print legend: on one printed page of an explanation diagram printed
// with coloured person boxes, a small key of the four box fill colours
// ("被相続人", "相続人", "死亡", "相続人（死亡）") in the chosen corner, kept
// clear of the title block and the footer the decorations recorded and
// inside the band between the two lines the title and footer frames run
// between.
#include "output/PrintPreviewState.h"

#include <cstdint>

// Draws the legend on the Decoration layer of page intPageID (an index into
// the state's pages), when that page prints (flag 0); nothing for any other
// index. intWriteDirection 0: four columns side by side (vertical labels),
// else four rows one under the other. bytLegendPos names the corner: 1 lower
// left / lower right, 2 lower right / upper right, 3 upper left / lower left
// (vertical / horizontal writing). The boxes (3 by 6 or 6 by 3, a pitch of
// 4) and the labels (3.0 high) are drawing units; the distances from the
// page edges are paper millimetres divided by the scale. Along its labels
// the legend ends on the line 20 paper mm inside the page edge that the
// title and footer frames end on. Errors pass to the caller.
void DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos, int16_t intPageID);

// The page the paper settings give the legend, as an index into the print's
// pages: the title page for the corner beside the title (2), the footer
// page for the others; the other of the two when that one names no page
// (-1), and the first page when neither does.
int16_t LegendPageIndex(uint8_t bytLegendPos, int16_t intTitlePageID, int16_t intFooterPageID);
