// Empty until the builders are written: the print drawing gets nothing from
// them yet.
#include "output/PrintBuildersPending.h"

bool DgAddRelLine(PrintPreviewState&, int16_t, int16_t, const CanvasDocument&, uint8_t) {
    return false; // nothing copied
}

void DgAddLegend(PrintPreviewState&, int16_t, uint8_t) {}
