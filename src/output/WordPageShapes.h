#pragma once
// The Word export's pages made from the composed print drawing, so that the
// document shows exactly what the print shows: every page left to print
// becomes one document page, and every entity of the print drawing that
// meets the page's printed window becomes one shape of it, in drawing order.
//
// - Lines and polylines are cut to the window as the print cuts them, each
//   piece one stroke; a polyline stays one stroke while it runs inside.
//   Consecutive solid strokes of one pen share a path shape, each stroke
//   starting afresh, so that the many relation line pieces and hops of a
//   large family stay few shapes.
// - Rectangles and circles keep their outline, fill and hatch.
// - A text is a frame of exactly its box with one line of one run in the face
//   the print draws it in, its height as the font size and as the exact line
//   spacing, no insets and no wrapping; vertical texts stand in East Asian
//   vertical frames. A word processor then lays every line where the print
//   lays it.
// - Line widths are the paper weights in points, dash patterns the print's
//   own lengths, colours the print drawing's palette.
//
// Geometry: the print drawing is drawing millimetres (y upwards); a page's
// points run from its top-left corner at the print's scale.
#include "output/PrintPreviewState.h"
#include "platform/word/WordDocument.h"

#include <QPointF>

class CanvasEntity;

// The part of a page the print puts on paper: the page less its margins, a
// statutory list's title kept inside; drawing millimetres.
CanvasBox PrintedWindow(const PrintPreviewState& print, const PageArea& page);

// The shapes of one entity on a page whose top-left corner is pageCorner,
// cut to window; nothing when the entity lies outside it or draws nothing.
void AddWordEntityShapes(const PrintPreviewState& print, const CanvasEntity& entity, const QPointF& pageCorner,
                         const CanvasBox& window, WordPage& out);

// The whole document: page size from the first page at the print's scale,
// margins from the print, one page per page left to print (flag 0).
WordDocument MakeWordDocumentFromPrint(const PrintPreviewState& print);
