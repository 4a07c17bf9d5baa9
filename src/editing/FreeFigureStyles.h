#pragma once
// The looks of free figures as the style panels show them and as each
// drawing tool remembers them between figures, and the rule that turns a
// panel's line type into the canvas line type of a figure.
//
// Contract:
// - Weights are hundredths of a millimetre, colours palette indices of the
//   canvas document, text heights drawing millimetres.
// - A panel line type is what the user chose (PanelLineType); the canvas
//   line type of a figure is that value after the thick-line rule
//   (CanvasLineTypeOf), and PanelLineTypeOf reads a figure's type back.
#include <QString>
#include <cstdint>

// The line types a panel offers (the line panel all but None).
namespace PanelLineType {
constexpr int16_t Solid = 0;   // 実線
constexpr int16_t Dashed = 1;  // 破線
constexpr int16_t Dotted = 2;  // 点線
constexpr int16_t DashDot = 3; // 点鎖線
constexpr int16_t None = 5;    // なし: a rectangle or circle without outline
} // namespace PanelLineType

// The fills the paint panel offers, by the canvas's fill codes.
namespace PanelFillMode {
constexpr int16_t None = 0;  // なし
constexpr int16_t Solid = 1; // べた塗り
} // namespace PanelFillMode

// Free line, arrow, strike-out mark.
struct LineStyle {
    int16_t LineType = PanelLineType::Solid;
    int16_t Weight = 9;
    int16_t ColorNo = 7;
    bool operator==(const LineStyle& o) const {
        return LineType == o.LineType && Weight == o.Weight && ColorNo == o.ColorNo;
    }
};

// Free rectangle, circle: the outline (LineType None: no outline) and the
// fill (FillMode None: no fill).
struct PaintStyle {
    int16_t LineType = PanelLineType::Solid;
    int16_t Weight = 9;
    int16_t LineColorNo = 7;
    int16_t FillMode = PanelFillMode::None;
    int16_t FillColorNo = 255;
    bool operator==(const PaintStyle& o) const {
        return LineType == o.LineType && Weight == o.Weight && LineColorNo == o.LineColorNo && FillMode == o.FillMode &&
               FillColorNo == o.FillColorNo;
    }
};

// Free text: the string to place, the canvas text style ("MSGothic",
// "MSMincho", or "VMSGothic", "VMSMincho" in vertical writing), the height,
// the colour, and Vertical 1 for vertical writing, 0 horizontal.
struct TextStyle {
    QString Text;
    QString StyleName = QStringLiteral("MSGothic");
    double Height = 2.0;
    int16_t ColorNo = 7;
    uint8_t Vertical = 0;
    bool operator==(const TextStyle& o) const {
        return Text == o.Text && StyleName == o.StyleName && Height == o.Height && ColorNo == o.ColorNo &&
               Vertical == o.Vertical;
    }
};

// The style each drawing tool loads into its panel when it is chosen. The
// main window keeps one for the whole run: a new, opened or closed diagram
// leaves it as it is, and it is never saved. A default changes only when a
// figure of its tool is made, or a figure of its kind restyled with 更新.
struct FreeToolStyles {
    LineStyle LineToolStyle;
    LineStyle ArrowToolStyle;
    LineStyle MarkToolStyle;
    PaintStyle RectToolStyle;
    PaintStyle CircleToolStyle;
    TextStyle TextToolStyle;
};

// From this weight on, the broken line types are drawn in their heavy forms.
constexpr int16_t ThickLineWeight = 21;

// The canvas line type of a figure drawn with that panel line type and
// weight: from ThickLineWeight on, 破線 becomes 102, 点線 117 and 点鎖線 101;
// every other type, and every type of a thinner line, stays as it is.
int16_t CanvasLineTypeOf(int16_t intLineType, int16_t intWeight);

// The panel line type that shows a figure's canvas line type: the heavy
// forms 102, 117 and 101 read back as 破線, 点線 and 点鎖線; any other type as
// it is.
int16_t PanelLineTypeOf(int16_t intCanvasLineType);
