#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/CanvasDocument.h"
#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QFile>
#include <QSaveFile>
#include <limits>

namespace {
const QString FormatName = QStringLiteral("QuorvaneCanvasDrawing");

// Field positions of an entity record.
enum Field {
    FKind,
    FId,
    FLayer,
    FColor,
    FWeight,
    FLineType,
    FFillMode,
    FFillColor,
    FPoints,
    FWidth,
    FHeight,
    FRadius,
    FRotation,
    FText,
    FStyle,
    FXData,
    FieldCount
};

RuntimeError badFile(const QString& why) {
    return RuntimeError(CanvasError::BadFileFormat, QStringLiteral("図面ファイルの形式が正しくありません（%1）。").arg(why));
}

QCborArray toCbor(const CanvasEntity& e) {
    const CanvasEntityData& d = e.data();
    QCborArray points;
    for (const QPointF& p : d.points) {
        points.append(p.x());
        points.append(p.y());
    }
    QCborArray xdata;
    for (const CanvasXDataItem& item : d.xdata) {
        QCborValue value = item.isText() ? QCborValue(item.text) : QCborValue(static_cast<qint64>(item.number));
        xdata.append(QCborArray{item.name, item.code, value});
    }
    return QCborArray{static_cast<int>(e.kind()), static_cast<qint64>(e.id()),
                      d.layer,                    d.colorIndex,
                      d.lineWeight,               d.lineType,
                      d.fillMode,                 d.fillColor,
                      points,                     d.width,
                      d.height,                   d.radius,
                      d.rotation,                 d.text,
                      d.styleName,                xdata};
}

// Readers that refuse anything but the expected CBOR type.
QString text(const QCborValue& v, const char* what) {
    if (!v.isString())
        throw badFile(QString::fromLatin1(what));
    return v.toString();
}

qint64 integer(const QCborValue& v, qint64 lo, qint64 hi, const char* what) {
    if (!v.isInteger() || v.toInteger() < lo || v.toInteger() > hi)
        throw badFile(QString::fromLatin1(what));
    return v.toInteger();
}

int16_t int16(const QCborValue& v, const char* what) {
    return static_cast<int16_t>(integer(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), what));
}

double real(const QCborValue& v, const char* what) {
    if (!v.isDouble())
        throw badFile(QString::fromLatin1(what));
    return v.toDouble();
}

QCborArray array(const QCborValue& v, const char* what) {
    if (!v.isArray())
        throw badFile(QString::fromLatin1(what));
    return v.toArray();
}

size_t minimumPoints(CanvasEntityKind kind) {
    return kind == CanvasEntityKind::Polyline ? 0 : kind == CanvasEntityKind::Line ? 2 : 1;
}

void readEntity(const QCborArray& r, CanvasEntityData& d, CanvasEntityKind& kind, int64_t& id) {
    if (r.size() != FieldCount)
        throw badFile(QStringLiteral("entity"));
    kind = static_cast<CanvasEntityKind>(integer(r[FKind], 0, 4, "kind"));
    id = integer(r[FId], 1, std::numeric_limits<int64_t>::max() - 1, "handle");
    d.layer = text(r[FLayer], "layer");
    d.colorIndex = static_cast<int16_t>(integer(r[FColor], 0, CanvasPalette::Count - 1, "color"));
    d.lineWeight = int16(r[FWeight], "weight");
    d.lineType = int16(r[FLineType], "line type");
    d.fillMode = int16(r[FFillMode], "fill mode");
    d.fillColor = static_cast<int16_t>(integer(r[FFillColor], 0, CanvasPalette::Count - 1, "fill color"));
    const QCborArray pts = array(r[FPoints], "points");
    if (pts.size() % 2 != 0 || pts.size() / 2 > std::numeric_limits<int16_t>::max())
        throw badFile(QStringLiteral("points"));
    d.points.resize(pts.size() / 2);
    for (qsizetype i = 0; i < pts.size() / 2; ++i)
        d.points[i] = QPointF(real(pts[2 * i], "point"), real(pts[2 * i + 1], "point"));
    if (kind == CanvasEntityKind::Polyline ? false : d.points.size() != minimumPoints(kind))
        throw badFile(QStringLiteral("points"));
    d.width = real(r[FWidth], "width");
    d.height = real(r[FHeight], "height");
    d.radius = real(r[FRadius], "radius");
    d.rotation = real(r[FRotation], "rotation");
    d.text = text(r[FText], "text");
    d.styleName = text(r[FStyle], "style");
    for (const QCborValue& v : array(r[FXData], "xdata")) {
        const QCborArray x = array(v, "xdata item");
        if (x.size() != 3)
            throw badFile(QStringLiteral("xdata item"));
        CanvasXDataItem item;
        item.name = text(x[0], "xdata name");
        item.code = int16(x[1], "xdata code");
        if (item.code == CanvasXDataCode::Text)
            item.text = text(x[2], "xdata text");
        else if (item.code == CanvasXDataCode::Int16)
            item.number = static_cast<int32_t>(int16(x[2], "xdata value"));
        else if (item.code == CanvasXDataCode::Int32)
            item.number = static_cast<int32_t>(
                integer(x[2], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "xdata value"));
        else
            throw badFile(QStringLiteral("xdata code"));
        d.xdata.push_back(std::move(item));
    }
}
} // namespace

QByteArray CanvasFile::encode(const CanvasDocument& doc) {
    QCborArray layers;
    for (int i = 0; i < doc.layerCount(); ++i)
        layers.append(QCborArray{doc.layer(i).name, doc.layer(i).locked});
    QCborArray styles;
    for (int i = 0; i < doc.textStyleCount(); ++i) {
        const CanvasTextStyle& s = doc.textStyle(i);
        styles.append(QCborArray{s.name, s.fontFace, s.fontStyle});
    }
    QCborArray palette;
    for (int i = 0; i < CanvasPalette::Count; ++i)
        palette.append(static_cast<qint64>(doc.palette().color(i).rgb() & 0xFFFFFFu));
    QCborArray entities;
    for (const CanvasEntity* e : doc.entities())
        entities.append(toCbor(*e));

    QCborMap root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), Version);
    root.insert(QStringLiteral("nextHandle"), static_cast<qint64>(doc.nextHandle()));
    root.insert(QStringLiteral("layers"), layers);
    root.insert(QStringLiteral("styles"), styles);
    root.insert(QStringLiteral("palette"), palette);
    root.insert(QStringLiteral("entities"), entities);
    return QCborValue(QCborKnownTags::Signature, root).toCbor();
}

void CanvasFile::decode(const QByteArray& bytes, CanvasDocument& doc) {
    QCborStreamReader reader(bytes);
    QCborValue top = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        throw badFile(reader.lastError().toString());
    if (reader.currentOffset() != bytes.size())
        throw badFile(QStringLiteral("trailing bytes"));
    if (top.isTag() && top.tag() == QCborTag(QCborKnownTags::Signature))
        top = top.taggedValue();
    if (!top.isMap())
        throw badFile(QStringLiteral("root"));
    const QCborMap root = top.toMap();
    if (root.value(QStringLiteral("format")).toString() != FormatName)
        throw badFile(QStringLiteral("format"));
    const qint64 version = integer(root.value(QStringLiteral("version")), 1, std::numeric_limits<qint64>::max(), "version");
    if (version > Version)
        throw RuntimeError(CanvasError::BadFileFormat,
                           QStringLiteral("この図面ファイルは新しい版（%1）で作られているため開けません。").arg(version));

    CanvasDocument fresh;
    const int64_t nextHandle =
        integer(root.value(QStringLiteral("nextHandle")), 1, std::numeric_limits<int64_t>::max(), "nextHandle");

    fresh.m_layers.clear();
    for (const QCborValue& v : array(root.value(QStringLiteral("layers")), "layers")) {
        const QCborArray l = array(v, "layer");
        if (l.size() != 2 || !l[1].isBool())
            throw badFile(QStringLiteral("layer"));
        const QString name = text(l[0], "layer name");
        if (fresh.findLayer(name))
            throw badFile(QStringLiteral("layer name"));
        fresh.m_layers.push_back(CanvasLayer{name, l[1].toBool()});
    }
    if (fresh.m_layers.empty() || fresh.m_layers[0].name != QLatin1String(CanvasDocument::DefaultLayer))
        throw badFile(QStringLiteral("default layer"));

    for (const QCborValue& v : array(root.value(QStringLiteral("styles")), "styles")) {
        const QCborArray s = array(v, "style");
        if (s.size() != 3)
            throw badFile(QStringLiteral("style"));
        CanvasTextStyle style;
        style.name = text(s[0], "style name");
        style.fontFace = text(s[1], "font face");
        style.fontStyle = int16(s[2], "font style");
        if (fresh.findTextStyle(style.name))
            throw badFile(QStringLiteral("style name"));
        fresh.m_styles.push_back(style);
    }

    const QCborArray palette = array(root.value(QStringLiteral("palette")), "palette");
    if (palette.size() != CanvasPalette::Count)
        throw badFile(QStringLiteral("palette"));
    for (int i = 0; i < CanvasPalette::Count; ++i) {
        const QRgb c = static_cast<QRgb>(integer(palette[i], 0, 0xFFFFFF, "palette entry"));
        fresh.m_palette.setColor(i, qRed(c), qGreen(c), qBlue(c));
    }

    const QCborArray entities = array(root.value(QStringLiteral("entities")), "entities");
    fresh.m_all.reserve(entities.size());
    for (const QCborValue& v : entities) {
        CanvasEntityData d;
        CanvasEntityKind kind;
        int64_t id = 0;
        readEntity(array(v, "entity"), d, kind, id);
        if (id >= nextHandle || fresh.m_byId.contains(id))
            throw badFile(QStringLiteral("handle"));
        CanvasEntity* e = fresh.adopt(kind, id);
        const int64_t order = e->d.order;
        e->d = std::move(d);
        e->d.order = order;
        fresh.indexAdd(e);
    }
    fresh.m_nextId = nextHandle;
    doc.swapContents(fresh);
}

void CanvasFile::save(const CanvasDocument& doc, const QString& path) {
    const QByteArray bytes = encode(doc);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("図面ファイル %1 を書き込めません（%2）。").arg(path, file.errorString()));
}

void CanvasFile::load(const QString& path, CanvasDocument& doc) {
    QFile file(path);
    if (!file.exists())
        throw RuntimeError(ErrorNumber::FileNotFound, QStringLiteral("図面ファイル %1 が見つかりません。").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("図面ファイル %1 を読み込めません（%2）。").arg(path, file.errorString()));
    decode(file.readAll(), doc);
}
