#pragma once
// The relations a person is added with in the document layer's tests.
#include "document/DiagramCommands.h"

// A child of that father and mother, with its relation code and caption.
inline DiagramCommands::NewRelation ChildRelation(int32_t fatherID, int32_t motherID, int16_t code,
                                 const QString& name = QStringLiteral("子")) {
    DiagramCommands::NewRelation r;
    r.mode = RelType::Child;
    r.text = name;
    r.relation.fatherId = fatherID;
    r.relation.motherId = motherID;
    r.relation.relationCode = code;
    return r;
}

// The wife of that husband.
inline DiagramCommands::NewRelation WifeRelation(int32_t husbandID) {
    DiagramCommands::NewRelation r;
    r.mode = RelType::Couple;
    r.text = QStringLiteral("妻");
    r.couple.husbandId = husbandID;
    r.couple.coupleRelCode = 1;
    return r;
}
