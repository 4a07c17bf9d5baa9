#pragma once
// The print drawing's relation lines: every relation line of the diagram
// broken into its straight segments, a double couple line as two parallel
// strokes with clean corners, every stroke cut to the printable area of each
// page, and, when asked, a hop wherever a non-vertical piece crosses a
// vertical relation line. The diagram's drawing is only read.
//
// This is the preview's builder; the main canvas's DgAddRelLine (which draws
// one relation between person boxes) takes the diagram state instead.
#include "output/PrintPreviewState.h"

#include <cstdint>

// Reads the single lines of RelationLine and the centre lines of
// RelationLineDbl (never the double lines' backgrounds) and adds to the print
// drawing, on Base in pen 7: the vertical pieces, then the non-vertical
// pieces, each one line entity that carries its hops (gaps bridged by half
// ellipses rising on +y, drawn solid at weight 20). An adopted
// child's line (line type 2) of an explanation diagram (figureType 0) prints
// with the adoption dash at weight 9; every other piece solid at weight 20.
// The printable areas read the state's pages, margins, scale and the footer
// the decorations recorded, so the decorations come first.
// crossingArcs 0: no hops. True when done; a failure shows the error box
// titled "DgAddRelLine" and gives False, keeping what was drawn.
bool DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                  const CanvasDocument& entities, uint8_t bytCrossingArcs);
