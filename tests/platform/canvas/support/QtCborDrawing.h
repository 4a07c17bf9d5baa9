#pragma once
// The drawing file written item by item through Qt's CBOR stream writer:
// every head in its shortest form, doubles in eight bytes, texts in UTF-8
// with '?' for a lone surrogate. The files saved so far are in this
// spelling, so the tests hold the save's bytes to it, and the save's
// benchmark writes it into a QSaveFile as the plain way to compare with.
// The names are indexed through a hash, as the save does, so that the
// comparison is of the writing alone.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasFile.h"
#include <QCborStreamWriter>
#include <QHash>
#include <QStringList>

inline void writeWithQtCbor(const CanvasDocument& doc, QCborStreamWriter& w) {
    QHash<QString, int> index;
    QStringList names;
    const auto nameIndex = [&](const QString& name) {
        auto it = index.constFind(name);
        if (it != index.constEnd())
            return *it;
        names.append(name);
        return *index.insert(name, int(names.size() - 1));
    };
    for (int i = 0; i < doc.layerCount(); ++i)
        nameIndex(doc.layer(i).name);
    for (int i = 0; i < doc.textStyleCount(); ++i)
        nameIndex(doc.textStyle(i).name);
    for (const CanvasEntity* e : doc.entities()) {
        nameIndex(e->data().layer);
        nameIndex(e->data().styleName);
        for (const CanvasXDataItem& item : e->data().xdata)
            nameIndex(item.name);
    }
    w.append(QCborKnownTags::Signature);
    w.startArray(8);
    w.append(QStringLiteral("QuorvaneCanvasDrawing"));
    w.append(CanvasFile::Version);
    w.append(qint64(doc.nextHandle()));
    w.startArray(names.size());
    for (const QString& n : names)
        w.append(n);
    w.endArray();
    w.startArray(doc.layerCount());
    for (int i = 0; i < doc.layerCount(); ++i) {
        w.startArray(2);
        w.append(nameIndex(doc.layer(i).name));
        w.append(doc.layer(i).locked);
        w.endArray();
    }
    w.endArray();
    w.startArray(doc.textStyleCount());
    for (int i = 0; i < doc.textStyleCount(); ++i) {
        w.startArray(3);
        w.append(nameIndex(doc.textStyle(i).name));
        w.append(doc.textStyle(i).fontFace);
        w.append(doc.textStyle(i).fontStyle);
        w.endArray();
    }
    w.endArray();
    w.startArray(CanvasPalette::Count);
    for (int i = 0; i < CanvasPalette::Count; ++i)
        w.append(qint64(doc.palette().color(i).rgb() & 0xFFFFFFu));
    w.endArray();
    w.startArray(doc.entityCount());
    for (const CanvasEntity* e : doc.entities()) {
        const CanvasEntityData& d = e->data();
        w.startArray(16);
        for (qint64 v : {qint64(e->kind()), qint64(e->id()), qint64(nameIndex(d.layer)), qint64(d.colorIndex),
                         qint64(d.lineWeight), qint64(d.lineType), qint64(d.fillMode), qint64(d.fillColor)})
            w.append(v);
        w.startArray(d.points.size() * 2);
        for (const QPointF& p : d.points) {
            w.append(p.x());
            w.append(p.y());
        }
        w.endArray();
        for (double v : {d.width, d.height, d.radius, d.rotation})
            w.append(v);
        w.append(d.text);
        w.append(nameIndex(d.styleName));
        w.startArray(d.xdata.size());
        for (const CanvasXDataItem& item : d.xdata) {
            w.startArray(3);
            w.append(nameIndex(item.name));
            w.append(item.code);
            if (item.isText())
                w.append(item.text);
            else
                w.append(qint64(item.number));
            w.endArray();
        }
        w.endArray();
        w.endArray();
    }
    w.endArray();
    w.endArray();
}
