/*
 * Wires a real canvas editor to real free-figure commands, with doubles only at the window and the
 * panels. A mouse event enters the editor, which calls the completions; these forward to the
 * commands or to the drawing procedures, which work on the one shared diagram state. The commands
 * need the editor, while the window and the completions need the commands, so the fixture's
 * constructor closes that circle by pointer before any event is sent. The fixture's query helpers
 * then read the result back from the document.
 */
#pragma once
// The free-figure commands over a drawing fixture, driven as the main window
// drives them: the canvas state machine with completions that hand the tool
// clicks, the tool preview and the deletion to the commands, a window that
// records what it is asked and hides or fills the panels as the main window
// does, and a double of the style panels. The document's pixel size is 1.
#include "drawing/DgCanvasNames.h"
#include "drawing/support/DrawingFixture.h"
#include "editing/CanvasEditor.h"
#include "editing/DgPreview.h"
#include "editing/FreeFigureCommands.h"
#include "editing/modDgEditFree.h"
#include "editing/modDgEditRelLine.h"
#include "drawing/modDgRelLineJoint.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

// The panels as plain fields: what Get returns is what the user "set".
class PanelDouble : public FreeStylePanel {
public:
    // The Set methods write the same fields the Get methods return. A style loaded into the panel
    // therefore replaces what the test put there, so set these after the step that loads one.
    LineStyle line;
    PaintStyle paint;
    TextStyle text;
    bool visible = false;
    // This and the two flags below keep the values of the last showStylePanel call even after
    // hiding, so check visible before trusting them.
    FreePanel shown = FreePanel::Line;
    bool withLineType = false;
    bool withRenew = false;

    LineStyle GetLineStyle() const override { return line; }
    PaintStyle GetPaintStyle() const override { return paint; }
    TextStyle GetTextStyle() const override { return text; }
    void SetLineStyle(const LineStyle& style) override { line = style; }
    void SetPaintStyle(const PaintStyle& style) override { paint = style; }
    void SetTextStyle(const TextStyle& style) override { text = style; }
    void showStylePanel(FreePanel panel, bool lineType, bool renew) override {
        visible = true;
        shown = panel;
        withLineType = lineType;
        withRenew = renew;
    }
    void hideStylePanels() override { visible = false; }
};

class FreeFigureWindow : public CanvasEditorWindow {
public:
    FreeFigureWindow(PanelDouble& panel) : m_panel(panel) {}
    // Null until the fixture's constructor fills it; showFigurePanel dereferences it without a
    // check.
    FreeFigureCommands* commands = nullptr;
    // Log of requests in call order, e.g. "nav " plus the text, "pointer " plus the key, or
    // "redraw". It grows through the whole test, so clear it before the step to be checked. Hiding
    // or filling panels is not logged and shows in the panel double instead.
    QStringList calls;
    bool snap = false;

    bool isDiagramOpen() const override { return true; }
    bool snapChecked() const override { return snap; }
    bool selectRectChecked() const override { return true; }
    bool debugMode() const override { return false; }
    void showCoordinates(const QString&) override {}
    void selectPersonRow(int32_t) override {}
    void setNavigation(const QString& text) override { calls << QStringLiteral("nav ") + text; }
    void hideEditPanels() override { m_panel.hideStylePanels(); }
    // Control goes back to the commands here: the editor reports the figure, and the commands
    // handle its style.
    void showFigurePanel(int16_t kind, const CanvasEntity& entity) override { commands->showFigureStyle(kind, entity); }
    void markRelLineMove() override { calls << QStringLiteral("markRelLineMove"); }
    void setPointer(const QString& key) override { calls << QStringLiteral("pointer ") + key; }
    void refresh() override { calls << QStringLiteral("refresh"); }
    void redraw() override { calls << QStringLiteral("redraw"); }
    void closeImportWindow() override {}
    // Clearing the mode also hides the panels, so after it the panel's visible is false.
    void canvasModeCleared() override { hideEditPanels(); }

private:
    // Held by reference, so the panel must outlive the window.
    PanelDouble& m_panel;
};

class FreeFigureCompletions : public CanvasCompletions {
public:
    FreeFigureCompletions(DiagramState& state, FreeFigureWindow& window, PanelDouble& panel)
        : m_state(state), m_window(window), m_panel(panel) {}
    FreeFigureCommands* commands = nullptr;
    // With edits the drags, vertex clicks and joint clicks of picked
    // figures run their real procedures; without, a pick only selects.
    bool edits = false;

    bool provides(int16_t mode) const override {
        using namespace CanvasModeCode;
        // Without edits no mode is provided. With them, the first test is a numeric range with
        // both ends included, so it depends on how the mode codes are numbered: any code placed
        // between MoveLine and DelVertex is accepted too. The three relation-line modes are named
        // one by one.
        return edits && ((mode >= MoveLine && mode <= DelVertex) || mode == RelLineAddJoint || mode == RelLineDelJoint ||
                         mode == RelLineGripDrag);
    }
    // Does not depend on edits: deletion reaches the commands even when picks only select.
    bool providesFreeDelete() const override { return true; }
    bool DgAddFreeGeometry(double x, double y, bool snap, bool finish) override {
        return commands->DgAddFreeGeometry(x, y, snap, finish);
    }
    void DgToolPreview(double x, double y) override {
        // The text style is read at each preview, so a change to the panel shows in the next one.
        // Only a Vertical of exactly 1 gives vertical text. The leading :: is needed because this
        // member hides the procedure of the same name, and an unqualified call would not compile
        // with these arguments.
        const TextStyle t = m_panel.GetTextStyle();
        ::DgToolPreview(m_state, x, y, m_window.snap, PreviewText{t.Text, t.Height, t.Vertical == 1});
    }
    void mnuMapFreeDelete_Click() override { commands->mnuMapFreeDelete_Click(); }
    void DgGetInheritanceGuide(int16_t, int32_t) override {}
    bool DgAppointPage(double, double, int16_t) override { return unexpected(); }
    bool DgAddRelLineJoint(double x, double y) override {
        // With edits off, arriving here marks the test failed and returns false, leaving the
        // drawing untouched. The other edit procedures below follow the same pattern.
        return edits ? ::DgAddRelLineJoint(m_state, x, y) : unexpected();
    }
    bool DgDeleteRelLineJoint(double x, double y) override {
        return edits ? ::DgDeleteRelLineJoint(m_state, x, y) : unexpected();
    }
    bool DgEditRelLine(double x, double y, bool snap) override {
        return edits ? ::DgEditRelLine(m_state, x, y, snap) : unexpected();
    }
    bool DgMoveAttr(CanvasEntity&, double, double, bool) override { return unexpected(); }
    bool DgMoveAttrArea(double, double, bool) override { return unexpected(); }
    void DgSelectRect(double, double, double, double) override { unexpected(); }
    void DgSelectFree() override { unexpected(); }
    bool DgEditFreeGeometry(double x, double y, bool snap) override {
        return edits ? ::DgEditFreeGeometry(m_state, x, y, snap) : unexpected();
    }
    bool DgEditFreeLinePoint(double x, double y) override {
        return edits ? ::DgEditFreeLinePoint(m_state, x, y) : unexpected();
    }
    bool ImportPerson(double, double, bool) override { return unexpected(); }
    bool DgMoveCreator(double, double, bool) override { return unexpected(); }
    // This call carries no snap argument, so the setting is taken from the window, as in the tool
    // preview.
    void DgDragPreview(double x, double y) override {
        if (!edits)
            unexpected();
        else
            ::DgDragPreview(m_state, x, y, m_window.snap);
    }
    void mnuPersonEdit_Click() override { unexpected(); }
    void mnuPersonDelete_Click() override { unexpected(); }

private:
    static bool unexpected() {
        ADD_FAILURE() << "a completion the free figures never reach";
        return false;
    }
    DiagramState& m_state;
    FreeFigureWindow& m_window;
    PanelDouble& m_panel;
};

// Members are built in the order written, and that order matters: the state references need f,
// window needs panel, done needs window, editor needs both ports, and free needs the editor.
// Moving one above something it uses would hand out a reference to an unbuilt object.
class FreeFigureTest : public ::testing::Test {
public:
    DrawingFixture f;
    DiagramState& state = f.state();
    CanvasDocument& doc = state.Document;
    CanvasEditState& e = state.EditState;
    CanvasSelectionSet& selection = doc.addSelectionSet(QStringLiteral("Selection"));
    PanelDouble panel;
    FreeToolStyles styles;
    FreeFigureWindow window{panel};
    FreeFigureCompletions done{state, window, panel};
    CanvasEditor editor{state, window, done};
    FreeFigureCommands free{state, editor, window, panel, styles};
    ScriptedUi ui;

    // Runs once all members exist, so both pointers are set before a test body can send an event.
    FreeFigureTest() {
        doc.setPixelSize(1.0);
        window.commands = &free;
        done.commands = &free;
    }

    // A click, and a double click, of the left button as the view sends them.
    void click(double x, double y) {
        // Press and release fall on the same point with no move between them, so this is a click
        // without a drag.
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, x, y);
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y);
    }
    // The first click is completed before the double click begins, so whatever a single click does
    // has already happened once. The order is down, up, down, double click, up; the double-click
    // event has no coordinates of its own, so the press at the point comes before it.
    void doubleClick(double x, double y) {
        click(x, y);
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, x, y);
        editor.VDStd1_DblClick();
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y);
    }
    void rightClick(double x, double y) {
        editor.VDStd1_MouseDown(CanvasEditor::RightButton, 0, x, y);
        editor.VDStd1_MouseUp(CanvasEditor::RightButton, 0, x, y);
    }

    // Everything about the drawing an edit could change, to compare before
    // and after a failed edit.
    QStringList drawing() const {
        // One row per entity in drawing order, so a changed stacking order shows as well as a
        // changed property. The figure's text is appended after the numbered markers are filled
        // in; passed through them, a text containing "%1" could be altered.
        QStringList out;
        for (CanvasEntity* entity : doc.entities()) {
            const CanvasEntityData& d = entity->data();
            QString line = entity->handle() + QLatin1Char(' ') + entity->typeName() + QLatin1Char(' ') + d.layer +
                           QStringLiteral(" c%1 w%2 t%3 f%4/%5 h%6 r%7 ")
                               .arg(d.colorIndex)
                               .arg(d.lineWeight)
                               .arg(d.lineType)
                               .arg(d.fillMode)
                               .arg(d.fillColor)
                               .arg(d.height)
                               .arg(d.rotation) +
                           d.text;
            // Numbers are written with six significant digits, so 1234.5678 appears as 1234.57 and
            // a smaller shift goes unseen.
            for (const QPointF& p : d.points)
                line += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
            // Values are compared as text and in stored order: the number 1 and the string "1"
            // look alike, while reordered items count as a change.
            for (const CanvasXDataItem& item : d.xdata)
                line += QLatin1Char(' ') + item.name + QLatin1Char('=') + item.value().toString();
            out << line;
        }
        return out;
    }
    // The live free figures of that DataType, in drawing order.
    std::vector<CanvasEntity*> figures(int16_t dataType) const {
        std::vector<CanvasEntity*> found;
        // The order of the tests matters: the item must be found before its value is read, since a
        // figure without a DataType gives null. Such figures are skipped.
        for (CanvasEntity* entity : doc.entities())
            if (entity->layer() == DgLayer::FreeFigure && entity->findExtData(DgXData::DataType) &&
                entity->findExtData(DgXData::DataType)->value().toInt() == dataType)
                found.push_back(entity);
        return found;
    }
    // The size check is non-fatal. With no match the caller gets null and must test for it before
    // use; with several, the test is marked failed but the lowest in drawing order is still
    // returned.
    CanvasEntity* only(int16_t dataType) const {
        const std::vector<CanvasEntity*> found = figures(dataType);
        EXPECT_EQ(found.size(), 1u) << "figures of DataType " << dataType;
        return found.empty() ? nullptr : found.front();
    }
    // Follows a link item whose value is the partner's handle, such as "HOtherLine" between two
    // strokes. Gives null when the entity lacks that item, so a link stored on one side can be
    // followed from that side only.
    CanvasEntity* partnerOf(const CanvasEntity& entity, const QString& item) const {
        const CanvasXDataItem* link = entity.findExtData(item);
        return link ? doc.findByHandle(link->value().toString()) : nullptr;
    }
};
