// The main window's read-only views of the persons, 情報 > 人物一覧... and
// 年表..., and the about box of the help menu.
#include "mainwindow/frmDiagram.h"

#include "folders/frmVersion.h"
#include "output/frmDgChart.h"
#include "output/frmDgPersonList.h"
#include "platform/ui/UiServices.h"

void frmDiagram::mnuInfoPerson_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DiagramState& state = State();
    frmDgPersonList list(state.gclsPerson, state.gclsMaterial, state.gclsCalendar, this);
    UiServices::current().runDialog(list);
}

void frmDiagram::mnuInfoChart_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DiagramState& state = State();
    frmDgChart chart(state.gclsPerson, state.gclsCalendar, this);
    chart.SetMapName(m_session->FileData.DiagramName);
    UiServices::current().runDialog(chart);
}

void frmDiagram::mnuHelpVersion_Click() {
    frmVersion box(this);
    UiServices::current().runDialog(box);
}
