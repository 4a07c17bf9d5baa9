#pragma once
// A cell's colour in the heir table, kept in five bytes instead of a
// QColor's sixteen: the table of a large family holds 16 of them a row and
// every build and marking walks all the rows, so a smaller row keeps that
// walk in the cache. The bytes are unaligned so that a row's colours pack
// without padding. Colours are kept as RGB with alpha, as the table's
// colours are made; an invalid colour (the default) stands for the grid's own.
#include <QColor>
#include <QRgb>
#include <cstring>

class CellColour {
public:
    CellColour() = default;
    CellColour(const QColor& colour) : m_valid(colour.isValid()) {
        const QRgb rgba = m_valid ? colour.rgba() : 0;
        std::memcpy(m_rgba, &rgba, sizeof m_rgba);
    }

    bool isValid() const { return m_valid; }
    QColor toColor() const { return m_valid ? QColor::fromRgba(rgba()) : QColor(); }
    operator QColor() const { return toColor(); }

    friend bool operator==(CellColour a, CellColour b) { return a.m_valid == b.m_valid && a.rgba() == b.rgba(); }
    friend bool operator!=(CellColour a, CellColour b) { return !(a == b); }
    // Against a QColor, as the colour it stands for.
    friend bool operator==(CellColour a, const QColor& b) { return a.toColor() == b; }
    friend bool operator==(const QColor& a, CellColour b) { return a == b.toColor(); }
    friend bool operator!=(CellColour a, const QColor& b) { return !(a == b); }
    friend bool operator!=(const QColor& a, CellColour b) { return !(a == b); }

private:
    QRgb rgba() const {
        QRgb value;
        std::memcpy(&value, m_rgba, sizeof value);
        return value;
    }
    unsigned char m_rgba[sizeof(QRgb)] = {};
    bool m_valid = false;
};
