#pragma once
// Glyph placement of canvas texts, horizontal and vertical: each character
// is placed on its own, so that a text fills exactly the box of the
// document's text geometry whatever the font's own advances.
#include "platform/canvas/CanvasTextStyle.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRawFont>
#include <QVector>
#include <map>
#include <unordered_map>
#include <vector>

class QPainter;

// The face a text is drawn in.
struct CanvasTextFace {
    QString family;
    bool bold = false;
    bool vertical = false; // full-width characters stand upright along the run
};

class CanvasPainterText {
public:
    // With `keptGlyphs` false every device is given the characters one by
    // one through the text layout, as a printer is (to compare the two).
    explicit CanvasPainterText(bool keptGlyphs = true) : m_keptGlyphs(keptGlyphs) {}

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
    // A character's glyph as shaping it alone gives it, kept so that it is
    // shaped once per face, not every time it is drawn.
    struct Glyph {
        int rawFont = -1; // in Font::rawFonts; -1 when the character is not one glyph
        quint32 index = 0;
        QPointF offset; // from the pen position on the baseline
    };
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        double descent;
        double em; // ascent + descent: one em, the text height
        // The advance of each character met so far: measuring shapes the
        // character anew each time, and a family's names repeat few characters.
        // Kept by measurement: measured anew, the 9000-person drawing on an A3
        // page at 300 dpi took 234 ms against 118 ms, its repaint at 100 %
        // 11.0 against 4.4 ms.
        std::unordered_map<char32_t, double> advances;
        std::unordered_map<char32_t, Glyph> glyphs;
        std::vector<QRawFont> rawFonts; // the face and its fallbacks, as met
    };
    // The glyphs of one text drawn in one frame from one font.
    struct Batch {
        bool upright = false;
        int rawFont = 0;
        QVector<quint32> indexes;
        QVector<QPointF> positions;
    };
    Font& fontFor(const CanvasTextFace& face);
    static double advanceOf(Font& font, char32_t code, const QString& ch);
    static const Glyph& glyphOf(Font& font, char32_t code, const QString& ch);
    // Where each character of the text goes: `place(code, ch, upright, at)`
    // with its pen position on the baseline in the run's frame, or for an
    // upright character in the run's frame turned back a quarter.
    template <typename Place> static void placeCharacters(Font& f, const QString& text, bool vertical, Place place);
    // The text from the glyphs kept for its characters, one glyph run per
    // frame and font; false (nothing drawn) when a character is not one glyph.
    bool paintGlyphRuns(QPainter& painter, Font& f, const QString& text, const CanvasTextFace& face,
                        const QTransform& runFrame, const QTransform& uprightFrame);
    Batch& batchFor(bool upright, int rawFont);

    bool m_keptGlyphs;
    std::vector<Batch> m_batches; // kept from one text to the next for their room

    std::map<QString, Font> m_fonts; // by family
};
