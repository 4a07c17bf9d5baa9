/*
 * Computes each default entry from its index, keeps the table as packed QRgb values, and hands
 * entries out as QColor or as an integer with red in the low byte. Access by index goes through
 * one range check, so a bad index throws before the array is touched. The constructor fills the
 * table through reset(), so a new palette and a reset one compare equal.
 */
#include "platform/canvas/CanvasPalette.h"
#include "platform/core/RuntimeError.h"
#include <algorithm>

namespace {
void checkIndex(int index) {
    if (index < 0 || index >= CanvasPalette::Count)
        throw RuntimeError::subscriptOutOfRange();
}
} // namespace

CanvasPalette::CanvasPalette() { reset(); }

QColor CanvasPalette::defaultColor(int index) {
    checkIndex(index);
    static const QRgb basic[10] = {qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(255, 255, 0), qRgb(0, 255, 0),
                                   qRgb(0, 255, 255), qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 0, 0),
                                   qRgb(128, 128, 128), qRgb(192, 192, 192)};
    if (index < 10)
        return QColor(basic[index]);
    if (index >= 250) {
        static const int greys[6] = {51, 91, 132, 173, 204, 255};
        const int g = greys[index - 250];
        return QColor(g, g, g);
    }
    // Hue wheel: each row of ten shares a hue; even columns are full tones,
    // odd columns pastel ones (the other channels at half the brightness),
    // brightness falling every two columns.
    static const int value[10] = {255, 255, 204, 204, 153, 153, 127, 127, 76, 76};
    // Indexes 10 to 249 give rows 1 to 24, so hues 0 to 345. Index 52 is row 5, hue 60, and column
    // 2, tone 204 with low 0, which makes (204, 204, 0).
    const int hue = (index / 10 - 1) * 15;
    const int column = index % 10;
    const double v = value[column];
    // The halving is an integer division: index 11 gets low 127 and becomes (255, 127, 127).
    const double low = column % 2 == 0 ? 0.0 : value[column] / 2;
    QColor c = QColor::fromHsvF(hue / 360.0, 1.0, 1.0);
    auto channel = [&](double full) { return static_cast<int>(low + (v - low) * full + 0.5); };
    return QColor(channel(c.redF()), channel(c.greenF()), channel(c.blueF()));
}

void CanvasPalette::reset() {
    for (int i = 0; i < Count; ++i)
        m_colors[i] = defaultColor(i).rgb();
}

QColor CanvasPalette::color(int index) const {
    checkIndex(index);
    return QColor(m_colors[index]);
}

int32_t CanvasPalette::colorValue(int index) const {
    checkIndex(index);
    const QRgb c = m_colors[index];
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void CanvasPalette::setColor(int index, int red, int green, int blue) {
    checkIndex(index);
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    m_colors[index] = qRgb(clamp(red), clamp(green), clamp(blue));
}
