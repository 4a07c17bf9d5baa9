#pragma once
// The canvas state machine: every mouse, key and wheel event of the main
// window's canvas comes here and acts by the running canvas command (the
// edit state's Mode). A press picks and arms drags, moves draw previews, a
// release completes the command through its procedure, a right click
// cancels. The editor keeps no state of its own: everything lives in the
// DiagramState's CanvasEditState, so that the window's commands and the
// drawing procedures see the same mode, selection and point lists.
//
// Contract:
// - Coordinates are drawing units (millimetres, y upwards); pixel distances
//   are multiples of the document's pixel size.
// - The handlers trap no errors: the window's slots catch at their boundary.
// - A drag mode is armed only when its completing procedure exists
//   (CanvasCompletions::provides); without it the press only selects.
#include "drawing/DiagramState.h"
#include "editing/CanvasEditorPorts.h"
#include "platform/canvas/CanvasPick.h"

#include <QString>
#include <cstdint>

class CanvasEntity;

class CanvasEditor {
public:
    // Button bits of the mouse events.
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    // The key code of Delete.
    static constexpr int DeleteKey = 46;
    // Grip tolerance in pixels (4 x 1.5) and the pixels a press must move
    // before a selection drag starts.
    static constexpr double GripPixels = 4.0 * 1.5;
    static constexpr double DragStartPixels = 2.0;
    // The wheel refuses to zoom in below and out above these pixel sizes.
    static constexpr double MinZoomPixelSize = 0.02;
    static constexpr double MaxZoomPixelSize = 10.0;

    CanvasEditor(DiagramState& state, CanvasEditorWindow& window, CanvasCompletions& completions)
        : m_state(state), m_window(window), m_completions(completions) {}

    void VDStd1_MouseDown(int intButton, int intShift, double x, double y);
    void VDStd1_MouseMove(int intButton, int intShift, double x, double y);
    void VDStd1_MouseUp(int intButton, int intShift, double x, double y);
    void VDStd1_DblClick();
    void VDStd1_KeyDown(int intKeyCode, int intShift);
    void VDStd1_WheelZoom(int intStep, bool& blnCancel);

    // Ends the running command and resets the whole edit state; safe in any
    // mode, any number of times, without a diagram.
    void DgClearMode();
    // The navigation prompt: shown with the text, hidden when it is empty.
    void DgSetNavigation(const QString& strText);
    // 特殊処理 > プロパティ確認: every later click shows the properties of the
    // entity under it (mode 9999).
    void mnuDebug_Click();

    // The property dump's text of an entity: id, handle, type, layer and the
    // extended data items in order.
    static QString PropertyText(const CanvasEntity& entity);

private:
    CanvasEditState& edit() { return m_state.EditState; }
    double pixelSize() const;
    void pickInSelectMode(double x, double y);
    bool pickAreaBox(double x, double y);
    bool pickGrip(double x, double y);
    void pickEntity(double x, double y);
    void pickFreeFigure(CanvasEntity& entity);
    void pressCreatorBox(double x, double y);
    void leftRelease(double x, double y, bool& blnStop);
    void doubleClickRelease(double x, double y);
    void rightRelease(double x, double y);
    void rebuildSelectedLinePoints();
    void showProperties(double x, double y);
    void pointerToArrow();
    void clearTemporaryFigures();

    DiagramState& m_state;
    CanvasEditorWindow& m_window;
    CanvasCompletions& m_completions;
    CanvasPicker m_picker;
};
