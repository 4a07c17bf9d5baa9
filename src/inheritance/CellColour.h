#pragma once
// A cell's colour in the heir table, kept in eight bytes instead of a
// QColor's sixteen: the table of a large family holds 44 of them a row and
// every marking walks all the rows, so a smaller row keeps that walk in the
// cache. Colours are kept as RGB with alpha, as the table's colours are
// made; an invalid colour (the default) stands for the grid's own.
#include <QColor>
#include <QRgb>

class CellColour {
public:
    CellColour() = default;
    CellColour(const QColor& colour) : m_rgba(colour.isValid() ? colour.rgba() : 0), m_valid(colour.isValid()) {}

    bool isValid() const { return m_valid; }
    QColor toColor() const { return m_valid ? QColor::fromRgba(m_rgba) : QColor(); }
    operator QColor() const { return toColor(); }

    friend bool operator==(CellColour a, CellColour b) { return a.m_valid == b.m_valid && a.m_rgba == b.m_rgba; }
    friend bool operator!=(CellColour a, CellColour b) { return !(a == b); }
    // Against a QColor, as the colour it stands for.
    friend bool operator==(CellColour a, const QColor& b) { return a.toColor() == b; }
    friend bool operator==(const QColor& a, CellColour b) { return a == b.toColor(); }
    friend bool operator!=(CellColour a, const QColor& b) { return !(a == b); }
    friend bool operator!=(const QColor& a, CellColour b) { return !(a == b); }

private:
    QRgb m_rgba = 0;
    bool m_valid = false;
};
