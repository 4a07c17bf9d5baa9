#include "model/CCalendar.h"

#include "common/modQuorvane_text.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace {

int16_t toInteger(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw RuntimeError::overflow();
    return static_cast<int16_t>(value);
}

// Year, month and day of an ADDate (16-bit each, as the date texts and the
// arithmetic use them).
struct DateParts {
    int16_t year;
    int16_t month;
    int16_t day;
};

DateParts splitDate(ADDate date) {
    return {toInteger(date / 10000), static_cast<int16_t>((date / 100) % 100), static_cast<int16_t>(date % 100)};
}

// Leap years from year 1 through year (counted backwards, negative, for a
// year before 1), by the Gregorian rule IsLeapYear applies.
int32_t leapYearsThrough(int32_t year) {
    const auto floorDiv = [](int32_t a, int32_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); };
    return floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400);
}

// The days of the whole years from `first` up to, not including, `end`:
// counted at once, so that dates centuries apart cost no more than near ones.
int32_t daysOfWholeYears(int32_t first, int32_t end) {
    if (end <= first)
        return 0;
    return 365 * (end - first) + leapYearsThrough(end - 1) - leapYearsThrough(first - 1);
}

ADDate joinDate(int32_t year, int32_t month, int32_t day) {
    return year * 10000 + month * 100 + day;
}

// The year part of a date text: eraName "元年" for the first era year, else
// eraName, the number and "年". Without an era eraName is empty and the number
// is the western year, aligned in four columns instead of two.
struct YearPart {
    QString eraName;
    int32_t number = 0;
    bool firstEraYear = false;
};

// Appends the part, right-aligned in the given columns with blanks when
// aligned. A part wider than its columns is written whole: cutting it would
// print 令和100年 as 令和00年.
template <class Part> void appendColumn(QString& text, Part part, int columns, bool aligned) {
    if (aligned)
        for (qsizetype n = part.size(); n < columns; ++n)
            text += QLatin1Char(' ');
    text += part;
}

// Appends a number in decimal digits (with its minus sign), aligned as
// appendColumn does, without QString::number's locale machinery: dates are
// written for every box on each renewal of the drawing.
void appendNumber(QString& text, int32_t value, int columns, bool aligned) {
    char digits[12];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    appendColumn(text, QLatin1String(digits, qsizetype(written.ptr - digits)), columns, aligned);
}

QString writeDate(const YearPart& year, int16_t month, int16_t day, bool aligned) {
    // A missing month or day is written as one blank before its 月 or 日.
    auto monthOrDay = [aligned](QString& text, int16_t value) {
        if (value == 0)
            appendColumn(text, QStringView(u" "), 2, aligned);
        else
            appendNumber(text, value, 2, aligned);
    };
    QString text;
    text.reserve(year.eraName.size() + 16);
    text += year.eraName;
    if (year.firstEraYear) {
        text += QStringLiteral("元年");
    } else {
        appendNumber(text, year.number, year.eraName.isEmpty() ? 4 : 2, aligned);
        text += u'年';
    }
    monthOrDay(text, month);
    text += u'月';
    monthOrDay(text, day);
    text += u'日';
    return text;
}

} // namespace

CCalendar::CCalendar() {
    InitEraList();
}

void CCalendar::InitEraList() {
    struct Row {
        const char16_t* name;
        int16_t year;
        uint8_t month;
        uint8_t day;
        uint8_t sameDay;
    };
    // Newest first: the era lookup takes the first era that began on or before a date.
    static const Row rows[] = {
        {u"令和", 2019, 5, 1, 0},   {u"平成", 1989, 1, 8, 0},   {u"昭和", 1926, 12, 25, 1}, {u"大正", 1912, 7, 30, 1},
        {u"明治", 1868, 9, 8, 1},   {u"慶応", 1865, 4, 7, 1},   {u"元治", 1864, 2, 20, 1},  {u"文久", 1861, 2, 19, 1},
        {u"万延", 1860, 3, 18, 1},  {u"安政", 1854, 11, 27, 1}, {u"嘉永", 1848, 2, 28, 1},  {u"弘化", 1844, 12, 2, 1},
        {u"天保", 1830, 12, 10, 1}, {u"文政", 1818, 4, 22, 1},  {u"文化", 1804, 2, 11, 1},
    };
    m_eraList.clear();
    for (const Row& row : rows) {
        m_eraList.push_back({QString::fromUtf16(row.name), row.year, row.month, row.day,
                             joinDate(row.year, row.month, row.day), row.sameDay});
    }
}

bool CCalendar::IsLeapYear(int16_t intYear) {
    return (intYear % 4 == 0 && intYear % 100 != 0) || intYear % 400 == 0;
}

int16_t CCalendar::GetMonthDays(int16_t intYear, int16_t intMonth) {
    switch (intMonth) {
    case 2:
        return IsLeapYear(intYear) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31; // also a missing month and values outside 1-12
    }
}

int16_t CCalendar::LastDayOfMonth(int32_t intYear, int32_t intMonth) {
    if (intMonth < 1 || intMonth > 12)
        return 31;
    constexpr int16_t LunisolarLongest = 30;
    if (intYear >= SolarCalendarFirstYear) {
        if (intMonth != 2)
            return GetMonthDays(SolarCalendarFirstYear, static_cast<int16_t>(intMonth));
        const bool leap = (intYear % 4 == 0 && intYear % 100 != 0) || intYear % 400 == 0;
        return leap ? 29 : 28;
    }
    if (intYear >= 1)
        return LunisolarLongest;
    // Unknown year: any year the date could belong to, lunisolar ones included.
    return std::max<int16_t>(LunisolarLongest, GetMonthDays(SolarCalendarFirstYear, static_cast<int16_t>(intMonth)));
}

int16_t CCalendar::GetYearDay(int16_t intYear, int16_t intMonth, int16_t intDay) {
    int16_t days = 0;
    for (int16_t month = 1; month < intMonth && month <= 12; ++month)
        days += GetMonthDays(intYear, month);
    if (intDay >= 1 && intDay <= 31)
        days += intDay;
    return days;
}

const EraData* CCalendar::FindEra(ADDate lngDate) const {
    for (const EraData& era : m_eraList) {
        if (era.startDate <= lngDate)
            return &era;
    }
    return nullptr;
}

ADDate CCalendar::CalcADDate(ADDate lngADDate, int16_t intAddDay) const {
    const DateParts parts = splitDate(lngADDate);
    int32_t y = parts.year;
    int32_t m = parts.month;
    int32_t d = toInteger(int32_t(parts.day) + intAddDay);
    if (d >= 1) {
        for (;;) {
            const int16_t n = GetMonthDays(toInteger(y), toInteger(m));
            if (d <= n)
                break;
            d -= n;
            if (++m > 12) {
                m = 1;
                y = toInteger(y + 1);
            }
        }
    } else {
        while (d < 1) {
            if (--m < 1) {
                m = 12;
                y = toInteger(y - 1);
            }
            d += GetMonthDays(toInteger(y), toInteger(m));
        }
    }
    return joinDate(y, m, d);
}

int32_t CCalendar::CalcDaysDiff(ADDate lngADDateS, ADDate lngADDateE) const {
    try {
        if (lngADDateS == lngADDateE)
            return 0;
        const DateParts low = splitDate(std::min(lngADDateS, lngADDateE));
        const DateParts high = splitDate(std::max(lngADDateS, lngADDateE));
        int32_t days;
        if (low.year == high.year) {
            days = GetYearDay(high.year, high.month, high.day) - GetYearDay(low.year, low.month, low.day);
        } else {
            days = (IsLeapYear(low.year) ? 366 : 365) - GetYearDay(low.year, low.month, low.day) + 1;
            days += daysOfWholeYears(low.year + 1, high.year);
            days += GetYearDay(high.year, high.month, high.day) - 1;
        }
        return lngADDateE < lngADDateS ? -days : days;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CalcDaysDiff"), e);
        return 0;
    }
}

QString CCalendar::ConvDateStrCode(ADDate lngDate, int16_t intType) const {
    if (lngDate == 0 || intType < DateStrType::Plain || intType > DateStrType::KanjiFormal)
        return QString();
    const DateParts parts = splitDate(lngDate);
    YearPart year;
    year.number = parts.year;
    if (const EraData* era = FindEra(lngDate)) {
        year.eraName = era->name;
        year.number = parts.year - era->startYear + 1;
        year.firstEraYear = year.number == 1;
    }
    const QString text = writeDate(year, parts.month, parts.day, intType == DateStrType::Aligned);
    if (intType == DateStrType::Kanji || intType == DateStrType::KanjiFormal)
        return ConvKanjiNumber(text, intType == DateStrType::KanjiFormal ? 1 : 0);
    return text;
}

QString CCalendar::ConvDateDataStr(const DateData& date, const QString& strMode) const {
    if (date.adDate <= 0)
        return QString();
    const DateParts parts = splitDate(date.adDate);
    YearPart year;
    if (date.era.isEmpty()) {
        year.number = parts.year;
    } else {
        // As typed: the era table is not consulted, even where it disagrees.
        year.eraName = date.era;
        year.number = date.eraYear;
        year.firstEraYear = date.eraYear == 1;
    }
    // The modes are one digit, read without a number parse; any other text
    // is read (or refused) as a number.
    const bool oneDigit = strMode.size() == 1 && strMode[0] >= u'0' && strMode[0] <= u'9';
    const bool aligned = oneDigit ? strMode[0] == u'1' : VbText::toDouble(strMode) == 1;
    const QString text = writeDate(year, parts.month, parts.day, aligned);
    if (strMode == QLatin1String("2"))
        return ConvKanjiNumber(text, 0);
    if (strMode == QLatin1String("3"))
        return ConvKanjiNumber(text, 1);
    return text;
}

int16_t CCalendar::GetEraList(std::vector<EraData>& list) const {
    list = m_eraList;
    return static_cast<int16_t>(m_eraList.size());
}

bool CCalendar::ConvADDateToEra(ADDate lngDate, DateData& result) const {
    result.adDate = lngDate;
    const EraData* era = FindEra(lngDate);
    if (!era) {
        result.era.clear();
        result.eraYear = 0;
        return false;
    }
    result.era = era->name;
    result.eraYear = toInteger(splitDate(lngDate).year - era->startYear + 1);
    return true;
}
