#pragma once
// Glyph placement of canvas texts, horizontal and vertical: each character
// is placed on its own, so that a text fills exactly the box of the
// document's text geometry whatever the font's own advances.
#include "platform/canvas/CanvasTextStyle.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <unordered_map>

class QPainter;

// The face a text is drawn in.
struct CanvasTextFace {
    QString family;
    bool bold = false;
    bool vertical = false; // full-width characters stand upright along the run
};

class CanvasPainterText {
public:
    // The face of a text style: "ＭＳ ゴシック" is drawn in IPAGothic and
    // "ＭＳ 明朝" in IPAMincho (also for a style without a face that is named
    // after them: "MSMincho", "VMSGothic_B" …); a face starting with "@", or
    // a faceless style named "V…", writes vertically; font style 2 or a name
    // ending in "_B" is bold. An unknown style draws in IPAGothic.
    static CanvasTextFace faceOf(const QString& styleName, const CanvasTextStyle* style);

    // The font size the glyphs of a face are drawn at, as a share of the
    // text's height: a text's height is its face's ascent plus descent.
    static double fontSizePerHeight(const CanvasTextFace& face);

    // Draws the glyphs of `text` with its box starting at `insertion` (lower-left corner of
    // the box as seen along the run), `height` drawing units across the run,
    // the run turned `rotation` radians counter-clockwise from +x.
    void paint(QPainter& painter, const CanvasViewTransform& transform, const QString& text, const QPointF& insertion,
               double height, double rotation, const CanvasTextFace& face, const QColor& color);

private:
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        double descent;
        double em; // ascent + descent: one em, the text height
        // The advance of each character met so far: measuring shapes the
        // character anew each time, and a family's names repeat few characters.
        std::unordered_map<char32_t, double> advances;
    };
    Font& fontFor(const CanvasTextFace& face);
    static double advanceOf(Font& font, char32_t code, const QString& ch);

    std::map<QString, Font> m_fonts; // by family
};
