#pragma once
// The one step that ends every command placing, growing or moving person
// boxes (the conversion to a statutory list, adding, editing and relating
// persons, the renewals of the inheritance settings, the paper settings and
// the alignment), so that whatever the command, the drawing is left the
// same way: no box on another, every line joined and in sight and, on a
// statutory list, every box on its pages and the list closed just below
// its lowest box.
#include "drawing/DiagramState.h"
#include "platform/canvas/CanvasTypes.h"

#include <QHash>
#include <cstdint>

// How much of a statutory list the settling step looks at.
enum class DgSettleScope {
    // The boxes the step grew, moved or added, and what they reach; the
    // closing note follows the boxes when the step changed one (a list
    // whose note the user deleted gets none).
    Step,
    // As Step, and besides every box standing on the creator block or the
    // certification band looks for room, and the list gets its one closing
    // note just below its lowest box: for the commands that lay out the
    // whole list or its pages anew (the conversion, 用紙設定, 人物整列).
    WholeList,
};

// Settles the drawing after a step; `before` is PersonBoxExtents taken
// before the step (a box missing from it counts as added; a box whose frame
// is as it was counts as untouched by the step). In order:
// 1. what the boxes the step grew, moved or added cover or touch moves out of
//    their way, and so do the couples (with their children) whose couple line
//    those boxes now lie over, and their lines are joined anew
//    (DgMoveCoveredBoxes); on any diagram;
// and on a statutory list in horizontal writing:
// 2. those boxes are kept whole on the printed pages (DgKeepBoxesOnListPages);
// 3. a box of the step still not whole in a page's room (with WholeList any
//    box on the creator block or the certification band) moves to the nearest place of
//    its page where it lies whole, on no other box and no line it does not
//    join, and from where its own lines run under no other box and, where
//    both their ends print, bend nowhere outside the printable areas (up or
//    beside before down or back); where the page has no such place it
//    stays, for the check before printing to name;
// 4. the closing note goes just below the lowest box (DgMoveMarginInfo,
//    DgPlaceMarginInfo).
// Every pass that grows or moves a box joins its relation lines anew where it
// leaves it (DgRejoinLinesOfBoxes): a parent-child line that would run under
// a box it does not join, that box's or another's, is routed afresh, round
// the boxes where need be, so that printed without frames no box hides it.
// The box outlines are taken once for steps 2 to 4 and follow the moves.
// Opens no undo group and redraws nothing; the first box that cannot be
// renewed stops it with its run-time error.
void DgSettleBoxes(DiagramState& state, const QHash<int32_t, CanvasBox>& before,
                   DgSettleScope scope = DgSettleScope::Step);
