#pragma once
// The two pictures of the main window's canvas that are not part of the
// drawing: the pages (frames, printable areas, the decoration areas of the
// diagram kind, the cross of a non-printing page, the grid dots) and the
// editing overlay (rubber band, temporary circle, selection highlights,
// grips, the selected-area box, guide lines). Both read the current state
// on every paint, change nothing and cache nothing.
#include "drawing/DiagramState.h"
#include "platform/canvas/CanvasPaintSurface.h"

// Palette indices and line types of the page and overlay figures.
namespace DgPaintPen {
constexpr int Page = 5;        // pages, decoration areas, grips
constexpr int Highlight = 6;   // highlights, the selected-area box
constexpr int Guide = 151;     // inheritance guide lines
constexpr int Solid = 0;
constexpr int Dotted = 2;
} // namespace DgPaintPen

// The page paint; blnGridShown is the check mark of mnuViewGrid. Labels
// and grid dots only while a device pixel is smaller than 1.0 drawing unit;
// the grid only over the visible part of the page extent. The caller paints
// only while a diagram is open.
void VDStd1_PaintPages(const DiagramState& state, bool blnGridShown, CanvasPaintSurface& paint);

// The overlay paint over the picture of the drawing (the caller paints only
// while a diagram is open).
void VDStd1_PaintOverlay(DiagramState& state, CanvasPaintSurface& paint);
