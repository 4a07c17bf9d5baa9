#pragma once
// One value that travels to or from a database column: Null, an integer, a
// real number or a text. Conversions to the program's widths raise the
// run-time errors the callers' error traps report: Null where no Null is
// allowed, overflow for a value outside the width, type mismatch for a text
// that is not a number.
#include <QString>
#include <cstdint>
#include <utility>

class DbValue {
public:
    enum class Kind { Null, Integer, Real, Text };

    DbValue() = default; // Null
    DbValue(int value) : m_kind(Kind::Integer), m_integer(value) {}
    DbValue(long long value) : m_kind(Kind::Integer), m_integer(value) {}
    DbValue(const QString& value) : m_kind(Kind::Text), m_text(value) {}
    DbValue(QString&& value) : m_kind(Kind::Text), m_text(std::move(value)) {}
    static DbValue real(double value);

    // The Null rules of the program's databases: an empty text and a number
    // of 0 or less (no date, no parent, no era year) are stored as Null.
    static DbValue textOrNull(const QString& value) { return value.isEmpty() ? DbValue() : DbValue(value); }
    static DbValue positiveOrNull(long long value) { return value > 0 ? DbValue(value) : DbValue(); }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    // Whole numbers: a real is rounded half to even; a text must be a number.
    // Null raises "invalid use of Null"; columnName only names the column in
    // that message.
    int64_t toInt64(const QString& columnName = QString()) const;
    int32_t toLong(const QString& columnName = QString()) const;
    int16_t toInteger(const QString& columnName = QString()) const;
    uint8_t toByte(const QString& columnName = QString()) const;
    // A number becomes its decimal text. Null raises "invalid use of Null".
    QString toText(const QString& columnName = QString()) const&;
    // The same, handing a text value over instead of sharing it.
    QString toText(const QString& columnName = QString()) &&;

    bool operator==(const DbValue& o) const;
    bool operator!=(const DbValue& o) const { return !(*this == o); }

    // Raw access for the binding code.
    long long integerValue() const { return m_integer; }
    double realValue() const { return m_real; }
    const QString& textValue() const { return m_text; }

private:
    Kind m_kind = Kind::Null;
    long long m_integer = 0;
    double m_real = 0.0;
    QString m_text;
};
