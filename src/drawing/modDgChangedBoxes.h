#pragma once
// Renewing only the person boxes a command changed, for commands after which
// every other box would come out of a renewal of all boxes as it stands.
#include "drawing/DiagramState.h"

#include <QVector>
#include <cstdint>

// Renews the boxes of the listed persons in the given order (ids the store
// does no longer hold are passed over); when one of them grew, moves what it
// would cover or touch out of its way and settles the drawing (DgSettleBoxes;
// not when `settle` is false: the caller settles its whole step); then tells the observer of those
// persons (their grid rows) and of the redraw, and sets CanUndo to 0, as the
// renewal of every box does. The caller knows which persons it changed (the
// store's journal tells) and vouches that its change alters no other box: a
// box shows its own person's record, that person's inheritance records and
// the representation chains through it. The share totals are the caller's
// to bring up to date first. The first box that cannot be renewed stops it
// with its run-time error.
void RenewListedPersonBoxes(DiagramState& state, const QVector<int32_t>& personIds, bool settle = true);
