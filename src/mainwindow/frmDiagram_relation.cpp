// The main window's relation commands: Person > 関係編集 (also the person
// toolbar's key "Relation") runs the relation editor on the selected person
// and hands what it returns to the diagram commands; Person > 続柄表記更新
// names every relation anew after a question.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "document/RelationCommands.h"
#include "entry/frmDgEditRelation.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

void frmDiagram::mnuPersonRelation_Click() {
    if (Edit().SelPersonID < 1) {
        MsgBox(QStringLiteral("関係を編集したい人物を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("関係編集"), 1, this);
        return;
    }
    DiagramCommands::RelationEditCopies copies;
    if (!DiagramCommands::TakeRelationEditCopies(*m_session, Edit().SelPersonID, copies))
        return;
    DiagramState& state = State();
    frmDgEditRelation editor(state.gclsPerson, state.gclsMaterial, state.gclsCalendar, ManualFilePath(), this);
    editor.SetPersonInfo(copies.person);
    editor.SetRelationData(copies.couples, copies.parents, copies.children, copies.person.relationName);
    UiServices::current().runDialog(editor);
    if (!editor.IsOK())
        return;
    DiagramCommands::RelationEditResult result;
    result.coupleEdited = editor.IsEditCoupleRel();
    if (result.coupleEdited)
        editor.GetCoupleRelData(result.couples);
    result.relationEdited = editor.IsEditRelation();
    if (result.relationEdited)
        editor.GetRelationData(result.parents);
    result.relationDisp = editor.GetRelationDisp();
    DiagramCommands::ApplyRelationEdit(*m_session, copies, result);
}

void frmDiagram::mnuPersonRenewRelationName_Click() {
    if (MsgBox(QStringLiteral("家族関係をもとに、続柄の表記を更新します。\r\nよろしいですか？"), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("続柄表記更新"), 1, this) != MsgResult::Yes)
        return;
    DiagramCommands::RenewRelationNames(*m_session);
}
