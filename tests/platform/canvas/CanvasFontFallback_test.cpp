// Names in a family register use characters the IPA fonts lack (𠮷 of 𠮷田,
// 𡈽); the painter must draw them, not the empty box of a missing glyph.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/support/CanvasScene.h"

#include <gtest/gtest.h>

namespace {

QImage renderOne(const QString& text, const QString& style, double rotation) {
    CanvasDocument doc;
    setUpProgramDocument(doc);
    addText(doc, text, {0, 0}, 10, style, rotation);
    return renderCanvasImage(doc, {-20, -30, 20, 20}, QSize(400, 500));
}

int inkOf(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

TEST(CanvasFontFallback, RegisterCharactersAreDrawnNotBoxed) {
    // A code point no font has: what a missing glyph looks like. The
    // register's characters come from IPAmj Mincho (fonts-ipamj-mincho).
    const QString missing = QString::fromUcs4(U"\U0010FFFD");
    struct Face {
        const char* style;
        double rotation;
    } faces[] = {{"MSMincho", 0}, {"MSGothic", 0}, {"VMSGothic", 1.5 * 3.14159265358979}};
    for (const Face& face : faces) {
        const QString style = QString::fromUtf8(face.style);
        const QImage box = renderOne(missing, style, face.rotation);
        for (const char32_t* text : {U"𠮷", U"髙", U"﨑", U"𡈽"}) {
            const QString character = QString::fromUcs4(text);
            SCOPED_TRACE(face.style + std::string(" ") + character.toStdString());
            const QImage drawn = renderOne(character, style, face.rotation);
            EXPECT_GT(inkOf(drawn), 200) << "nothing drawn";
            EXPECT_NE(drawn, box) << "drawn as the missing-glyph box";
        }
    }
}
