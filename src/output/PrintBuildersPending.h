#pragma once
// The print drawing's builders that are not written yet: the relation lines
// and the legend. Each takes the preview state and then its arguments in the
// order the print command hands them over, and for now leaves the print
// drawing as it is.
#include "drawing/PrintSettingData.h"
#include "output/PrintPreviewState.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The diagram's relation lines cut to the pages; bytCrossArc not 0 draws
// hops at crossings. True when the copy completed.
bool DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                  const CanvasDocument& source, uint8_t bytCrossArc);

// The colour legend in the corner bytLegendPos (1, 2 or 3) of every printed page.
void DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos);
