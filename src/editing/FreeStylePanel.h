#pragma once
// What the free-figure commands need of the three style panels beside the
// canvas: reading and loading each panel, and which panel shows. The main
// window's panel widget implements it; tests use a double.
#include "editing/FreeFigureStyles.h"

// The three panels: line (free lines, arrows, strike-out marks), paint
// (rectangles, circles) and text.
enum class FreePanel { Line, Paint, Text };

class FreeStylePanel {
public:
    virtual ~FreeStylePanel() = default;

    // The panel as it stands: a line or paint panel with no entry chosen in a
    // combo reads 0 for it (the fill reads べた塗り); the text panel's size is
    // the typed number, 1.0 when that is not above 0, and its style name
    // follows the font and the direction.
    virtual LineStyle GetLineStyle() const = 0;
    virtual PaintStyle GetPaintStyle() const = 0;
    virtual TextStyle GetTextStyle() const = 0;
    // Loads a panel; a value the panel does not list chooses its first entry.
    virtual void SetLineStyle(const LineStyle& style) = 0;
    virtual void SetPaintStyle(const PaintStyle& style) = 0;
    virtual void SetTextStyle(const TextStyle& style) = 0;

    // Shows one panel and hides the other two. withLineType shows the line
    // panel's line-type combo and its caption (a strike-out mark is always
    // solid, so its panel hides them); withRenew shows the panel's 更新
    // button, which restyles a picked figure (a drawing tool hides it).
    virtual void showStylePanel(FreePanel panel, bool withLineType, bool withRenew) = 0;
    // Hides the three panels.
    virtual void hideStylePanels() = 0;
};
