#pragma once
// What the canvas state machine needs from outside itself: the window's part
// (grid row, prompt, panels, pointer, repaint, menu checks, import window)
// and the procedures that complete its commands. The main window implements
// the first; the second gathers the drawing procedures of the editing
// commands, each of which opens its own undo group (CanvasEditScope) and
// reports True or False.
#include <QString>
#include <cstdint>

class CanvasEntity;

class CanvasEditorWindow {
public:
    virtual ~CanvasEditorWindow() = default;

    // A diagram is open (the mouse and key events act only then).
    virtual bool isDiagramOpen() const = 0;
    // The check marks of the menu items mnuViewSnap and mnuEditSelRect.
    virtual bool snapChecked() const = 0;
    virtual bool selectRectChecked() const = 0;
    // DebugMode is not 0: the pointer position shows in lblCoor.
    virtual bool debugMode() const = 0;
    virtual void showCoordinates(const QString& text) = 0;

    // Makes the person's row of the person grid current and scrolls it into
    // view, with IsSettingGridRow True during the change; a person without a
    // row leaves the grid alone.
    virtual void selectPersonRow(int32_t lngPersonID) = 0;
    // The navigation panel: shown with the text, hidden for an empty one.
    virtual void setNavigation(const QString& text) = 0;
    // Hides fraLineStyle, fraPaintStyle, fraTextStyle, fraRelLine and
    // fraFreeLine, in this order.
    virtual void hideEditPanels() = 0;
    // Shows what a picked figure of that kind brings up: for a relation
    // line (101) the relation-line panel with its move option marked; for a
    // free line or arrow (501, 511) the free-line panel with its move option
    // marked and the line panel; for a mark (551) the line panel without
    // line type; for a rectangle or circle (521, 531) the paint panel; for a
    // text (541) the text panel; each filled from the entity.
    virtual void showFigurePanel(int16_t intSelKind, const CanvasEntity& entity) = 0;
    // Marks the relation line's move option (after a joint edit) without
    // running its command.
    virtual void markRelLineMove() = 0;
    // The canvas pointer, applied at once: "" the arrow, else the picture of
    // that key.
    virtual void setPointer(const QString& key) = 0;
    // Repaints the view and its overlay; regenerates the drawing first.
    virtual void refresh() = 0;
    virtual void redraw() = 0;
    // Unloads the import window and drops it; nothing when none is loaded.
    virtual void closeImportWindow() = 0;
    // The window part of ending a canvas command: the import window, the
    // panels, the prompt, the arrow pointer and a refresh.
    virtual void canvasModeCleared() = 0;
};

// The procedures that complete the canvas commands, by the names of their
// commands. Coordinates are drawing units; snap is the check mark of
// mnuViewSnap. A procedure reports a trapped failure itself (its error box)
// and returns false.
class CanvasCompletions {
public:
    virtual ~CanvasCompletions() = default;

    // True when the procedure that completes the mode exists: the state
    // machine arms no drag mode whose completion is missing.
    virtual bool provides(int16_t intMode) const = 0;
    // True when the deletion of selected free figures exists.
    virtual bool providesFreeDelete() const = 0;

    virtual bool DgAppointPage(double x, double y, int16_t intKind) = 0;
    virtual bool DgAddRelLineJoint(double x, double y) = 0;
    virtual bool DgDeleteRelLineJoint(double x, double y) = 0;
    virtual bool DgEditRelLine(double x, double y, bool blnSnap) = 0;
    virtual bool DgMoveAttr(CanvasEntity& frame, double dx, double dy, bool blnSnap) = 0;
    // Sets IsModified itself on success.
    virtual bool DgMoveAttrArea(double dx, double dy, bool blnSnap) = 0;
    virtual void DgSelectRect(double x1, double y1, double x2, double y2) = 0;
    virtual void DgSelectFree() = 0;
    virtual bool DgAddFreeGeometry(double x, double y, bool blnSnap, bool blnFinish) = 0;
    virtual bool DgEditFreeGeometry(double x, double y, bool blnSnap) = 0;
    virtual bool DgEditFreeLinePoint(double x, double y) = 0;
    virtual bool ImportPerson(double x, double y, bool blnSnap) = 0;
    virtual bool DgMoveCreator(double dx, double dy, bool blnSnap) = 0;
    // Fills the state's guide lines for the person.
    virtual void DgGetInheritanceGuide(int16_t intDirection, int32_t lngPersonID) = 0;
    // The outline of a running drag, and the preview of a waiting tool,
    // into the rubber band (the caller refreshes).
    virtual void DgDragPreview(double x, double y) = 0;
    virtual void DgToolPreview(double x, double y) = 0;

    virtual void mnuPersonEdit_Click() = 0;
    virtual void mnuPersonDelete_Click() = 0;
    virtual void mnuMapFreeDelete_Click() = 0;
};
