#pragma once
// Characters beyond the Basic Multilingual Plane (𠮷 of 𠮷田, 𡈽) in a PDF
// file that Qt's writer makes: it maps the glyphs it embeds back to
// characters only within that plane, so that such a character is drawn but
// a text tool cannot find, copy or read it. Drawing each such character of
// the document once at the very start of the job, off the page, gives it a
// known glyph number in its face (the writer numbers a face's glyphs in the
// order they are first drawn); once the file is made, the character map of
// each face is completed by an update appended to it.
#include "platform/canvas/CanvasDocument.h"

#include <QString>
#include <vector>

class QPainter;

class CanvasPdfCharacters {
public:
    // Draws, outside the page, every character beyond the plane that the
    // document's texts hold, each in the face that draws it. Call it right
    // after the painter begins the file, before anything else is drawn.
    void prime(QPainter& painter, const CanvasDocument& document);
    // Appends to the file's bytes the update that adds the primed
    // characters to their faces' character maps; true when there was
    // nothing to add or all was added (pdf is untouched when false).
    bool complete(QByteArray& pdf) const;
    // Whether the bytes are a whole PDF file as the writer ends one: the
    // header, the cross-reference table the trailer points at, the end mark.
    static bool isWhole(const QByteArray& pdf);

private:
    struct Face {
        QString family;
        QByteArray postscriptName;
        std::vector<char32_t> characters; // glyph numbers 1, 2 … in this order
    };
    std::vector<Face> m_faces;
};
