#pragma once
// Picking an entity at a drawing point without a widget: the canvas view and
// the editing state machine use the same test, with a tolerance of pixels
// times the document's pixel size.
//
// The topmost live entity under the point on an unlocked layer is picked:
// within the tolerance of a line, polyline or outline, inside a filled
// rectangle or circle, or inside a text's box.
#include "platform/canvas/CanvasDocument.h"

class CanvasPicker {
public:
    // A pick meets an outline within this many pixels.
    static constexpr double TolerancePixels = 3.0;

    // The entity under the point, nullptr when none, found through the
    // document's spatial index.
    CanvasEntity* entityAt(const CanvasDocument& document, const QPointF& point);
    // The same, and the entity becomes the only member of the document's
    // "Selection" set (when the document has one); with nothing under the
    // point the set is left as it is.
    CanvasEntity* pick(CanvasDocument& document, const QPointF& point);

private:
    std::vector<const CanvasEntity*> m_found;
};

// True when the point hits the entity within the tolerance (drawing units).
bool CanvasHitTest(const CanvasEntity& entity, const QPointF& point, double tolerance);
