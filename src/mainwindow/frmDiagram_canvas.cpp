// The main window's canvas: the navigation panel, the canvas events handed
// to the state machine, and the window's part of the canvas commands.
#include "mainwindow/frmDiagram_canvas.h"

#include "drawing/modDgImport.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRelLineJoint.h"
#include "editing/CanvasEditor.h"
#include "editing/DgCanvasPaint.h"
#include "editing/DgPreview.h"
#include "editing/DgSelect.h"
#include "editing/FreeFigureCommands.h"
#include "editing/modDgCreator.h"
#include "editing/modDgEditFree.h"
#include "editing/modDgEditRelLine.h"
#include "editing/modDgGuide.h"
#include "editing/modDgMoveAttr.h"
#include "editing/widgets/FreeStylePanels.h"
#include "editing/widgets/LineEditPanels.h"
#include "mainwindow/PersonGrid.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/canvas/view/CanvasViewCursors.h"
#include "platform/core/RuntimeError.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

// ---------------------------------------------------------------- completions

bool frmDiagram::CanvasCommands::provides(int16_t intMode) const {
    using namespace CanvasModeCode;
    // The free-figure tools' clicks (DgAddFreeGeometry).
    if (intMode >= AddLine && intMode <= AddMark)
        return true;
    // The free-figure drags and vertex clicks (DgEditFreeGeometry,
    // DgEditFreeLinePoint).
    if (intMode >= MoveLine && intMode <= DelVertex)
        return true;
    // Modes outside the two ranges above are accepted one by one, and a mode not listed gets
    // false. A new command therefore needs its mode here as well as its method, unless its value
    // falls inside one of those ranges, whose ends both count.
    switch (intMode) {
    case PickTitlePage:
    case PickLastPage:
    case PickNotPrint:
    case CreatorWait:
    case CreatorDrag:
    case RelLineAddJoint:
    case RelLineDelJoint:
    case Properties:
    case SelectRect:
    case SelectFree:
    case ImportPlace:
    case RelLineGripDrag:
    case PersonDrag:
    case AreaDrag:
        return true;
    default:
        return false;
    }
}

// Needs just the page list and the diagram type, not the whole state. The leading :: here and
// below reaches the free function; without it the name would resolve to this member itself.
bool frmDiagram::CanvasCommands::DgAppointPage(double x, double y, int16_t intKind) {
    DiagramState& state = m_window.State();
    return ::DgAppointPage(state.Pages, state.DiagramType, x, y, intKind);
}

// The result of the free function goes back unchanged, so the state machine learns from it how the
// click ended.
bool frmDiagram::CanvasCommands::DgAddRelLineJoint(double x, double y) {
    return ::DgAddRelLineJoint(m_window.State(), x, y);
}

bool frmDiagram::CanvasCommands::DgDeleteRelLineJoint(double x, double y) {
    return ::DgDeleteRelLineJoint(m_window.State(), x, y);
}

// Snapping arrives as an argument here, whereas the two preview methods read the menu's switch
// themselves.
bool frmDiagram::CanvasCommands::DgEditRelLine(double x, double y, bool blnSnap) {
    return ::DgEditRelLine(m_window.State(), x, y, blnSnap);
}
// The frame is the caller's own entity, held by non-const reference, so it has to outlive the
// call.
bool frmDiagram::CanvasCommands::DgMoveAttr(CanvasEntity& frame, double dx, double dy, bool blnSnap) {
    return ::DgMoveAttr(m_window.State(), frame, dx, dy, blnSnap);
}
// No frame is passed, unlike DgMoveAttr: the free function has the state and the offsets to work
// from.
bool frmDiagram::CanvasCommands::DgMoveAttrArea(double dx, double dy, bool blnSnap) {
    return ::DgMoveAttrArea(m_window.State(), dx, dy, blnSnap);
}
// The window goes along with the state, and nothing is returned, so the outcome has to be read
// from those two.
void frmDiagram::CanvasCommands::DgSelectRect(double x1, double y1, double x2, double y2) {
    ::DgSelectRect(m_window.State(), m_window, x1, y1, x2, y2);
}
void frmDiagram::CanvasCommands::DgSelectFree() {
    ::DgSelectFree(m_window.State(), m_window);
}
// Goes to the window's m_freeFigures object rather than to a free function, so that object must
// exist before a click of these tools arrives.
bool frmDiagram::CanvasCommands::DgAddFreeGeometry(double x, double y, bool blnSnap, bool blnFinish) {
    return m_window.m_freeFigures->DgAddFreeGeometry(x, y, blnSnap, blnFinish);
}
bool frmDiagram::CanvasCommands::DgEditFreeGeometry(double x, double y, bool blnSnap) {
    return ::DgEditFreeGeometry(m_window.State(), x, y, blnSnap);
}
bool frmDiagram::CanvasCommands::DgEditFreeLinePoint(double x, double y) {
    return ::DgEditFreeLinePoint(m_window.State(), x, y);
}
// Returns false and leaves the diagram alone when no import is pending, which also covers a click
// that comes after closeImportWindow.
bool frmDiagram::CanvasCommands::ImportPerson(double x, double y, bool blnSnap) {
    // The mode is armed only with an import window waiting.
    if (!m_window.m_pendingImport)
        return false;
    // The pending import is lent to the free function and not cleared here, whatever the result.
    // It stays until closeImportWindow resets it, for example through canvasModeCleared.
    return ::ImportPerson(m_window.State(), *m_window.m_pendingImport, x, y, blnSnap);
}
bool frmDiagram::CanvasCommands::DgMoveCreator(double dx, double dy, bool blnSnap) {
    return ::DgMoveCreator(m_window.State(), dx, dy, blnSnap);
}
// The snap switch is read afresh on each call, so a change of it during a drag shows with the next
// preview.
void frmDiagram::CanvasCommands::DgDragPreview(double x, double y) {
    ::DgDragPreview(m_window.State(), x, y, m_window.snapChecked());
}
// Style and snap are both read at the time of the call, so an edit in the panel shows at the next
// preview. A Vertical value other than 1 previews as horizontal text.
void frmDiagram::CanvasCommands::DgToolPreview(double x, double y) {
    // The text tool previews what its panel would write.
    const TextStyle text = m_window.StylePanels->GetTextStyle();
    ::DgToolPreview(m_window.State(), x, y, m_window.snapChecked(),
                    PreviewText{text.Text, text.Height, text.Vertical == 1});
}
// Calls the handler directly, without the menu item. The item's enabled state is not consulted,
// and the guard that connectCommands puts around the handler is not added.
void frmDiagram::CanvasCommands::mnuMapFreeDelete_Click() {
    m_window.mnuMapFreeDelete_Click();
}

void frmDiagram::CanvasCommands::DgGetInheritanceGuide(int16_t intDirection, int32_t lngPersonID) {
    DiagramState& state = m_window.State();
    CanvasEditState& edit = state.EditState;
    // An id below 1 gives a count of 0 without asking for guides. GuideLines then keeps its former
    // entries, so a reader must go by GuideLineCount and not by the array's contents.
    edit.GuideLineCount = lngPersonID < 1 ? 0 : ::DgGetInheritanceGuide(state, intDirection, lngPersonID, edit.GuideLines);
}

// ---------------------------------------------------------------- set-up

void frmDiagram::buildNavigation() {
    // A strip over the top of the canvas, hidden while no command prompts.
    // It lies over the drawing rather than beside it, so that the canvas
    // keeps its size and the drawing stays still when a tool starts, prompts
    // again or ends (a canvas that shrank could bring a scroll bar, and a
    // view fitted to the pages would be fitted again).
    fraNavigation = new QFrame(VDStd1);
    fraNavigation->setObjectName(QStringLiteral("fraNavigation"));
    fraNavigation->setFrameShape(QFrame::Box);
    // A plain child widget leaves its background unpainted, so without this the drawing would show
    // through the strip and the palette's colour below would have no effect.
    fraNavigation->setAutoFillBackground(true);
    // The palette is a copy: just the Window colour is changed in it, and it has no effect until
    // it is set back.
    QPalette palette = fraNavigation->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    fraNavigation->setPalette(palette);
    auto* layout = new QVBoxLayout(fraNavigation);
    layout->setContentsMargins(6, 4, 6, 4);
    lblNavigation = new QLabel(fraNavigation);
    lblNavigation->setObjectName(QStringLiteral("lblNavigation"));
    layout->addWidget(lblNavigation);
    // Stays hidden until setNavigation brings a text that is not empty.
    fraNavigation->setVisible(false);

    // Across the canvas's top whatever its size; the strip sets no size of
    // the canvas.
    auto* over = new QVBoxLayout(VDStd1);
    // The default constraint would give the canvas a minimum size taken from the strip, so a long
    // prompt could widen it.
    over->setSizeConstraint(QLayout::SetNoConstraint);
    over->setContentsMargins(0, 0, 0, 0);
    // The stretch after the strip takes the remaining height, which keeps the strip at its own
    // height along the top edge.
    over->addWidget(fraNavigation);
    over->addStretch(1);
}

// Runs after buildPanels, which creates VDStd1. The commands object is made before the editor
// because the editor is given a reference to it, and both exist before the first event is
// connected.
void frmDiagram::connectCanvas() {
    m_canvasCommands = std::make_unique<CanvasCommands>(*this);
    m_editor = std::make_unique<CanvasEditor>(State(), static_cast<CanvasEditorWindow&>(*this), *m_canvasCommands);
    connectFreeFigures();
    connectLinePanels();
    connect(VDStd1, &CanvasView::mouseDown, this, &frmDiagram::VDStd1_MouseDown);
    connect(VDStd1, &CanvasView::mouseMove, this, &frmDiagram::VDStd1_MouseMove);
    connect(VDStd1, &CanvasView::mouseUp, this, &frmDiagram::VDStd1_MouseUp);
    connect(VDStd1, &CanvasView::dblClick, this, &frmDiagram::VDStd1_DblClick);
    connect(VDStd1, &CanvasView::keyDown, this, &frmDiagram::VDStd1_KeyDown);
    // The slot answers through its bool reference, so it must run before the signal returns; a
    // queued call would come too late to cancel the zoom.
    connect(VDStd1, &CanvasView::wheelZoom, this, &frmDiagram::VDStd1_WheelZoom, Qt::DirectConnection);
    // Esc ends the running command wherever the focus is in the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { VDStd1_KeyDown(CanvasEditor::EscapeKey, 0); });
    // The pages beneath the drawing and the editing overlay above it, while
    // a diagram is open.
    connect(
        VDStd1, &CanvasView::paintPages, this,
        [this](CanvasPainter& paint) {
            // The grid switch is read at each paint, so a repaint is enough to show a change of
            // it.
            if (isDiagramOpen())
                ::VDStd1_PaintPages(State(), MenuItem(QStringLiteral("mnuViewGrid"))->isChecked(), paint);
        },
        Qt::DirectConnection);
    // Direct for the same reason as the pages: the painter is a reference that must be used while
    // the canvas is still painting.
    connect(
        VDStd1, &CanvasView::paintOverlay, this,
        [this](CanvasPainter& paint) {
            if (isDiagramOpen())
                ::VDStd1_PaintOverlay(State(), paint);
        },
        Qt::DirectConnection);
}

// ---------------------------------------------------------------- events

void frmDiagram::VDStd1_MouseDown(int intButton, int intShift, double x, double y) {
    // Both steps share one guarded call. If the editor throws, the row is not touched, and
    // otherwise the row is brought into line with the selection the editor has left.
    guarded(QStringLiteral("VDStd1_MouseDown"), [&] {
        m_editor->VDStd1_MouseDown(intButton, intShift, x, y);
        showSelectedPersonRow();
    });
}

void frmDiagram::VDStd1_MouseMove(int intButton, int intShift, double x, double y) {
    // Moves do not bring the grid's row into line; the press and the release do that.
    guarded(QStringLiteral("VDStd1_MouseMove"), [&] { m_editor->VDStd1_MouseMove(intButton, intShift, x, y); });
}

void frmDiagram::VDStd1_MouseUp(int intButton, int intShift, double x, double y) {
    guarded(QStringLiteral("VDStd1_MouseUp"), [&] {
        m_editor->VDStd1_MouseUp(intButton, intShift, x, y);
        showSelectedPersonRow();
    });
}

void frmDiagram::VDStd1_DblClick() {
    guarded(QStringLiteral("VDStd1_DblClick"), [&] { m_editor->VDStd1_DblClick(); });
}

// Serves the canvas's own key signal and the window-wide Esc shortcut, which passes a shift state
// of 0, so both run under the same guard.
void frmDiagram::VDStd1_KeyDown(int intKeyCode, int intShift) {
    guarded(QStringLiteral("VDStd1_KeyDown"), [&] {
        m_editor->VDStd1_KeyDown(intKeyCode, intShift);
        showSelectedPersonRow();
    });
}

void frmDiagram::VDStd1_WheelZoom(int intStep, bool& blnCancel) {
    blnCancel = true; // a failed query zooms nothing
    guarded(QStringLiteral("VDStd1_WheelZoom"), [&] {
        // The editor answers into a local variable. If it throws, the copy below is skipped and
        // blnCancel keeps its true, even if the local had already been changed.
        bool cancel = false;
        m_editor->VDStd1_WheelZoom(intStep, cancel);
        blnCancel = cancel;
    });
}

// Has no guard of its own, since connectCommands wraps the menu's call in one.
void frmDiagram::mnuDebug_Click() {
    m_editor->mnuDebug_Click();
}

// The two selection items work as a pair, and both checks are set outright instead of flipped.
// Choosing the item that is already checked therefore leaves it checked. The toolbar keys follow
// through the toggled signal.
void frmDiagram::mnuEditSelRect_Click() {
    MenuItem(QStringLiteral("mnuEditSelRect"))->setChecked(true);
    MenuItem(QStringLiteral("mnuEditSelFree"))->setChecked(false);
}

void frmDiagram::mnuEditSelFree_Click() {
    MenuItem(QStringLiteral("mnuEditSelRect"))->setChecked(false);
    MenuItem(QStringLiteral("mnuEditSelFree"))->setChecked(true);
}

// ---------------------------------------------------------------- the window's part

bool frmDiagram::isDiagramOpen() const {
    // The null test comes first, so this can be asked before there is a session. A session that is
    // not open counts as no diagram.
    return m_session && m_session->IsOpen;
}

// The menu item holds the snap state; the toolbar's Snap key writes to it, so this needs no look
// at the key.
bool frmDiagram::snapChecked() const {
    return MenuItem(QStringLiteral("mnuViewSnap"))->isChecked();
}

// Reads one item of the pair, which is enough as long as both are changed together.
bool frmDiagram::selectRectChecked() const {
    return MenuItem(QStringLiteral("mnuEditSelRect"))->isChecked();
}

// Needs a session but not an open one. A nonzero setting turns the mode on.
bool frmDiagram::debugMode() const {
    return m_session && m_session->Settings.DebugMode != 0;
}

// Sets the text alone; buildPanels creates the label hidden, and this does not show it.
void frmDiagram::showCoordinates(const QString& text) {
    lblCoor->setText(text);
}

void frmDiagram::selectPersonRow(int32_t lngPersonID) {
    // Row 0 is a valid result. A negative one leaves the grid's present selection as it is.
    const int32_t row = m_personGrid->DgFindPersonRow(lngPersonID);
    if (row >= 0)
        m_personGrid->SelectRow(row); // with IsSettingGridRow set meanwhile
}

void frmDiagram::setNavigation(const QString& text) {
    lblNavigation->setText(text);
    fraNavigation->setVisible(!text.isEmpty());
}

void frmDiagram::hideEditPanels() {
    StylePanels->hideStylePanels();
    LinePanels->hideLinePanels();
}

void frmDiagram::showFigurePanel(int16_t intSelKind, const CanvasEntity& entity) {
    if (intSelKind == DgDataType::RelationLine)
        LinePanels->showRelLinePanel();
    else if (intSelKind == DgDataType::FreeLine || intSelKind == DgDataType::ArrowShaft)
        LinePanels->showFreeLinePanel();
    // Runs for each kind, including those for which no line panel was opened above.
    m_freeFigures->showFigureStyle(intSelKind, entity);
}

void frmDiagram::markRelLineMove() {
    LinePanels->markRelLineMove();
}

void frmDiagram::setPointer(const QString& key) {
    if (key.isEmpty()) {
        VDStd1->setMousePointer(CanvasPointer::Arrow);
        return;
    }
    // The icon is set before the pointer changes to Custom, so the canvas does not briefly show
    // the icon of an earlier tool.
    VDStd1->setMouseIcon(canvasToolCursor(key));
    VDStd1->setMousePointer(CanvasPointer::Custom);
}

void frmDiagram::refresh() {
    VDStd1->refresh();
}

void frmDiagram::redraw() {
    VDStd1->redraw();
}

// Harmless when nothing is pending. Afterwards ImportPerson refuses clicks until another import is
// set.
void frmDiagram::closeImportWindow() {
    m_pendingImport.reset();
}

void frmDiagram::canvasModeCleared() {
    // Ending a command drops the selected person: the grid's row with it.
    showSelectedPersonRow();
    // The pending import goes with its mode. The empty text and key below then hide the prompt
    // strip and bring back the arrow, and the repaint comes last so that it shows the cleared
    // state.
    closeImportWindow();
    hideEditPanels();
    setNavigation(QString());
    setPointer(QString());
    refresh();
}
