#pragma once
// The relation commands of the open diagram, without a window: applying what
// the relation editor handed back for one person (couple and parent records
// into the store and onto the canvas as relation lines, then the relation
// names), and naming every relation anew (続柄表記更新). The window runs the
// dialog and the questions of its own and calls these; tests call them
// directly.
//
// Questions go through MsgBox (UiServices). Each command is whole or not at
// all: a run-time error anywhere in it (store, canvas, a notice, a question)
// leaves the store and the drawing as they were, shows the error box titled
// with the command's name and gives false.
#include "model/FamilyRecords.h"

#include <QString>
#include <QVector>
#include <cstdint>

class DiagramSession;
struct DiagramState;

namespace DiagramCommands {

// What the relation edit works from, copied from the store before the
// editor opens.
struct RelationEditCopies {
    PersonData person;
    QVector<CoupleRelData> couples;  // the person's couple relations
    QVector<RelationData> parents;   // the relations whose child is the person
    QVector<RelationData> relations; // every relation of the store, store order
    QVector<RelationData> children;  // the relations with the person as father or mother, store order
};

// What the relation editor handed back at OK. The records follow the
// editor's rules: id 0 for a record added in the dialog, a record of the
// copies missing for one deleted.
struct RelationEditResult {
    bool coupleEdited = false;
    QVector<CoupleRelData> couples;
    bool relationEdited = false;
    QVector<RelationData> parents;
    QString relationDisp; // the display text taken at OK
};

// False (nothing copied) when the store does not hold the person.
bool TakeRelationEditCopies(const DiagramSession& session, int32_t lngPersonID, RelationEditCopies& copies);

// Applies an accepted relation edit, couples first, then parents, then names:
// - a couple of the copies missing from the result is deleted with its line,
//   and so is every relation (with its line) whose father is its husband and
//   whose mother is its wife;
// - an added couple is stored and drawn; the lines of the children already
//   recorded with both partners hang on the new couple line (HJointLine),
//   and each child recorded with one of the two alone is offered, one by
//   one, to become the child of both ("関係変更"; Yes moves its record and
//   redraws its line from the couple); a kept couple is updated and its line
//   made single or double by its code;
// - parent records likewise: deleted with their lines, added and drawn, or
//   updated with the line's style by the family type;
// - a record the store refuses (id 0: the same pair exists) gets no line and
//   no follow-up;
// - in a statutory list with couple or parent changes every relation name is
//   computed anew and every box and grid row renewed; otherwise the person's
//   relation name becomes the display text, its row and box renewed.
// The drawing order is restored, the observer hears of the redraw, CanUndo
// is 0 and the diagram is modified.
bool ApplyRelationEdit(DiagramSession& session, const RelationEditCopies& copies, const RelationEditResult& result);

// Offers the child of the relation record to the couple with <child> " を"
// CR LF CR LF "両親の子にしますか？" (title "関係変更"); on Yes the record takes
// the couple's husband and wife and the child's line is drawn again from the
// couple line. True when the child was moved.
bool OfferChildToCouple(DiagramState& state, RelationData link, const CoupleRelData& couple);

// 続柄表記更新 once confirmed: every relation name computed from the family
// relations by the diagram type, every box and grid row renewed, CanUndo 0,
// the diagram modified.
bool RenewRelationNames(DiagramSession& session);

} // namespace DiagramCommands
