#pragma once
// A named text style: the font face and style that text entities naming it
// are drawn with. Styles carry no height; every text has its own.
#include <QString>
#include <cstdint>

struct CanvasTextStyle {
    QString name;
    QString fontFace;      // a face beginning with "@" is a vertical-writing face
    int16_t fontStyle = 0; // 0 normal, 2 bold

    bool isBold() const { return fontStyle == 2; }
    // Texts of this style stack their characters top to bottom.
    bool isVertical() const { return fontFace.startsWith(QLatin1Char('@')); }
    // The face without its vertical-writing "@".
    QString baseFace() const { return isVertical() ? fontFace.mid(1) : fontFace; }
};
