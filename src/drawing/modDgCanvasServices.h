#pragma once
// Canvas services shared by the drawing and the canvas editing: finding an
// entity by an extended-data item, reading and rewriting a relation line's
// vertices, restoring the layer drawing order and ending the running canvas
// command. None traps errors: a canvas error reaches the caller.
#include "common/modQuorvane_geometry.h"
#include "drawing/DiagramState.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

class CanvasDocument;
class CanvasEntity;

// The first live entity in drawing order whose type name and layer equal the
// given texts exactly and which has an item of that name equal to the value:
// an integer value matches 16- and 32-bit items (served by the document's
// index), a text value (a handle) matches text items; nullptr when none.
CanvasEntity* DgFindEntity(const CanvasDocument& document, const QString& strType, const QString& strLayer,
                           const QString& strItem, int32_t lngValue);
CanvasEntity* DgFindEntity(const CanvasDocument& document, const QString& strType, const QString& strLayer,
                           const QString& strItem, const QString& strValue);

// The polyline's vertex count; points becomes exactly the vertices (its
// former content dropped). A polyline without vertices returns 0 and leaves
// points untouched.
int16_t DgGetLinePoints(const CanvasEntity& polyline, std::vector<PointData>& points);

// Gives the polyline the first intCount points (overwriting its vertices,
// appending beyond its count, dropping surplus ones from its end) and updates
// it; a front line on "RelationLineDbl" takes its background line (named by
// hLineBack) along when that line exists. False, changing nothing, for a
// count below 2 or no polyline. A count beyond the points is a subscript
// error (RuntimeError 9). Errors are not trapped here, so that the caller's
// edit scope takes back a front line written before its background failed.
bool DgModifyRelLine(CanvasEntity* polyline, const std::vector<PointData>& points, int16_t intCount);

// Restores the drawing order to the document's layer order: later layers lie
// above earlier ones, each layer keeps its inner order; entities of the
// default layer and of unknown layers stay below all.
void DgSortLayerOrder(CanvasDocument& document);

// The editing state's part of ending a canvas command: no temporary circle,
// band, joint points, grips (index -1), area box or guide lines, no selected
// person, nothing in "Selection", mode 0. SelKind, the circle centre, the
// band pen, DblClick and CanUndo stay: the counts make them inert. Safe in
// any mode, any number of times, without an open diagram.
void ResetCanvasEditState(DiagramState& state);

// Ends the running canvas command: ResetCanvasEditState, then the window's
// own part (the observer's canvasModeCleared: import window, style panels,
// prompt, pointer, refresh).
void DgClearMode(DiagramState& state);

