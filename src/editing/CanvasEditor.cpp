// The canvas state machine: hands each event to the family of the running mode.
#include "editing/CanvasEditor.h"

#include "editing/CanvasModeFamilies.h"
#include "editing/PropertyMode.h"

// Routes canvas events to the object that serves the running mode. The constructor builds the
// families from a table and records which code leads to which family; the handlers then ask
// current(), which reads Mode from the shared edit state. All families work on the same m_context,
// so a mode set during one event decides who gets the next. A press clears DblClick, and a double
// click sets it for the release that follows.
CanvasEditor::CanvasEditor(DiagramState& state, CanvasEditorWindow& window, CanvasCompletions& completions)
    : m_context(state, window, completions), m_idle(m_context) {
    for (const CanvasModeFamilyEntry& entry : CanvasModeFamilies()) {
        m_families.push_back(entry.make(m_context));
        for (int16_t code : entry.codes)
            m_byCode.emplace_back(code, m_families.back().get());
    }
}

CanvasEditor::~CanvasEditor() = default;

CanvasModeFamily& CanvasEditor::current() {
    const int16_t mode = edit().Mode;
    // The first entry with the code wins, and an unlisted code falls through to m_idle, so there
    // is always a family to call.
    for (const auto& [code, family] : m_byCode) {
        if (code == mode)
            return *family;
    }
    return m_idle;
}

// ---------------------------------------------------------------- lifecycle

void CanvasEditor::DgClearMode() {
    m_context.clearMode();
}

void CanvasEditor::DgSetNavigation(const QString& strText) {
    m_context.window.setNavigation(strText);
}

void CanvasEditor::mnuDebug_Click() {
    DgClearMode();
    // Set after the clearing, which resets the whole edit state and would wipe the mode again.
    edit().Mode = CanvasModeCode::Properties;
}

QString CanvasEditor::PropertyText(const CanvasEntity& entity) {
    return PropertyMode::PropertyText(entity);
}

// ---------------------------------------------------------------- events

void CanvasEditor::VDStd1_MouseDown(int intButton, int /*intShift*/, double x, double y) {
    edit().DblClick = false;
    if (!m_context.window.isDiagramOpen())
        return;
    if (intButton & LeftButton) {
        // Stored before press() runs; the box moves later take their distance from this point, so
        // a press at 10 released at 25 gives dx = 15.
        edit().DownX = x;
        edit().DownY = y;
        current().press(x, y);
        return;
    }
    if (intButton & RightButton)
        current().rightPress();
}

void CanvasEditor::VDStd1_MouseMove(int intButton, int /*intShift*/, double x, double y) {
    if (!m_context.window.isDiagramOpen())
        return;
    m_context.showCoordinates(x, y);
    if (intButton & LeftButton)
        current().drag(x, y);
    else if (intButton == 0)
        current().hover(x, y);
}

void CanvasEditor::VDStd1_MouseUp(int intButton, int /*intShift*/, double x, double y) {
    if (!m_context.window.isDiagramOpen())
        return;
    if (intButton & LeftButton) {
        if (edit().DblClick)
            current().doubleClickRelease(x, y);
        else if (!current().release(x, y))
            return; // a drag without its grip or frame: DblClick and the right button stay as they are
    }
    // Looks the family up again, because a left release handled just above may have changed the
    // mode.
    if (intButton & RightButton)
        current().rightRelease(x, y);
    edit().DblClick = false;
}

void CanvasEditor::VDStd1_DblClick() {
    edit().DblClick = true;
}

void CanvasEditor::VDStd1_KeyDown(int intKeyCode, int /*intShift*/) {
    if (m_context.window.isDiagramOpen())
        current().keyDown(intKeyCode);
}

void CanvasEditor::VDStd1_WheelZoom(int intStep, bool& blnCancel) {
    if (!m_context.window.isDiagramOpen()) {
        blnCancel = true;
        return;
    }
    const double size = m_context.pixelSize();
    // Only the direction that leads further out of range is refused: at a pixel size of 0.01
    // zooming in is cancelled, while zooming out still works.
    if ((intStep > 0 && size < MinZoomPixelSize) || (intStep < 0 && size > MaxZoomPixelSize))
        blnCancel = true;
}
