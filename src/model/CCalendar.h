#pragma once
// The date service: the Japanese era table, date arithmetic on ADDates and
// the texts dates are written as.
//
// An ADDate is year * 10000 + month * 100 + day; a month or day of 0 marks
// that part as missing and such dates take part as plain integers (1989 with
// no month lies before 1989-01-08, and so in 昭和). No date is checked against
// the length of its month: 1999-02-31 is taken as it comes. Arithmetic is
// Gregorian for every year. Year, month and day are 16-bit values: a date
// whose year passes 32767 throws the overflow RuntimeError.
#include "model/FamilyRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

// One era: its name and the day it began. sameDayFlag 1 says the era before
// it ended on this start day (the two share it); 0 says it ended the day
// before. The conversions always give a shared day to the newer era; the flag
// serves the date dialog's check of a date against a chosen era.
struct EraData {
    QString name;
    int16_t startYear = 0;
    uint8_t startMonth = 0;
    uint8_t startDay = 0;
    ADDate startDate = 0; // startYear * 10000 + startMonth * 100 + startDay
    uint8_t sameDayFlag = 0;
};

// The styles of a written date.
namespace DateStrType {
constexpr int16_t Plain = 0;   // 平成2年10月5日
constexpr int16_t Aligned = 1; // 平成 2年10月 5日: era year, month and day in two columns, a western year in four
constexpr int16_t Kanji = 2;   // 平成二年一〇月五日
constexpr int16_t KanjiFormal = 3; // 平成弐年壱〇月五日
} // namespace DateStrType

class CCalendar {
public:
    CCalendar();

    // The date intAddDay days after lngADDate (before it when negative). A
    // day past its month's length is carried into the following months, a
    // missing month counts 31 days. Throws overflow when the day sum passes
    // the 16-bit range or the year passes 32767.
    ADDate CalcADDate(ADDate lngADDate, int16_t intAddDay) const;

    // Days from lngADDateS to lngADDateE, negative when E lies before S. A
    // missing month or day counts as lying before the first month or day.
    // Traps its errors: shows the error box titled "CalcDaysDiff" and gives 0.
    int32_t CalcDaysDiff(ADDate lngADDateS, ADDate lngADDateE) const;

    // lngDate written with the era the era table gives, in the style intType
    // (DateStrType). "" for date 0 or a style outside 0-3. A date before the
    // oldest era is written with its western year; era year 1 is "元年".
    QString ConvDateStrCode(ADDate lngDate, int16_t intType) const;

    // A stored date written with its own era and era year, as typed, never
    // recomputed from adDate. strMode is the style as a numeric text ("0"-"3");
    // a text that is not numeric throws the type-mismatch RuntimeError.
    QString ConvDateDataStr(const DateData& date, const QString& strMode) const;

    // Replaces list with the 15 eras, newest first; returns 15.
    int16_t GetEraList(std::vector<EraData>& list) const;

    // Fills result with the date and the era the era table gives. False, with
    // era "" and eraYear 0, for a date before the oldest era (1804-02-11).
    bool ConvADDateToEra(ADDate lngDate, DateData& result) const;

    // The last day a month can have, for a date being entered. From
    // 1873-01-01, when the solar calendar began, it is the Gregorian length
    // (leap years counted); before it, months of the lunisolar calendar had 29
    // or 30 days by year, so 30. intYear 0 (unknown) gives the longest that
    // month has in any year (2 gives 30); intMonth outside 1-12 (unknown) gives 31.
    static int16_t LastDayOfMonth(int32_t intYear, int32_t intMonth);
    // The first year counted by the solar calendar.
    static constexpr int32_t SolarCalendarFirstYear = 1873;

private:
    static bool IsLeapYear(int16_t intYear);
    static int16_t GetMonthDays(int16_t intYear, int16_t intMonth);
    static int16_t GetYearDay(int16_t intYear, int16_t intMonth, int16_t intDay);
    void InitEraList();

    // The newest era whose start date is on or before the date; nullptr when
    // the date lies before every era.
    const EraData* FindEra(ADDate lngDate) const;

    std::vector<EraData> m_eraList;
};
