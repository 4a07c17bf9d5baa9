#pragma once
// Person boxes of a drawing that the store holds no person for: a drawing
// and a person database that do not belong together (a damaged or mixed-up
// diagram folder). Nothing else ever finds or removes such a box, since
// every command starts from a person, so the data check lists them and
// offers to remove them.
#include "drawing/DiagramState.h"
#include "model/FamilyRecords.h"

#include <QVector>
#include <cstdint>
#include <vector>

// The person ids of the drawing's person frames (rectangles on AttrRect)
// that name no stored person, each once, in drawing order.
std::vector<int32_t> DgBoxesWithoutPerson(const DiagramState& state);

// One data-check line per such box ("家族関係", naming the id it carries),
// appended to results.
void DgCheckBoxesWithoutPerson(const std::vector<int32_t>& ids, QVector<CheckResultData>& results);

// Removes every entity carrying one of those ids as its person (frames and
// their texts) as one undo step; returns how many entities went.
int DgDeleteBoxesWithoutPerson(DiagramState& state, const std::vector<int32_t>& ids);
