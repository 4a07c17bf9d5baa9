#pragma once
// Free figures: the six drawing tools of 自由図形, the clicks that make
// lines, arrows, rectangles, circles, texts and strike-out marks, the
// closing note 「以下余白」 on every page, the deletion of selected figures
// with their partners, the three 更新 buttons of the style panels, and the
// panel shown for a picked figure.
//
// Every free figure lies on the layer FreeFigure and carries its
// DgDataType (FreeLine 501, ArrowShaft 511 with ArrowHead 512, FreeRect 521,
// FreeCircle 531, FreeText 541, MarkStroke 551). An arrow is a shaft and a
// head, the shaft naming the head's handle in DgXData::HArrow; a strike-out
// mark is two strokes, each naming the other in DgXData::HOtherLine.
//
// Contract:
// - Coordinates are drawing millimetres, y upwards.
// - Each edit (a figure, the notes of one command, one 更新, one deletion)
//   is one undo step (CanUndo 1) that lands whole or not at all: a run-time
//   error shows the error box titled with the procedure's name (the 更新
//   buttons and the note command: their handler's name) and leaves the
//   drawing, the undo history, CanUndo and the tool defaults as they were.
// - Refused clicks and refused restyles are silent.
// - The tool defaults are the caller's (the main window keeps one set for
//   the whole run); a figure made, or restyled, with a tool's kind writes the
//   style used into that tool's default.
#include "drawing/DiagramState.h"
#include "editing/FreeStylePanel.h"

#include <QString>
#include <cstdint>

class CanvasEditor;
class CanvasEditorWindow;
class CanvasEntity;

class FreeFigureCommands {
public:
    // The most vertices of a free line or arrow: the click that brings the
    // count to it finishes the figure.
    static constexpr int16_t MaxVertices = 100;

    FreeFigureCommands(DiagramState& state, CanvasEditor& editor, CanvasEditorWindow& window, FreeStylePanel& panel,
                       FreeToolStyles& toolStyles)
        : m_state(state), m_editor(editor), m_window(window), m_panel(panel), m_styles(toolStyles) {}

    // The tools: each ends the running command (DgClearMode), loads its own
    // default into its panel, shows that panel without 更新 (the mark's line
    // panel without line type), prompts, sets its pointer and arms its mode
    // (201, 211, 221, 231, 241, 251).
    void mnuMapFreeAddLine_Click();
    void mnuMapFreeAddArrow_Click();
    void mnuMapFreeAddRect_Click();
    void mnuMapFreeAddCircle_Click();
    void mnuMapFreeAddText_Click();
    void mnuMapFreeAddMark_Click();

    // One click (finish false) or the double click that ends a line or arrow
    // (finish true) of the armed tool at (x, y), snapped to the grid first
    // when blnSnap. The figure takes the panel's style at that moment.
    // True when a figure was made, or the first corner of a rectangle or the
    // centre of a circle taken (the mode steps to 222 or 232, and back to
    // 221 or 231 once the figure is made); false otherwise. A click that only
    // collects a line or arrow vertex returns false; the hundredth vertex
    // finishes the figure itself, clears the points, redraws and marks the
    // diagram modified. In any other mode nothing happens (false).
    bool DgAddFreeGeometry(double x, double y, bool blnSnap, bool blnFinish);

    // 「以下余白」追加: the closing note on every page, row by row, the one
    // on the last page above the creator block; every use adds one more to
    // every page. Redraws and marks the diagram modified. The running
    // command goes on.
    void mnuMapFreeAddMarginInfo_Click();

    // Deletes every selected free figure with its partner (an arrow's head,
    // a mark's other stroke), leaving other selected entities alone, and
    // empties the selection; true. An empty selection is false without a
    // word; free figures with a person box, or two person boxes or more, are
    // refused with the warning "人物は、まとめて削除できません。" (false).
    // A selection without free figures (one person box, relation lines)
    // deletes nothing and records nothing: the undo level and CanUndo stay
    // (true, the selection emptied all the same).
    bool DgDeleteFreeGeometry();
    // 自由図形 > 削除 and the canvas's Delete key: DgDeleteFreeGeometry,
    // and when it went ahead the temporary figures and grips go and the
    // canvas is redrawn; the diagram is marked modified only when something
    // was deleted. The style panels are hidden in every case; the mode stays.
    void mnuMapFreeDelete_Click();

    // The 更新 buttons: the panel's style onto the first selected entity
    // when it is a free figure of the panel's kind (the line panel: any free
    // figure, a mark stroke kept solid with its other stroke restyled too, an
    // arrow's head regrown for the new weight; the paint panel: refused with
    // neither outline nor fill; the text panel: a text, refused with an
    // empty text, its insertion point kept). Redraws and marks modified.
    void cmdRenewLineStyle_Click();
    void cmdRenewPaintStyle_Click();
    void cmdRenewTextStyle_Click();

    // The panel of a picked free figure of that kind (DgDataType), loaded
    // from the entity with its 更新 button: line (501, 511), line without
    // line type (551), paint (521, 531), text (541). Other kinds show none.
    void showFigureStyle(int16_t intSelKind, const CanvasEntity& entity);

private:
    struct Tool;
    void armTool(const Tool& tool);
    bool addFreeGeometry(double x, double y, bool blnFinish);
    bool collectVertex(double x, double y, bool blnSnap);
    bool finishFreeLine();
    bool finishArrow();
    bool takeFirstPoint(double x, double y, int16_t intNextMode);
    bool addRect(double x, double y);
    bool addCircle(double x, double y);
    bool addText(double x, double y);
    bool addMark(double x, double y);
    bool deleteFreeGeometry();
    void redrawModified();
    // The entity's DataType (0 when absent); a value that is not a 16-bit
    // number is a run-time error (13 or 6).
    static int16_t dataTypeOf(const CanvasEntity& entity);
    // A rectangle or circle: the outline by the thick-line rule (weight 0
    // without outline) and the fill.
    static void applyPaintLook(CanvasEntity& entity, const PaintStyle& style);
    // Neither outline nor fill: such a figure would not be seen.
    static bool isInvisible(const PaintStyle& style);

    DiagramState& m_state;
    CanvasEditor& m_editor;
    CanvasEditorWindow& m_window;
    FreeStylePanel& m_panel;
    FreeToolStyles& m_styles;
    bool m_deletedAny = false; // the last deletion deleted a free figure
};
