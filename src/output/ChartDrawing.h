#pragma once
// The timeline chart's drawing and its print geometry, apart from the window
// so that both can be checked without one.
#include "model/FamilyRecords.h"
#include "output/PrintDevice.h"

#include <QVector>

class CanvasDocument;
class CCalendar;

// Where a year position lies on the chart's axis: (d \ 10000) + ((d mod
// 10000) − 101) / 1131, so 1 January of year Y is Y; month and day are taken
// as the number MMDD, not as a day count.
double ChartYearPosition(ADDate lngDate);

struct ChartExtent {
    double width = 0;  // axis end − axis start + 75
    double height = 0; // −4 × the number of persons
    int axisStart = 0; // the first decade
    int axisEnd = 0;   // the end year + 1
};

// Draws the chart of the persons (in store order) into document: the title,
// one row per person ordered by birth, the rules and decade marks. The axis
// ends a year after intCurrentYear (at least 2011) or after the latest death
// of a person flagged deceased. Without persons nothing is drawn and the
// result is False. A run-time error shows the box titled "年表" and stops the
// drawing where it was.
bool DgDrawChart(CanvasDocument& document, const QVector<PersonData>& persons, const CCalendar& calendar,
                 int intCurrentYear, ChartExtent& extent);

// How the whole chart goes on one sheet.
struct ChartPrintPlan {
    int offsets[4] = {0, 0, 0, 0};   // margin − unprintable margin: left, top, right, bottom
    double paperMm = 1;              // print scale: paperMm paper millimetres ...
    double drawingUnits = 1;         // ... for drawingUnits drawing units
    double window[4] = {0, 0, 0, 0}; // x1, y1, x2, y2 of the printed region
};

// Margins of 10 mm raised to the unprintable ones; the chart is never
// enlarged, else fitted to the available area with a border of 5 on each side.
ChartPrintPlan PlanChartPrint(double dblChartWidth, double dblChartHeight, const PrintSheet& paper);
