#pragma once
// The question a change of persons or relations asks when it leaves some
// decedent's inheritance records apart from the family: it names the persons
// concerned and offers 相続再設定 for those decedents, the user's conditions
// (放棄 and the like) kept as 相続再設定 keeps them. Without a window: the
// person commands of the main window take the findings before the change
// and ask after it.
#include "inheritance/HeirRecordCheck.h"

#include <vector>

class DiagramSession;

// The findings of every current-law decedent of the open diagram as it
// stands.
std::vector<HeirRecordFinding> TakeHeirRecordFindings(const DiagramSession& session);

// Asks, when the diagram now has findings that before did not hold, whether
// to run 相続再設定 for their decedents (Yes/No, title "相続再設定"), listing
// every finding of those decedents by person. Yes stores each decedent's
// re-set records through the inheritance command (which keeps other
// decedents' records and renews the boxes). True when records were stored.
bool OfferHeirReset(DiagramSession& session, const std::vector<HeirRecordFinding>& before);
