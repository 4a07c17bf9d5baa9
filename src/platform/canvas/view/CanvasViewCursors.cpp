/*
 * Turns a tool key into a mouse cursor. Four keys map to standard Qt shapes; the drawing tools
 * share one cross-hair routine, which calls a small function for the sign that tells them apart.
 */
#include "platform/canvas/view/CanvasViewCursors.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A cross-hair with its hot spot at the crossing and the tool's sign in the
// lower right quarter.
QCursor crossHair(void (*sign)(QPainter&)) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (int pass = 0; pass < 2; ++pass) {
        // A white halo under the black strokes keeps the pointer visible on dark fills.
        painter.setPen(QPen(pass == 0 ? Qt::white : Qt::black, pass == 0 ? 3 : 1));
        painter.drawLine(10, 0, 10, 20);
        painter.drawLine(0, 10, 20, 10);
        painter.save();
        // Signs draw from their own origin and reach 13 at most, which lands on pixel 31, the last
        // one of the picture.
        painter.translate(18, 18);
        sign(painter);
        painter.restore();
    }
    return QCursor(picture, 10, 10);
}

void lineSign(QPainter& p) {
    p.drawLine(1, 12, 12, 1);
}
void rectSign(QPainter& p) {
    p.drawRect(1, 3, 11, 8);
}
void circleSign(QPainter& p) {
    p.drawEllipse(1, 1, 11, 11);
}
void textSign(QPainter& p) {
    p.drawLine(1, 2, 12, 2);
    p.drawLine(6, 2, 6, 13);
}
void correctSign(QPainter& p) {
    p.drawLine(2, 2, 11, 11);
    p.drawLine(11, 2, 2, 11);
}
void addJointSign(QPainter& p) {
    p.drawLine(6, 1, 6, 12);
    p.drawLine(1, 6, 12, 6);
}
void deleteJointSign(QPainter& p) {
    p.drawLine(1, 6, 12, 6);
}

} // namespace

// Keys are compared exactly, case included.
QCursor canvasToolCursor(const QString& key) {
    if (key == QLatin1String("FreeWay"))
        return QCursor(Qt::SizeAllCursor);
    if (key == QLatin1String("UpDown"))
        return QCursor(Qt::SizeVerCursor);
    if (key == QLatin1String("LeftRight"))
        return QCursor(Qt::SizeHorCursor);
    if (key == QLatin1String("Appoint"))
        return QCursor(Qt::PointingHandCursor);
    // A further cross-hair tool needs a row here and a sign function that stays within 0 to 13 in
    // both directions.
    struct Tool {
        const char* key;
        void (*sign)(QPainter&);
    } tools[] = {
        {"AddLine", lineSign},
        {"AddRect", rectSign},
        {"AddCircle", circleSign},
        {"AddText", textSign},
        {"AddCorrect", correctSign},
        {"AddRelLineJoint", addJointSign},
        {"DelRelLineJoint", deleteJointSign},
    };
    for (const Tool& tool : tools)
        if (key == QLatin1String(tool.key))
            return crossHair(tool.sign);
    return QCursor(Qt::ArrowCursor);
}
