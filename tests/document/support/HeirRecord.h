#pragma once
// A current-law heir's inheritance record as 相続情報入力 stores it: a lawful
// heir, or one in the represented person's place.
#include "model/FamilyRecords.h"

#include <QString>

inline InheritanceData HeirRecord(int32_t decedentId, int32_t heirId, const char* share, int16_t category,
                                  int32_t representedId = 0, int32_t date = 20230301) {
    InheritanceData r;
    r.decedentId = decedentId;
    r.heirId = heirId;
    r.condition = InheritanceCondition::Accepted;
    r.inheritanceKind = representedId ? InheritanceKind::Representative : InheritanceKind::LegalHeir;
    r.inheritanceDate = date;
    r.share = QString::fromLatin1(share);
    r.heirCategory = category;
    r.representedId = representedId;
    return r;
}
