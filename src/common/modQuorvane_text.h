#pragma once
// Shared helpers, text theme: age texts, kanji numerals, byte-width wrapping,
// numeric tests and conversions, line-break trimming, file-name cleaning and
// the names and marks of diagram types and statuses. They keep no state, show
// no message and let every RuntimeError pass to the caller.
#include <QString>
#include <QStringList>
#include <cstdint>

// The age text shown after a person's dates. lngBirth and lngEnd are ADDates
// (year × 10000 + month × 100 + day, 0 = none). For a living person the end is
// today (Clock::today()) and lngEnd is ignored. blnWide writes full-width digits.
QString GetAgeText(int32_t lngBirth, bool blnDeceased, int32_t lngEnd, bool blnWide);

// Every half-width and full-width digit replaced by one kanji numeral, digit by
// digit (2020 -> 二〇二〇). intFormal != 0 writes 壱, 弐, 参 for 1, 2, 3.
QString ConvKanjiNumber(const QString& strText, int intFormal);

// Every FULLWIDTH HYPHEN-MINUS (U+FF0D) replaced by HYPHEN (U+2010).
QString ReplaceHyphen(const QString& strText);

// Wraps the text into lines of at most intLimit ANSI bytes (full-width 2,
// half-width 1). LF ends a line, CR and TAB are dropped; a character is never
// split (a surrogate pair moves whole). A single character wider than the limit
// stands alone on its line. strLines is replaced by the lines; returns their
// number (at least 1: the empty text gives one empty line). A text longer than
// 32767 characters throws overflow.
int16_t SplitTextByByte(const QString& strText, int16_t intLimit, QStringList& strLines);

// True when every character is "0".."9" (half-width); True for the empty text.
// A text longer than 32767 characters throws overflow.
bool IsNumericText(const QString& strText);

// The value of a text that passes the numeric test (VbText::isNumeric), else 0.
// ValLong rounds halves to even and throws overflow beyond the 32-bit range.
int32_t ValLong(const QString& strText);
double ValDouble(const QString& strText);

// The number of LF characters (a CR LF pair counts once). A text longer than
// 32767 characters throws overflow.
int16_t CountLineFeeds(const QString& strText);

// The text before its first NUL; the whole text when it has none. A NUL beyond
// position 32767 throws overflow.
QString TrimNullChar(const QString& strText);

// The text without any CR, LF or TAB.
QString RemoveCrLfTab(const QString& strText);
// The text without CR, LF and TAB at its two ends; inner ones stay.
QString TrimCrLfTab(const QString& strText);

// The text without \ / : * ? < > | " (half-width only), then trimmed of blanks.
QString RemoveInvalidFileChar(const QString& strText);

// "法定相続情報一覧図" ("一覧図" short) for type 1, "相続関係説明図" ("相続図"
// short) for any other type. intShort != 0 asks for the short form.
QString GetDiagramTypeName(int intDiagramType, int intShort);

// The mark of a diagram status: 1 ○, 2 △, 3 ×, 4 ？, 5 －; "" for any other code.
QString GetStatusMark(int intStatus);
