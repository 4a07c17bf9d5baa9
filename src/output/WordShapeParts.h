#pragma once
// Small pieces the builders of an exported page share: text boxes with their
// frame, paragraphs of one font and exact spacing, and the page's point
// conversion of drawing coordinates.
#include "output/WordExport.h"

#include <QString>

namespace WordParts {

inline const QString Mincho = QStringLiteral("ＭＳ 明朝");
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");

// A rectangle with an empty text frame: white fill, black outline of 0.5 pt,
// the given inner margins and writing direction.
WordShape TextBox(double left, double top, double width, double height, double marginLeft, double marginRight,
                  double marginTop, double marginBottom, bool vertical);

// An empty left-aligned paragraph with exact spacing and no space around it.
WordParagraph Paragraph(double lineSpacing, WordAlignment alignment = WordAlignment::Left);

// A run of black text.
WordRun Run(const QString& text, double size, const QString& font = Mincho);

// A drawing point of the canvas as a point of the exported page.
QPointF PagePoint(const WordExportContext& context, const WordExportPage& page, const QPointF& p);

} // namespace WordParts
