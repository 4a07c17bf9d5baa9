#pragma once
// The print legend: on every printed page of an explanation diagram printed
// with coloured person boxes, a small key of the four box fill colours
// ("被相続人", "相続人", "死亡", "相続人（死亡）") in the chosen corner, kept
// clear of the title block and the footer the decorations recorded.
#include "output/PrintPreviewState.h"

#include <cstdint>

// Draws the legend on the Decoration layer of every page whose flag is 0.
// intWriteDirection 0: four columns side by side (vertical labels), else four
// rows one under the other. bytLegendPos names the corner: 1 lower left /
// lower right, 2 lower right / upper right, 3 upper left / lower left
// (vertical / horizontal writing). The boxes (3 by 6 or 6 by 3, a pitch of 4)
// and the labels (3.0 high) are drawing units; the distances from the page
// edges are paper millimetres divided by the scale. Errors pass to the caller.
void DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos);
