#pragma once
// The print-only decorations of an explanation diagram: on the title page
// the title block (title, an optional second title text and the creation
// note) in a frame with the decedent's address lines beside it, and on the
// footer page the footer text in a frame. DgSetDecoration writes vertically
// (columns from right to left, each read downwards), DgSetDecorationH
// horizontally (rows from the top).
//
// Units: the title position, the footer position and the 20 mm border are
// paper millimetres and are divided by the scale; text heights (4.0 for the
// title, second text and footer, 3.0 for the note and addresses), pitches
// (6 and 5) and small offsets are drawing units, so the decorations grow on
// paper with the scale like the persons they explain.
//
// Both record in the state where the decorations went, for the relation
// lines and the legend: title page (as passed, even when out of range; the
// block then goes on page 0), title position, title block lines, footer page
// (-1 without a footer text), footer position and footer lines (0 without a
// footer text; recorded even when the footer page is out of range, which
// draws no footer).
//
// Every entity lies on the Decoration layer. A state without pages throws
// RuntimeError 9.
#include "output/PrintPreviewState.h"

#include <QStringList>

// Vertical writing. intHeaderPos: paper mm from the page's right edge to the
// title frame's right side; intFooterPos: paper mm from the page's left edge
// to the footer frame's left side. The first intAddressDataNum lines of
// strAddressData are drawn (no more than it holds).
void DgSetDecoration(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                     const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                     const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                     int16_t intFooterPos, const QString& strFooter);

// Horizontal writing. intHeaderPos: paper mm from the page's top edge to the
// title frame's top; intFooterPos: paper mm from the page's bottom edge to
// the footer frame's bottom.
void DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                      const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                      const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                      int16_t intFooterPos, const QString& strFooter);

// A frame of the decorations: a rectangle from the corner with a signed
// width and height, pen 7, solid, weight 20, no fill, on the Decoration
// layer.
CanvasEntity* DgAddDecorationFrame(PrintPreviewState& state, const QPointF& corner, double width, double height);
