#pragma once
// Paints a laid-out page of the manual: the same function draws the PDF's
// pages and the PNG pictures used to look at them.
#include "ManualLayout.h"

#include <QString>

class QPainter;

namespace Manual {

struct Fonts {
    QString mincho = QStringLiteral("IPAMincho");
    QString gothic = QStringLiteral("IPAGothic");
};

// Paints the page with its top left corner at the painter's origin, at
// dotsPerMm device pixels per millimetre (the background is the caller's).
void PaintPage(QPainter& painter, const Page& page, double dotsPerMm, const Fonts& fonts);

} // namespace Manual
