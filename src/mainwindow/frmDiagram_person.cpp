// The main window's Person > 人物追加: the person editor, the relation step,
// then the person, the relation, the grid row, the box and its line.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgPlace.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"
#include "entry/PickerDialog.h"
#include "entry/frmDgAddRelation.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

namespace {

const QString AddTitle = QStringLiteral("相続人追加");

// The most persons a diagram holds.
constexpr int16_t MaxPersons = 9000;

bool askYesNo(const QString& strText, const QString& strTitle, QWidget* owner) {
    return MsgBox(strText, MsgButtons::YesNo, MsgIcon::Question, strTitle, 1, owner) == MsgResult::Yes;
}

// The checks on the entered person that involve the rest of the store; false
// (after its message) sends the user back to the editor.
bool acceptNewPerson(const CPerson& store, const PersonData& person, bool blnDecedentExists, QWidget* owner) {
    if (person.isDecedent == 1 && blnDecedentExists) {
        MsgBox(QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"), MsgButtons::OK,
               MsgIcon::Exclamation, AddTitle, 1, owner);
        return false;
    }
    if (store.CheckExistSameName(person.surname, person.givenName, 0) &&
        !askYesNo(PersonDisplayName(person) + QStringLiteral("\r\n\r\nは、既に存在します。追加してよろしいですか？"),
                  AddTitle, owner))
        return false;
    if (!person.code.isEmpty() && store.CheckExistSameCode(person.code, 0) &&
        !askYesNo(QStringLiteral("個人コード ") + person.code + QStringLiteral(" は、既に存在します。") +
                      QStringLiteral("追加してよろしいですか？"),
                  AddTitle, owner))
        return false;
    return true;
}

// What the relation step returned for the new person.
struct NewRelation {
    int16_t mode = RelType::None;
    QString text;
    CoupleRelData couple;
    RelationData relation;
    int16_t childRelation = 0;
    int32_t childID = 0;
    uint8_t childFamilyType = 0;
};

void readRelationStep(const frmDgAddRelation& step, NewRelation& relation) {
    relation.mode = step.GetRelType();
    if (relation.mode == RelType::Couple)
        step.GetCoupleRelRec(relation.couple);
    else if (relation.mode == RelType::Child)
        step.GetRelationRec(relation.relation);
    else if (relation.mode == RelType::Parent)
        step.GetChildRelData(relation.childRelation, relation.childID, relation.childFamilyType);
    relation.text = step.GetRelName();
}

} // namespace

void frmDiagram::mnuPersonAdd_Click() {
    DgClearMode();
    try {
        addPerson();
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("mnuPersonAdd_Click"), e, ErrorBoxSeparator::OneBlank, this);
    }
}

void frmDiagram::addPerson() {
    DiagramState& state = *m_state;
    CPerson& store = state.gclsPerson;
    if (store.PersonNum() >= MaxPersons) {
        MsgBox(QStringLiteral("これ以上追加できません。"), MsgButtons::OK, MsgIcon::Exclamation, AddTitle, 1, this);
        return;
    }
    const bool decedentExists = store.CheckExistInheritee();

    frmDgEditPerson editor(state.gclsCalendar, m_settings.InputDateCode != 0, m_settings.DebugMode != 0,
                           ManualFilePath(), this);
    editor.SetMode(0, state.DiagramType);
    editor.SetInheriteeType(store.PersonNum() == 0 ? 1 : 0);
    PersonData person;
    NewRelation relation;
    for (;;) {
        relation = NewRelation();
        UiServices::current().runDialog(editor);
        if (!editor.IsOK())
            return;
        editor.GetEditPerson(person);
        if (!acceptNewPerson(store, person, decedentExists, this))
            continue;
        if (person.isDecedent == 1 || store.PersonNum() == 0)
            break;
        frmDgAddRelation step(store, state.gclsMaterial, state.gclsCalendar, ManualFilePath(), this);
        step.SetPersonInfo(person);
        UiServices::current().runDialog(step);
        const uint8_t job = step.GetJob();
        if (job == 0)
            continue; // back to the editor, the relation forgotten
        if (job == 2)
            readRelationStep(step, relation);
        break;
    }

    person.relationName = relation.text;
    person.id = store.AddPersonData(person);
    const int32_t newID = person.id;
    int32_t partner = 0;
    if (relation.mode == RelType::Couple) {
        CoupleRelData& couple = relation.couple;
        if (person.sex == Sex::Male) {
            couple.husbandId = newID;
            partner = couple.wifeId;
        } else {
            couple.wifeId = newID;
            partner = couple.husbandId;
        }
        couple.id = store.AddCoupleRelData(couple);
    } else if (relation.mode == RelType::Child) {
        relation.relation.childId = newID;
        relation.relation.id = store.AddRelationData(relation.relation);
    } else if (relation.mode == RelType::Parent) {
        RelationData& link = relation.relation;
        link = RelationData();
        link.relationCode = relation.childRelation;
        link.childId = relation.childID;
        link.familyType = relation.childFamilyType;
        link.fatherId = person.sex == Sex::Male ? newID : 0;
        link.motherId = person.sex == Sex::Female ? newID : 0;
        link.id = store.AddRelationData(link);
    }

    const int32_t row = vsfgPerson->rows();
    m_personGrid->SetRows(row + 1);
    m_personGrid->DgSetPersonRow(row, person);

    double x = 0, y = 0;
    const RelationData& link = relation.relation;
    switch (relation.mode) {
    case RelType::Couple:
        GetNewPersonPos(state, partner, 0, NewPersonPlace::Spouse, x, y);
        break;
    case RelType::Child:
        GetNewPersonPos(state, link.fatherId, link.motherId, NewPersonPlace::Child, x, y);
        break;
    case RelType::Parent:
        GetNewPersonPos(state, relation.childID, 0, NewPersonPlace::Parent, x, y);
        break;
    default:
        GetNewPersonPos(state, 0, 0, NewPersonPlace::None, x, y);
        break;
    }
    DgAddPerson(state, person, x, y);

    if (relation.mode == RelType::Couple) {
        const CoupleRelData& couple = relation.couple;
        DgAddRelLineInDirection(*m_state, couple.id, couple.husbandId, couple.wifeId, 0, DgRelationType::Couple,
                                CoupleLineStyle(couple.coupleRelCode));
        if (offerPartnerChildren(partner, couple)) {
            if (person.sex == Sex::Male)
                person.relationName = QStringLiteral("父");
            else if (person.sex == Sex::Female)
                person.relationName = QStringLiteral("母");
            store.UpdatePersonData(person);
            DgRenewPerson(state, person);
            // The grid shows the relation name too.
            m_personGrid->DgSetPersonRow(row, person);
        }
    } else if (relation.mode == RelType::Child || relation.mode == RelType::Parent) {
        DgAddRelLineInDirection(*m_state, link.id, link.childId, link.fatherId, link.motherId,
                                DgRelationType::ParentChild, ChildLineStyle(link.familyType));
    }

    if (state.IsStatutoryList() && relation.mode != RelType::None) {
        store.SetRelationNameAll(DiagramKind::StatutoryList);
        ::mnuMapRenewAttr_Click(state);
    }
    DgSortLayerOrder(state.Document);
    VDStd1->redraw();
    // Not from code alone: the row change selects the new person's box.
    vsfgPerson->setRow(row);
    state.CanUndo = 0;
    state.IsModified = true;
}

bool frmDiagram::offerPartnerChildren(int32_t lngPartnerID, const CoupleRelData& couple) {
    CPerson& store = m_state->gclsPerson;
    QVector<RelationData> relations;
    store.GetRelationDataAll(relations);
    bool moved = false;
    for (RelationData link : relations) {
        const bool partnerAlone = (link.fatherId == lngPartnerID && link.motherId == 0) ||
                                  (link.motherId == lngPartnerID && link.fatherId == 0);
        if (!partnerAlone)
            continue;
        PersonData child;
        store.GetPersonData(link.childId, child);
        if (!askYesNo(PersonDisplayName(child) + QStringLiteral(" を\r\n\r\n両親の子にしますか？"),
                      QStringLiteral("関係変更"), this))
            continue;
        link.fatherId = couple.husbandId;
        link.motherId = couple.wifeId;
        store.UpdateRelationData(link);
        DgDeleteRelLine(*m_state, link.id);
        DgAddRelLineInDirection(*m_state, link.id, link.childId, couple.husbandId, couple.wifeId,
                                DgRelationType::ParentChild, ChildLineStyle(link.familyType));
        moved = true;
    }
    return moved;
}
