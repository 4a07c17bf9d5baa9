#pragma once
// The closing note "以下余白" of a statutory list's page, an ordinary free
// text (DgDataType::FreeText): written just above
// the creator block on the last page, just above the bottom margin on any
// other page. The note is horizontal whatever the writing direction.
#include "drawing/DiagramState.h"

class CanvasEntity;

// Adds the note to the page (a page of state.Pages) and returns it. Opens no
// undo group and redraws nothing: the caller does. A margin sum beyond 16
// bits raises RuntimeError 6 (overflow) before anything is added.
CanvasEntity* DgAddMarginInfo(DiagramState& state, const PageArea& page, bool isLastPage);
