#pragma once
// What a composed page is drawn onto, figure by figure in drawing order: the
// one interface behind every output of a page. CanvasPainter implements it on
// a QPainter device (the preview, the printer, PDF, images); the Word pages
// implement it with a word processor's shapes. CanvasPageWalk takes each
// entity apart into these calls, and CanvasEntityLook says how a style looks,
// so that an output only maps figures and looks onto its device.
//
// Positions and lengths are drawing millimetres (y upwards). What lies
// outside the page's window is the surface's to clip or cut
// (CanvasPageWindow).
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasLineHops.h"

#include <QPointF>

class CanvasPageSurface {
public:
    virtual ~CanvasPageSurface() = default;

    // Before the figures of each entity (a live one).
    virtual void beginEntity(const CanvasEntity& entity) = 0;
    // After them.
    virtual void endEntity() {}
    // A line's or polyline's points in the style's outline (the surface
    // draws nothing for a style without one).
    virtual void path(const QPointF* points, int count, const CanvasEntityStyle& style) = 0;
    // One piece of a line broken by its hops, in the line's outline; only
    // for a style with one.
    virtual void hopPiece(const CanvasLinePiece& piece, const CanvasEntityStyle& style) = 0;
    // The half ellipse of one hop, solid, in the style
    // CanvasEntityLook::hopArcStyle gives (the line's colour).
    virtual void hopArc(const QPointF& centre, const CanvasLineHops& hops, const CanvasEntityStyle& arcStyle) = 0;
    // An upright box from a corner by a signed width and height: the
    // style's fill, then its outline over it.
    virtual void box(const QPointF& corner, double width, double height, const CanvasEntityStyle& style) = 0;
    virtual void circle(const QPointF& centre, double radius, const CanvasEntityStyle& style) = 0;
    // A text entity's run, in the face its style names and the style's
    // colour; the text may be empty or of no height (nothing drawn).
    virtual void textRun(const CanvasEntity& text) = 0;
};
