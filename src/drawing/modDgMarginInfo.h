#pragma once
// The closing note "以下余白" of a statutory list, an ordinary free text (DgDataType::FreeText): one
// note for the whole list, just under the lowest box of the last printed page that holds a box
// (DgPlaceMarginInfo, below); DgAddMarginInfo writes it at a page's usual place (DgMarginInfoFromBottom).
// The note is horizontal whatever the writing direction.
#include "drawing/DiagramState.h"
#include "drawing/modDgPageFit.h"

#include <vector>

class CanvasEntity;

// The note's text, by which the print check knows the note as well.
inline const QString DgMarginInfoText = QStringLiteral("以下余白");

// How far above the page's foot the note's usual place is, in millimetres of
// paper: above the creator block on the last page, above the bottom margin
// on any other. A sum beyond 16 bits raises RuntimeError 6 (overflow).
int16_t DgMarginInfoFromBottom(const PaperSettingData& paper, bool isLastPage);

// Adds the note to the page (a page of state.Pages) and returns it. Opens no
// undo group and redraws nothing: the caller does. A margin sum beyond 16
// bits raises RuntimeError 6 (overflow) before anything is added.
CanvasEntity* DgAddMarginInfo(DiagramState& state, const PageArea& page, bool isLastPage);

// Puts the note once, where it says what it means: just under the lowest box
// of the last printed page, in print order, that holds a person box, one
// page or several. Where it would not print whole there (in the bottom
// margin, on the creator block), it goes to the top of the next printed
// page's printable area, or, on the last printed page, to DgAddMarginInfo's
// place. Without boxes it goes on the last page at DgAddMarginInfo's place.
// A drawing with one note (a free text "以下余白") keeps it, moved there
// (untouched when it stands there already); with several, all go and one is
// added. Returns the note; opens no undo group and redraws nothing.
CanvasEntity* DgPlaceMarginInfo(DiagramState& state);
// The same with the person boxes as PersonOutlines gives them.
CanvasEntity* DgPlaceMarginInfo(DiagramState& state, const std::vector<PersonOutline>& boxes);
// DgPlaceMarginInfo for a drawing that has a note, with the person boxes as
// PersonOutlines gives them: a drawing whose note the user deleted gets none.
// Returns the note, or null.
CanvasEntity* DgMoveMarginInfo(DiagramState& state, const std::vector<PersonOutline>& boxes);
