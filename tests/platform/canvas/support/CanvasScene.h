#pragma once
// Small drawings for the canvas painter and view tests, set up as the
// program sets up its documents: the eight text styles, the seven layers in
// drawing order (two of them locked) and the selection set "Selection".
#include "platform/canvas/CanvasDocument.h"

#include <QImage>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Text styles, layers, the two person-box fills and "Selection".
void setUpProgramDocument(CanvasDocument& doc);

// A person frame as the drawing makes it: corner, signed width and height,
// fill palette index, frame colour.
CanvasEntity* addPersonFrame(CanvasDocument& doc, const QPointF& corner, double width, double height, int fill,
                             int frameColor = 7);

CanvasEntity* addText(CanvasDocument& doc, const QString& text, const QPointF& insertion, double height,
                      const QString& style, double rotation = 0, const QString& layer = QStringLiteral("AttrText"));

// Saves a picture beside the test program for a person to look at; returns the path.
QString saveArtefact(const QImage& image, const QString& name);

// The smallest pixel rectangle holding every pixel of `image` inside `area`
// that differs from `background` by more than a faint anti-aliasing shade;
// empty when there is none.
QRect inkBounds(const QImage& image, const QRect& area, QRgb background);
