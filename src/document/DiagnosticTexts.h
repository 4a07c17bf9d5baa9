#pragma once
// The texts of the special (debug-mode) menu's checks, built from the store
// and the code tables alone so that they can be tested and timed without a
// window. Lines end in CR LF, as the message boxes show them.
#include "model/CMaterial.h"
#include "model/CPerson.h"

#include <QString>

// The relation-code chain from the decedent to the person: per code, in
// order, the code in decimal, a blank, its relation name ("" for a code the
// table does not hold) and CR LF. Empty for the decedent, for a person the
// walk from the decedent does not reach, for an unknown id and when there is
// no decedent.
QString RelationChainText(const CPerson& store, const CMaterial& material, int32_t lngPersonID);

// Every inheritance record of the store in store order, one line each:
// its index (1-based), the decedent's name, "→", the heir's name, the kind
// name, the condition name and the share, separated by blanks. A name of a
// person no longer in the store is empty.
QString InheritanceListText(const CPerson& store, const CMaterial& material);
