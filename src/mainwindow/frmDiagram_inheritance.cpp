// The main window's Person > 相続情報入力 (person toolbar key "Inheritance"):
// the checks and the choice of the decedent, the inheritance dialog, and the
// records it returns stored by the diagram commands.
#include "mainwindow/frmDiagram.h"

#include "document/DiagramCommands_inheritance.h"
#include "inheritance/frmDgEditInheritance.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

void frmDiagram::mnuPersonInheritance_Click() {
    // The selected person decides the decedent and keeps its guide lines
    // afterwards, so the canvas selection is left as it is.
    try {
        DiagramState& state = State();
        bool oldRecords = false;
        const int32_t decedentId = DiagramCommands::ChooseInheritanceDecedent(*m_session, Edit().SelPersonID, oldRecords);
        if (decedentId == 0)
            return;
        QVector<InheritanceData> stored;
        const int16_t storedCount = state.gclsPerson.GetInheritanceDataByDecedentIDExact(decedentId, stored);

        QVector<InheritanceData> records;
        int16_t count = 0;
        int32_t endedOn = 0;
        {
            frmDgEditInheritance dialog(state.gclsPerson, state.gclsMaterial, state.gclsCalendar, this);
            dialog.SetPersonData(decedentId);
            if (storedCount > 0)
                dialog.LoadInheritanceData(stored, storedCount);
            UiServices::current().runDialog(dialog);
            if (!dialog.IsOK())
                return;
            count = dialog.GetInheritanceData(records);
            endedOn = dialog.GetDecedentID();
        }
        if (!DiagramCommands::StoreInheritanceData(*m_session, endedOn, records, count, oldRecords))
            return; // shown by the command; the records are as they were
        // Taken from the renewed boxes, so that the lines end where the
        // boxes now are.
        if (Edit().SelPersonID > 0)
            showGuideLinesFor(Edit().SelPersonID);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("mnuPersonInheritance_Click"), e, ErrorBoxSeparator::OneBlank, this);
    }
}
