#pragma once
// Canvas completions that do nothing, for benchmarks of the canvas state
// machine: no mode is provided, so a press is measured without an edit. A
// benchmark that needs one mode overrides provides() and that procedure.
// IdleWindow: the window's part doing nothing, with a diagram open and
// snapping off.
#include "editing/CanvasEditorPorts.h"

class IdleCompletions : public CanvasCompletions {
public:
    bool provides(int16_t) const override { return false; }
    bool providesFreeDelete() const override { return false; }
    bool DgAppointPage(double, double, int16_t) override { return false; }
    bool DgAddRelLineJoint(double, double) override { return false; }
    bool DgDeleteRelLineJoint(double, double) override { return false; }
    bool DgEditRelLine(double, double, bool) override { return false; }
    bool DgMoveAttr(CanvasEntity&, double, double, bool) override { return false; }
    bool DgMoveAttrArea(double, double, bool) override { return false; }
    void DgSelectRect(double, double, double, double) override {}
    void DgSelectFree() override {}
    bool DgAddFreeGeometry(double, double, bool, bool) override { return false; }
    bool DgEditFreeGeometry(double, double, bool) override { return false; }
    bool DgEditFreeLinePoint(double, double) override { return false; }
    bool ImportPerson(double, double, bool) override { return false; }
    bool DgMoveCreator(double, double, bool) override { return false; }
    void DgGetInheritanceGuide(int16_t, int32_t) override {}
    void DgDragPreview(double, double) override {}
    void DgToolPreview(double, double) override {}
    void mnuPersonEdit_Click() override {}
    void mnuPersonDelete_Click() override {}
    void mnuMapFreeDelete_Click() override {}
};

class IdleWindow : public CanvasEditorWindow {
public:
    bool snap = false;
    bool isDiagramOpen() const override { return true; }
    bool snapChecked() const override { return snap; }
    bool selectRectChecked() const override { return true; }
    bool debugMode() const override { return false; }
    void showCoordinates(const QString&) override {}
    void selectPersonRow(int32_t) override {}
    void setNavigation(const QString&) override {}
    void hideEditPanels() override {}
    void showFigurePanel(int16_t, const CanvasEntity&) override {}
    void markRelLineMove() override {}
    void setPointer(const QString&) override {}
    void refresh() override {}
    void redraw() override {}
    void closeImportWindow() override {}
    void canvasModeCleared() override {}
};
