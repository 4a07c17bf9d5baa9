#include "platform/canvas/CanvasFaceFallback.h"

#include <QFont>
#include <QRawFont>
#include <map>

namespace {

// The font file a family name stands for, as the font system resolves it;
// looked up once per family.
const QRawFont& rawFontOf(const QString& family) {
    static std::map<QString, QRawFont> fonts;
    auto found = fonts.find(family);
    if (found == fonts.end()) {
        QFont font(family);
        font.setPixelSize(64);
        found = fonts.emplace(family, QRawFont::fromFont(font)).first;
    }
    return found->second;
}

// The first face of the list that has the character; the text's own face
// when none has it.
const QString& faceDrawing(char32_t code, const QStringList& families) {
    for (const QString& family : families)
        if (rawFontOf(family).supportsCharacter(code))
            return family;
    return families.front();
}

} // namespace

QString CanvasFaceFallback::registerFamily() {
    return QStringLiteral("IPAmjMincho");
}

QStringList CanvasFaceFallback::familiesFor(const QString& family) {
    return {family, registerFamily()};
}

std::vector<CanvasFaceFallback::Stretch> CanvasFaceFallback::stretches(const QString& text, const QString& family) {
    std::vector<Stretch> out;
    const QStringList families = familiesFor(family);
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype length = pair ? 2 : 1;
        const QString& face = faceDrawing(code, families);
        if (out.empty() || out.back().family != face)
            out.push_back({i, 0, face});
        out.back().length += length;
        i += length;
    }
    return out;
}
