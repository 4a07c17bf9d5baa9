/*
 * Hands one entity to a surface as figure calls, chosen by the entity's kind and bracketed by
 * beginEntity and endEntity. No clipping happens here, so figures reach the surface whole even
 * where they leave the page.
 */
#include "platform/canvas/CanvasPageWalk.h"

#include "platform/canvas/CanvasEntityLook.h"

void CanvasPageWalk::draw(const CanvasEntity& entity, CanvasPageSurface& surface) {
    surface.beginEntity(entity);
    const CanvasEntityStyle& style = entity.data();
    switch (entity.kind()) {
    case CanvasEntityKind::Line:
        if (const CanvasLineHops* hops = entity.hops()) {
            // Only the pieces depend on the outline; the arcs below are handed over either way.
            if (CanvasEntityLook::hasOutline(style)) {
                // CanvasHopPieces clears m_pieces first, so nothing is left from an earlier entity
                // while the vector's room is reused. A line from x = 0 to 10 with one hop at 4 and
                // halfWidth 1 gives the pieces 0 to 3 and 5 to 10.
                CanvasHopPieces(entity.startPoint(), entity.endPoint(), *hops, m_pieces);
                for (const CanvasLinePiece& piece : m_pieces)
                    surface.hopPiece(piece, style);
            }
            const CanvasEntityStyle arcStyle = CanvasEntityLook::hopArcStyle(style, hops->lineWeight);
            for (const QPointF& centre : hops->centres)
                surface.hopArc(centre, *hops, arcStyle);
        } else {
            const QPointF ends[2] = {entity.startPoint(), entity.endPoint()};
            surface.path(ends, 2, style);
        }
        break;
    case CanvasEntityKind::Polyline: {
        const std::vector<QPointF>& vertices = entity.vertices();
        surface.path(vertices.data(), int(vertices.size()), style);
        break;
    }
    case CanvasEntityKind::Rect:
        surface.box(entity.insertionPoint(), entity.width(), entity.height(), style);
        break;
    case CanvasEntityKind::Circle:
        surface.circle(entity.center(), entity.radius(), style);
        break;
    case CanvasEntityKind::Text:
        surface.textRun(entity);
        break;
    }
    surface.endEntity();
}
