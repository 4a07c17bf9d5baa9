#pragma once
// Small helpers of the print preview tests: the entities of a drawing in
// drawing order, and a preview state over A4 portrait pages side by side.
#include "output/PrintPreviewState.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include <vector>

inline std::vector<CanvasEntity*> All(const CanvasDocument& doc) {
    std::vector<CanvasEntity*> out;
    for (CanvasEntity* e : doc.entities())
        out.push_back(e);
    return out;
}

// count pages of 210 x 297 side by side from x = 0, all printed, at the
// scale; margins 10 all round; no footer.
inline void SideBySidePages(PrintPreviewState& s, int count, double scale = 1.0) {
    for (int i = 0; i < count; ++i) {
        s.pages.push_back({210.0 * i, 0, 210.0 * (i + 1), 297});
        s.flags.push_back(0);
    }
    s.pageCount = int16_t(count);
    s.scale = scale;
    s.footerPage = -1;
}
