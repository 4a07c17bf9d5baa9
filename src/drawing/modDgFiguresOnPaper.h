#pragma once
// Free figures kept on a statutory list's paper: the printable area of each
// page, and the move that brings figures lying off it back inside.
#include "drawing/DiagramState.h"
#include "platform/canvas/CanvasTypes.h"

#include <vector>

// The printable area of every page of state.Pages, in page order, in drawing
// units: the page less the paper's margins at the diagram's scale; on the
// last page (FooterPageNo, page 1 when it names none) of a statutory list the
// creator block and the certification field below it replace the bottom
// margin.
std::vector<CanvasBox> DgPrintableAreas(const DiagramState& state);

// Brings every free figure (the entities of the layer FreeFigure; an arrow's
// shaft and head and the two strokes of a mark count as one figure) that does
// not lie wholly inside one printable area back inside one: the figures off
// the paper move together by the shortest shift that puts all of them inside
// the area nearest to them, so that they keep their arrangement; where they
// do not fit in one area together, each moves on its own into its nearest
// area (a figure larger than an area to its top-left corner). Figures inside
// stay. Returns the number of figures moved. Opens no undo group: the
// caller's edit holds the moves.
int DgBringFiguresOntoPaper(DiagramState& state);
