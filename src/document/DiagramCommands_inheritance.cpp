/*
 * Picks the person whose inheritance records are to be entered, and later writes the edited
 * records back and renews the boxes they affect. Each exported function wraps a body from the
 * unnamed namespace: choosing runs as a query on a const session, storing as a command that may
 * change it. blnOldRecords ties the two together: choosing sets it, storing empties the record
 * list when it is true, so the caller has to carry it across.
 */
#include "document/DiagramCommands_inheritance.h"

#include "document/DiagramCommandScope.h"
#include "document/DiagramSession.h"
#include "drawing/modDgChangedBoxes.h"
#include "drawing/modDgRenew.h"
#include "platform/ui/MsgBox.h"

#include <QSet>

namespace DiagramCommands {

namespace {

const QString Title = QStringLiteral("相続情報入力");
const QString CrLf = QStringLiteral("\r\n");

int32_t chooseDecedent(const DiagramSession& session, int32_t lngSelPersonID, bool& blnOldRecords);
void storeInheritanceData(DiagramSession& session, int32_t lngDecedentID, const QVector<InheritanceData>& records,
                          int16_t intCount, bool blnOldRecords);

} // namespace

int32_t ChooseInheritanceDecedent(const DiagramSession& session, int32_t lngSelPersonID, bool& blnOldRecords) {
    blnOldRecords = false;
    // A run-time error and an ordinary stop both give 0, so the caller cannot tell them apart and
    // need not.
    return RunDiagramQuery(QStringLiteral("ChooseInheritanceDecedent"), int32_t(0),
                           [&] { return chooseDecedent(session, lngSelPersonID, blnOldRecords); });
}

bool StoreInheritanceData(DiagramSession& session, int32_t lngDecedentID, const QVector<InheritanceData>& records,
                          int16_t intCount, bool blnOldRecords) {
    // The body has no refusal of its own and ends in true; false can only come from a run-time
    // error.
    return RunDiagramCommand(session, QStringLiteral("StoreInheritanceData"), false, [&] {
        storeInheritanceData(session, lngDecedentID, records, intCount, blnOldRecords);
        return true;
    });
}

namespace {

int32_t chooseDecedent(const DiagramSession& session, int32_t lngSelPersonID, bool& blnOldRecords) {
    const DiagramState& state = session.State();
    const CPerson& store = state.gclsPerson;
    blnOldRecords = false;
    if (store.CheckRelationLoop()) {
        MsgBox(QStringLiteral("親子関係がループしている箇所があります。") + CrLf +
                   QStringLiteral("関係を確認してください。"),
               MsgButtons::OK, MsgIcon::Exclamation, Title);
        return 0;
    }
    blnOldRecords = store.CheckExistInheritanceDataOld();
    // Nothing is deleted on a Yes: the old records stay until the storing runs. After a No the
    // flag is still true, so the returned 0 must be looked at first.
    if (blnOldRecords && MsgBox(QStringLiteral("現在入力されている相続情報は、旧システムでの内容です。") + CrLf +
                                    QStringLiteral("より詳細な情報を入力する為、一旦、全ての相続情報が削除されます。") +
                                    CrLf + CrLf + QStringLiteral("よろしいですか？"),
                                MsgButtons::YesNo, MsgIcon::Exclamation, Title) != MsgResult::Yes)
        return 0;

    PersonData decedent;
    // With older records the selection is ignored, because the records that could justify another
    // person are about to go.
    if (lngSelPersonID < 1 || blnOldRecords) {
        if (!store.GetInheriteeData(decedent)) {
            MsgBox(QStringLiteral("被相続人が存在しません。"), MsgButtons::OK, MsgIcon::Exclamation, Title);
            return 0;
        }
        MsgBox(QStringLiteral("被相続人を基準に、相続情報を入力します。"), MsgButtons::OK, MsgIcon::Information, Title);
    } else {
        if (!store.GetPersonData(lngSelPersonID, decedent))
            return 0;
        if (decedent.isDecedent != 1) {
            if (state.IsStatutoryList()) {
                MsgBox(QStringLiteral("法定相続情報一覧図では、１人の被相続人物についての相続のみ記載します。") + CrLf +
                           CrLf + QStringLiteral("数次相続がある場合は、相続ごとに図面を作成してください。"),
                       MsgButtons::OK, MsgIcon::Exclamation, Title);
                // The message does not stop the command: the selected person is replaced by the
                // decedent. With 5 selected and 1 the decedent, 1 is returned.
                if (!store.GetInheriteeData(decedent))
                    return 0;
            } else if (!store.CheckExistInheritance(decedent.id) && !store.CheckExistInheritanceData(decedent.id, 1)) {
                // Reached only when both checks find nothing; a hit in either lets the person
                // through.
                MsgBox(QStringLiteral("指定した人物には、相続情報が存在しません。") + CrLf + CrLf +
                           QStringLiteral("被相続人または、相続を受けている人物を指定してください。"),
                       MsgButtons::OK, MsgIcon::Exclamation, Title);
                return 0;
            }
        }
    }

    QVector<InheritanceData> records;
    const int16_t n = store.GetInheritanceDataByDecedentIDExact(decedent.id, records);
    // Asked only when all three conditions hold; one stored record, or either flag set, skips the
    // question. It applies to the diagram's decedent as well.
    if (n == 0 && decedent.retired == 0 && decedent.deceased == 0 &&
        MsgBox(decedent.surname + QStringLiteral("　") + decedent.givenName + QStringLiteral("は、生存しています。") +
                   CrLf + CrLf + QStringLiteral("相続情報を入力しますか？"),
               MsgButtons::YesNo, MsgIcon::Question, Title) != MsgResult::Yes)
        return 0;
    return decedent.id;
}

void storeInheritanceData(DiagramSession& session, int32_t lngDecedentID, const QVector<InheritanceData>& records,
                          int16_t intCount, bool blnOldRecords) {
    DiagramState& state = session.State();
    CPerson& store = state.gclsPerson;
    // The journal tells afterwards which persons and records the storing
    // changed. A chain of representation may run through any box: with one
    // before or after, every box is renewed.
    const StoreJournal journal(store);
    // Taken before anything is deleted, since the storing may remove the very chain that makes a
    // full renewal necessary.
    const bool representation = store.CheckExistRepresentation();
    if (blnOldRecords)
        store.DeleteInheritanceDataAll();
    // The decedent's records as they stand now: those the dialog showed and
    // did not return are the heirs removed in it. Another decedent's records
    // are never among them.
    QVector<InheritanceData> before;
    // Read after the deletion above, so it is empty for older records, and before the loop below,
    // or newly added records would count as not returned and be deleted again.
    const int16_t nBefore = store.GetInheritanceDataByDecedentIDExact(lngDecedentID, before);
    QSet<int32_t> returned;
    // The smaller of intCount and the list's size ends the loop: with intCount 2 and five entries,
    // the last three count as not returned.
    for (int i = 0; i < intCount && i < records.size(); ++i) {
        InheritanceData record = records[i];
        // A record without an id yet is new and has nothing stored to match. With 4, 5, 6 stored
        // and 4, 6 and a 0 returned, only 5 is deleted below.
        if (record.id >= 1)
            returned.insert(record.id);
        store.SetInheritanceData(record);
    }
    for (int i = 0; i < nBefore; ++i)
        if (!returned.contains(before[i].id))
            store.DeleteInheritanceData(before[i].id);
    // Runs after the replacing and removing, which can leave other records orphaned, and before
    // the second representation check, which must see the final records.
    store.RemoveUnfoundedInheritance();
    // The window rebuilds the selected person's guide lines afterwards.
    if (representation || store.CheckExistRepresentation()) {
        RenewAllPersonBoxes(state);
    } else {
        // A box shows its own record, its own inheritance records and the
        // names of their decedents: only those of the persons whose share
        // total or records changed can differ.
        store.CalcInhRateTotal();
        // The share totals have to be recalculated before this, so that the journal already holds
        // the persons whose total changed.
        RenewListedPersonBoxes(state, store.PersonsChangedSince(journal.mark(),
                                                                store.PersonsOfInheritanceChangedSince(journal.mark())));
    }
    // Set even when the returned records equal the stored ones; nothing here compares them.
    state.CanUndo = 0;
    state.IsModified = true;
}

} // namespace
} // namespace DiagramCommands
