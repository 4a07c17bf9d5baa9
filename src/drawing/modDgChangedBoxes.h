#pragma once
// Renewing only the person boxes a command changed, for commands after which
// every other box would come out of a renewal of all boxes as it stands.
#include "drawing/DiagramState.h"

#include <QSet>
#include <QVector>
#include <cstdint>

// Recomputes the share totals, then renews in store order the box of every
// person whose stored record differs from its copy in `before` (the store's
// person list taken before the change: a shared copy, cheap to take), of
// every person not in `before`, and of the persons in `touched`; tells the
// observer of those persons (their grid rows) and of the redraw, and sets
// CanUndo to 0, as the renewal of every box does. The caller vouches that
// its change alters no other box: a box shows its own person's record, that
// person's inheritance records and the representation chains through it.
// The first box that cannot be renewed stops it with its run-time error.
void RenewChangedPersonBoxes(DiagramState& state, const QVector<PersonData>& before, const QSet<int32_t>& touched);

// Renews the boxes of the listed persons in the given order (ids the store
// does no longer hold are passed over), then tells the observer of those
// persons and of the redraw and sets CanUndo to 0, as RenewChangedPersonBoxes
// does; for a command that knows which persons it changed. The share totals
// are the caller's to bring up to date first.
void RenewListedPersonBoxes(DiagramState& state, const QVector<int32_t>& personIds);
