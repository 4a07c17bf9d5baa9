// The thick-line rule, both ways from one table.
#include "editing/FreeFigureStyles.h"

#include "platform/canvas/CanvasTypes.h"

namespace {

// Translates line types between panel and canvas codes by searching one table from either side.
// Types without a row pass through unchanged.
struct HeavyForm {
    int16_t panel;
    int16_t canvas;
};

constexpr HeavyForm HeavyForms[] = {
    {PanelLineType::Dashed, CanvasLineType::ThickDashed},
    {PanelLineType::Dotted, CanvasLineType::ThickDotted},
    {PanelLineType::DashDot, CanvasLineType::ThickDashDot},
};

} // namespace

int16_t CanvasLineTypeOf(int16_t intLineType, int16_t intWeight) {
    // Dashed at weight 20 stays Dashed, while at 21 it becomes ThickDashed. Solid has no row and
    // stays Solid at either weight.
    if (intWeight < ThickLineWeight)
        return intLineType;
    for (const HeavyForm& form : HeavyForms)
        if (form.panel == intLineType)
            return form.canvas;
    return intLineType;
}

int16_t PanelLineTypeOf(int16_t intCanvasLineType) {
    for (const HeavyForm& form : HeavyForms)
        if (form.canvas == intCanvasLineType)
            return form.panel;
    return intCanvasLineType;
}
