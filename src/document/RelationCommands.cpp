/*
 * Carries an edit of one person's couples and parents into both the person store and the drawn
 * relation lines. TakeRelationEditCopies must run before the edit, because ApplyRelationEdit finds
 * removals by comparing the edited lists with those copies. A stored id missing from the edited
 * list is deleted, an id of 1 or more is updated, and any other entry is added as new. Relation
 * names and person boxes are renewed last, when the links are final.
 */
#include "document/RelationCommands.h"

#include "common/modQuorvane_canvas.h"
#include "document/DiagramCommandScope.h"
#include "document/DiagramSession.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgChangedBoxes.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasTypes.h"
#include "platform/ui/MsgBox.h"

#include <QSet>

namespace DiagramCommands {
namespace {

// An id below 1 marks an entry the store has not numbered yet, so ids 4, 0 and 7 give the set 4
// and 7.
template <class Record> QSet<int32_t> keptIds(const QVector<Record>& records) {
    QSet<int32_t> ids;
    for (const Record& record : records)
        if (record.id >= 1)
            ids.insert(record.id);
    return ids;
}

// The lines of the children already recorded with both partners hang on the
// new couple line from now on.
void hangChildLines(DiagramState& state, const CoupleRelData& couple, const CanvasEntity& coupleLine) {
    QVector<RelationData> relations;
    const int16_t count = state.gclsPerson.GetRelationDataByParent(couple.husbandId, relations);
    for (int i = 0; i < count; ++i) {
        const RelationData& link = relations[i];
        // Both parents must match, so that the husband's children with another partner keep the
        // line they hang on.
        if (link.fatherId != couple.husbandId || link.motherId != couple.wifeId)
            continue;
        // A child link without a drawn line is passed over. The join is kept as the couple line's
        // handle in the child line's extended data.
        if (CanvasEntity* line = DgFindEntity(state.Document, QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine,
                                              DgXData::RelationID, link.id))
            SetEntityExtData(*line, DgXData::HJointLine, CanvasXDataCode::Text, coupleLine.handle());
    }
}

void applyCouples(DiagramState& state, const RelationEditCopies& copies, const QVector<CoupleRelData>& couples) {
    CPerson& store = state.gclsPerson;
    const QSet<int32_t> kept = keptIds(couples);
    // Removals run before additions: a couple deleted and entered again with the same two persons
    // would otherwise meet its old record and be refused as a duplicate.
    for (const CoupleRelData& removed : copies.couples) {
        if (kept.contains(removed.id))
            continue;
        store.DeleteCoupleRelData(removed.id);
        DgDeleteRelLine(state, removed.id);
        // The couple's children lose their parent record with it.
        for (const RelationData& link : copies.relations) {
            // Only children of exactly this pair are deleted. With couple 3 and 5 removed, a link
            // to 3 and 5 goes, while a link to 3 alone stays.
            if (link.fatherId == removed.husbandId && link.motherId == removed.wifeId) {
                store.DeleteRelationData(link.id);
                DgDeleteRelLine(state, link.id);
            }
        }
    }
    // Taken by value because a new couple receives its id below, while the caller's list stays as
    // it was.
    for (CoupleRelData couple : couples) {
        const int16_t style = CoupleLineStyle(couple.coupleRelCode);
        if (couple.id >= 1) {
            store.UpdateCoupleRelData(couple);
            // An existing couple keeps its line; only the line style follows the changed code.
            DgSetRelLineDouble(state, couple.id, style);
            continue;
        }
        couple.id = store.AddCoupleRelData(couple);
        if (couple.id < 1)
            continue; // the store has this husband and wife already
        if (CanvasEntity* line = AddRelLineInDirection(state, couple.id, couple.husbandId, couple.wifeId, 0,
                                                       DgRelationType::Couple, style))
            hangChildLines(state, couple, *line);
        for (const RelationData& link : copies.relations) {
            // Finds children recorded with just one of the two partners. For a new couple 3 and 5,
            // links 3/0 and 0/5 are offered, one question each, but 3/8 is not, since that child
            // already has two parents.
            const bool oneAlone = (link.fatherId == couple.husbandId && link.motherId == 0) ||
                                  (link.motherId == couple.wifeId && link.fatherId == 0);
            if (oneAlone)
                OfferChildToCouple(state, link, couple);
        }
    }
}

void applyParents(DiagramState& state, const RelationEditCopies& copies, const QVector<RelationData>& parents) {
    CPerson& store = state.gclsPerson;
    const QSet<int32_t> kept = keptIds(parents);
    // As with couples, old links go first, so that a link removed and entered anew with the same
    // parents is not refused.
    for (const RelationData& removed : copies.parents) {
        if (kept.contains(removed.id))
            continue;
        store.DeleteRelationData(removed.id);
        DgDeleteRelLine(state, removed.id);
    }
    for (RelationData link : parents) {
        const int16_t style = ChildLineStyle(link.familyType);
        if (link.id >= 1) {
            store.UpdateRelationData(link);
            DgSetRelLineDouble(state, link.id, style);
            continue;
        }
        link.id = store.AddRelationData(link);
        if (link.id < 1)
            continue; // the same parents are recorded already
        // The line starts from the edited person while the store keeps link.childId, so each entry
        // in parents must name that person as its child.
        AddRelLineInDirection(state, link.id, copies.person.id, link.fatherId, link.motherId,
                              DgRelationType::ParentChild, style);
    }
}

} // namespace

bool TakeRelationEditCopies(const DiagramSession& session, int32_t lngPersonID, RelationEditCopies& copies) {
    const CPerson& store = session.State().gclsPerson;
    RelationEditCopies taken;
    // Collecting into a local record leaves the caller's copies untouched when the person is
    // unknown.
    if (!store.GetPersonData(lngPersonID, taken.person))
        return false;
    store.GetCoupleRelDataByPerson(lngPersonID, taken.couples);
    store.GetRelationDataByChild(lngPersonID, taken.parents);
    // The links of the whole diagram are needed, not just this person's: applyCouples also looks
    // for children recorded with the new partner alone.
    store.GetRelationDataAll(taken.relations);
    for (const RelationData& link : std::as_const(taken.relations))
        if (link.fatherId == lngPersonID || link.motherId == lngPersonID)
            taken.children.push_back(link);
    copies = std::move(taken);
    return true;
}

// Any answer but Yes leaves the store and the drawing alone. The link is a private copy, so the
// caller's list still shows the old parents after a Yes.
bool OfferChildToCouple(DiagramState& state, RelationData link, const CoupleRelData& couple) {
    CPerson& store = state.gclsPerson;
    PersonData child;
    store.GetPersonData(link.childId, child);
    if (MsgBox(PersonDisplayName(child) + QStringLiteral(" を\r\n\r\n両親の子にしますか？"), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("関係変更")) != MsgResult::Yes)
        return false;
    link.fatherId = couple.husbandId;
    link.motherId = couple.wifeId;
    store.UpdateRelationData(link);
    // The old line leads to one parent, so it is replaced, not restyled. Both lines carry the same
    // link id, so the old one must be gone before the new one is added.
    DgDeleteRelLine(state, link.id);
    AddRelLineInDirection(state, link.id, link.childId, couple.husbandId, couple.wifeId, DgRelationType::ParentChild,
                          ChildLineStyle(link.familyType));
    return true;
}

namespace {

void applyRelationEdit(DiagramSession& session, const RelationEditCopies& copies, const RelationEditResult& result) {
    DiagramState& state = session.State();
    CPerson& store = state.gclsPerson;
    // The journal tells afterwards which persons and links the edit changed.
    // A chain of representation may run through any box: with one before or
    // after, every box is renewed.
    const StoreJournal journal(store);
    // Has to be asked before the edit, since a representation that the edit removes can no longer
    // be found afterwards.
    const bool representation = store.CheckExistRepresentation();
    // Each list is applied only when its flag is set. An unedited list left empty in the result
    // would otherwise read as a removal of every link.
    if (result.coupleEdited)
        applyCouples(state, copies, result.couples);
    if (result.relationEdited)
        applyParents(state, copies, result.parents);

    if (state.IsStatutoryList() && (result.coupleEdited || result.relationEdited)) {
        // Names are given before the changes are collected, so that a person whose relation name
        // alone changed is counted too.
        store.SetRelationNameAll(state.DiagramType);
        const CPerson::Changes changes = store.ChangesSince(journal.mark());
        if (representation || changes.reordered || store.CheckExistRepresentation()) {
            RenewAllPersonBoxes(state);
        } else {
            // A box shows its own record (the relation name given anew among
            // it) and its own inheritance records: only the boxes of the
            // persons whose record or links changed can differ.
            store.CalcInhRateTotal();
            RenewListedPersonBoxes(state, store.PersonsChangedSince(journal.mark(), changes.ofRelations | changes.ofCouples));
        }
    } else {
        PersonData person = copies.person;
        // The record is read again so that writing it back whole does not return older fields from
        // the copies; only the relation name comes from the edit.
        store.GetPersonData(copies.person.id, person);
        person.relationName = result.relationDisp;
        store.UpdatePersonData(person);
        // A longer relation name may grow the box: the renewal settles.
        RenewListedPersonBoxes(state, {person.id});
    }

    // Sorted once after all lines and boxes are in place, and before the observer is told to
    // redraw.
    DgSortLayerOrder(state.Document);
    if (state.Observer)
        state.Observer->redrawNeeded();
    state.CanUndo = 0;
    // Set even when neither list was edited, because the relation name was still written; closing
    // will then ask about saving.
    state.IsModified = true;
}

} // namespace

bool ApplyRelationEdit(DiagramSession& session, const RelationEditCopies& copies, const RelationEditResult& result) {
    return RunDiagramCommand(session, QStringLiteral("ApplyRelationEdit"), false, [&] {
        applyRelationEdit(session, copies, result);
        return true;
    });
}

// Gives every person's relation name anew from the recorded links, whatever the diagram kind.
// Names come before boxes because the boxes show them, and all boxes are renewed without a journal
// to narrow the choice.
bool RenewRelationNames(DiagramSession& session) {
    return RunDiagramCommand(session, QStringLiteral("RenewRelationNames"), false, [&] {
        DiagramState& state = session.State();
        state.gclsPerson.SetRelationNameAll(state.DiagramType);
        RenewAllPersonBoxes(state);
        state.CanUndo = 0;
        state.IsModified = true;
        return true;
    });
}

} // namespace DiagramCommands
