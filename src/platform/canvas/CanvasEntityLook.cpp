#include "platform/canvas/CanvasEntityLook.h"

#include <cmath>
#include <numeric>

std::vector<double> CanvasDashes::fromLineStart() const {
    std::vector<double> lengths;
    // Even places hold dashes, odd ones gaps.
    auto add = [&](double length, bool dash) {
        if ((lengths.size() % 2 == 0) != dash)
            lengths.push_back(0);
        lengths.push_back(length);
    };
    const double period = std::accumulate(begin(), end(), 0.0);
    if (empty() || period <= 0)
        return lengths;
    double into = std::fmod(phaseMm, period);
    if (into < 0)
        into += period;
    int split = 0;
    while (split + 1 < count && into >= mm[split]) {
        into -= mm[split];
        ++split;
    }
    add(mm[split] - into, split % 2 == 0);
    for (int i = 1; i < count; ++i)
        add(mm[(split + i) % count], (split + i) % count % 2 == 0);
    if (into > 0)
        add(into, split % 2 == 0);
    if (lengths.size() % 2 != 0)
        lengths.push_back(0);
    return lengths;
}

QColor CanvasEntityLook::color(int index) const {
    if (index < 0 || index >= CanvasPalette::Count)
        return Qt::black;
    return m_palette.color(index);
}

CanvasOutlineLook CanvasEntityLook::outline(const CanvasEntityStyle& style) const {
    CanvasOutlineLook look;
    look.visible = hasOutline(style);
    look.color = color(style.colorIndex);
    look.weightMm = style.lineWeight / 100.0;
    look.dashes = dashes(style.lineType);
    return look;
}

CanvasFillLook CanvasEntityLook::fill(const CanvasEntityStyle& style) const {
    CanvasFillLook look;
    look.pattern = fillPattern(style.fillMode);
    if (look.visible())
        look.color = color(style.fillColor);
    return look;
}

CanvasDashes CanvasEntityLook::dashes(int lineType) {
    switch (lineType) {
    case CanvasLineType::Dashed:
    case CanvasLineType::ThickDashed:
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
    return fillMode >= 0 && fillMode <= int(CanvasFillPattern::Vertical) ? CanvasFillPattern(fillMode)
                                                                         : CanvasFillPattern::None;
}

CanvasEntityStyle CanvasEntityLook::hopArcStyle(const CanvasEntityStyle& line, int16_t hopWeight) {
    CanvasEntityStyle arc = line;
    arc.lineWeight = hopWeight;
    arc.lineType = CanvasLineType::Solid;
    return arc;
}
