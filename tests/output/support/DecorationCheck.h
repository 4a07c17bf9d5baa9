#pragma once
// Checks of the print decorations: the whole list of entities a decoration
// made, in order, each a text or a frame of the decorations' look.
#include "output/PrintPreviewState.h"

#include <optional>
#include <vector>

// A text of height h or, without text, a frame of signed width w and
// height h, at (x, y).
struct DecorationWant {
    std::optional<QString> text;
    double x, y, w, h;
};
DecorationWant WantText(const QString& text, double x, double y, double h);
DecorationWant WantFrame(double x, double y, double w, double h);

// Every entity of the print drawing against the list: texts in the style
// and rotation given, frames pen 7, solid, weight 20, unfilled; all on the
// Decoration layer.
void ExpectDecorations(const PrintPreviewState& state, const QString& textStyle, double rotation,
                       const std::vector<DecorationWant>& want);
