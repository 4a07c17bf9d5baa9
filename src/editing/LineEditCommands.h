#pragma once
// The options of the two line panels and the 関係線 menu: 線編集 (a
// selected free line or arrow: move and edit, add a vertex, delete a
// vertex) and 関係線編集 (a selected relation line: move, add a joint,
// delete a joint). Each option checks the first entity of the selection and
// arms the canvas command that the next left click completes; the edit
// itself is the canvas's.
//
// Contract:
// - Only the first selected entity is checked: a polyline on FreeFigure for
//   the free-line options, on RelationLine or RelationLineDbl for the joint
//   commands. A failed check shows the option's warning and changes nothing
//   else.
// - None of them ends the running command, offers undo or marks the diagram
//   modified; the selection stays.
#include "drawing/DiagramState.h"

class CanvasEditor;
class CanvasEditorWindow;

class LineEditCommands {
public:
    LineEditCommands(DiagramState& state, CanvasEditor& editor, CanvasEditorWindow& window)
        : m_state(state), m_editor(editor), m_window(window) {}

    // 節点追加 / 節点削除 of a relation line (menu and panel): the prompt, the
    // tool's pointer and mode 41 or 51.
    void mnuMapLineAddJoint_Click();
    void mnuMapLineDelJoint_Click();
    void optRelLineAddPoint_Click() { mnuMapLineAddJoint_Click(); }
    void optRelLineDelPoint_Click() { mnuMapLineDelJoint_Click(); }
    // 節点追加 / 節点削除 of a free line or arrow: mode 441 or 442, prompt
    // and pointer as they were.
    void optFreeLineAddPoint_Click();
    void optFreeLineDelPoint_Click();
    // 移動・編集 / 移動: back to select mode with the arrow pointer at once
    // and no prompt.
    void optFreeLineMove_Click() { backToSelect(); }
    void optRelLineMove_Click() { backToSelect(); }

private:
    struct Check;
    // True when the first selected entity passes; otherwise the warning.
    bool firstSelectedIs(const Check& check) const;
    void armJointCommand(const QString& strPrompt, const QString& strCursor, int16_t intMode);
    void backToSelect();

    DiagramState& m_state;
    CanvasEditor& m_editor;
    CanvasEditorWindow& m_window;
};
