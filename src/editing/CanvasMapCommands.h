#pragma once
// The commands of the 図面編集 menu that work on the canvas and the page
// grid: undo, stacking order, the three page picks, the paper settings and
// the creator-box move. They end the running canvas command and prompt
// through the state machine and reach the window through its port.
//
// Contract:
// - No handler traps errors: the window's slots catch at their boundary.
// - Every command here but undo and stacking clears CanUndo.
#include "drawing/DiagramState.h"

#include <cstdint>
#include <functional>

class CanvasEditor;
class CanvasEditorWindow;
class PaperSettingDialog;

class CanvasMapCommands {
public:
    // hideStylePanels hides the line, free-line, paint and text panels (not
    // the relation-line panel), for undo.
    CanvasMapCommands(DiagramState& state, CanvasEditor& editor, CanvasEditorWindow& window,
                      std::function<void()> hideStylePanels)
        : m_state(state), m_editor(editor), m_window(window), m_hideStylePanels(std::move(hideStylePanels)) {}

    // 元に戻す and 前面へ移動 / 背面へ移動 (modDgUndo).
    void mnuMapUndo_Click();
    void mnuMapZOrder_Click(int16_t intIndex);

    // 表題ページ 指定, 最終ページ 指定, 非印刷ページ 指定: with two sheets or
    // more, the running command ends, CanUndo is 0, the prompt shows, the
    // pointer becomes "Appoint" and the mode is 11, 12 or 13; with one sheet
    // only the warning "用紙が２枚以上の場合に指定できます。" shows.
    void mnuMapSetHeader_Click();
    void mnuMapSetFooter_Click();
    void mnuMapNotPrint_Click();

    // 用紙設定: the dialog preset with the diagram's paper, sheet counts and
    // scale and run; on OK the values are taken (page sizes divided by the
    // scale, a half to the even integer), the page grid rebuilt, the title
    // page put back to 1 beyond the page count, and, when a sheet count
    // changed, the last page made the last of the grid and every page
    // printed. A statutory list gets its creator box back at the default
    // place and "以下余白" on the pages of new rows and columns. IsModified
    // set, CanUndo 0; true. Cancel changes nothing (false). The caller shows
    // the new page area.
    bool mnuMapPaper_Click(PaperSettingDialog& dialog);

    // 作成者欄 移動: ends the running command, CanUndo 0, the prompt, mode 611.
    void mnuMapMoveCreator_Click();

private:
    void armPagePick(int16_t intMode, const QString& strFirst, const QString& strSecond, const QString& strTitle);

    DiagramState& m_state;
    CanvasEditor& m_editor;
    CanvasEditorWindow& m_window;
    std::function<void()> m_hideStylePanels;
};
