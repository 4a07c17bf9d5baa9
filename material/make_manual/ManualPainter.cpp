/*
 * Draws the items of one laid-out page through a QPainter, turning their millimetre positions into
 * device dots with a single factor. Rules become lines, a contents entry gets a leader and a
 * right-aligned number, and any other item is drawn as text from its baseline. No text is wrapped
 * or moved to fit here, so the layout must be final.
 */
#include "ManualPainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace Manual {

namespace {
QFont fontFor(Style style, double dotsPerMm, const Fonts& fonts) {
    QFont font(IsGothic(style) ? fonts.gothic : fonts.mincho);
    // Sized in pixels, not points, so that the text scales with dotsPerMm like the positions do;
    // Qt does not accept a pixel size of 0.
    font.setPixelSize(qMax(1, qRound(EmOf(style) * dotsPerMm)));
    // Kerning would pull the glyphs away from the fixed pitch that TextEms counts on.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}
} // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm, const Fonts& fonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(0x20, 0x20, 0x20);
    for (const Item& item : page.items) {
        const QPointF at(item.x * dotsPerMm, item.y * dotsPerMm);
        if (item.style == Style::Rule) {
            painter.setPen(QPen(ink, qMax(1.0, 0.25 * dotsPerMm)));
            painter.drawLine(at, QPointF((item.x + item.width) * dotsPerMm, at.y()));
            continue;
        }
        const QFont font = fontFor(item.style, dotsPerMm, fonts);
        painter.setFont(font);
        painter.setPen(ink);
        if (item.style == Style::Contents) {
            // Title, a dotted leader and the page number flush right.
            const QString number = QString::number(item.number);
            const double em = EmOf(item.style);
            // For a contents line, width is the right edge and not a length: a two-digit number is
            // one em wide, so it starts one em left of that edge.
            const double numberX = item.width - TextEms(number) * em;
            const double titleEnd = item.x + TextEms(item.text) * em;
            painter.drawText(at, item.text);
            painter.drawText(QPointF(numberX * dotsPerMm, at.y()), number);
            QPen dots(ink, qMax(1.0, 0.3 * dotsPerMm), Qt::DotLine);
            painter.setPen(dots);
            painter.drawLine(QPointF((titleEnd + em) * dotsPerMm, at.y() - 0.3 * em * dotsPerMm),
                             QPointF((numberX - em) * dotsPerMm, at.y() - 0.3 * em * dotsPerMm));
            continue;
        }
        painter.drawText(at, item.text);
    }
    painter.restore();
}

} // namespace Manual
