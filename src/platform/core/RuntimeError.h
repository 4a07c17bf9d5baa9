#pragma once
// A run-time error: a number and a description. Procedures that trap errors
// catch it at their own boundary and show "number description" in an error
// box; the others let it pass to their caller.
#include <QString>
#include <cstdint>
#include <stdexcept>

// Error numbers the program raises itself, kept to the classic run-time codes
// that users and the error boxes know.
namespace ErrorNumber {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int InvalidProcedureCall = 5;
constexpr int FileNotFound = 53;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int PathFileAccessError = 75;
constexpr int PrinterError = 482;
constexpr int InvalidUseOfNull = 94;
} // namespace ErrorNumber

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    static RuntimeError overflow() { return RuntimeError(ErrorNumber::Overflow, QStringLiteral("オーバーフローしました。")); }
    static RuntimeError subscriptOutOfRange() {
        return RuntimeError(ErrorNumber::SubscriptOutOfRange, QStringLiteral("インデックスが有効範囲にありません。"));
    }

private:
    int m_number;
    QString m_description;
};

// A value bound for a 16-bit field (stored page and paper values are
// 16-bit): outside the range it is an overflow, never a wrapped number.
inline int16_t CheckedInt16(int64_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw RuntimeError::overflow();
    return static_cast<int16_t>(value);
}
