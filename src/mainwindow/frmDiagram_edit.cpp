// The main window's commands on the selected person: 人物編集, 人物削除,
// 申出人に指定, 申出人解除, and the data check.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "document/DiagramCommands_person.h"
#include "drawing/modDgBoxesWithoutPerson.h"
#include "entry/frmDgEditPerson.h"
#include "inheritance/HeirRecordCheck.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <algorithm>

// Runs body and shows a RuntimeError thrown inside it as an error box naming strHandler, so that
// the command simply ends. Other exception types pass through to the caller, and nothing body did
// before the throw is undone here.
void frmDiagram::personCommand(const QString& strHandler, const std::function<void()>& body) {
    try {
        body();
    } catch (const RuntimeError& e) {
        ShowErrorBox(strHandler, e, ErrorBoxSeparator::OneBlank, this);
    }
}

// ---------------------------------------------------------------- 人物編集

bool frmDiagram::askEditedPerson(const PersonData& old, PersonData& person) {
    DiagramState& state = State();
    const CPerson& store = state.gclsPerson;
    // Read once, before the dialog runs, so that each round of the loop gives AcceptEditedPerson
    // the same answer.
    const bool decedentExists = store.CheckExistInheritee();
    frmDgEditPerson editor(store, state.gclsCalendar, Settings().InputDateCode != 0, Settings().DebugMode != 0,
                           ManualFilePath(), this);
    editor.SetMode(1, state.DiagramType);
    // The form is filled from old ahead of the loop, so a refused entry is not overwritten with
    // the old data when the dialog comes up again.
    editor.SetEditPerson(old);
    // A partner's or parent's role depends on the sex.
    if (store.CheckExistRelation(old.id))
        editor.LockEditSex();
    // Repeats until the entry is accepted or the dialog ends without OK. After a refusal followed
    // by a cancel, person still holds the refused entry, so the caller may use it only when the
    // result is true.
    for (;;) {
        UiServices::current().runDialog(editor);
        if (!editor.IsOK())
            return false;
        editor.GetEditPerson(person);
        if (DiagramCommands::AcceptEditedPerson(*m_session, person, old, decedentExists))
            return true;
    }
}

void frmDiagram::mnuPersonEdit_Click() {
    personCommand(QStringLiteral("mnuPersonEdit_Click"), [this] {
        // Zero and below both mean that nobody is selected: deleting a person sets 0, closing the
        // diagram sets -1.
        if (Edit().SelPersonID <= 0) {
            MsgBox(QStringLiteral("編集したい人物を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("人物編集"));
            return;
        }
        PersonData old;
        if (!State().gclsPerson.GetPersonData(Edit().SelPersonID, old))
            return;
        PersonData person;
        if (!askEditedPerson(old, person))
            return;
        DiagramCommands::UpdatePerson(*m_session, person, old);
    });
}

// ---------------------------------------------------------------- 人物削除

void frmDiagram::mnuPersonDelete_Click() {
    personCommand(QStringLiteral("mnuPersonDelete_Click"), [this] {
        // Copied first, so that the question and the deletion concern the same person even if the
        // selection moves in between.
        const int32_t id = Edit().SelPersonID;
        if (!DiagramCommands::ConfirmDeletePerson(*m_session, id))
            return;
        // The selection is given up only when the deletion succeeded; otherwise the person stays
        // selected.
        if (DiagramCommands::DeletePerson(*m_session, id))
            Edit().SelPersonID = 0;
    });
}

void frmDiagram::personRemoved(int32_t lngPersonID) {
    const int32_t row = m_personGrid->DgFindPersonRow(lngPersonID);
    if (row < 0)
        return;
    // The program moves the rows: no person is picked by it.
    Edit().IsSettingGridRow = true;
    // No row is current when the row goes. Both calls must stay between the setting and clearing
    // of the flag, since each can move the current row.
    vsfgPerson->setRow(-1);
    vsfgPerson->removeRow(row);
    Edit().IsSettingGridRow = false;
}

// ---------------------------------------------------------------- 申出人

void frmDiagram::mnuPersonOffer_Click() {
    // The selected ID is passed on untested, so SetOfferPerson itself meets 0 or -1 when nobody is
    // selected.
    personCommand(QStringLiteral("mnuPersonOffer_Click"),
                  [this] { DiagramCommands::SetOfferPerson(*m_session, Edit().SelPersonID); });
}

void frmDiagram::mnuPersonOfferRemove_Click() {
    personCommand(QStringLiteral("mnuPersonOfferRemove_Click"),
                  [this] { DiagramCommands::RemoveOfferPerson(*m_session); });
}

// ---------------------------------------------------------------- データチェック

void frmDiagram::mnuPersonCheck_Click() {
    personCommand(QStringLiteral("mnuPersonCheck_Click"), [this] {
        DiagramState& state = State();
        QVector<CheckResultData> results;
        int16_t n = 0;
        std::vector<int32_t> boxesWithoutPerson;
        {
            // Lives only in this block, so the pointer is back to normal before a message or the
            // result list appears.
            BusyPointer busy;
            n = state.gclsPerson.CheckData(state.DiagramType, state.OfferPersonID, results, state.gclsCalendar);
            if (n >= 0) {
                boxesWithoutPerson = DgBoxesWithoutPerson(state);
                DgCheckBoxesWithoutPerson(boxesWithoutPerson, results);
                HeirRecordCheck heirs(state.gclsPerson, state.gclsMaterial, state.gclsCalendar);
                HeirRecordCheck::AddCheckResults(state.gclsPerson, heirs.CompareAll(), results);
                // The count now covers the findings of all three checks, not just CheckData's. It
                // is capped because n has 16 bits: 40000 findings give 32767, where a plain cast
                // would give -25536 and be taken for a failed check below.
                n = int16_t(std::min<qsizetype>(results.size(), INT16_MAX));
            }
        }
        if (n < 0)
            return; // the check has shown why it failed
        if (n == 0) {
            MsgBox(QStringLiteral("不適切な箇所は検出されませんでした。"), MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("データチェック"));
            return;
        }
        // The throw ends in personCommand's error box. It is reached only when there are findings
        // to list.
        if (!m_checkResultListMaker)
            throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                               QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
        {
            // The list is destroyed at the end of this block, before the question about the boxes
            // is asked.
            const std::unique_ptr<CheckResultList> list = m_checkResultListMaker(this);
            list->SetCheckResult(n, results);
            list->Show();
        }
        offerToDeleteBoxesWithoutPerson(boxesWithoutPerson);
    });
}

// No command reaches a box without its person: the check offers to remove
// them, as one step that 元に戻す takes back.
void frmDiagram::offerToDeleteBoxesWithoutPerson(const std::vector<int32_t>& ids) {
    if (ids.empty())
        return;
    const MsgResult answer =
        MsgBox(QStringLiteral("人物データのない人物枠が%1個あります。図面から削除しますか？").arg(ids.size()),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("データチェック"));
    if (answer != MsgResult::Yes)
        return;
    DgDeleteBoxesWithoutPerson(State(), ids);
    // Set only after the user agreed and the boxes were deleted; an answer of No leaves the flag
    // as it was.
    State().IsModified = true;
    VDStd1->redraw();
}
