#pragma once
// The diagram commands on one stored person: editing and deleting it, and
// making it the applicant (申出人) of a statutory list or clearing that.
// Like the other diagram commands they work on the session without a
// window: the store, the drawing and the observer's notices change together,
// questions and refusals go through MsgBox. Each command is whole or not at
// all: a run-time error anywhere in it (store, drawing, a notice, a
// question) leaves the store and the drawing as they were, shows the error
// box titled with the command's name and gives false.
#include "model/FamilyRecords.h"

#include <cstdint>

class DiagramSession;

namespace DiagramCommands {

// The checks on an edited person that involve the rest of the store, in
// order: a person made the decedent while another one exists
// (blnDecedentExists, taken before the editor opened) is refused; the same
// kanji name or the same personal code as another person is asked about
// (the person's own record never counts). False, after its message, sends
// the user back to the editor. old: the record before the edit.
bool AcceptEditedPerson(const DiagramSession& session, const PersonData& person, const PersonData& old,
                        bool blnDecedentExists);

// Stores the edited person and renews what depends on it: the applicant is
// cleared when the person is made deceased or the decedent; the person's
// grid row (personsChanged) and box; when the person stops being the
// decedent every inheritance record goes, without a question, every box is
// renewed and the guide lines are cleared; when it keeps its role and its
// kanji name changed while shares are written in boxes, the boxes of its
// heirs; when it becomes the decedent every relation name is recomputed and
// every box and row renewed. Then restacks, redraws, clears CanUndo and
// marks the diagram modified. The running canvas command is left alone.
bool UpdatePerson(DiagramSession& session, const PersonData& person, const PersonData& old);

// The refusals and the question before a deletion, titled "人物削除": no
// person selected (lngPersonID 0 or below), the decedent, then "指定した人物を
// 削除します。よろしいですか？". True when the user confirmed; false after a
// refusal, a No, or silently for an id the store does not hold.
bool ConfirmDeletePerson(const DiagramSession& session, int32_t lngPersonID);

// Removes the person with everything that refers to it, in this order: the
// person (its grid row: personRemoved), its box, its couple relations and
// parent-child relations with their lines (a child of the person loses its
// whole parent record, the other parent's link included), the records in
// which it is heir, the records it passed on with the chains that hang on
// them, then asks about records left without a giver (CheckInheritance),
// clears the guide lines and renews every box and row. The applicant is
// cleared when it was this person; the diagram is modified, CanUndo 0.
bool DeletePerson(DiagramSession& session, int32_t lngPersonID);

// Makes the person the applicant, titled "申出人指定": refused with a message
// when nobody is selected, when the person is deceased or the decedent;
// silently for an id the store does not hold. The typed applicant name of
// the print settings is emptied, the new applicant's box gets the mark and
// the previous one's box loses it. True when the applicant changed.
bool SetOfferPerson(DiagramSession& session, int32_t lngPersonID);

// Clears the applicant and renews its box; marks the diagram modified also
// when there was no applicant.
bool RemoveOfferPerson(DiagramSession& session);

} // namespace DiagramCommands
