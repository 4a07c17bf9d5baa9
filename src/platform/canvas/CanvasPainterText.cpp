#include "platform/canvas/CanvasPainterText.h"

#include "platform/canvas/CanvasFaceFallback.h"
#include "platform/core/VbText.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Reference pixel size the glyphs are laid out in; the painter scales it to
// the text's height.
constexpr int ReferencePixels = 64;

// Characters that a vertical line shows turned a quarter clockwise, as
// their vertical forms look: brackets, long-vowel marks, dashes, hyphens and
// the like.
bool turnsInVerticalLine(char32_t c) {
    constexpr std::u32string_view turned = U"（）［］｛｝「」『』【】〔〕〈〉《》〖〗〘〙＜＞ー〜～―—–‐‑－…‥＝：；＿｜→←";
    return turned.find(c) != turned.npos;
}

// How far (in ems, right and up) an upright character moves in a vertical
// line: the comma and full stop sit in the upper right of their cell, small
// kana a little towards it.
QPointF verticalShift(char32_t c) {
    constexpr std::u32string_view stops = U"、。，．";
    constexpr std::u32string_view smallKana = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    if (stops.find(c) != stops.npos)
        return {0.55, 0.55};
    if (smallKana.find(c) != smallKana.npos)
        return {0.1, 0.1};
    return {0, 0};
}

bool containsEither(const QString& text, const char* a, const char* b) {
    return text.contains(QString::fromUtf8(a), Qt::CaseInsensitive) ||
           text.contains(QString::fromUtf8(b), Qt::CaseInsensitive);
}

// Scaled and turned glyphs are drawn from their outlines, which the font
// system does not embolden for faces without a bold cut (the IPA fonts have
// none): a bold glyph is drawn twice, a little apart.
void drawGlyph(QPainter& painter, const QPointF& at, const QString& ch, bool bold, double em) {
    if (!bold) {
        painter.drawText(at, ch);
        return;
    }
    painter.drawText(at - QPointF(em * 0.02, 0), ch);
    painter.drawText(at + QPointF(em * 0.02, 0), ch);
}

} // namespace

CanvasTextFace CanvasPainterText::faceOf(const QString& styleName, const CanvasTextStyle* style) {
    CanvasTextFace face;
    const QString faceName = style ? style->baseFace() : QString();
    const QString key = faceName.isEmpty() ? styleName : faceName;
    if (containsEither(key, "明朝", "Mincho"))
        face.family = QStringLiteral("IPAMincho");
    else if (faceName.isEmpty() || containsEither(key, "ゴシック", "Gothic"))
        face.family = QStringLiteral("IPAGothic");
    else
        face.family = faceName;
    face.bold = (style && style->isBold()) || styleName.endsWith(QLatin1String("_B"));
    face.vertical = style && !style->fontFace.isEmpty() ? style->isVertical() : styleName.startsWith(QLatin1Char('V'));
    return face;
}

double CanvasPainterText::fontSizePerHeight(const CanvasTextFace& face) {
    static std::map<QString, double> shares;
    auto found = shares.find(face.family);
    if (found == shares.end()) {
        CanvasPainterText text;
        const Font& f = text.fontFor(face);
        found = shares.emplace(face.family, f.font.pixelSize() / f.em).first;
    }
    return found->second;
}

CanvasPainterText::Font& CanvasPainterText::fontFor(const CanvasTextFace& face) {
    const QString& key = face.family;
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;
    QFont font(face.family);
    // Characters of family registers the IPA faces lack come from the face
    // made for them, before any other font the system would pick.
    font.setFamilies(CanvasFaceFallback::familiesFor(face.family));
    font.setPixelSize(ReferencePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    QFontMetricsF metrics(font);
    const double em = metrics.ascent() + metrics.descent();
    return m_fonts.emplace(key, Font{font, metrics, metrics.descent(), em > 0 ? em : ReferencePixels, {}, {}, {}})
        .first->second;
}

double CanvasPainterText::advanceOf(Font& font, char32_t code, const QString& ch) {
    const auto found = font.advances.find(code);
    if (found != font.advances.end())
        return found->second;
    const double advance = font.metrics.horizontalAdvance(ch);
    font.advances.emplace(code, advance);
    return advance;
}

const CanvasPainterText::Glyph& CanvasPainterText::glyphOf(Font& font, char32_t code, const QString& ch) {
    const auto found = font.glyphs.find(code);
    if (found != font.glyphs.end())
        return found->second;
    Glyph glyph;
    QTextLayout layout(ch, font.font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A character no face has (drawn as an empty box) stays with the text layout.
    if (line.isValid() && runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && runs[0].glyphIndexes()[0] != 0 &&
        runs[0].rawFont().isValid()) {
        const QRawFont raw = runs[0].rawFont();
        auto known = std::find(font.rawFonts.begin(), font.rawFonts.end(), raw);
        if (known == font.rawFonts.end())
            known = font.rawFonts.insert(font.rawFonts.end(), raw);
        glyph.rawFont = int(known - font.rawFonts.begin());
        glyph.index = runs[0].glyphIndexes()[0];
        glyph.offset = runs[0].positions()[0] - QPointF(0, line.y() + line.ascent());
    }
    return font.glyphs.emplace(code, glyph).first->second;
}

template <typename Place>
void CanvasPainterText::placeCharacters(Font& f, const QString& text, bool vertical, Place place) {
    // Upright glyphs stand in the run's frame turned back a quarter.
    static const QTransform runToUpright = QTransform().rotate(-90).inverted();
    const double em = f.em;
    const double baseline = -f.descent;
    double x = 0;
    for (int i = 0; i < text.size();) {
        const int length = VbText::charLengthAt(text, i);
        const QString ch = text.mid(i, length);
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const double cell = VbText::ansiCharWidth(code) * em / 2;
        const double advance = advanceOf(f, code, ch);
        if (vertical && cell == em && !turnsInVerticalLine(code)) {
            // Upright: the glyph turned back a quarter against the run,
            // centred in its square cell.
            const QPointF cellCentre = runToUpright.map(QPointF(x + em / 2, -em / 2));
            const QPointF shift = verticalShift(code) * em;
            place(code, ch, true, cellCentre + QPointF(-advance / 2 + shift.x(), em / 2 - f.descent - shift.y()));
        } else {
            place(code, ch, false, QPointF(x + (cell - advance) / 2, baseline));
        }
        x += cell;
        i += length;
    }
}

CanvasPainterText::Batch& CanvasPainterText::batchFor(bool upright, int rawFont) {
    for (Batch& batch : m_batches)
        if (batch.upright == upright && batch.rawFont == rawFont)
            return batch;
    Batch& batch = m_batches.emplace_back();
    batch.upright = upright;
    batch.rawFont = rawFont;
    return batch;
}

bool CanvasPainterText::paintGlyphRuns(QPainter& painter, Font& f, const QString& text, const CanvasTextFace& face,
                                       const QTransform& runFrame, const QTransform& uprightFrame) {
    for (Batch& batch : m_batches) {
        batch.indexes.clear();
        batch.positions.clear();
    }
    bool allGlyphs = true;
    placeCharacters(f, text, face.vertical, [&](char32_t code, const QString& ch, bool upright, const QPointF& at) {
        const Glyph& glyph = glyphOf(f, code, ch);
        if (glyph.rawFont < 0) {
            allGlyphs = false;
            return;
        }
        Batch& batch = batchFor(upright, glyph.rawFont);
        // As drawGlyph() draws it: a bold glyph twice, a little apart.
        const double apart = face.bold ? f.em * 0.02 : 0;
        for (double dx : {-apart, apart}) {
            batch.indexes.append(glyph.index);
            batch.positions.append(at + glyph.offset + QPointF(dx, 0));
            if (!face.bold)
                break;
        }
    });
    if (!allGlyphs)
        return false;
    for (const Batch& batch : m_batches) {
        if (batch.indexes.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(f.rawFonts[size_t(batch.rawFont)]);
        run.setGlyphIndexes(batch.indexes);
        run.setPositions(batch.positions);
        painter.setTransform(batch.upright ? uprightFrame : runFrame);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    return true;
}

void CanvasPainterText::paint(QPainter& painter, const CanvasViewTransform& transform, const QString& text,
                              const QPointF& insertion, double height, double rotation, const CanvasTextFace& face,
                              const QColor& color) {
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    Font& f = fontFor(face);
    const double em = f.em;
    // Glyph space: x along the run, y downwards across it (as a line of text
    // is written), in reference pixels; one em is the text's height.
    const double k = height / em;
    const QTransform glyphToDrawing(c * k, s * k, s * k, -c * k, insertion.x(), insertion.y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(glyphToDrawing * transform.transform(), true);
    painter.setFont(f.font);
    painter.setPen(color);
    // All of a text's upright glyphs share one frame, each moved to its
    // cell, rather than each turning the painter on its own: every change of
    // the painter's transform costs a PDF page a graphics state of its own,
    // and a vertical name would otherwise change it twice per character.
    const QTransform runFrame = painter.transform();
    const QTransform uprightFrame = QTransform().rotate(-90) * runFrame;
    // On a raster device (an image, the screen) the characters are drawn
    // from glyphs kept per face: laying each one out anew was most of the
    // time of a page of names at print resolution. A printer or PDF file is
    // given the characters themselves. Kept by measurement: every device
    // given the characters, the 9000-person drawing on an A3 page at 300 dpi
    // took 259 ms against 117 ms, and its repaint at 100 % 12.2 against 4.4 ms.
    const QPaintEngine* engine = painter.paintEngine();
    if (m_keptGlyphs && engine && engine->type() == QPaintEngine::Raster &&
        paintGlyphRuns(painter, f, text, face, runFrame, uprightFrame)) {
        painter.restore();
        return;
    }
    bool inUprightFrame = false;
    placeCharacters(f, text, face.vertical, [&](char32_t, const QString& ch, bool upright, const QPointF& at) {
        if (upright != inUprightFrame)
            painter.setTransform(upright ? uprightFrame : runFrame);
        inUprightFrame = upright;
        drawGlyph(painter, at, ch, face.bold, em);
    });
    painter.restore();
}
