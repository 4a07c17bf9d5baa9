#pragma once
// The canvas mode families by their mode codes: the one table from which the
// editor makes its families and the previews find theirs. Every mode code
// (CanvasModeCode) belongs to exactly one family.
#include "editing/CanvasModeFamily.h"

#include <memory>
#include <vector>

struct CanvasModeFamilyEntry {
    std::vector<int16_t> codes;
    std::unique_ptr<CanvasModeFamily> (*make)(CanvasModeContext& context);
    void (*dragPreview)(PreviewBand& band);
    void (*toolPreview)(PreviewBand& band, const PreviewText& text);
};

const std::vector<CanvasModeFamilyEntry>& CanvasModeFamilies();

// The entry of the family that serves the mode; nullptr for a code no family
// serves.
const CanvasModeFamilyEntry* FindCanvasModeFamily(int16_t intMode);
