#pragma once
// Moving person boxes on the canvas with the relation lines joined to them:
// one picked box (canvas mode 102) or everything the area selection took
// (mode 121). Each move that happens is one undo step (CanUndo 1); a refused
// move opens no undo group and changes nothing.
//
// Contract:
// - dx, dy are the drag vector in drawing units (release minus press).
// - A line's end segment keeps its direction: vertical in vertical writing
//   (the vertex next to an end has the end's x), horizontal in horizontal
//   writing (it has the end's y).
// - Lines hanging from a couple line (HJointLine) whose couple line was
//   reshaped are put back onto it inside the same undo step.
// - A run-time error puts the drawing back as it was, shows the error box
//   titled with the procedure's name and gives false.
#include "drawing/DiagramState.h"

class CanvasEntity;

// Moves the person box of the frame (the frame and every text with its
// PersonID) by (dx, dy); with blnSnap the vector is corrected so that the
// frame's position point lands on the grid. Each relation line with an end on
// the frame gets that end moved and only the neighbouring vertex's one
// coordinate along; the lines hanging from it are put back on it. The
// person's inheritance guide lines are rebuilt at the new place. False for a
// frame without PersonID or a zero move (also after snapping). IsModified is
// the caller's.
bool DgMoveAttr(DiagramState& state, CanvasEntity& frame, double dx, double dy, bool blnSnap);

// Moves the selection ("Selection") by (dx, dy): the person boxes of its
// frames with their texts, its free figures as they are, and the relation
// lines by which of their ends move: a line with both ends on moved boxes
// (or hanging from a couple line that moves whole) moves whole; a line with
// only its first end on a moved box takes that end along (a single line also
// its first bends, across the end segment; a double line keeps them); a line
// with only its last end moving takes that end and its neighbour's one
// coordinate. With blnSnap the vector is corrected so that the area box's
// top corner on the side where writing starts (top right in vertical, top
// left in horizontal writing) lands on the grid. The area box moves by the
// applied vector; IsModified becomes true. False for an empty selection or
// a zero move (also after snapping).
bool DgMoveAttrArea(DiagramState& state, double dx, double dy, bool blnSnap);
