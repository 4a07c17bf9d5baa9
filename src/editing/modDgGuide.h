#pragma once
// The inheritance guide lines of a selected person: one segment from the
// centre of the person's box to the box of every heir of the person's
// inheritances, solid for an accepted record and dotted for any other. They
// are no entities: they live in the edit state and the overlay paint draws
// them.
#include "drawing/DiagramState.h"

#include <cstdint>
#include <vector>

// Writes the segments of the person's records as decedent into guides from
// index 0 and returns their number: one per heir box ("VDRECT" on
// "AttrRect" with the heir's PersonID), in drawing order; an heir named by
// several records gets one segment, whose Kind follows the first of them in
// store order (0 when its condition is 1 承認, else 2). Each segment starts
// at the centre of the person's own box (the first in drawing order) and
// ends 10 units right of the heir box's corner at mid-height in horizontal
// writing (intDirection not 0), at mid-width 10 units below its corner in
// vertical writing. A person without a box, or without records, gives 0;
// entries beyond the count are left as they were. Changes nothing else;
// canvas and store errors reach the caller.
int16_t DgGetInheritanceGuide(const DiagramState& state, int16_t intDirection, int32_t lngPersonID,
                              std::vector<GuideLine>& guides);

// The edit state's guide lines rebuilt for the person in the state's
// writing direction (GuideLines and GuideLineCount); a person id below 1
// leaves none.
void DgShowInheritanceGuide(DiagramState& state, int32_t lngPersonID);
