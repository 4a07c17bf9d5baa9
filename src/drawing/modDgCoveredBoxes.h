#pragma once
// Person boxes that grew (a diagram turned into a statutory list carries
// more lines per box, a renewal may add rows) push the boxes they now cover
// or touch out of the way.
#include "drawing/DiagramState.h"
#include "platform/canvas/CanvasTypes.h"

#include <QHash>
#include <cstdint>

// The frame of every person box in the drawing by person id, in drawing
// millimetres (the last frame of a person in drawing order).
QHash<int32_t, CanvasBox> PersonBoxExtents(const DiagramState& state);

// The frame of the person's box (the person's last in drawing order), or
// null when the person has none.
CanvasEntity* DgPersonFrame(const DiagramState& state, int32_t personId);

// Moves the person's box, its frame and its texts, by `by`; its relation
// lines stay as they are, for the caller to join anew.
void DgMovePersonBox(DiagramState& state, int32_t personId, const QPointF& by);

// Moves the boxes that boxes grown since `before` (PersonBoxExtents taken
// earlier) now cover or touch out from under them, and the boxes those moves
// cover or touch in turn, so that no two of these boxes overlap or touch;
// every other box stays where it is. A box missing from `before` counts as
// grown. In horizontal writing a covered box that stood beside the grown one (to its
// right, within its rows) moves right, any other down, except that one which
// stood wholly above it (it grew or was pushed down onto the mover) stays and
// the mover moves as if that box had covered it; in vertical writing the
// shorter of left and down. A move goes by whole grid units to one unit
// clear. Once the boxes are apart, a couple line that a box which grew or
// moved lies over without joining it (found among the lines of the boxes
// within three grid units of it) moves clear of it by the move a covered
// box would make, with the couple's boxes, their children's hanging from
// it and those children's lines, every line keeping its shape; what they
// then cover moves in turn. Then the relation lines of every box that grew
// or moved are joined to the boxes and couple lines as they now lie
// (DgRejoinLinesOfBoxes).
// The boxes a mover covers move in person id order. Linear in the boxes for
// a drawing of boxes of like size (a grid of the person boxes finds what a
// box covers). Opens no undo group: the caller's edit holds the moves.
// True when some box grew, moved or came since `before`; false when every
// box stands as it stood, which leaves the drawing as it was.
bool DgMoveCoveredBoxes(DiagramState& state, const QHash<int32_t, CanvasBox>& before);
