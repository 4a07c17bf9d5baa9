/*
 * Turns a button key into an icon by comparing it with the known keys in turn. A match gives
 * either a standard icon of the style or a picture painted on the spot; keys that ToolbarIcon does
 * not know go on to personToolbarIcon, which returns an empty icon when it has no match either.
 * The pictures share one canvas set-up in drawn and a few helper shapes. Helpers that change the
 * pen put the thin ink pen back, so a caller that wants another pen must set it after calling
 * them. Nothing is cached: each call paints its picture again.
 */
#include "common/widgets/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace {

// Side of the square canvas in pixels. The drawings use fixed coordinates within 0..24, so
// changing this value would crop them or leave a margin, not scale them.
constexpr int Size = 24;
const QColor Ink(40, 40, 40);
const QColor PaperFill(255, 255, 255);
const QColor Accent(30, 90, 180);
const QColor Warm(200, 60, 40);

// Prepares the canvas, lets draw paint on it and wraps the result. draw runs before this function
// returns and starts with antialiasing, the thin ink pen and no brush.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(Size, Size);
    // A new pixmap has undefined contents; without this fill, the parts not painted would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1.5));
    draw(p);
    return QIcon(pixmap);
}

// Filled with white, so it hides what was drawn beneath it. The brush is cleared afterwards so
// that later shapes are outlines again.
void page(QPainter& p, const QRectF& r) {
    p.setBrush(PaperFill);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

// The lens is drawn with the caller's pen and brush and is centred on (9, 9), where the zoom icons
// place their signs. Only the handle uses the thick pen.
void magnifier(QPainter& p) {
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(20, 20));
    p.setPen(QPen(Ink, 1.5));
}

// A person: head and shoulders.
void person(QPainter& p, const QPointF& at, const QColor& color) {
    // The point lies between head and shoulders. For (9, 11) the head fills x 6..12 and y 3..9,
    // and the body stands on y = 17 from x 3 to 15. The curve's control point is at y = 5, but the
    // curve itself rises only to y = 11.
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(at.x() - 3, at.y() - 8, 6, 6));
    QPainterPath body;
    body.moveTo(at.x() - 6, at.y() + 6);
    body.quadTo(at.x(), at.y() - 6, at.x() + 6, at.y() + 6);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Qt::NoBrush);
}

// Nine dots, at 4, 12 and 20 in both directions. The Snap picture relies on this spacing of 8.
void gridDots(QPainter& p) {
    p.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int x = 4; x <= 20; x += 8)
        for (int y = 4; y <= 20; y += 8)
            p.drawPoint(QPointF(x, y));
    p.setPen(QPen(Ink, 1.5));
}

// A horizontal arrow pointing right, from x1 to its tip at x2.
void arrowRight(QPainter& p, double x1, double x2, double y, const QColor& color) {
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.drawLine(QPointF(x2 - 4, y - 4), QPointF(x2, y));
    p.drawLine(QPointF(x2 - 4, y + 4), QPointF(x2, y));
    p.setPen(QPen(Ink, 1.5));
}

// The sign is centred on (18, 18), the lower right corner, and reaches from 13 to 23. Any sign
// other than "+" or "-" draws nothing.
void badge(QPainter& p, const QString& sign, const QColor& color) {
    p.setPen(QPen(color, 2.5));
    if (sign == QLatin1String("+")) {
        p.drawLine(QPointF(18, 13), QPointF(18, 23));
        p.drawLine(QPointF(13, 18), QPointF(23, 18));
    } else if (sign == QLatin1String("-")) {
        p.drawLine(QPointF(13, 18), QPointF(23, 18));
    }
    p.setPen(QPen(Ink, 1.5));
}

// The person toolbar's pictures; an empty icon for an unknown key.
QIcon personToolbarIcon(const QString& key);

} // namespace

// Keys are compared exactly, including case. The style is dereferenced for the standard icons, so
// it must not be null for those keys; the painted pictures do not use it.
QIcon ToolbarIcon(const QString& key, const QStyle* style) {
    if (key == QLatin1String("New"))
        return style->standardIcon(QStyle::SP_FileIcon);
    if (key == QLatin1String("Open"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (key == QLatin1String("Save"))
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    if (key == QLatin1String("Close"))
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    if (key == QLatin1String("Help"))
        return style->standardIcon(QStyle::SP_DialogHelpButton);
    if (key == QLatin1String("Undo"))
        return style->standardIcon(QStyle::SP_ArrowBack);
    if (key == QLatin1String("Exit"))
        return drawn([](QPainter& p) {
            p.drawRect(QRectF(4, 3, 11, 18));
            arrowRight(p, 11, 21, 12, Warm);
        });
    if (key == QLatin1String("PaperSetting"))
        return drawn([](QPainter& p) {
            page(p, QRectF(5, 2, 14, 19));
            p.drawLine(QPointF(8, 7), QPointF(16, 7));
            p.drawLine(QPointF(8, 11), QPointF(16, 11));
            p.drawLine(QPointF(8, 15), QPointF(13, 15));
        });
    if (key == QLatin1String("FormPerson"))
        return drawn([](QPainter& p) {
            p.drawRect(QRectF(8, 2, 8, 6));
            p.drawRect(QRectF(2, 15, 8, 6));
            p.drawRect(QRectF(14, 15, 8, 6));
            // The first line runs from the upper box down to y = 12 and on to the left box. The
            // second starts at that bend and adds only the branch to the right box.
            p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(12, 12), QPointF(6, 12), QPointF(6, 15)}));
            p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(18, 12), QPointF(18, 15)}));
        });
    if (key == QLatin1String("Import"))
        return drawn([](QPainter& p) {
            // The page is painted before the arrow because its white fill would otherwise cover
            // the tip, which ends at x = 13, inside the page's left edge at 9.
            page(p, QRectF(9, 6, 12, 15));
            arrowRight(p, 2, 13, 12, Accent);
        });
    if (key == QLatin1String("AddFreeFigure"))
        return drawn([](QPainter& p) {
            p.drawRect(QRectF(3, 9, 10, 10));
            p.drawEllipse(QRectF(10, 3, 11, 11));
            p.drawLine(QPointF(3, 4), QPointF(9, 4));
        });
    if (key == QLatin1String("ZoomIn") || key == QLatin1String("ZoomOut"))
        return drawn([key](QPainter& p) {
            magnifier(p);
            p.drawLine(QPointF(6, 9), QPointF(12, 9));
            if (key == QLatin1String("ZoomIn"))
                p.drawLine(QPointF(9, 6), QPointF(9, 12));
        });
    if (key == QLatin1String("ZoomAll"))
        return drawn([](QPainter& p) {
            p.drawRect(QRectF(2, 2, 20, 20));
            magnifier(p);
        });
    if (key == QLatin1String("Grid"))
        return drawn(gridDots);
    if (key == QLatin1String("Snap"))
        return drawn([](QPainter& p) {
            gridDots(p);
            p.setPen(QPen(Accent, 1.5));
            // The square runs from 4 to 12 both ways, so its corners fall exactly on four of the
            // grid dots.
            p.drawRect(QRectF(4, 4, 8, 8));
        });
    if (key == QLatin1String("SelRect"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.5, Qt::DashLine));
            p.drawRect(QRectF(3, 5, 18, 14));
        });
    if (key == QLatin1String("SelFree"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.5, Qt::DashLine));
            p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(10, 3), QPointF(21, 7), QPointF(17, 20), QPointF(6, 18)}));
        });
    if (key == QLatin1String("Print"))
        return drawn([](QPainter& p) {
            // The painting order gives the depth: the grey body follows the upper sheet, and the
            // lower sheet comes last so that it covers the body's edge at y = 18.
            page(p, QRectF(7, 2, 10, 7));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(2, 9, 20, 9));
            p.setBrush(Qt::NoBrush);
            page(p, QRectF(7, 15, 10, 7));
        });
    if (key == QLatin1String("Config"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
            // Four lines through the centre, at 0, 45, 90 and 135 degrees, give eight teeth.
            // Saving and restoring the painter keeps each turn from adding to the one before.
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.translate(12, 12);
                p.rotate(45 * i);
                p.drawLine(QPointF(0, -10), QPointF(0, 10));
                p.restore();
            }
            p.setPen(QPen(Ink, 1.5));
            // The filled disc has radius 6 and the spokes reach 10 from the centre, so only their
            // outer ends stay visible as teeth. It has to be drawn after them.
            p.setBrush(PaperFill);
            p.drawEllipse(QRectF(6, 6, 12, 12));
            p.drawEllipse(QRectF(10, 10, 4, 4));
        });
    if (key == QLatin1String("SelPage"))
        return drawn([](QPainter& p) {
            page(p, QRectF(4, 2, 14, 19));
            p.setPen(QPen(Accent, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(11, 16), QPointF(21, 5)}));
        });
    return personToolbarIcon(key);
}

namespace {

// Reached only for keys that ToolbarIcon did not match, so a key added to both functions would get
// its picture there.
QIcon personToolbarIcon(const QString& key) {
    if (key == QLatin1String("Add"))
        return drawn([](QPainter& p) {
            person(p, QPointF(9, 11), Accent);
            badge(p, QStringLiteral("+"), QColor(20, 140, 40));
        });
    if (key == QLatin1String("Edit"))
        return drawn([](QPainter& p) {
            person(p, QPointF(9, 11), Accent);
            // The pen is set after person, which leaves the thin ink pen behind.
            p.setPen(QPen(Warm, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14, 22), QPointF(22, 13));
        });
    if (key == QLatin1String("Relation"))
        return drawn([](QPainter& p) {
            person(p, QPointF(6, 10), Accent);
            person(p, QPointF(18, 10), Warm);
            p.drawLine(QPointF(6, 20), QPointF(18, 20));
        });
    if (key == QLatin1String("Inheritance"))
        return drawn([](QPainter& p) {
            p.setBrush(QColor(255, 207, 207));
            p.drawRect(QRectF(2, 3, 9, 8));
            p.setBrush(QColor(255, 255, 167));
            p.drawRect(QRectF(13, 13, 9, 8));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Accent, 2, Qt::SolidLine, Qt::RoundCap));
            // Joins the lower edge of the first box, y = 11, to the upper edge of the second, y =
            // 13.
            p.drawLine(QPointF(8, 11), QPointF(15, 13));
        });
    if (key == QLatin1String("Del"))
        return drawn([](QPainter& p) {
            person(p, QPointF(9, 11), Accent);
            badge(p, QStringLiteral("-"), Warm);
        });
    if (key == QLatin1String("Check"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
        });
    if (key == QLatin1String("Search"))
        return drawn([](QPainter& p) { magnifier(p); });
    return QIcon();
}

} // namespace
