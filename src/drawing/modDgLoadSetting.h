#pragma once
// The canvas document's set-up: the text styles that person boxes and free
// texts name, the program's layers in drawing order, and the pastel palette
// entries of the person boxes and free figures. Run at start-up, by a new
// diagram and by the special menu's re-set-up; running it again leaves one
// style and one layer of each name, with these settings.
#include <QString>

class CanvasDocument;

// The selection set through which the program marks selected entities;
// created once at start-up and removed at shutdown (not by DgLoadSetting).
inline const QString SelectionSetName = QStringLiteral("Selection");

// Adds (or resets) the eight text styles the program's drawings name:
// "MSGothic", "MSMincho", their vertical "V…" forms on the "@" faces, and the
// bold "_B" form of each (bold style 2). The diagram and the print drawing
// share them. No error trap: a failure goes to the caller's.
void DgAddTextStyles(CanvasDocument& document);

// Keeps document indexed by the ids its boxes and lines are looked up by,
// and adds the eight text styles, the seven layers (RelationLineDblBG and
// AttrText locked) and the 34 palette entries to it. True on success;
// a failure shows the error box titled "DgLoadSetting" and gives False, with
// the steps done before it kept.
bool DgLoadSetting(CanvasDocument& document);

// The text styles and the layers alone, leaving the palette as it is: for a
// document of its own (the timeline chart) that draws in the default colours.
// Errors as DgLoadSetting.
bool DgLoadStylesAndLayers(CanvasDocument& document);
