// Arbitrary bytes as a diagram's drawing file. A refused file must leave the
// document as it was; an accepted one must write out and read back to the
// same drawing, or a saved diagram could not be opened again.
#include "support/FuzzSupport.h"

#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/core/RuntimeError.h"

#include <QPointF>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("Diagram.vdf"));
    fuzz::writeScratch(path, data, size);

    CanvasDocument doc;
    doc.addLayer(QStringLiteral("kept"));
    doc.addLine(QPointF(1, 2), QPointF(3, 4))->addExtData(QStringLiteral("PersonID"), 1071, 7);
    const QByteArray before = CanvasFile::encode(doc);
    try {
        CanvasFile::load(path, doc);
    } catch (const RuntimeError&) {
        fuzz::check(CanvasFile::encode(doc) == before, "a refused drawing changed the document");
        return 0;
    }

    // Touch what the drawing code reads of every entity.
    for (const CanvasEntity* e : doc.entities()) {
        (void)e->handle();
        (void)e->typeName();
        (void)doc.findByHandle(e->handle());
        for (const CanvasXDataItem& item : e->data().xdata)
            if (!item.isText())
                (void)doc.indexes().findByExtData(e->typeName(), e->data().layer, item.name, item.number);
    }

    const QByteArray once = CanvasFile::encode(doc);
    CanvasDocument again;
    try {
        CanvasFile::decode(once, again);
    } catch (const RuntimeError&) {
        fuzz::check(false, "a drawing that was read cannot be read again after writing it");
    }
    fuzz::check(CanvasFile::encode(again) == once, "a drawing read back differs from the one written");
    return 0;
}
