// The main window's Person > 人物追加: the person editor and the relation
// step; the person, its link, box and line are added by the diagram commands.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "entry/frmDgAddRelation.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/PersonGrid.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

namespace {

void readRelationStep(const frmDgAddRelation& step, DiagramCommands::NewRelation& relation) {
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

bool frmDiagram::askNewPerson(PersonData& person, DiagramCommands::NewRelation& relation) {
    DiagramState& state = State();
    const CPerson& store = state.gclsPerson;
    const bool decedentExists = store.CheckExistInheritee();
    frmDgEditPerson editor(store, state.gclsCalendar, Settings().InputDateCode != 0, Settings().DebugMode != 0,
                           ManualFilePath(), this);
    editor.SetMode(0, state.DiagramType);
    editor.SetInheriteeType(store.PersonNum() == 0 ? 1 : 0);
    for (;;) {
        relation = DiagramCommands::NewRelation();
        UiServices::current().runDialog(editor);
        if (!editor.IsOK())
            return false;
        editor.GetEditPerson(person);
        if (!DiagramCommands::AcceptNewPerson(*m_session, person, decedentExists))
            continue;
        if (person.isDecedent == 1 || store.PersonNum() == 0)
            return true;
        frmDgAddRelation step(store, state.gclsMaterial, state.gclsCalendar, ManualFilePath(), this);
        step.SetPersonInfo(person);
        UiServices::current().runDialog(step);
        const uint8_t job = step.GetJob();
        if (job == RelationStepJob::Back)
            continue; // back to the editor, the relation forgotten
        if (job == RelationStepJob::OK)
            readRelationStep(step, relation);
        return true;
    }
}

void frmDiagram::addPerson() {
    if (!DiagramCommands::CanAddPerson(*m_session))
        return;
    PersonData person;
    DiagramCommands::NewRelation relation;
    if (!askNewPerson(person, relation))
        return;
    if (DiagramCommands::AddPerson(*m_session, person, relation) < 1)
        return; // the command has shown why, and nothing was added
    // Not from code alone: the row change selects the new person's box.
    vsfgPerson->setRow(vsfgPerson->rows() - 1);
}
