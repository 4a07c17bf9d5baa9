/*
 * Turns the numbers of an entity's style into drawable values; an unknown colour, line type or
 * fill mode falls back to black, solid or no fill instead of failing.
 */
#include "platform/canvas/CanvasEntityLook.h"

QColor CanvasEntityLook::color(int index) const {
    if (index < 0 || index >= CanvasPalette::Count)
        return Qt::black;
    return m_palette.color(index);
}

CanvasOutlineLook CanvasEntityLook::outline(const CanvasEntityStyle& style) const {
    CanvasOutlineLook look;
    look.visible = hasOutline(style);
    look.color = color(style.colorIndex);
    // Weights are stored in hundredths of a millimetre, so 25 gives 0.25; dividing by an integer
    // 100 would cut it to 0.
    look.weightMm = style.lineWeight / 100.0;
    look.dashes = dashes(style.lineType);
    return look;
}

CanvasFillLook CanvasEntityLook::fill(const CanvasEntityStyle& style) const {
    CanvasFillLook look;
    look.pattern = fillPattern(style.fillMode);
    // Without a pattern the colour stays an invalid QColor, so callers check visible() first.
    if (look.visible())
        look.color = color(style.fillColor);
    return look;
}

CanvasDashes CanvasEntityLook::dashes(int lineType) {
    switch (lineType) {
    case CanvasLineType::Dashed:
    case CanvasLineType::ThickDashed:
        // The count must match the lengths given, as end() stops there and the unused places stay
        // 0.
        return {{2.0, 1.0}, 2};
    case CanvasLineType::Dotted:
    case CanvasLineType::ThickDotted:
        return {{0.5, 0.5}, 2};
    case CanvasLineType::DashDot:
    case CanvasLineType::ThickDashDot:
        return {{2.0, 0.6, 0.4, 0.6}, 4};
    case CanvasLineType::AdoptionDash:
        return {{1.2, 0.6}, 2};
    default:
        return {};
    }
}

CanvasFillPattern CanvasEntityLook::fillPattern(int fillMode) {
    // The range is checked before the cast, so Vertical must stay the last enumerator: 7 passes, 8
    // and -1 give None.
    return fillMode >= 0 && fillMode <= int(CanvasFillPattern::Vertical) ? CanvasFillPattern(fillMode)
                                                                         : CanvasFillPattern::None;
}

CanvasEntityStyle CanvasEntityLook::hopArcStyle(const CanvasEntityStyle& line, int16_t hopWeight) {
    CanvasEntityStyle arc = line;
    arc.lineWeight = hopWeight;
    arc.lineType = CanvasLineType::Solid;
    return arc;
}
