#pragma once
// The canvas state machine: every mouse, key and wheel event of the main
// window's canvas comes here and goes to the family of the running canvas
// command (the edit state's Mode; see CanvasModeFamilies). A press picks and
// arms drags, moves draw previews, a release completes the command through
// its procedure, a right click cancels. What the commands collect lives in
// the DiagramState's CanvasEditState, so that the window's commands and the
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
#include "editing/CanvasModeFamily.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CanvasEntity;

class CanvasEditor {
public:
    // Button bits of the mouse events.
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    // The key codes of Delete and Escape.
    static constexpr int DeleteKey = 46;
    static constexpr int EscapeKey = 27;
    // Grip tolerance in pixels (4 x 1.5) and the pixels a press must move
    // before a selection drag starts.
    static constexpr double GripPixels = 4.0 * 1.5;
    static constexpr double DragStartPixels = 2.0;
    // The wheel refuses to zoom in below and out above these pixel sizes.
    static constexpr double MinZoomPixelSize = 0.02;
    static constexpr double MaxZoomPixelSize = 10.0;

    CanvasEditor(DiagramState& state, CanvasEditorWindow& window, CanvasCompletions& completions);
    ~CanvasEditor();
    CanvasEditor(const CanvasEditor&) = delete;
    CanvasEditor& operator=(const CanvasEditor&) = delete;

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
    CanvasEditState& edit() { return m_context.edit(); }
    // The family of the running mode, looked up anew at every step because
    // commands and procedures change the mode too.
    CanvasModeFamily& current();

    CanvasModeContext m_context;
    std::vector<std::unique_ptr<CanvasModeFamily>> m_families;
    std::vector<std::pair<int16_t, CanvasModeFamily*>> m_byCode;
    // Serves a code no family serves: nothing but the common right click and keys.
    CanvasModeFamily m_idle;
};
