/*
 * Builds the drawings the canvas tests work on and measures the pictures painted from them. A
 * document first gets its styles, layers and colours; frames and texts added afterwards refer to
 * these by layer name, style name and palette index. The ink measurement works on the finished
 * image alone.
 */
#include "CanvasScene.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdlib>

void setUpProgramDocument(CanvasDocument& doc) {
    struct Style {
        const char* name;
        const char* face;
        int16_t fontStyle;
    } styles[] = {
        {"MSGothic", "ＭＳ ゴシック", 0},     {"MSMincho", "ＭＳ 明朝", 0},       {"VMSGothic", "@ＭＳ ゴシック", 0},
        {"VMSMincho", "@ＭＳ 明朝", 0},       {"MSGothic_B", "ＭＳ ゴシック", 2}, {"MSMincho_B", "ＭＳ 明朝", 2},
        {"VMSGothic_B", "@ＭＳ ゴシック", 2}, {"VMSMincho_B", "@ＭＳ 明朝", 2},
    };
    // A face starting with "@" asks Windows for the font's vertical-writing form.
    for (const Style& s : styles) {
        CanvasTextStyle& style = doc.addTextStyle(QString::fromUtf8(s.name));
        style.fontFace = QString::fromUtf8(s.face);
        style.fontStyle = s.fontStyle;
    }
    for (const char* name :
         {"BackGround", "RelationLine", "RelationLineDblBG", "RelationLineDbl", "AttrRect", "AttrText", "FreeFigure"})
        doc.addLayer(QString::fromUtf8(name));
    // Layers are locked by name, so both names must match entries in the list above.
    doc.setLayerLocked(QStringLiteral("RelationLineDblBG"), true);
    doc.setLayerLocked(QStringLiteral("AttrText"), true);
    doc.palette().setColor(15, 255, 207, 207);
    doc.palette().setColor(53, 255, 255, 167);
    doc.addSelectionSet(QStringLiteral("Selection"));
}

CanvasEntity* addPersonFrame(CanvasDocument& doc, const QPointF& corner, double width, double height, int fill,
                             int frameColor) {
    CanvasEntity* frame = doc.addRect(corner, width, height);
    frame->setLayer(QStringLiteral("AttrRect"));
    frame->setColorIndex(frameColor);
    frame->setLineWeight(9);
    frame->setFillMode(1);
    frame->setFillColor(fill);
    return frame;
}

// Without a layer argument the text lands on "AttrText", one of the locked layers.
CanvasEntity* addText(CanvasDocument& doc, const QString& text, const QPointF& insertion, double height,
                      const QString& style, double rotation, const QString& layer) {
    CanvasEntity* entity = doc.addText(text, insertion, height);
    entity->setStyleName(style);
    entity->setRotation(rotation);
    entity->setLayer(layer);
    return entity;
}

QString saveArtefact(const QImage& image, const QString& name) {
    // The suffix of `name` also picks the image format.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    image.save(path);
    return path;
}

QRect inkBounds(const QImage& image, const QRect& area, QRgb background) {
    QRect bounds;
    // Clipping keeps pixel() within the image; with no overlap the rectangle is null and neither
    // loop runs.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Channel differences are summed and alpha is ignored: on white, grey 235 gives 60 and
            // is skipped, grey 234 gives 63 and counts.
            const int diff = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                             std::abs(qBlue(p) - qBlue(background));
            if (diff > 60)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
