#pragma once
// Which face draws each character of a canvas text: the text's own face, or,
// for a character it lacks, the face made for the characters of family
// registers (𠮷 of 𠮷田, 𡈽) that the IPA faces lack. The painter hands the
// font system these faces in this order, and a document writer that names a
// face per stretch of characters asks the same question, so that both show
// every character in the face the print draws it in.
#include <QString>
#include <QStringList>
#include <vector>

class CanvasFaceFallback {
public:
    // The face for the characters of family registers.
    static QString registerFamily();

    // The faces a text of `family` is drawn in, in the order they are tried.
    static QStringList familiesFor(const QString& family);

    // A run of a text's characters that one face draws: text.mid(from, length).
    struct Stretch {
        qsizetype from = 0;
        qsizetype length = 0;
        QString family;
    };
    // The text cut where the face that draws it changes; a character that no
    // face of the list has stays with the text's own face, for the font
    // system's own fallback to find. Empty for an empty text.
    static std::vector<Stretch> stretches(const QString& text, const QString& family);
};
