// The main window's read-only lists of the inheritance side: 情報 >
// 相続情報... and the window that shows the data check's findings.
#include "mainwindow/frmDiagram.h"

#include "inheritance/frmDgCheckResult.h"
#include "inheritance/frmDgShowInheritance.h"
#include "platform/ui/UiServices.h"

frmDiagram::CheckResultListMaker frmDiagram::CheckResultWindowMaker() {
    return [](QWidget* owner) -> std::unique_ptr<CheckResultList> { return std::make_unique<frmDgCheckResult>(owner); };
}

void frmDiagram::mnuInfoInheritance_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DiagramState& state = State();
    frmDgShowInheritance list(state.gclsPerson, state.gclsMaterial, state.gclsCalendar, this);
    UiServices::current().runDialog(list);
}
