// The main window's 図面表示 menu: view all, zoom in and out, and the two
// options shown as menu checks and toolbar keys, grid dots and snapping.
#include "mainwindow/frmDiagram.h"

#include "drawing/ViewZoom.h"
#include "platform/canvas/view/CanvasView.h"

#include <QAction>

void frmDiagram::mnuViewAll_Click() {
    if (!m_session->IsOpen)
        return;
    // The pages and every box on the canvas, whichever reaches further: a
    // parent placed above the page stays in view.
    VDStd1->setPageExtents(State().Pages.Extents);
    VDStd1->viewAll();
    VDStd1->redraw();
}

void frmDiagram::mnuViewZoomIn_Click() {
    if (!m_session->IsOpen || !ViewZoom::CanZoomIn(VDStd1->pixelSize()))
        return;
    VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::InFactor);
    VDStd1->redraw();
}

void frmDiagram::mnuViewZoomOut_Click() {
    if (!m_session->IsOpen)
        return;
    if (ViewZoom::ZoomOutShowsAll(VDStd1->viewHeight(), VDStd1->viewWidth(), State().Pages.Extents)) {
        mnuViewAll_Click();
        return;
    }
    VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::OutFactor);
    VDStd1->redraw();
}

void frmDiagram::mnuViewGrid_Click() {
    if (!m_session->IsOpen)
        return;
    toggleViewOption(QStringLiteral("mnuViewGrid"), QStringLiteral("Grid"));
    VDStd1->redraw();
}

void frmDiagram::mnuViewSnap_Click() {
    // Snapping changes no picture; it is switched also without a diagram.
    toggleViewOption(QStringLiteral("mnuViewSnap"), QStringLiteral("Snap"));
}

void frmDiagram::toggleViewOption(const QString& strMenu, const QString& strKey) {
    QAction* item = MenuItem(strMenu);
    item->setChecked(!item->isChecked());
    Toolbar1Button(strKey)->setChecked(item->isChecked());
}
