/*
 * Draws the persons' life spans as a chart with one row each, and works out how to fit such a
 * chart on a sheet. DgDrawChart takes the row order from BirthOrder, scans the persons for the
 * year range and title, then draws the rows and year lines and reports the size through extent.
 * ChartYearPosition places both ends of a dated bar on the same year scale. PlanChartPrint needs
 * just a width and height, whose signs it ignores, so it can follow once the chart is drawn.
 */
#include "output/ChartDrawing.h"

#include "model/CCalendar.h"
#include "output/BirthOrder.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double AxisLeft = 75;
constexpr double RowHeight = 4;
constexpr int EarliestEndYear = 2011;

// Palette entries of the canvas's default table the chart draws with.
constexpr int16_t EvenRowColor = 255;
constexpr int16_t OddRowColor = 254;
constexpr int16_t BarColor = 145;
constexpr int16_t MaleColor = 172;
constexpr int16_t FemaleColor = 12;

const QString Gothic = QStringLiteral("MSGothic");
const QString Mincho = QStringLiteral("MSMincho");

CanvasEntity* addText(CanvasDocument& document, const QString& text, double x, double y, double height,
                      const QString& style) {
    CanvasEntity* entity = document.addText(text, QPointF(x, y), height);
    entity->setStyleName(style);
    return entity;
}

void addFilledRect(CanvasDocument& document, double x, double y, double width, double height, int16_t color) {
    CanvasEntity* rect = document.addRect(QPointF(x, y), width, height);
    rect->setColorIndex(color);
    rect->setFillMode(1);
    rect->setFillColor(color);
}

QString FullName(const PersonData& p) {
    return p.surname + QChar(0x3000) + p.givenName;
}

} // namespace

// Counts 101 (1 January) as 0 and 1231 as 1130/1131, so a full date stays inside its year:
// 19500701 gives 1950 + 600/1131, about 1950.53. The steps follow the MMDD number, not real days.
// A date without month and day falls about 0.09 before its year.
double ChartYearPosition(ADDate lngDate) {
    return double(lngDate / 10000) + double(lngDate % 10000 - 101) / 1131.0;
}

bool DgDrawChart(CanvasDocument& document, const QVector<PersonData>& persons, const CCalendar& calendar,
                 int intCurrentYear, ChartExtent& extent) {
    if (persons.isEmpty())
        return false;
    try {
        const QVector<int> order = BirthOrder(persons);
        int endYear = std::max(intCurrentYear, EarliestEndYear);
        // Stands when no person has isDecedent 1 or 2; otherwise the last such person in display
        // order names the chart.
        QString title = FullName(persons[order[0]]);
        int firstYear = 0;
        for (int index : order) {
            const PersonData& p = persons[index];
            if (p.birth.adDate > 0) {
                const int y = p.birth.adDate / 10000;
                if (firstYear == 0 || firstYear > y)
                    firstYear = y;
            }
            if (p.deceased && p.death.adDate > 0)
                endYear = std::max(endYear, int(p.death.adDate / 10000));
            if (p.isDecedent == 1 || p.isDecedent == 2)
                title = FullName(p);
        }
        // Rounds down to the decade so that the year lines fall on round years: a first birth in
        // 1947 and an end year of 2011 give an axis from 1940 to 2012 and a width of 72 + 75 =
        // 147.
        extent.axisStart = (firstYear / 10) * 10;
        extent.axisEnd = endYear + 1;
        extent.width = double(extent.axisEnd - extent.axisStart) + AxisLeft;
        const double D = extent.axisStart;

        addText(document, QStringLiteral("年表 - ") + title, 1, 0, 3, Gothic);
        // The width of a padded era date, for a row with a death date only.
        const QString noBirth = QStringLiteral("　　  　  　  　");
        for (int i = 0; i < order.size(); ++i) {
            const PersonData& p = persons[order[i]];
            // Rows hang below y = 0: the first covers -4 to 0, the second -8 to -4.
            const double y = -RowHeight * (i + 1);
            addFilledRect(document, 0, y, extent.width, RowHeight, i % 2 == 0 ? EvenRowColor : OddRowColor);
            CanvasEntity* name = addText(document, FullName(p), 2, y + 0.8, 2, Mincho);
            name->setColorIndex(p.sex == Sex::Male ? MaleColor : p.sex == Sex::Female ? FemaleColor : 0);
            if (p.birth.adDate > 0) {
                const double B = ChartYearPosition(p.birth.adDate);
                // Unless both the flag and a death date are there, the bar runs to the axis end.
                const double end =
                    p.deceased && p.death.adDate > 0 ? ChartYearPosition(p.death.adDate) : double(extent.axisEnd);
                addFilledRect(document, AxisLeft + B - D, y + 1, end - B, 2, BarColor);
            }
            // A stored death date is shown even without the deceased flag.
            if (p.birth.adDate > 0 || p.death.adDate > 0) {
                QString dates = p.birth.adDate > 0 ? calendar.ConvDateDataStr(p.birth, QStringLiteral("1")) : noBirth;
                dates += QStringLiteral(" - ");
                if (p.death.adDate > 0)
                    dates += calendar.ConvDateDataStr(p.death, QStringLiteral("1"));
                addText(document, dates, 31, y + 0.8, 2, Mincho);
            }
        }
        // Negative, as the rows go down from 0.
        extent.height = -RowHeight * double(order.size());
        document.addLine(QPointF(30, 0), QPointF(30, extent.height));
        document.addLine(QPointF(AxisLeft, 0), QPointF(AxisLeft, extent.height));
        for (int year = extent.axisStart; year <= extent.axisEnd; year += 10) {
            const double x = AxisLeft + (year - D);
            addText(document, QString::number(year), x - 2, 0, 2, Gothic);
            document.addLine(QPointF(x, 0), QPointF(x, extent.height));
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("年表"), e);
        return false;
    }
    return true;
}

ChartPrintPlan PlanChartPrint(double dblChartWidth, double dblChartHeight, const PrintSheet& paper) {
    ChartPrintPlan plan;
    // Adds just what the unprintable edge lacks of 10: an edge of 4 gives 6, one of 12 gives 0.
    for (int side = 0; side < 4; ++side)
        plan.offsets[side] = std::max(10, paper.unprintable[side]) - paper.unprintable[side];
    const int availableWidth = paper.width - plan.offsets[0] - plan.offsets[2];
    const int availableHeight = paper.height - plan.offsets[1] - plan.offsets[3];
    const double w = std::fabs(dblChartWidth);
    const double h = std::fabs(dblChartHeight);
    if (w <= availableWidth && h <= availableHeight) {
        plan.paperMm = 1;
        plan.drawingUnits = 1;
    } else if (h / availableHeight >= w / availableWidth) {
        // The side that overshoots more sets the scale, so the chart's other side fits too. The
        // extra 10 covers the window's 5 beyond each edge: a height of 400 with 277 available maps
        // 410 units to 277.
        plan.paperMm = availableHeight;
        plan.drawingUnits = h + 10;
    } else {
        plan.paperMm = availableWidth;
        plan.drawingUnits = w + 10;
    }
    plan.window[0] = -5;
    plan.window[1] = -h - 5;
    plan.window[2] = w + 5;
    plan.window[3] = 5;
    return plan;
}
