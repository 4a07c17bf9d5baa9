// The old-law heirs and the statutory shares, which the automatic setting
// runs by the kind chosen; they are built beside the share command.
#include "inheritance/HeirTable.h"

// Intent: the house heir (家督相続人) of kinds 2 and 3, the candidate of HouseCandidateRow.
void HeirTable::SetInheritanceHouse() {}
// Intent: the house heir by 入夫婚姻, the first living married spouse.
void HeirTable::SetInheritanceMarriage() {}
// Intent: the estate heirs (遺産相続人), descendants' lines by OpenLineFlags, else spouse, else nearest ascendants.
void HeirTable::SetInheritanceLegacy() {}
// Intent: the statutory shares of the current law.
void HeirTable::CalcRate() {}
// Intent: the share of house succession.
void HeirTable::CalcRateHouse() {}
// Intent: the statutory shares of estate succession.
void HeirTable::CalcRateLegacy() {}
