// The diagram commands on one stored person: edit, delete, applicant.
#include "document/DiagramCommands_person.h"

#include "common/modQuorvane_canvas.h"
#include "document/DiagramCommandScope.h"
#include "document/DiagramSession.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgChangedBoxes.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"
#include "drawing/modDgSettle.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/ui/MsgBox.h"

namespace DiagramCommands {
namespace {

const QString EditTitle = QStringLiteral("人物編集");
const QString DeleteTitle = QStringLiteral("人物削除");
const QString OfferTitle = QStringLiteral("申出人指定");

void warn(const QString& strText, const QString& strTitle) {
    MsgBox(strText, MsgButtons::OK, MsgIcon::Exclamation, strTitle);
}

bool askYesNo(const QString& strText, MsgIcon icon, const QString& strTitle) {
    return MsgBox(strText, MsgButtons::YesNo, icon, strTitle) == MsgResult::Yes;
}

// Renews the box of the person with that id when the store holds it.
void renewStored(DiagramState& state, int32_t lngPersonID) {
    PersonData person;
    if (state.gclsPerson.GetPersonData(lngPersonID, person))
        RenewPersonBox(state, person);
}

void finish(DiagramState& state) {
    if (state.Observer)
        state.Observer->redrawNeeded();
    state.CanUndo = 0;
    state.IsModified = true;
}

bool acceptEditedPerson(const DiagramSession& session, const PersonData& person, const PersonData& old,
                        bool blnDecedentExists);
void updatePerson(DiagramSession& session, const PersonData& person, const PersonData& old);
bool confirmDeletePerson(const DiagramSession& session, int32_t lngPersonID);
void deletePerson(DiagramSession& session, int32_t lngPersonID);
bool setOfferPerson(DiagramSession& session, int32_t lngPersonID);
void removeOfferPerson(DiagramSession& session);

} // namespace

bool AcceptEditedPerson(const DiagramSession& session, const PersonData& person, const PersonData& old,
                        bool blnDecedentExists) {
    return RunDiagramQuery(QStringLiteral("AcceptEditedPerson"), false,
                           [&] { return acceptEditedPerson(session, person, old, blnDecedentExists); });
}

bool UpdatePerson(DiagramSession& session, const PersonData& person, const PersonData& old) {
    return RunDiagramCommand(session, QStringLiteral("UpdatePerson"), false, [&] {
        updatePerson(session, person, old);
        return true;
    });
}

bool ConfirmDeletePerson(const DiagramSession& session, int32_t lngPersonID) {
    return RunDiagramQuery(QStringLiteral("ConfirmDeletePerson"), false,
                           [&] { return confirmDeletePerson(session, lngPersonID); });
}

bool DeletePerson(DiagramSession& session, int32_t lngPersonID) {
    return RunDiagramCommand(session, QStringLiteral("DeletePerson"), false, [&] {
        deletePerson(session, lngPersonID);
        return true;
    });
}

bool SetOfferPerson(DiagramSession& session, int32_t lngPersonID) {
    return RunDiagramCommand(session, QStringLiteral("SetOfferPerson"), false,
                             [&] { return setOfferPerson(session, lngPersonID); });
}

bool RemoveOfferPerson(DiagramSession& session) {
    return RunDiagramCommand(session, QStringLiteral("RemoveOfferPerson"), false, [&] {
        removeOfferPerson(session);
        return true;
    });
}

namespace {

// ---------------------------------------------------------------- 人物編集

bool acceptEditedPerson(const DiagramSession& session, const PersonData& person, const PersonData& old,
                        bool blnDecedentExists) {
    const CPerson& store = session.State().gclsPerson;
    if (old.isDecedent != 1 && person.isDecedent == 1 && blnDecedentExists) {
        warn(QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"), EditTitle);
        return false;
    }
    if (store.CheckExistSameName(person.surname, person.givenName, person.id) &&
        !askYesNo(PersonDisplayName(person) + QStringLiteral("\r\n\r\nは、既に存在します。更新してよろしいですか？"),
                  MsgIcon::Question, EditTitle))
        return false;
    if (!person.code.isEmpty() && store.CheckExistSameCode(person.code, person.id) &&
        !askYesNo(QStringLiteral("個人コード ") + person.code + QStringLiteral(" は、既に存在します。") +
                      QStringLiteral("更新してよろしいですか？"),
                  MsgIcon::Question, EditTitle))
        return false;
    return true;
}

void updatePerson(DiagramSession& session, const PersonData& person, const PersonData& old) {
    DiagramState& state = session.State();
    CPerson& store = state.gclsPerson;
    store.UpdatePersonData(person);
    if ((person.deceased != 0 || person.isDecedent == 1) && state.OfferPersonID == person.id)
        state.OfferPersonID = 0;

    const bool wasDecedent = old.isDecedent == 1;
    const bool isDecedent = person.isDecedent == 1;
    // What a box grown by the edit would cover or touch moves out of its way.
    const QHash<int32_t, CanvasBox> before = PersonBoxExtents(state);
    if (wasDecedent && !isDecedent) {
        // Without a decedent no inheritance record has a meaning left. The
        // share totals go with the records before the boxes show them.
        store.DeleteInheritanceDataAll();
        store.CalcInhRateTotal();
        QVector<PersonData> persons;
        const int16_t n = store.GetPersonDataAll(persons);
        for (int i = 0; i < n; ++i)
            RenewPersonBox(state, persons.at(i)); // read only: the store's list stays shared
        state.EditState.GuideLineCount = 0;
    } else {
        RenewPersonBox(state, person);
        // The heirs' boxes name the giver of their shares.
        if (state.Config.相続分記載 == 1 && (person.surname != old.surname || person.givenName != old.givenName)) {
            QVector<InheritanceData> records;
            const int16_t n = store.GetInheritanceDataByInheriteeID(person.id, records);
            for (int i = 0; i < n; ++i)
                renewStored(state, records[i].heirId);
        }
    }
    if (state.Observer)
        state.Observer->personsChanged({person});
    if (!wasDecedent && isDecedent) {
        store.SetRelationNameAll(state.DiagramType);
        RenewAllPersonBoxes(state);
    }
    DgSettleBoxes(state, before);
    DgSortLayerOrder(state.Document);
    finish(state);
}

// ---------------------------------------------------------------- 人物削除

bool confirmDeletePerson(const DiagramSession& session, int32_t lngPersonID) {
    if (lngPersonID <= 0) {
        warn(QStringLiteral("削除したい人物を選択してください。"), DeleteTitle);
        return false;
    }
    PersonData person;
    if (!session.State().gclsPerson.GetPersonData(lngPersonID, person))
        return false;
    if (person.isDecedent != 0) {
        warn(QStringLiteral("被相続人は削除できません。"), DeleteTitle);
        return false;
    }
    // A deletion has no undo: the question names whom it deletes, so that a
    // row or box picked by mistake is seen before it is too late.
    QString who = PersonDisplayName(person);
    if (!person.relationName.isEmpty())
        who += QStringLiteral("（") + person.relationName + QStringLiteral("）");
    QString text = QStringLiteral("指定した人物を削除します。よろしいですか？");
    if (!who.isEmpty())
        text += QStringLiteral("\r\n\r\n") + who;
    return askYesNo(text, MsgIcon::Exclamation, DeleteTitle);
}

void deletePerson(DiagramSession& session, int32_t lngPersonID) {
    DiagramState& state = session.State();
    CPerson& store = state.gclsPerson;
    const int32_t p = lngPersonID;

    // The removed person's records first: the deletions below change the
    // lists they come from.
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> passedOn;
    const int16_t relationCount = store.GetRelationDataByPerson(p, relations);
    const int16_t coupleCount = store.GetCoupleRelDataByPerson(p, couples);
    const int16_t passedOnCount = store.GetInheritanceDataByInheriteeID(p, passedOn);
    // The journal tells afterwards which records the removal changed, with
    // no copy of the lists kept to compare.
    const StoreJournal journal(store);
    // A chain of representation may run through any relation the removal
    // cuts: then every box is renewed.
    const bool representation = store.CheckExistRepresentation();
    QSet<int32_t> joined;

    store.DeletePersonData(p);
    if (state.Observer)
        state.Observer->personRemoved(p);

    if (CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName))
        selection->clear();
    for (CanvasEntity* entity : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, p)) {
        const QString type = entity->typeName();
        if (type == QLatin1String("VDTEXT") || type == QLatin1String("VDRECT"))
            entity->deleteEntity();
    }

    for (int i = 0; i < coupleCount; ++i) {
        const CoupleRelData& couple = couples[i];
        joined.unite(QSet<int32_t>{couple.husbandId, couple.wifeId});
        store.DeleteCoupleRelData(couple.id);
        DgDeleteRelLine(state, couple.id);
    }
    for (int i = 0; i < relationCount; ++i) {
        const RelationData& link = relations[i];
        joined.unite(QSet<int32_t>{link.fatherId, link.motherId, link.childId});
        store.DeleteRelationData(link.id);
        DgDeleteRelLine(state, link.id);
    }

    store.DeleteInheritanceDataBySuccessorID(p);
    for (int i = 0; i < passedOnCount; ++i)
        DeleteInheritanceChain(state, passedOn[i]);
    store.RemoveUnfoundedInheritance();

    state.EditState.GuideLineCount = 0;
    if (representation) {
        RenewAllPersonBoxes(state);
    } else {
        // A box shows its own record, its own inheritance records and the
        // names of their decedents: only those of the persons whose record or
        // records changed, and the joined lines of the removed person's kin,
        // can differ.
        joined.unite(store.PersonsOfInheritanceChangedSince(journal.mark()));
        store.CalcInhRateTotal();
        RenewListedPersonBoxes(state, store.PersonsChangedSince(journal.mark(), joined));
    }
    if (state.OfferPersonID == p)
        state.OfferPersonID = 0;
    finish(state);
}

// ---------------------------------------------------------------- 申出人

bool setOfferPerson(DiagramSession& session, int32_t lngPersonID) {
    DiagramState& state = session.State();
    if (lngPersonID <= 0) {
        warn(QStringLiteral("申出人に指定したい人物を選択したください。"), OfferTitle);
        return false;
    }
    PersonData person;
    if (!state.gclsPerson.GetPersonData(lngPersonID, person))
        return false;
    if (person.deceased != 0) {
        warn(QStringLiteral("指定した人物は、死亡しています。"), OfferTitle);
        return false;
    }
    if (person.isDecedent != 0) {
        warn(QStringLiteral("指定した人物は、被相続人です。"), OfferTitle);
        return false;
    }
    const int32_t previous = state.OfferPersonID;
    state.OfferPersonID = lngPersonID;
    // The applicant is now a person of the diagram, not a typed name.
    state.PrintSettingInfo.OfferPersonName.clear();
    // The mark may take a line of its own: what the box then covers or
    // touches moves out of its way.
    const QHash<int32_t, CanvasBox> before = PersonBoxExtents(state);
    RenewPersonBox(state, person);
    if (previous != lngPersonID)
        renewStored(state, previous);
    DgSettleBoxes(state, before);
    finish(state);
    return true;
}

void removeOfferPerson(DiagramSession& session) {
    DiagramState& state = session.State();
    const int32_t previous = state.OfferPersonID;
    state.OfferPersonID = 0;
    renewStored(state, previous);
    finish(state);
}

} // namespace
} // namespace DiagramCommands
