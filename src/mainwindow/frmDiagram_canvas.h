#pragma once
// The procedures that complete the canvas commands, as far as they exist:
// the page picks and the relation-line joints in the drawing, the person
// editor and deletion of the window. The others come with their commands;
// until then provides() keeps the state machine from arming their modes.
#include "editing/CanvasEditorPorts.h"
#include "mainwindow/frmDiagram.h"

class frmDiagram::CanvasCommands : public CanvasCompletions {
public:
    explicit CanvasCommands(frmDiagram& window) : m_window(window) {}

    bool provides(int16_t intMode) const override;
    bool providesFreeDelete() const override { return true; }

    bool DgAppointPage(double x, double y, int16_t intKind) override;
    bool DgAddRelLineJoint(double x, double y) override;
    bool DgDeleteRelLineJoint(double x, double y) override;
    bool DgEditRelLine(double x, double y, bool blnSnap) override;
    bool DgMoveAttr(CanvasEntity& frame, double dx, double dy, bool blnSnap) override;
    bool DgMoveAttrArea(double dx, double dy, bool blnSnap) override;
    void DgSelectRect(double x1, double y1, double x2, double y2) override;
    void DgSelectFree() override;
    bool DgAddFreeGeometry(double x, double y, bool blnSnap, bool blnFinish) override;
    bool DgEditFreeGeometry(double x, double y, bool blnSnap) override;
    bool DgEditFreeLinePoint(double x, double y) override;
    bool ImportPerson(double x, double y, bool blnSnap) override;
    bool DgMoveCreator(double dx, double dy, bool blnSnap) override;
    void DgGetInheritanceGuide(int16_t intDirection, int32_t lngPersonID) override;
    void DgDragPreview(double x, double y) override;
    void DgToolPreview(double x, double y) override;
    void mnuPersonEdit_Click() override { m_window.mnuPersonEdit_Click(); }
    void mnuPersonDelete_Click() override { m_window.mnuPersonDelete_Click(); }
    void mnuMapFreeDelete_Click() override;

private:
    frmDiagram& m_window;
};
