// The previews, each found by the family of the running mode.
#include "editing/DgPreview.h"

#include "editing/CanvasModeFamilies.h"

// A mode that no family serves reaches no preview function; the lookup by the current mode also
// covers a mode changed since the last pointer move.
void DgDragPreview(DiagramState& state, double x, double y, bool blnSnap) {
    PreviewBand band(state, x, y, blnSnap);
    if (const CanvasModeFamilyEntry* family = FindCanvasModeFamily(state.EditState.Mode))
        family->dragPreview(band);
}

// Only this preview receives the text, for the tool that shows it.
void DgToolPreview(DiagramState& state, double x, double y, bool blnSnap, const PreviewText& text) {
    PreviewBand band(state, x, y, blnSnap);
    if (const CanvasModeFamilyEntry* family = FindCanvasModeFamily(state.EditState.Mode))
        family->toolPreview(band, text);
}
