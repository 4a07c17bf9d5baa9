#pragma once
// One family of canvas commands: the modes (CanvasModeCode) that share their
// handling of the mouse and the keys, such as the selection, the box moves or
// one free-figure tool. The editor looks up the family of the running mode at
// every event, because commands and completing procedures change the mode
// too, and hands the event to it.
//
// Contract:
// - What a completing procedure reads (press point, grips, joint points, the
//   selection) stays in the DiagramState's CanvasEditState, so that the
//   procedures, the overlay paint and the tests see one copy; a family keeps
//   only the context it works through.
// - Coordinates are drawing units; the handlers trap no errors.
// - The outline a family's drag or tool shows while the pointer moves is a
//   static function of the family (dragPreview, toolPreview): the window asks
//   for it through DgDragPreview and DgToolPreview, without an editor.
#include "drawing/DiagramState.h"
#include "editing/CanvasEditorPorts.h"
#include "platform/canvas/CanvasPick.h"

#include <QString>
#include <cstdint>

class CanvasEntity;
class CanvasSelectionSet;
class PreviewBand;
struct PreviewText;

// What every family works through: the diagram state, the window, the
// completing procedures and the canvas picker, with the steps several
// families share.
class CanvasModeContext {
public:
    CanvasModeContext(DiagramState& diagram, CanvasEditorWindow& canvasWindow, CanvasCompletions& procedures)
        : state(diagram), window(canvasWindow), completions(procedures) {}

    CanvasEditState& edit() { return state.EditState; }
    double pixelSize() const { return state.Document.pixelSize(); }
    bool snap() const { return window.snapChecked(); }
    // The "Selection" set; nullptr while the document has none.
    CanvasSelectionSet* selection();
    // Its first member; nullptr for an empty or missing set.
    CanvasEntity* firstSelected();

    // Ends the running command and resets the whole edit state.
    void clearMode();
    void pointerToArrow() { window.setPointer(QString()); }
    // The pointer position in the coordinate label while debugging.
    void showCoordinates(double x, double y);
    // The running drag's outline, or the waiting tool's preview, at the
    // pointer, shown at once.
    void showDragOutline(double x, double y);
    void showToolPreview(double x, double y);
    // A completed command that changed the drawing: redraw, mark modified.
    void drawingChanged();

    DiagramState& state;
    CanvasEditorWindow& window;
    CanvasCompletions& completions;
    CanvasPicker picker;
};

class CanvasModeFamily {
public:
    explicit CanvasModeFamily(CanvasModeContext& context) : m_context(context) {}
    virtual ~CanvasModeFamily() = default;
    CanvasModeFamily(const CanvasModeFamily&) = delete;
    CanvasModeFamily& operator=(const CanvasModeFamily&) = delete;

    // Left press; the press point is already in DownX, DownY.
    virtual void press(double x, double y);
    // The pointer moved with the left button held, or with no button.
    virtual void drag(double x, double y);
    virtual void hover(double x, double y);
    // Left release. False stops the release there: the double-click flag
    // and the right button's part stay as they are.
    virtual bool release(double x, double y);
    // The release that ends a double click; no grip stays dragged after it.
    virtual void doubleClickRelease(double x, double y);
    // Right press, the same in every mode: nobody selected, no grips, no
    // guide lines.
    void rightPress();
    // Right release: ends the command unless the family steps back.
    virtual void rightRelease(double x, double y);
    // A key, the same in every mode: Esc ends the command (whatever it has
    // collected) and resets the edit state; Delete deletes the selected
    // person, or else the selected free figures.
    void keyDown(int intKeyCode);

    // No outline by default.
    static void dragPreview(PreviewBand&) {}
    static void toolPreview(PreviewBand&, const PreviewText&) {}

protected:
    CanvasEditState& edit() { return m_context.edit(); }
    int16_t mode() { return edit().Mode; }

    CanvasModeContext& m_context;
};
