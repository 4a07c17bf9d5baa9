// The drawing file's CBOR reader answers as Qt's general reader does for the
// items a drawing is made of: both walk the same bytes and must meet the same
// items with the same values, and stop at the same place on anything else.
#include "platform/canvas/CanvasCborReader.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// What a walk met, one line per item, up to the first item it cannot read
// ("stop"). At the top it reads one item (after its tags), as a drawing file
// holds one.
template <class Reader, class Adapter> QStringList walk(Reader& r, Adapter a, int depth = 0) {
    QStringList met;
    while (met.size() < 400 && (depth == 0 ? a.atTop(r) : r.hasNext())) {
        if (depth == 0 && !met.isEmpty() && !met.last().startsWith(QStringLiteral("t ")))
            break; // the top item is read
        if (a.isUnsigned(r)) {
            met << QStringLiteral("u %1").arg(a.unsignedValue(r));
            r.next();
        } else if (a.isNegative(r)) {
            met << QStringLiteral("n %1").arg(a.negativeMagnitude(r));
            r.next();
        } else if (r.isDouble()) {
            const double d = r.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof d);
            met << QStringLiteral("d %1").arg(bits, 16, 16, QLatin1Char('0'));
            r.next();
        } else if (r.isBool()) {
            met << QStringLiteral("b %1").arg(r.toBool());
            r.next();
        } else if (r.isTag()) {
            met << QStringLiteral("t %1").arg(a.tag(r));
            r.next();
        } else if (r.isString()) {
            QString text;
            if (!a.readString(r, text)) {
                met << QStringLiteral("stop: bad string");
                return met;
            }
            met << QStringLiteral("s ") + text;
        } else if (r.isArray() && r.isLengthKnown()) {
            met << QStringLiteral("[ %1").arg(r.length());
            if (!r.enterContainer())
                return met << QStringLiteral("stop: enter");
            const QStringList inside = walk(r, a, depth + 1);
            met += inside;
            if (!inside.isEmpty() && inside.last().startsWith(QStringLiteral("stop")))
                return met;
            if (!r.leaveContainer())
                return met << QStringLiteral("stop: leave");
            met << QStringLiteral("]");
        } else {
            return met << QStringLiteral("stop");
        }
    }
    return met;
}

struct QtReading {
    bool atTop(QCborStreamReader& r) const { return r.lastError() == QCborError::NoError && r.hasNext(); }
    bool isUnsigned(QCborStreamReader& r) const { return r.isUnsignedInteger(); }
    quint64 unsignedValue(QCborStreamReader& r) const { return r.toUnsignedInteger(); }
    bool isNegative(QCborStreamReader& r) const { return r.isNegativeInteger(); }
    quint64 negativeMagnitude(QCborStreamReader& r) const { return quint64(r.toNegativeInteger()); }
    quint64 tag(QCborStreamReader& r) const { return quint64(r.toTag()); }
    bool readString(QCborStreamReader& r, QString& text) const {
        auto chunk = r.readString();
        while (chunk.status == QCborStreamReader::Ok) {
            text += chunk.data;
            chunk = r.readString();
        }
        return chunk.status != QCborStreamReader::Error;
    }
};

struct OwnReading {
    bool atTop(CanvasCborReader& r) const { return !r.hasError() && r.hasNext(); }
    bool isUnsigned(CanvasCborReader& r) const { return r.isUnsignedInteger(); }
    quint64 unsignedValue(CanvasCborReader& r) const { return r.toUnsignedInteger(); }
    bool isNegative(CanvasCborReader& r) const { return r.isNegativeInteger(); }
    quint64 negativeMagnitude(CanvasCborReader& r) const { return r.toNegativeMagnitude(); }
    quint64 tag(CanvasCborReader& r) const { return r.toTag(); }
    bool readString(CanvasCborReader& r, QString& text) const { return r.readString(text); }
};

// The values met, without the closing of arrays and the reason of a stop.
QStringList values(const QStringList& walked) {
    QStringList kept;
    for (const QString& line : walked)
        if (line != QStringLiteral("]") && !line.startsWith(QStringLiteral("stop")))
            kept << line;
    return kept;
}

// A walk is whole for both readers or for neither (whole: no item it could
// not read, no error, every byte read); whole walks are the same to the
// closing of every array. Where the bytes are damaged, the readers may stop
// at different items, but what both read is the same.
void expectSameWalk(const QByteArray& bytes) {
    QCborStreamReader qt(bytes);
    CanvasCborReader own(bytes);
    const QStringList expected = walk(qt, QtReading());
    const QStringList actual = walk(own, OwnReading());
    const bool qtWhole = !expected.join('|').contains(QStringLiteral("stop")) &&
                         qt.lastError() == QCborError::NoError && qt.currentOffset() == bytes.size();
    const bool ownWhole = !actual.join('|').contains(QStringLiteral("stop")) && !own.hasError() &&
                          own.currentOffset() == bytes.size();
    const std::string hex = bytes.toHex().toStdString();
    ASSERT_EQ(ownWhole, qtWhole) << hex;
    if (qtWhole) {
        ASSERT_EQ(actual, expected) << hex;
        return;
    }
    const QStringList ownValues = values(actual), qtValues = values(expected);
    const qsizetype common = std::min(ownValues.size(), qtValues.size());
    ASSERT_EQ(ownValues.mid(0, common), qtValues.mid(0, common)) << hex;
}

// A drawing-like item: the signature tag, then an array of every kind of item.
QByteArray sample() {
    QByteArray bytes;
    QCborStreamWriter w(&bytes);
    w.append(QCborKnownTags::Signature);
    w.startArray(9);
    w.append(QStringLiteral("QuorvaneCanvasDrawing"));
    w.append(qint64(1));
    w.append(qint64(-70000));
    w.append(std::numeric_limits<qint64>::min());
    w.append(QCborNegativeInteger(0)); // -2^64
    w.append(1.5);
    w.append(true);
    w.startArray(3);
    w.append(QStringLiteral("山田　太郎"));
    w.append(QStringLiteral("𠮷野 é"));
    w.append(false);
    w.endArray();
    w.append(quint64(0xFFFFFFFFFFFFFFFF));
    w.endArray();
    return bytes;
}

} // namespace

// Hand-made items: every width of a head, non-minimal heads, reserved and
// indefinite heads where none may be, chunked strings good and bad, and
// UTF-8 that is overlong, a surrogate, past U+10FFFF, cut, or a kept BOM.
TEST(CanvasCborReader, ReadsEveryItemAsQtDoes) {
    const char* cases[] = {
        "00", "17", "1818", "190100", "1a00010000", "1b0000000100000000", "1b0000000000000001", // widths, non-minimal
        "20", "3bffffffffffffffff", "3b7fffffffffffffff",                                   // -1, -2^64, -2^63
        "1c", "1d", "1e", "1f", "3f", "df", "ff",                                          // reserved or lone
        "f4", "f5", "f6", "f7", "f818", "f93c00", "fa3fc00000", "fb3ff8000000000000",      // simple values, floats
        "fb3ff80000", "1b000000",                                                          // cut
        "83010203", "8301", "82018102", "9f01ff", "80", "a0",                              // arrays, indefinite, a map
        "6461626364", "7f6261626163ff", "7f61616162ff", "7f4161ff", "7f", "7f6161",        // strings, chunks
        "62c0af", "63eda080", "64f4908080", "62e381", "63efbbbf", "6141", "60",             // bad UTF-8, BOM
        "d9d9f7820102", "d9d9f7d9d9f780", "c001", "d81c01",                                // tags
    };
    for (const char* hex : cases) {
        SCOPED_TRACE(hex);
        expectSameWalk(QByteArray::fromHex(hex));
    }
    expectSameWalk(sample());
}

// Every cut and a few thousand random changes of a drawing-like file (always
// the same ones) read alike: the reader never reads past the bytes or takes a
// damaged item for a good one.
TEST(CanvasCborReader, DamagedBytesReadAsQtReadsThem) {
    const QByteArray good = sample();
    for (qsizetype n = 0; n <= good.size(); ++n) {
        SCOPED_TRACE(n);
        expectSameWalk(good.left(n));
    }
    std::mt19937 random(60);
    for (int i = 0; i < 4000; ++i) {
        QByteArray bytes = good;
        for (int k = 0; k < 1 + i % 3; ++k) {
            const int at = int(random() % uint32_t(bytes.size()));
            if (k % 2 == 0)
                bytes[at] = char(random() % 256);
            else
                bytes.insert(at, char(random() % 256));
        }
        SCOPED_TRACE(i);
        expectSameWalk(bytes);
    }
}
