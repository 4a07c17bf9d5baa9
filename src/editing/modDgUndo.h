#pragma once
// The two commands that act on the canvas document as a whole: taking back
// the last canvas edit (one level, no redo) and bringing the selected free
// figure in front of or behind the other free figures.
//
// Contract:
// - Both work on the state's document and its selection set "Selection";
//   the drawing is repainted through the state's observer.
// - Neither traps errors: a canvas error reaches the caller.
#include "drawing/DiagramState.h"

#include <cstdint>
#include <functional>

// The order codes of mnuMapZOrder_Click (the menu items' index).
namespace ZOrder {
constexpr int16_t Front = 0; // 前面へ移動
constexpr int16_t Back = 1;  // 背面へ移動
} // namespace ZOrder

// 元に戻す: while CanUndo is 1, takes back the canvas's last undo group,
// hides the style panels (hideStylePanels: line, free-line, paint and text
// panels, not the relation-line panel), drops the temporary figures (circle,
// band, joint points, grips, area box) and the selection, sets CanUndo to 0
// and redraws; true. With CanUndo 0 nothing happens (false). IsModified, the
// mode, the selected person, the guide lines and the prompt stay.
bool mnuMapUndo_Click(DiagramState& state, const std::function<void()>& hideStylePanels);

// 前面へ移動 (ZOrder::Front) / 背面へ移動 (ZOrder::Back): the first selected
// entity, when it lies on "FreeFigure", goes to the front or back of the
// drawing order, then its partner (an arrow shaft's head named by HArrow, a
// mark stroke's other stroke named by HOtherLine) the same way; the drawing
// is restacked by layers, so both stay within the free-figure layer. One
// undo group; IsModified set, CanUndo 1, redrawn; true. An empty selection
// or another layer changes nothing (false).
bool mnuMapZOrder_Click(DiagramState& state, int16_t intIndex);
