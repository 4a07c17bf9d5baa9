#pragma once
// Renewing person boxes after the store changed: one box in place, the chain
// of inheritance records that goes with a removed one, and every box at once.
#include "drawing/DiagramState.h"
#include "drawing/modDgSettle.h"
#include "platform/canvas/CanvasTypes.h"

#include <QHash>
#include <cstdint>


// Brings the person's box up to date in place: the frame keeps its corner
// point, the person's existing texts are reused in drawing order before new
// ones are added, surplus ones are deleted. The frame is recoloured by role
// (decedent 15; heir of an accepted record 53 living, 52 deceased; others 255
// or 254) and sized to the new lines; in a statutory list the applicant's box
// gets "(申出人)" beside its last name line, or on a line of its own when
// that line is wider than 60. The ends of the joined relation lines are then
// pulled back into the frame. A person without a box gets one at the origin.
// The frame found is the last one in drawing order with the person's id.
// The renewal is
// whole or not at all: a run-time error (texts that cannot be laid out)
// leaves the box as it was and passes to the caller; CanUndo is then 0.
// With fullRows a statutory list's box keeps its addresses at their usual
// width wherever it lies (GetPersonBoxRows).
void RenewPersonBox(DiagramState& state, const PersonData& person, bool fullRows = false);
// RenewPersonBox for a caller that goes on after a failed box: returns
// true, or after a run-time error shows the box "DgRenewPerson" and returns
// false, the box as it was.
bool DgRenewPerson(DiagramState& state, const PersonData& person);

// Removes the inheritance record and, when its heir thereby stops being an
// heir, the records in which that heir passed an estate on, and so on down
// the chain; each heir met is renewed on the way. A record whose heir id is 0
// or below takes nothing else with it. Store and box errors reach the caller.
void DeleteInheritanceChain(DiagramState& state, const InheritanceData& record);

// The renew-all command (属性更新): recomputes every person's share total,
// renews every person's box in store order, settles the drawing
// (DgSettleBoxes: what the grown boxes would cover or touch moves out of
// their way, their lines are joined anew and a list is kept on its pages),
// tells the observer of every
// person (their grid rows) and of the redraw, and sets CanUndo to 0. Linear in the drawing: the joined lines of all boxes
// are gathered once and boxes are found through the document's index.
// A failed box shows its box and keeps its old look; the others go on.
void mnuMapRenewAttr_Click(DiagramState& state);
// The same for a command that is whole or not at all: the first box that
// cannot be renewed stops it with its run-time error. `scope` is the
// settling step's: a conversion settles its new list whole.
void RenewAllPersonBoxes(DiagramState& state, DgSettleScope scope = DgSettleScope::Step);
