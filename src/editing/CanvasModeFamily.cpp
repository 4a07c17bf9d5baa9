// The base of the canvas mode families and their shared context.
#include "editing/CanvasModeFamily.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditor.h"
#include "platform/canvas/CanvasSelectionSet.h"

// ---------------------------------------------------------------- context

CanvasSelectionSet* CanvasModeContext::selection() {
    return state.Document.selectionSet(SelectionSetName);
}

CanvasEntity* CanvasModeContext::firstSelected() {
    CanvasSelectionSet* set = selection();
    return set && set->count() > 0 ? set->item(0) : nullptr;
}

// The order matters: the window is told last, so canvasModeCleared already finds the reset edit
// state.
void CanvasModeContext::clearMode() {
    window.closeImportWindow();
    ResetCanvasEditState(state);
    window.canvasModeCleared();
}

void CanvasModeContext::showCoordinates(double x, double y) {
    // The text is built only in debug mode, with two decimals, such as "12.50, 7.00".
    if (window.debugMode())
        window.showCoordinates(QString::number(x, 'f', 2) + QStringLiteral(", ") + QString::number(y, 'f', 2));
}

// The completing procedure puts the outline into the edit state; the refresh then makes it
// visible. The drawing itself is unchanged, so no redraw is asked for.
void CanvasModeContext::showDragOutline(double x, double y) {
    completions.DgDragPreview(x, y);
    window.refresh();
}

void CanvasModeContext::showToolPreview(double x, double y) {
    completions.DgToolPreview(x, y);
    window.refresh();
}

void CanvasModeContext::drawingChanged() {
    window.redraw();
    state.IsModified = true;
}

// ---------------------------------------------------------------- family defaults

void CanvasModeFamily::press(double, double) {}

void CanvasModeFamily::drag(double, double) {}

void CanvasModeFamily::hover(double, double) {}

// True lets the release run on to its end in families that do nothing on it.
bool CanvasModeFamily::release(double, double) {
    return true;
}

// -1 means that no grip is held; mode, selection and grip points stay.
void CanvasModeFamily::doubleClickRelease(double, double) {
    edit().GripIndex = -1;
}

// Counts are set to zero together with the lists, because the overlay paint goes by the counts.
// The mode itself stays: by default it ends only on the right release.
void CanvasModeFamily::rightPress() {
    CanvasEditState& e = edit();
    e.SelPersonID = 0;
    if (CanvasSelectionSet* set = m_context.selection())
        set->clear();
    e.GripIndex = -1;
    e.GripCount = 0;
    e.GuideLines.clear();
    e.GuideLineCount = 0;
    m_context.window.refresh();
}

void CanvasModeFamily::rightRelease(double, double) {
    m_context.clearMode();
    m_context.pointerToArrow();
}

// Esc is tested first and works in every mode. Delete prefers the selected person (IDs from 1, 0
// for nobody) and returns after it, so one key press never deletes a person and figures together.
void CanvasModeFamily::keyDown(int intKeyCode) {
    if (intKeyCode == CanvasEditor::EscapeKey) {
        // Esc ends any command at once, whatever it holds.
        m_context.clearMode();
        m_context.pointerToArrow();
        return;
    }
    if (intKeyCode != CanvasEditor::DeleteKey)
        return;
    if (edit().SelPersonID >= 1) {
        m_context.completions.mnuPersonDelete_Click();
        return;
    }
    // The figures go only when there are some and the completing procedures offer the deletion;
    // otherwise the key does nothing.
    const CanvasSelectionSet* set = m_context.selection();
    if (set && set->count() > 0 && m_context.completions.providesFreeDelete())
        m_context.completions.mnuMapFreeDelete_Click();
}
