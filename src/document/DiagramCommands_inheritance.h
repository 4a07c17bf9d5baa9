#pragma once
// The inheritance side of the person commands (相続情報入力), over the
// session and without a window: which decedent the command works on, with
// its questions and messages, and the storing of the records the
// inheritance dialog returns. The window runs the dialog between the two.
//
// Questions and messages go through MsgBox (UiServices), titled "相続情報入力".
// A run-time error shows the error box titled with the function's name; the
// storing is then undone whole (store and drawing as before) and gives false.
#include "model/FamilyRecords.h"

#include <QVector>
#include <cstdint>

class DiagramSession;

namespace DiagramCommands {

// The checks before the inheritance dialog, in order: a parent-child loop
// stops the command; records of the older layout are asked about (the
// answer lands in blnOldRecords); the decedent is chosen from the selected
// person (lngSelPersonID, 0 for none) as the diagram kind allows; a living
// decedent without records is asked about. Returns the decedent's id, or 0
// when the command stops (after its message, or silently where nothing is
// to be said).
int32_t ChooseInheritanceDecedent(const DiagramSession& session, int32_t lngSelPersonID, bool& blnOldRecords);

// Stores what the dialog returned for lngDecedentID (the decedent the
// dialog ended on): with blnOldRecords every record of the diagram goes
// first; each returned record replaces the record with its id or is added;
// that decedent's records that were stored before and were not returned are
// removed; records of every other decedent stay. Then the orphaned records
// are asked about, the share totals and every box are renewed, CanUndo is
// cleared and the diagram is marked modified.
bool StoreInheritanceData(DiagramSession& session, int32_t lngDecedentID, const QVector<InheritanceData>& records,
                          int16_t intCount, bool blnOldRecords);

} // namespace DiagramCommands
