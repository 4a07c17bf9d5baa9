/*
 * Converts a stored value to the type a caller asks for and raises a run-time error where that is
 * not possible. The narrower whole-number reads go through toInt64, which rounds and refuses Null,
 * and then through narrow, which checks the width. Comparison looks at the kind first and converts
 * nothing.
 */
#include "platform/db/DbValue.h"

#include "platform/core/RuntimeError.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

RuntimeError nullError(const QString& columnName) {
    QString text = QStringLiteral("Null の使い方が不正です。");
    if (!columnName.isEmpty())
        text += QStringLiteral(" (%1)").arg(columnName);
    return RuntimeError(ErrorNumber::InvalidUseOfNull, text);
}

// Rounds half to even, as the classic integer conversions do, and refuses
// what no 64-bit integer holds.
int64_t roundReal(double value) {
    const double r = std::nearbyint(value);
    // -2^63 is itself a 64-bit integer and passes; 2^63 is one too many, hence >= at the upper
    // end. By now 2.5 has become 2 and 3.5 has become 4.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw RuntimeError::overflow();
    return static_cast<int64_t>(r);
}

template <typename T> T narrow(int64_t value) {
    // 70000 passes for a Long but overflows as an Integer, which ends at 32767.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw RuntimeError::overflow();
    return static_cast<T>(value);
}

} // namespace

DbValue DbValue::real(double value) {
    DbValue v;
    v.m_kind = Kind::Real;
    v.m_real = value;
    return v;
}

int64_t DbValue::toInt64(const QString& columnName) const {
    switch (m_kind) {
    case Kind::Null:
        throw nullError(columnName);
    case Kind::Integer:
        return m_integer;
    case Kind::Real:
        return roundReal(m_real);
    case Kind::Text: {
        bool ok = false;
        const QString trimmed = m_text.trimmed();
        const qlonglong whole = trimmed.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = trimmed.toDouble(&ok);
        if (!ok)
            throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("型が一致しません。"));
        return roundReal(number);
    }
    }
    return 0;
}

int32_t DbValue::toLong(const QString& columnName) const { return narrow<int32_t>(toInt64(columnName)); }
int16_t DbValue::toInteger(const QString& columnName) const { return narrow<int16_t>(toInt64(columnName)); }
uint8_t DbValue::toByte(const QString& columnName) const { return narrow<uint8_t>(toInt64(columnName)); }

QString DbValue::toText(const QString& columnName) && {
    if (m_kind == Kind::Text)
        return std::move(m_text);
    return std::as_const(*this).toText(columnName);
}

QString DbValue::toText(const QString& columnName) const& {
    switch (m_kind) {
    case Kind::Null:
        throw nullError(columnName);
    case Kind::Integer:
        return QString::number(m_integer);
    case Kind::Real:
        return QString::number(m_real, 'g', 15);
    case Kind::Text:
        return m_text;
    }
    return QString();
}

// Integer 1 and real 1.0 are unequal, because their kinds differ.
bool DbValue::operator==(const DbValue& o) const {
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Null:
        return true;
    case Kind::Integer:
        return m_integer == o.m_integer;
    case Kind::Real:
        return m_real == o.m_real;
    case Kind::Text:
        return m_text == o.m_text;
    }
    return false;
}
