#include "model/CCalendar.h"

#include "platform/core/RuntimeError.h"
#include "support/ScriptedUi.h"

#include <QDate>
#include <algorithm>
#include <random>
#include <gtest/gtest.h>

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

ADDate toADDate(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDate toQDate(ADDate date) {
    return QDate(date / 10000, date / 100 % 100, date % 100);
}

// A date with the era the table gives it ("" and 0 for none) and its plain text.
struct EraCase {
    ADDate ad;
    const char* era;
    int16_t year;
    const char* plain;
};

void expectEra(const CCalendar& calendar, const EraCase& c) {
    SCOPED_TRACE(c.ad);
    DateData date{1, QStringLiteral("x"), 7};
    EXPECT_EQ(calendar.ConvADDateToEra(c.ad, date), *c.era != '\0');
    EXPECT_EQ(date.adDate, c.ad);
    EXPECT_EQ(date.era, u8(c.era));
    EXPECT_EQ(date.eraYear, c.year);
    EXPECT_EQ(calendar.ConvDateStrCode(c.ad, DateStrType::Plain), u8(c.plain));
}

} // namespace

// The era table as the date dialog and the cross-diagram search read it.
TEST(CCalendar, EraListNewestFirstWithStartDatesAndSameDayFlags) {
    const CCalendar calendar;
    struct Row {
        const char* name;
        ADDate start;
        uint8_t sameDay;
    } expected[] = {
        {"令和", 20190501, 0}, {"平成", 19890108, 0}, {"昭和", 19261225, 1}, {"大正", 19120730, 1},
        {"明治", 18680908, 1}, {"慶応", 18650407, 1}, {"元治", 18640220, 1}, {"文久", 18610219, 1},
        {"万延", 18600318, 1}, {"安政", 18541127, 1}, {"嘉永", 18480228, 1}, {"弘化", 18441202, 1},
        {"天保", 18301210, 1}, {"文政", 18180422, 1}, {"文化", 18040211, 1},
    };
    std::vector<EraData> list(2);
    ASSERT_EQ(calendar.GetEraList(list), 15);
    ASSERT_EQ(list.size(), 15u);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].name, u8(expected[i].name));
        EXPECT_EQ(list[i].startDate, expected[i].start);
        EXPECT_EQ(list[i].startYear * 10000 + list[i].startMonth * 100 + list[i].startDay, expected[i].start);
        EXPECT_EQ(list[i].sameDayFlag, expected[i].sameDay);
    }
}

// The last day of one era and the first of the next; a shared day (same-day
// flag 1) goes to the newer era.
TEST(CCalendar, EraBoundaries) {
    const CCalendar calendar;
    const EraCase cases[] = {
        {19890107, "昭和", 64, "昭和64年1月7日"},   {19890108, "平成", 1, "平成元年1月8日"},
        {20190430, "平成", 31, "平成31年4月30日"},  {20190501, "令和", 1, "令和元年5月1日"},
        {19261224, "大正", 15, "大正15年12月24日"}, {19261225, "昭和", 1, "昭和元年12月25日"},
        {19120729, "明治", 45, "明治45年7月29日"},  {19120730, "大正", 1, "大正元年7月30日"},
        {18680907, "慶応", 4, "慶応4年9月7日"},     {18680908, "明治", 1, "明治元年9月8日"},
        {18040211, "文化", 1, "文化元年2月11日"},   {20241231, "令和", 6, "令和6年12月31日"},
        {19891231, "平成", 1, "平成元年12月31日"},  {19900101, "平成", 2, "平成2年1月1日"},
    };
    for (const auto& c : cases)
        expectEra(calendar, c);
}

// Every era starts with its year 1 and the day before belongs to the era
// before it, whatever its same-day flag.
TEST(CCalendar, EveryEraStartAndTheDayBefore) {
    const CCalendar calendar;
    std::vector<EraData> eras;
    calendar.GetEraList(eras);
    for (size_t i = 0; i < eras.size(); ++i) {
        SCOPED_TRACE(eras[i].name.toStdString());
        DateData date;
        ASSERT_TRUE(calendar.ConvADDateToEra(eras[i].startDate, date));
        EXPECT_EQ(date.era, eras[i].name);
        EXPECT_EQ(date.eraYear, 1);
        const ADDate dayBefore = calendar.CalcADDate(eras[i].startDate, -1);
        EXPECT_EQ(dayBefore, toADDate(toQDate(eras[i].startDate).addDays(-1)));
        const bool hasOlder = i + 1 < eras.size();
        EXPECT_EQ(calendar.ConvADDateToEra(dayBefore, date), hasOlder);
        EXPECT_EQ(date.era, hasOlder ? eras[i + 1].name : QString());
        if (hasOlder) {
            EXPECT_EQ(date.eraYear, eras[i].startYear - eras[i + 1].startYear + 1);
        }
    }
}

// Missing parts take part as plain integers: a year or month without its day
// lies before every full date of it.
TEST(CCalendar, PartialDatesAndDatesBeforeTheOldestEra) {
    const CCalendar calendar;
    const EraCase cases[] = {
        {19890000, "昭和", 64, "昭和64年 月 日"},
        {19890100, "昭和", 64, "昭和64年1月 日"},
        {20190500, "平成", 31, "平成31年5月 日"},
        {20200300, "令和", 2, "令和2年3月 日"},
        {20200010, "令和", 2, "令和2年 月10日"},
        {18040210, "", 0, "1804年2月10日"},
        {18040200, "", 0, "1804年2月 日"},
        {18000101, "", 0, "1800年1月1日"},
        {990101, "", 0, "99年1月1日"},
    };
    for (const auto& c : cases)
        expectEra(calendar, c);
}

// The aligned and kanji styles of a date written with the era table's era.
TEST(CCalendar, ConvDateStrCodeStyles) {
    const CCalendar calendar;
    struct Case {
        ADDate ad;
        int16_t type;
        const char* text;
    } cases[] = {
        {19901005, DateStrType::Aligned, "平成 2年10月 5日"},
        {19891231, DateStrType::Aligned, "平成元年12月31日"},
        {19890108, DateStrType::Aligned, "平成元年 1月 8日"},
        {20200300, DateStrType::Aligned, "令和 2年 3月  日"},
        {18000101, DateStrType::Aligned, "1800年 1月 1日"},
        {990101, DateStrType::Aligned, "  99年 1月 1日"},
        {19120729, DateStrType::Aligned, "明治45年 7月29日"},
        // A three-digit era year is written whole, never cut to two columns.
        {21181231, DateStrType::Aligned, "令和100年12月31日"},
        {21181231, DateStrType::Plain, "令和100年12月31日"},
        {19901005, DateStrType::Kanji, "平成二年一〇月五日"},
        {19901005, DateStrType::KanjiFormal, "平成弐年壱〇月五日"},
        {20191231, DateStrType::Kanji, "令和元年一二月三一日"},
        {20191231, DateStrType::KanjiFormal, "令和元年壱弐月参壱日"},
        {20200300, DateStrType::Kanji, "令和二年三月 日"},
        {18000101, DateStrType::Kanji, "一八〇〇年一月一日"},
        {19901005, 4, ""},
        {19901005, -1, ""},
        {0, DateStrType::Plain, ""},
        {0, DateStrType::Aligned, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 style %2").arg(c.ad).arg(c.type).toStdString());
        EXPECT_EQ(calendar.ConvDateStrCode(c.ad, c.type), u8(c.text));
    }
}

// A stored date is written with the era and era year it was typed with.
TEST(CCalendar, ConvDateDataStrWritesTheStoredEra) {
    const CCalendar calendar;
    struct Case {
        ADDate ad;
        const char* era;
        int16_t eraYear;
        const char* mode;
        const char* text;
    } cases[] = {
        // The table would give 平成2 for this date; the stored era wins.
        {19890110, "昭和", 64, "0", "昭和64年1月10日"},
        {19890108, "平成", 1, "0", "平成元年1月8日"},
        {19890108, "平成", 1, "1", "平成元年 1月 8日"},
        {19901005, "平成", 2, "1", "平成 2年10月 5日"},
        {19901005, "平成", 2, "2", "平成二年一〇月五日"},
        {19901005, "平成", 2, "3", "平成弐年壱〇月五日"},
        {19901005, "", 0, "0", "1990年10月5日"},
        {19901005, "", 0, "1", "1990年10月 5日"},
        {19901005, "", 0, "2", "一九九〇年一〇月五日"},
        {18000101, "", 0, "1", "1800年 1月 1日"},
        {20200000, "令和", 2, "0", "令和2年 月 日"},
        {20200000, "令和", 2, "1", "令和 2年  月  日"},
        // No check against the month's length.
        {19990231, "平成", 11, "0", "平成11年2月31日"},
        // Only the exact texts "2" and "3" ask for kanji numerals.
        {19901005, "平成", 2, "02", "平成2年10月5日"},
        {0, "平成", 1, "0", ""},
        {-20200101, "令和", 2, "0", ""},
        // A stored era year wider than its columns is written whole; one of 0
        // or below as it stands, sign and all.
        {21180101, "令和", 100, "1", "令和100年 1月 1日"},
        {20190101, "令和", 0, "1", "令和 0年 1月 1日"},
        {20190101, "令和", -3, "1", "令和-3年 1月 1日"},
        {20190101, "令和", -12, "0", "令和-12年1月1日"},
        // A mode of more than one character is read as a number.
        {19901005, "平成", 2, "01", "平成 2年10月 5日"},
        {19901005, "平成", 2, "1.0", "平成 2年10月 5日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2%3 mode %4").arg(c.ad).arg(u8(c.era)).arg(c.eraYear).arg(c.mode).toStdString());
        const DateData date{c.ad, u8(c.era), c.eraYear};
        EXPECT_EQ(calendar.ConvDateDataStr(date, QString::fromLatin1(c.mode)), u8(c.text));
    }
}

TEST(CCalendar, ConvDateDataStrRejectsAModeThatIsNotANumber) {
    const CCalendar calendar;
    const DateData date{19901005, u8("平成"), 2};
    try {
        calendar.ConvDateDataStr(date, QStringLiteral("x"));
        FAIL() << "a non-numeric mode must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
    }
    // An empty date is written as "" before the mode is looked at.
    EXPECT_EQ(calendar.ConvDateDataStr(DateData{}, QStringLiteral("x")), QString());
}

TEST(CCalendar, CalcADDate) {
    const CCalendar calendar;
    struct Case {
        ADDate date;
        int16_t days;
        ADDate result;
    } cases[] = {
        {20190501, -1, 20190430},
        {19890108, -1, 19890107},
        {20000228, 1, 20000229},
        {19000228, 1, 19000301},
        {19001231, 1, 19010101},
        {19890101, -1, 19881231},
        {20000301, -1, 20000229},
        {21000301, -1, 21000228},
        {20000101, 366, 20010101},
        {20240115, 0, 20240115},
        // A day past its month's length is carried into the next month.
        {19990231, 0, 19990303},
        {19990231, 1, 19990304},
        {19990431, 0, 19990501},
        // A missing month counts 31 days and stays missing while the day fits.
        {20200010, 5, 20200015},
        {20200005, 30, 20200104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.date).arg(c.days).toStdString());
        EXPECT_EQ(calendar.CalcADDate(c.date, c.days), c.result);
    }
}

// Day arithmetic over full dates agrees with the proleptic Gregorian calendar.
TEST(CCalendar, DayArithmeticAgreesWithGregorianCalendar) {
    const CCalendar calendar;
    const QDate origin(1804, 2, 11);
    const int steps[] = {-32768, -1461, -366, -365, -59, -1, 1, 28, 29, 60, 365, 366, 1461, 32767};
    for (QDate start = origin; start.year() < 2101; start = start.addDays(977)) {
        for (int step : steps) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(start.toString(Qt::ISODate)).arg(step).toStdString());
            const QDate end = start.addDays(step);
            if (step + start.day() <= 32767 && step + start.day() >= -32768) {
                EXPECT_EQ(calendar.CalcADDate(toADDate(start), static_cast<int16_t>(step)), toADDate(end));
            }
            EXPECT_EQ(calendar.CalcDaysDiff(toADDate(start), toADDate(end)), step);
            EXPECT_EQ(calendar.CalcDaysDiff(toADDate(end), toADDate(start)), -step);
        }
    }
}

TEST(CCalendar, CalcADDateOverflowPassesToTheCaller) {
    const CCalendar calendar;
    struct Case {
        ADDate date;
        int16_t days;
    } cases[] = {
        {20000131, 32767}, // the day sum passes 16 bits
        {327671231, 1},    // the year passes 32767
        {400000101, 0},    // the year does not fit at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        try {
            calendar.CalcADDate(c.date, c.days);
            ADD_FAILURE() << "expected an overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
    }
}

// A missing month or day counts as lying before the first month or day.
TEST(CCalendar, CalcDaysDiff) {
    const CCalendar calendar;
    struct Case {
        ADDate from;
        ADDate to;
        int32_t days;
    } cases[] = {
        {19890107, 19890108, 1},   {19890108, 19890107, -1}, {19991231, 20000101, 1},   {20000101, 20010101, 366},
        {19000101, 19010101, 365}, {20240229, 20240229, 0},  {19890000, 19890108, 8},   {19890100, 19890108, 8},
        {19890000, 19890101, 1},   {19890200, 19890201, 1},  {19880000, 19890101, 367}, {19890000, 19900000, 365},
        {19890108, 19890000, -8},  {19881231, 19890100, 0},  {19990228, 19990231, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.from).arg(c.to).toStdString());
        EXPECT_EQ(calendar.CalcDaysDiff(c.from, c.to), c.days);
    }
}

// Dates centuries apart, against Qt's own day count of the Gregorian calendar.
TEST(CCalendar, CalcDaysDiffAgreesWithQDateOverCenturies) {
    const CCalendar calendar;
    std::minstd_rand pick(7);
    auto date = [&pick](int firstYear, int lastYear) {
        const int year = firstYear + int(pick() % unsigned(lastYear - firstYear + 1));
        const int month = 1 + int(pick() % 12);
        return QDate(year, month, 1 + int(pick() % unsigned(QDate(year, month, 1).daysInMonth())));
    };
    auto adDate = [](const QDate& d) { return ADDate(d.year() * 10000 + d.month() * 100 + d.day()); };
    for (int i = 0; i < 2000; ++i) {
        const QDate from = date(1, 9999);
        const QDate to = i % 2 ? date(from.year(), std::min(9999, from.year() + 3)) : date(1, 9999);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(adDate(from)).arg(adDate(to)).toStdString());
        EXPECT_EQ(calendar.CalcDaysDiff(adDate(from), adDate(to)), int32_t(from.daysTo(to)));
    }
}

TEST(CCalendar, CalcDaysDiffReportsAnOverflowAndGivesZero) {
    const CCalendar calendar;
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    EXPECT_EQ(calendar.CalcDaysDiff(20000101, 400000101), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const auto& box = ui.boxes().front();
    EXPECT_EQ(box.title, QStringLiteral("CalcDaysDiff"));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.text, QStringLiteral("%1 %2").arg(ErrorNumber::Overflow).arg(RuntimeError::overflow().description()));
}

// The last day a month can have: Gregorian lengths from 1873, when the solar
// calendar began; 30 in the lunisolar years before; for an unknown year the
// longest any year gives; 31 for an unknown month.
TEST(CCalendar, LastDayOfMonth) {
    struct Case {
        int32_t year;
        int32_t month;
        int16_t last;
    } cases[] = {
        {2020, 2, 29}, {2019, 2, 28}, {1957, 2, 28}, {1900, 2, 28},  {2000, 2, 29},  {2100, 2, 28},
        {2400, 2, 29}, {1873, 1, 31}, {1873, 2, 28}, {1876, 2, 29},  {1989, 4, 30},  {1989, 12, 31},
        {1872, 1, 30}, {1872, 2, 30}, {1866, 2, 30}, {1804, 12, 30}, {0, 2, 30},     {0, 4, 30},
        {0, 1, 31},    {0, 12, 31},   {2020, 0, 31}, {0, 0, 31},     {1866, 13, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(CCalendar::LastDayOfMonth(c.year, c.month), c.last);
    }
}

// Every solar month agrees with the Gregorian calendar, far past 9999 too.
TEST(CCalendar, LastDayOfMonthAgreesWithGregorianCalendar) {
    for (int32_t year : {1873, 1874, 1896, 1900, 1904, 1999, 2000, 2024, 9999, 10000, 32767, 1000000}) {
        for (int32_t month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            EXPECT_EQ(CCalendar::LastDayOfMonth(year, month), QDate(year, month, 1).daysInMonth());
        }
    }
}
