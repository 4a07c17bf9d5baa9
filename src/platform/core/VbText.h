#pragma once
// Text and number primitives with the semantics the program was designed
// around: byte widths of the Japanese ANSI code page, wide/narrow conversion,
// blank trimming, banker's rounding to integers and the numeric test that
// number boxes and settings values go through.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace VbText {

// Width of one character in bytes of the Japanese ANSI code page: 1 for ASCII
// (U+0000-U+007F) and half-width katakana (U+FF61-U+FF9F), 2 for everything
// else. The argument is a code point, so a character outside the BMP is 2.
int ansiCharWidth(char32_t codePoint);
// Byte width of a whole text; a surrogate pair counts as one character of 2.
int ansiByteLength(const QString& text);
// Length in UTF-16 units of the character starting at index (2 for the high
// half of a surrogate pair followed by its low half, else 1).
int charLengthAt(const QString& text, int index);

// Narrow-to-wide conversion: U+0021-U+007E become U+FF01-U+FF5E, the blank
// becomes U+3000, half-width katakana and their punctuation become full-width,
// a half-width kana followed by a (semi-)voiced mark becomes one composed
// character (ｶﾞ -> ガ, ﾊﾟ -> パ, ｳﾞ -> ヴ). Other characters stay.
QString toWide(const QString& text);
// Wide-to-narrow conversion, the reverse of toWide: a composed voiced kana
// becomes the half-width kana followed by its mark (ガ -> ｶﾞ). Katakana without
// a half-width form (ヵ, ヶ, ヮ …), hiragana and kanji stay.
QString toNarrow(const QString& text);
// Hiragana and full-width katakana (with the kana punctuation and sound marks)
// turned into half-width katakana: "やまだ" and "ヤマダ" both give "ﾔﾏﾀﾞ".
// Kana without a half-width form (ヵ, ヶ, ゎ …) and every other character stay.
QString toHalfWidthKana(const QString& text);
// The form in which the text comparison of a Japanese system sees a text: it
// ignores full and half width, hiragana and katakana, and letter case. Two
// texts compare equal (or one contains the other) in that comparison exactly
// when their folds do: half-width katakana, every other wide character
// narrowed, then case-folded. Kanji stay as they are.
QString foldForTextCompare(const QString& text);

// Blank trimming: only U+0020 is removed; tabs and full-width blanks stay.
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);

// Rounds to the nearest integer, halves to even, and checks the range of a
// 32-bit (roundToLong) or 16-bit (roundToInteger) integer: a result outside it,
// or a value that is not a number, throws the overflow RuntimeError.
int32_t roundToLong(double value);
int16_t roundToInteger(double value);

// The numeric test of number boxes and settings values (C locale): optional
// blanks around the number, an optional sign (blanks may follow it), digits
// with ',' group separators after the first digit, an optional '.' fraction
// and an optional exponent (e, E, d or D with an optional sign). At least one
// digit is needed before the exponent; the empty text is not numeric.
bool isNumeric(const QString& text);
// The value of a numeric text. A text that fails isNumeric throws the type
// mismatch RuntimeError; a value beyond the range of a double throws overflow.
double toDouble(const QString& text);
// toDouble rounded as roundToLong does (12.5 -> 12, 13.5 -> 14).
int32_t toLong(const QString& text);

// The text of a file written by this program or by its Windows predecessor:
// UTF-8 (a leading byte-order mark skipped) when the bytes are valid UTF-8,
// else CP932, the Japanese ANSI code page. usedCodePage, when given, tells
// which of the two was taken.
QString decodeLocalText(const QByteArray& bytes, bool* usedCodePage = nullptr);

} // namespace VbText
