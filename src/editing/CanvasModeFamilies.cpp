// The table of the canvas mode families.
#include "editing/CanvasModeFamilies.h"

#include "editing/BoxMoveModes.h"
#include "editing/CreatorBoxModes.h"
#include "editing/FreeCircleTool.h"
#include "editing/FreeFigureEditModes.h"
#include "editing/FreeLineTool.h"
#include "editing/FreeMarkTool.h"
#include "editing/FreeRectTool.h"
#include "editing/FreeTextTool.h"
#include "editing/ImportPlaceMode.h"
#include "editing/PagePickModes.h"
#include "editing/PropertyMode.h"
#include "editing/RelLineModes.h"
#include "editing/SelectionModes.h"

#include <algorithm>

namespace {

// Makes the table row of one family from its static members, without an instance: the codes are
// copied out of the constexpr array. The lambda captures nothing, so it converts to the plain
// function pointer of the entry. A family that declares no preview of its own contributes the
// empty one inherited from CanvasModeFamily, so both preview pointers can be called without a null
// check.
template <class Family> CanvasModeFamilyEntry entryOf() {
    return {std::vector<int16_t>(Family::Codes.begin(), Family::Codes.end()),
            [](CanvasModeContext& context) -> std::unique_ptr<CanvasModeFamily> {
                return std::make_unique<Family>(context);
            },
            &Family::dragPreview, &Family::toolPreview};
}

} // namespace

const std::vector<CanvasModeFamilyEntry>& CanvasModeFamilies() {
    // Built on the first call and kept, so the entry pointers that FindCanvasModeFamily returns
    // stay valid.
    static const std::vector<CanvasModeFamilyEntry> families{
        entryOf<SelectionModes>(), entryOf<BoxMoveModes>(),   entryOf<RelLineModes>(),
        entryOf<FreeFigureEditModes>(), entryOf<FreeLineTool>(), entryOf<FreeRectTool>(),
        entryOf<FreeCircleTool>(), entryOf<FreeTextTool>(),   entryOf<FreeMarkTool>(),
        entryOf<PagePickModes>(),  entryOf<ImportPlaceMode>(), entryOf<CreatorBoxModes>(),
        entryOf<PropertyMode>(),
    };
    return families;
}

// Searches in table order and the first match wins: CreatorWait, for instance, is found in the
// twelfth row.
const CanvasModeFamilyEntry* FindCanvasModeFamily(int16_t intMode) {
    for (const CanvasModeFamilyEntry& entry : CanvasModeFamilies()) {
        if (std::find(entry.codes.begin(), entry.codes.end(), intMode) != entry.codes.end())
            return &entry;
    }
    return nullptr;
}
