#pragma once
// A walk over every live entity of a drawing in drawing order that asks for
// each entity's memory a few entities before it is visited. A large drawing
// lies scattered far beyond the processor's caches; a walk that reads or
// changes every entity (turning the drawing, collecting the person boxes)
// would otherwise wait on memory for each entity in turn.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasPainterIndex.h"

// `prefetchParts` asks for the parts of an entity the visit reads beyond the
// entity itself (by default its points and a text's characters).
template <class Visit, class PrefetchParts = decltype(&CanvasPainterIndex::prefetchParts)>
void DgWalkEntitiesAhead(const CanvasDocument& document, Visit&& visit,
                         PrefetchParts prefetchParts = &CanvasPainterIndex::prefetchParts) {
    const CanvasWalk walk = document.entities();
    const auto end = walk.end();
    // Two cursors ahead of the visit: the entity itself EntityLead ahead,
    // its parts (found through it, so asked for later) PartsLead ahead.
    auto entityLead = walk.begin();
    auto partsLead = walk.begin();
    for (size_t k = 0; k < CanvasPainterIndex::EntityLead && entityLead != end; ++k) {
        CanvasPainterIndex::prefetchEntity(**entityLead);
        ++entityLead;
    }
    for (size_t k = 0; k < CanvasPainterIndex::PartsLead && partsLead != end; ++k) {
        prefetchParts(**partsLead);
        ++partsLead;
    }
    for (auto it = walk.begin(); it != end; ++it) {
        if (entityLead != end) {
            CanvasPainterIndex::prefetchEntity(**entityLead);
            ++entityLead;
        }
        if (partsLead != end) {
            prefetchParts(**partsLead);
            ++partsLead;
        }
        visit(*it);
    }
}
