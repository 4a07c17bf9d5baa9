/*
 * Keeps an extended-data value in the field its group code selects, and converts between that
 * field and QVariant. Writing goes through assign, which make also uses, so type and range checks
 * live in one place; it rounds fractions. Comparing goes through wholeNumber, which refuses
 * fractions instead.
 */
#include "platform/canvas/CanvasXDataItem.h"
#include <cmath>
#include <limits>

QString canvasTypeName(CanvasEntityKind kind) {
    switch (kind) {
    case CanvasEntityKind::Line:
        return QStringLiteral("VDLINE");
    case CanvasEntityKind::Polyline:
        return QStringLiteral("VDPOLYLINE");
    case CanvasEntityKind::Rect:
        return QStringLiteral("VDRECT");
    case CanvasEntityKind::Circle:
        return QStringLiteral("VDCIRCLE");
    case CanvasEntityKind::Text:
        return QStringLiteral("VDTEXT");
    }
    // Reached by a kind outside the cases above; the caller gets a null string.
    return QString();
}

bool canvasIsIntegerVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

namespace {
bool isFloating(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// The argument as a whole number, when it is one; doubles count only when integral.
bool wholeNumber(const QVariant& v, long double& out) {
    if (canvasIsIntegerVariant(v)) {
        // Unsigned 64-bit values take their own path because toLongLong would turn those above the
        // signed maximum negative, and they could then match or pass a range check wrongly.
        out = v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong
                  ? static_cast<long double>(v.toULongLong())
                  : static_cast<long double>(v.toLongLong());
        return true;
    }
    if (isFloating(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::trunc(d) != d)
            return false;
        out = d;
        return true;
    }
    return false;
}

RuntimeError typeMismatch() { return RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("型が一致しません。")); }
} // namespace

QVariant CanvasXDataItem::value() const {
    if (code == CanvasXDataCode::Text)
        return QVariant(text);
    if (code == CanvasXDataCode::Int16)
        return QVariant::fromValue<short>(static_cast<short>(number));
    return QVariant(static_cast<int>(number));
}

// Bool counts as an integer type, so an item holding 1 equals true. A fraction never matches:
// after assigning 12.5 the item holds 12 and equals 12.0 but not 12.5.
bool CanvasXDataItem::equals(const QVariant& v) const {
    if (isText())
        return v.typeId() == QMetaType::QString && v.toString() == text;
    long double n = 0;
    return wholeNumber(v, n) && n == static_cast<long double>(number);
}

// Each throw comes before the field is written, so a failed call leaves the old value in place.
void CanvasXDataItem::assign(const QVariant& v) {
    if (code == CanvasXDataCode::Text) {
        if (v.typeId() != QMetaType::QString)
            throw typeMismatch();
        text = v.toString();
        return;
    }
    if (v.typeId() == QMetaType::QString || !v.isValid())
        throw typeMismatch();
    long double n = 0;
    if (isFloating(v)) {
        // A fractional double rounds like an assignment to an integer would.
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw RuntimeError::overflow();
        // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
        // becomes 4. The range test below sees the rounded number, so 32767.4 fits a 16-bit item
        // while 32767.5 becomes 32768 and overflows.
        n = std::nearbyint(d);
    } else if (!wholeNumber(v, n)) {
        throw typeMismatch();
    }
    const long double lo = code == CanvasXDataCode::Int16 ? std::numeric_limits<int16_t>::min()
                                                          : std::numeric_limits<int32_t>::min();
    const long double hi = code == CanvasXDataCode::Int16 ? std::numeric_limits<int16_t>::max()
                                                          : std::numeric_limits<int32_t>::max();
    if (n < lo || n > hi)
        throw RuntimeError::overflow();
    number = static_cast<int32_t>(n);
}

CanvasXDataItem CanvasXDataItem::make(const QString& name, int16_t code, const QVariant& value) {
    // The code must be checked before assign runs, because assign and value treat whatever is
    // neither Text nor Int16 as a 32-bit integer.
    if (code != CanvasXDataCode::Text && code != CanvasXDataCode::Int16 && code != CanvasXDataCode::Int32)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("拡張データのグループコード %1 は使えません。").arg(code));
    CanvasXDataItem item;
    item.name = name;
    item.code = code;
    item.assign(value);
    return item;
}
