#pragma once
// The commands that change the form of the whole diagram, over the session
// and without a window: 法定相続情報一覧図に変換 (an explanation diagram
// becomes a statutory list) and 縦書き・横書き 変更 (the writing direction).
// The window asks its questions (and saves first where the user wants to),
// shows the busy pointer and calls these; tests call them directly.
//
// Each is whole or not at all: a run-time error anywhere leaves the store,
// the drawing, the diagram's kind, direction, paper, pages and print settings
// as they were, shows the error box titled with the menu command's name
// (mnuMapConvInfo_Click, mnuMapDirection_Click: what the user chose) and
// gives false. Whenever boxes grow in them, what a grown box would cover or
// touch moves out of its way and every line of the boxes that grew or moved
// is joined to them anew.
class DiagramSession;

namespace DiagramCommands {

// Turns the open explanation diagram into a statutory list: horizontal
// writing, the list's paper (its pages keeping the diagram's scale) and
// print settings, only the decedent's own inheritance records, the list's
// relation names and boxes; free figures off the printable areas brought
// back inside them (with one message saying so); "以下余白" on every page.
// The diagram is marked converted and modified; CanUndo is 0. False, without
// a word, for a diagram that is already a list.
bool ConvertToStatutoryList(DiagramSession& session);

// Turns the drawing between vertical and horizontal writing, with its paper
// and pages (DgChangeDirection). The diagram is marked modified; CanUndo is 0.
bool ChangeDirection(DiagramSession& session);

} // namespace DiagramCommands
