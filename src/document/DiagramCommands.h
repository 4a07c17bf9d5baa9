#pragma once
// The person, relation and inheritance operations of the open diagram, each
// over the session and without a window: the store, the drawing and the
// observer's notices change together. The window runs the dialogs that
// gather the input and calls these; tests call them directly.
//
// Questions and messages go through MsgBox (UiServices). Every command is
// whole or not at all: a run-time error anywhere in it (the store, the
// drawing, an observer's notice, a question) leaves the store and the
// drawing as they were, shows the error box titled with the command's name
// and gives the neutral result (false, 0). Notices reach the observer only
// once the change is whole.
#include "model/CPerson.h"
#include "model/FamilyRecords.h"

#include <QString>
#include <cstdint>

class DiagramSession;

namespace DiagramCommands {

// The most persons a diagram holds.
constexpr int16_t MaxPersons = CPerson::MaxPersons;

// The new person's first link to the family, as the relation step returned it.
struct NewRelation {
    int16_t mode = RelType::None;
    QString text; // the relation name (続柄) to show
    // mode Couple: the couple without the new person's id.
    CoupleRelData couple;
    // mode Child: the relation without the child's id.
    RelationData relation;
    // mode Parent: the chosen child and the relation to it.
    int16_t childRelation = 0;
    int32_t childID = 0;
    uint8_t childFamilyType = 0;
};

// False, after "これ以上追加できません。", when the diagram holds MaxPersons.
bool CanAddPerson(const DiagramSession& session);

// The checks on an entered person that involve the rest of the store: a
// second decedent is refused; the same name or the same personal code as
// someone stored is asked about. False (after its message) sends the user
// back to the editor. blnDecedentExists: a decedent was stored when the
// command began.
bool AcceptNewPerson(const DiagramSession& session, const PersonData& person, bool blnDecedentExists);

// Stores the new person and its first link, draws its box where the link
// places it and the link's line, offers each child recorded with the new
// partner alone to the new couple (the new person then named 父 or 母),
// and in a statutory list names every relation anew and renews every box.
// The observer hears of the new person, of the persons whose rows changed
// and of the redraw. Returns the new person's id (0 after a failure); the
// diagram is modified and CanUndo is 0.
int32_t AddPerson(DiagramSession& session, PersonData person, NewRelation relation);

} // namespace DiagramCommands
