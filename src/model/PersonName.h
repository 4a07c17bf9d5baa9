#pragma once
// The name by which a message or a finding names a person of the store.
#include <QString>
#include <cstdint>

class CPerson;

// The kanji surname and given name, joined by "　" only when both are there
// (half-width blanks trimmed at both ends), so that a person without a
// surname reads "太郎", not "　太郎". "" for an id the store does not hold.
QString PersonNameOf(const CPerson& store, int32_t lngPersonID);
