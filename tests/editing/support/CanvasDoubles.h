/*
 * Supplies both interfaces the editor calls out through, with fixed answers in place of real
 * behaviour. The window's queries return constants and its commands have empty bodies, so nothing
 * it is told leaves a trace. The completions claim no mode and no free deletion, and their
 * procedures go through one helper that records a test failure, apart from the inheritance guide,
 * which is ignored.
 */
#pragma once
// Doubles of the canvas state machine's two ports for tests that drive real
// procedures: a window that answers as an open diagram and does nothing
// else, and completions that provide no mode and fail the test when any
// procedure is reached. A test overrides what it needs.
#include "editing/CanvasEditorPorts.h"

#include <gtest/gtest.h>

class QuietWindow : public CanvasEditorWindow {
public:
    // Plain public field, read afresh at every snapChecked call, so a test can switch snapping
    // between two mouse events.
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

// The overrides stay virtual: a subclass replaces the procedures its test expects, and must also
// answer provides for their modes, since that stays false here.
class UnexpectedCompletions : public CanvasCompletions {
public:
    bool provides(int16_t) const override { return false; }
    bool providesFreeDelete() const override { return false; }
    bool DgAppointPage(double, double, int16_t) override { return unexpected(); }
    bool DgAddRelLineJoint(double, double) override { return unexpected(); }
    bool DgDeleteRelLineJoint(double, double) override { return unexpected(); }
    bool DgEditRelLine(double, double, bool) override { return unexpected(); }
    bool DgMoveAttr(CanvasEntity&, double, double, bool) override { return unexpected(); }
    bool DgMoveAttrArea(double, double, bool) override { return unexpected(); }
    void DgSelectRect(double, double, double, double) override { unexpected(); }
    void DgSelectFree() override { unexpected(); }
    bool DgAddFreeGeometry(double, double, bool, bool) override { return unexpected(); }
    bool DgEditFreeGeometry(double, double, bool) override { return unexpected(); }
    bool DgEditFreeLinePoint(double, double) override { return unexpected(); }
    bool ImportPerson(double, double, bool) override { return unexpected(); }
    bool DgMoveCreator(double, double, bool) override { return unexpected(); }
    // Does nothing instead of failing, unlike its neighbours, so a call here goes unnoticed by the
    // test.
    void DgGetInheritanceGuide(int16_t, int32_t) override {}
    void DgDragPreview(double, double) override { unexpected(); }
    void DgToolPreview(double, double) override { unexpected(); }
    void mnuPersonEdit_Click() override { unexpected(); }
    void mnuPersonDelete_Click() override { unexpected(); }
    void mnuMapFreeDelete_Click() override { unexpected(); }

protected:
    // ADD_FAILURE is non-fatal, so the test runs on after it. The false lets bool overrides report
    // and return in one expression; void overrides drop it.
    static bool unexpected() {
        ADD_FAILURE() << "a completion this test never reaches";
        return false;
    }
};
