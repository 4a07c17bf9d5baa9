#pragma once
// The print drawing's copies of the diagram's person boxes and free figures,
// its palette, and single texts. The diagram's document is only read; every
// copy is a new entity of the print drawing.
#include "output/PrintPreviewState.h"

// Copies every palette entry of the diagram's canvas into the print drawing,
// so that colour indices mean the same in both.
void DgCopyPalette(PrintPreviewState& state, const CanvasPalette& source);

// Copies the person boxes of the diagram onto the print drawing's Base
// layer: every "VDRECT" of AttrRect, then every "VDTEXT" of AttrText by its
// PrintType (0 as it stands; 2 centred 15 mm right of its start and lowered
// by half the shift height; 3 lowered by half the shift height; others left
// out). The shift height is nameHeight raised to the tallest box text.
// frameMode: 0 no outline (pen 255, line type 5), 1 black, 2 the frame's own
// colour; in modes 1 and 2 a weight of 53 stays 53 and every other is 25.
// paintFlag 0 fills every box with 255, else with its own fill colour.
// True when done; a failure shows the error box titled "DgAddPerson" and
// gives False, keeping what was copied.
bool DgAddPerson(PrintPreviewState& state, const CanvasDocument& source, uint8_t frameMode, uint8_t paintFlag,
                 double nameHeight);

// Copies every entity of the diagram's FreeFigure layer with its full look,
// without extended data, onto Base. True when done; a failure shows the
// error box titled "DgAddFreeFigure" and gives False, keeping what was copied.
bool DgAddFreeFigure(PrintPreviewState& state, const CanvasDocument& source);

// Adds one text to the print drawing at (x, y) with the height, style and
// layer given, rotation 0 and the canvas's default colour.
CanvasEntity* DgAddText(PrintPreviewState& state, const QString& text, double x, double y, double height,
                        const QString& styleName, const QString& layerName);

// Restacks the composed print drawing by its layer table, so that the
// decorations, composed first, lie above the boxes and lines.
void DgSortPrintDrawing(PrintPreviewState& state);
