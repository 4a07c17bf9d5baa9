#pragma once
// How an entity's style looks on paper and screen: the one reading of its
// outline (line type, weight, palette colour), its fill and its hops' arcs
// that every output draws by, so that the preview, the printer, PDF, images
// and the Word pages cannot part ways, and a new style property is taught
// here once. Each output only maps the look onto its own device (a pen and
// brush, or a word processor's line and fill).
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPalette.h"

#include <QColor>
#include <array>

// A broken line's pattern in millimetres on the output: dash, gap, dash,
// gap …; no lengths for a solid line; and how far into the pattern the line
// starts, so that every output starts it alike. Held without allocation:
// outputs ask for it at every change of style.
struct CanvasDashes {
    std::array<double, 4> mm{};
    int count = 0;
    double phaseMm = 0;
    bool empty() const { return count == 0; }
    const double* begin() const { return mm.data(); }
    const double* end() const { return mm.data() + count; }
    bool operator==(const CanvasDashes& other) const {
        return count == other.count && mm == other.mm && phaseMm == other.phaseMm;
    }
};

// The fill modes' patterns: 0 none, 1 solid, 2 rising diagonal hatch (/),
// 3 cross, 4 diagonal cross, 5 falling diagonal hatch (\), 6 horizontal,
// 7 vertical hatch; any other mode fills nothing.
enum class CanvasFillPattern { None, Solid, UpDiagonal, Cross, DiagonalCross, DownDiagonal, Horizontal, Vertical };

struct CanvasOutlineLook {
    bool visible = false; // line type 5 draws no outline
    QColor color;
    double weightMm = 0; // on the output, whatever the zoom; 0 the thinnest line the output draws
    CanvasDashes dashes;
};

struct CanvasFillLook {
    CanvasFillPattern pattern = CanvasFillPattern::None;
    QColor color; // hatch lines over a clear ground, or the whole area when solid
    bool visible() const { return pattern != CanvasFillPattern::None; }
};

class CanvasEntityLook {
public:
    // The palette must outlive the look.
    explicit CanvasEntityLook(const CanvasPalette& palette) : m_palette(palette) {}

    // A palette entry; black for an index outside the palette.
    QColor color(int index) const;
    CanvasOutlineLook outline(const CanvasEntityStyle& style) const;
    static bool hasOutline(const CanvasEntityStyle& style) { return style.lineType != CanvasLineType::None; }
    CanvasFillLook fill(const CanvasEntityStyle& style) const;

    // Line types: 0 solid, 1 and 102 dashed, 2 and 117 dotted, 3 and 101
    // dash-dot, 112 the fine dash of an adopted child's line; any other
    // type draws solid.
    static CanvasDashes dashes(int lineType);
    static CanvasFillPattern fillPattern(int fillMode);
    // The style a line's hop arcs are drawn in: the line's colour, solid, at
    // the hops' own weight, whatever the line's own type.
    static CanvasEntityStyle hopArcStyle(const CanvasEntityStyle& line, int16_t hopWeight);

private:
    const CanvasPalette& m_palette;
};
