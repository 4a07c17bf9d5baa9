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

// Puts the note once, where it says what it means: every note of the drawing
// (a free text "以下余白") goes, and one is added on the last printed page,
// in print order, that holds a person box, below its lowest box. A list of
// one printed page keeps it where DgAddMarginInfo puts it, just above the
// creator block; on a longer list it stands just under the lowest box of
// that page. When the lowest box reaches below DgAddMarginInfo's place and
// the last page follows, the note goes there instead; else just under the
// box. Without boxes it goes on the last page. Returns the note; opens no
// undo group and redraws nothing.
CanvasEntity* DgPlaceMarginInfo(DiagramState& state);
