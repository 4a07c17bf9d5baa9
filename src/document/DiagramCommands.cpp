#include "document/DiagramCommands.h"

#include "document/DiagramCommandScope.h"
#include "document/DiagramSession.h"
#include "document/RelationCommands.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgChangedBoxes.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgSettle.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgPlace.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRelLineJoint.h"
#include "drawing/modDgRenew.h"
#include "platform/ui/MsgBox.h"

namespace DiagramCommands {
namespace {

const QString AddTitle = QStringLiteral("相続人追加");

bool askYesNo(const QString& strText, const QString& strTitle) {
    return MsgBox(strText, MsgButtons::YesNo, MsgIcon::Question, strTitle) == MsgResult::Yes;
}

// Fills in the new person's side of the link and stores it; returns the
// partner of a couple (0 for the other links).
int32_t storeLink(CPerson& store, const PersonData& person, NewRelation& relation) {
    const int32_t newID = person.id;
    switch (relation.mode) {
    case RelType::Couple: {
        CoupleRelData& couple = relation.couple;
        int32_t partner = 0;
        if (person.sex == Sex::Male) {
            couple.husbandId = newID;
            partner = couple.wifeId;
        } else {
            couple.wifeId = newID;
            partner = couple.husbandId;
        }
        couple.id = store.AddCoupleRelData(couple);
        return partner;
    }
    case RelType::Child:
        relation.relation.childId = newID;
        relation.relation.id = store.AddRelationData(relation.relation);
        return 0;
    case RelType::Parent: {
        RelationData& link = relation.relation;
        link = RelationData();
        link.relationCode = relation.childRelation;
        link.childId = relation.childID;
        link.familyType = relation.childFamilyType;
        link.fatherId = person.sex == Sex::Male ? newID : 0;
        link.motherId = person.sex == Sex::Female ? newID : 0;
        link.id = store.AddRelationData(link);
        return 0;
    }
    default:
        return 0;
    }
}

// On a list, the boxed sibling of the new child (same father and mother)
// that lies furthest along the siblings' axis; 0 when none is boxed.
int32_t lastBoxedSibling(const DiagramState& state, const RelationData& link) {
    const int32_t parent = link.fatherId > 0 ? link.fatherId : link.motherId;
    if (!state.IsStatutoryList() || parent <= 0)
        return 0;
    QVector<RelationData> children;
    const int16_t n = state.gclsPerson.GetRelationDataByParent(parent, children);
    int32_t last = 0;
    double furthest = 0;
    for (int i = 0; i < n; ++i) {
        const RelationData& other = children[i];
        if (other.id == link.id || other.fatherId != link.fatherId || other.motherId != link.motherId)
            continue;
        const CanvasEntity* frame = state.Document.indexes().findLastByExtData(
            QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, other.childId);
        if (!frame)
            continue;
        const double along = state.IsVertical() ? frame->insertionPoint().x() + frame->width()
                                                : frame->insertionPoint().y() + frame->height();
        if (last == 0 || along < furthest) {
            last = other.childId;
            furthest = along;
        }
    }
    return last;
}

// Where the link puts the new box. On a list a child goes in its boxed
// siblings' column, after the last of them: its line then runs beside
// theirs, through none of their boxes.
void placeNewPerson(DiagramState& state, const NewRelation& relation, int32_t lngPartnerID, double& x, double& y) {
    const RelationData& link = relation.relation;
    switch (relation.mode) {
    case RelType::Couple:
        GetNewPersonPos(state, lngPartnerID, 0, NewPersonPlace::Spouse, x, y);
        break;
    case RelType::Child:
        if (const int32_t sibling = lastBoxedSibling(state, link))
            GetNewPersonPos(state, sibling, 0, NewPersonPlace::AfterSibling, x, y);
        else
            GetNewPersonPos(state, link.fatherId, link.motherId, NewPersonPlace::Child, x, y);
        break;
    case RelType::Parent:
        GetNewPersonPos(state, relation.childID, 0, NewPersonPlace::Parent, x, y);
        break;
    default:
        GetNewPersonPos(state, 0, 0, NewPersonPlace::None, x, y);
        break;
    }
}

// Offers each child recorded with the partner alone to the new couple; true
// when at least one was moved.
bool offerPartnerChildren(DiagramState& state, int32_t lngPartnerID, const CoupleRelData& couple) {
    CPerson& store = state.gclsPerson;
    QVector<RelationData> relations;
    store.GetRelationDataAll(relations);
    bool moved = false;
    for (const RelationData& link : relations) {
        const bool partnerAlone = (link.fatherId == lngPartnerID && link.motherId == 0) ||
                                  (link.motherId == lngPartnerID && link.fatherId == 0);
        if (partnerAlone && OfferChildToCouple(state, link, couple))
            moved = true;
    }
    return moved;
}

// The new person, the partner and the persons of the new link, and every child
// of the new person or the partner (the children offered to the new couple):
// the boxes whose joined lines the addition drew.
QSet<int32_t> linkedPersons(const CPerson& store, int32_t lngNewID, int32_t lngPartnerID,
                            const NewRelation& relation) {
    QSet<int32_t> ids{lngNewID};
    if (relation.mode == RelType::Couple) {
        ids.insert(lngPartnerID);
        for (const int32_t parent : {lngNewID, lngPartnerID}) {
            QVector<RelationData> children;
            const int16_t n = store.GetRelationDataByParent(parent, children);
            for (int i = 0; i < n; ++i)
                ids.insert(children[i].childId);
        }
    } else {
        const RelationData& link = relation.relation;
        ids.unite(QSet<int32_t>{link.childId, link.fatherId, link.motherId});
    }
    ids.remove(0);
    return ids;
}

bool acceptNewPerson(const DiagramSession& session, const PersonData& person, bool blnDecedentExists);
int32_t addPerson(DiagramSession& session, PersonData person, NewRelation relation);

} // namespace

bool CanAddPerson(const DiagramSession& session) {
    return RunDiagramQuery(QStringLiteral("CanAddPerson"), false, [&] {
        if (session.State().gclsPerson.PersonNum() < MaxPersons)
            return true;
        MsgBox(QStringLiteral("これ以上追加できません。"), MsgButtons::OK, MsgIcon::Exclamation, AddTitle);
        return false;
    });
}

bool AcceptNewPerson(const DiagramSession& session, const PersonData& person, bool blnDecedentExists) {
    return RunDiagramQuery(QStringLiteral("AcceptNewPerson"), false,
                           [&] { return acceptNewPerson(session, person, blnDecedentExists); });
}

int32_t AddPerson(DiagramSession& session, PersonData person, NewRelation relation) {
    return RunDiagramCommand(session, QStringLiteral("AddPerson"), int32_t(0),
                             [&] { return addPerson(session, person, relation); });
}

namespace {

bool acceptNewPerson(const DiagramSession& session, const PersonData& person, bool blnDecedentExists) {
    const CPerson& store = session.State().gclsPerson;
    if (person.isDecedent == 1 && blnDecedentExists) {
        MsgBox(QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"), MsgButtons::OK,
               MsgIcon::Exclamation, AddTitle);
        return false;
    }
    if (store.CheckExistSameName(person.surname, person.givenName, 0) &&
        !askYesNo(PersonDisplayName(person) + QStringLiteral("\r\n\r\nは、既に存在します。追加してよろしいですか？"),
                  AddTitle))
        return false;
    if (!person.code.isEmpty() && store.CheckExistSameCode(person.code, 0) &&
        !askYesNo(QStringLiteral("個人コード ") + person.code + QStringLiteral(" は、既に存在します。") +
                      QStringLiteral("追加してよろしいですか？"),
                  AddTitle))
        return false;
    return true;
}

int32_t addPerson(DiagramSession& session, PersonData person, NewRelation relation) {
    DiagramState& state = session.State();
    CPerson& store = state.gclsPerson;
    person.relationName = relation.text;
    person.id = store.AddPersonData(person);
    const int32_t partner = storeLink(store, person, relation);
    if (state.Observer)
        state.Observer->personAdded(person);

    // On a list the step settles against every other box as it stood.
    const QHash<int32_t, CanvasBox> boxesBefore = state.IsStatutoryList() ? PersonBoxExtents(state)
                                                                           : QHash<int32_t, CanvasBox>();
    double x = 0, y = 0;
    placeNewPerson(state, relation, partner, x, y);
    AddPersonBox(state, person, x, y);

    const RelationData& link = relation.relation;
    if (relation.mode == RelType::Couple) {
        const CoupleRelData& couple = relation.couple;
        AddRelLineInDirection(state, couple.id, couple.husbandId, couple.wifeId, 0, DgRelationType::Couple,
                              CoupleLineStyle(couple.coupleRelCode));
        if (offerPartnerChildren(state, partner, couple)) {
            if (person.sex == Sex::Male)
                person.relationName = QStringLiteral("父");
            else if (person.sex == Sex::Female)
                person.relationName = QStringLiteral("母");
            store.UpdatePersonData(person);
            RenewPersonBox(state, person);
            if (state.Observer)
                state.Observer->personsChanged({person});
        }
    } else if (relation.mode == RelType::Child || relation.mode == RelType::Parent) {
        AddRelLineInDirection(state, link.id, link.childId, link.fatherId, link.motherId, DgRelationType::ParentChild,
                              ChildLineStyle(link.familyType));
    }

    // The new lines keep clear of the boxes already there, as the renewals
    // keep them; on a list the settling step below sees to it.
    if (!state.IsStatutoryList())
        if (CanvasEntity* frame = state.Document.indexes().findLastByExtData(
                QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, person.id))
            DgRejoinLinesOfBoxes(state, {frame});

    if (state.IsStatutoryList() && relation.mode != RelType::None) {
        // The list names every relation anew. A new person changes no
        // other box beyond the names: no inheritance record names it, and no
        // chain of representation runs through a person without parents.
        const StoreJournal journal(store);
        store.SetRelationNameAll(DiagramKind::StatutoryList);
        store.CalcInhRateTotal();
        RenewListedPersonBoxes(
            state, store.PersonsChangedSince(journal.mark(), linkedPersons(store, person.id, partner, relation)), false);
    }
    // The new box, the boxes its names grew and what they cover, once.
    if (state.IsStatutoryList())
        DgSettleBoxes(state, boxesBefore);
    DgSortLayerOrder(state.Document);
    if (state.Observer)
        state.Observer->redrawNeeded();
    state.CanUndo = 0;
    state.IsModified = true;
    return person.id;
}

} // namespace
} // namespace DiagramCommands
