#pragma once
// The 256-entry colour palette that entities index. The default table follows
// the usual CAD colour-index convention on a white sheet: 1 red, 2 yellow,
// 3 green, 4 cyan, 5 blue, 6 magenta, 7 black, 8 and 9 greys, 10-249 a hue
// wheel in steps of 15 degrees (rows of ten: full and pastel tones at falling
// brightness; 52 is a dark yellow), 250-255 a grey ramp ending in 254 light
// grey and 255 white.
#include <QColor>
#include <array>
#include <cstdint>

class CanvasPalette {
public:
    static constexpr int Count = 256;

    CanvasPalette();

    int count() const { return Count; }
    // Index 0-255; RuntimeError 9 outside.
    QColor color(int index) const;
    // The colour as the platform's 32-bit value 0x00BBGGRR.
    int32_t colorValue(int index) const;
    // Sets one entry from red, green and blue (each clamped to 0-255).
    void setColor(int index, int red, int green, int blue);
    // Back to the default table.
    void reset();

    static QColor defaultColor(int index);

    bool operator==(const CanvasPalette& o) const { return m_colors == o.m_colors; }

private:
    std::array<QRgb, Count> m_colors;
};
