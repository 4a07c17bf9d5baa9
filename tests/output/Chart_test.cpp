// The timeline chart: the drawing of a few families, the print plan, and a
// real print to PDF. With QUORVANE_SCREENSHOTS set to a folder, a picture of
// the window and the printed PDF (and PNG pages when pdftoppm is present) go
// there.
#include "output/ChartDrawing.h"
#include "output/frmDgChart.h"

#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/canvas/view/CanvasViewPrinter.h"
#include "platform/core/Clock.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    ADDate birth;
    bool deceased;
    ADDate death;
    uint8_t sex;
    bool decedent;
};

QVector<PersonData> Persons(std::initializer_list<Row> rows, const CCalendar& calendar) {
    QVector<PersonData> persons;
    int id = 0;
    for (const Row& r : rows) {
        PersonData p;
        p.id = ++id;
        p.surname = QStringLiteral("山田");
        p.givenName = QString::fromUtf8(r.name);
        calendar.ConvADDateToEra(r.birth, p.birth);
        calendar.ConvADDateToEra(r.death, p.death);
        p.deceased = r.deceased;
        p.sex = r.sex;
        p.isDecedent = r.decedent;
        persons.push_back(p);
    }
    return persons;
}

std::vector<const CanvasEntity*> Of(const CanvasDocument& doc, CanvasEntityKind kind) {
    std::vector<const CanvasEntity*> found;
    for (const CanvasEntity* e : doc.entities())
        if (e->kind() == kind)
            found.push_back(e);
    return found;
}

std::vector<const CanvasEntity*> Bars(const CanvasDocument& doc) {
    std::vector<const CanvasEntity*> bars;
    for (const CanvasEntity* e : Of(doc, CanvasEntityKind::Rect))
        if (e->fillColor() == 145)
            bars.push_back(e);
    return bars;
}

QStringList Texts(const CanvasDocument& doc) {
    QStringList texts;
    for (const CanvasEntity* e : Of(doc, CanvasEntityKind::Text))
        texts << e->text();
    return texts;
}

class ChartTest : public ::testing::Test {
protected:
    CCalendar calendar;
    CanvasDocument doc;
    ChartExtent extent;
};

TEST(ChartYearPosition, MonthAndDayAsANumber) {
    EXPECT_DOUBLE_EQ(ChartYearPosition(19500101), 1950.0);
    EXPECT_DOUBLE_EQ(ChartYearPosition(19501231), 1950.0 + 1130.0 / 1131.0);
    EXPECT_DOUBLE_EQ(ChartYearPosition(19500000), 1950.0 - 101.0 / 1131.0);
}

TEST_F(ChartTest, NoPersonsDrawsNothing) {
    EXPECT_FALSE(DgDrawChart(doc, {}, calendar, 2020, extent));
    EXPECT_EQ(doc.entityCount(), 0);
    const ChartPrintPlan plan = PlanChartPrint(extent.width, extent.height, PrintSheet{297, 210, {4, 4, 4, 4}});
    EXPECT_EQ(plan.paperMm, 1);
    EXPECT_EQ(plan.drawingUnits, 1);
    EXPECT_EQ(std::vector<double>(plan.window, plan.window + 4), (std::vector<double>{-5, -5, 5, 5}));
}

// No birth dates: the axis starts at year 0 with a mark each decade, no bars;
// a death date without the flag is shown but moves nothing.
TEST_F(ChartTest, NoBirthDates) {
    const auto persons = Persons({{"甲", 0, false, 19900101, 1, false}, {"乙", 0, true, 0, 2, false}}, calendar);
    ASSERT_TRUE(DgDrawChart(doc, persons, calendar, 2020, extent));
    EXPECT_EQ(extent.axisStart, 0);
    EXPECT_EQ(extent.axisEnd, 2021);
    EXPECT_DOUBLE_EQ(extent.width, 2021 + 75);
    EXPECT_DOUBLE_EQ(extent.height, -8);
    EXPECT_TRUE(Bars(doc).empty());
    const QStringList texts = Texts(doc);
    EXPECT_EQ(texts[0], QStringLiteral("年表 - 山田　甲"));
    EXPECT_TRUE(texts.contains(QStringLiteral("2020")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0")));
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^\\d+$"))).size(), 203); // 0, 10 … 2020
    const QString blank = QStringLiteral("　　  　  　  　");
    EXPECT_TRUE(texts.contains(blank + QStringLiteral(" - ") +
                               calendar.ConvDateDataStr(persons[0].death, QStringLiteral("1"))));
    EXPECT_FALSE(texts.filter(QStringLiteral("乙")).isEmpty());
    EXPECT_EQ(texts.filter(QStringLiteral(" - ")).size(), 2) << "乙 has no date line";
}

// Rows in exchange-sort order (C, B, A), the title from the last decedent,
// name colours, row shading and the bars of the living, the deceased and the
// deceased without a date.
TEST_F(ChartTest, RowsAndBars) {
    const auto persons = Persons({{"A", 19500101, false, 0, 1, true},
                                  {"B", 19500101, true, 0, 2, false},
                                  {"C", 19400701, true, 20000101, 0, true}},
                                 calendar);
    ASSERT_TRUE(DgDrawChart(doc, persons, calendar, 2020, extent));
    EXPECT_EQ(extent.axisStart, 1940);
    EXPECT_EQ(extent.axisEnd, 2021);
    EXPECT_DOUBLE_EQ(extent.width, 81 + 75);

    std::vector<QString> names;
    for (const CanvasEntity* e : Of(doc, CanvasEntityKind::Text))
        if (e->insertionPoint().x() == 2)
            names.push_back(e->text() + QString::number(e->colorIndex()));
    EXPECT_EQ(names, (std::vector<QString>{"山田　C0", "山田　B12", "山田　A172"}));
    EXPECT_EQ(Texts(doc)[0], QStringLiteral("年表 - 山田　A"));

    std::vector<int> shades;
    for (const CanvasEntity* e : Of(doc, CanvasEntityKind::Rect))
        if (e->fillColor() != 145)
            shades.push_back(e->fillColor());
    EXPECT_EQ(shades, (std::vector<int>{255, 254, 255}));

    const auto bars = Bars(doc);
    ASSERT_EQ(bars.size(), 3u);
    const double c = ChartYearPosition(19400701), a = 1950;
    // C: birth to death; B (deceased, no date) and A (living): to the axis end.
    EXPECT_DOUBLE_EQ(bars[0]->insertionPoint().x(), 75 + c - 1940);
    EXPECT_DOUBLE_EQ(bars[0]->insertionPoint().y(), -4 + 1);
    EXPECT_DOUBLE_EQ(bars[0]->width(), 2000 - c);
    EXPECT_DOUBLE_EQ(bars[1]->width(), 2021 - a);
    EXPECT_DOUBLE_EQ(bars[2]->width(), 2021 - a);
    EXPECT_DOUBLE_EQ(bars[2]->insertionPoint().x() + bars[2]->width(), extent.width);
    EXPECT_DOUBLE_EQ(bars[2]->insertionPoint().y(), -12 + 1);
}

TEST_F(ChartTest, AxisEnd) {
    const struct {
        int currentYear;
        ADDate death;
        bool deceased;
        int axisEnd;
    } cases[] = {
        {2005, 0, false, 2012},        // the clock before 2011
        {2020, 20300101, true, 2031},  // a death after this year
        {2020, 20300101, false, 2021}, // unflagged: not moving the axis
    };
    for (const auto& k : cases) {
        CanvasDocument d;
        ChartExtent e;
        ASSERT_TRUE(DgDrawChart(d, Persons({{"A", 19500101, k.deceased, k.death, 0, false}}, calendar), calendar,
                                k.currentYear, e));
        EXPECT_EQ(e.axisEnd, k.axisEnd) << k.currentYear << " " << k.death;
    }
}

TEST(ChartPrintPlan, FitAndScale) {
    // A4 landscape, 4 mm unprintable (offsets 6) and one side of 12 (offset
    // 0): the available area is 297 − 12 by 210 − 6.
    const PrintSheet paper{297, 210, {4, 12, 4, 4}};
    const struct {
        double w, h;
        double paperMm, drawingUnits;
    } cases[] = {
        {285, 204, 1, 1},         // exactly the available 285 × 204
        {285.5, 100, 285, 295.5}, // too wide
        {100, 204.5, 204, 214.5}, // too tall
        {600, 400, 285, 610},     // both; width the tighter
        {400, 600, 204, 610},     // both; height the tighter
    };
    for (const auto& k : cases) {
        const ChartPrintPlan plan = PlanChartPrint(k.w, -k.h, paper);
        EXPECT_EQ(std::vector<int>(plan.offsets, plan.offsets + 4), (std::vector<int>{6, 0, 6, 6}));
        EXPECT_DOUBLE_EQ(plan.paperMm, k.paperMm) << k.w << "x" << k.h;
        EXPECT_DOUBLE_EQ(plan.drawingUnits, k.drawingUnits) << k.w << "x" << k.h;
        EXPECT_EQ(std::vector<double>(plan.window, plan.window + 4), (std::vector<double>{-5, -k.h - 5, k.w + 5, 5}));
    }
}

class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixedToday(QDate(2020, 6, 1)); }
    void TearDown() override { Clock::setFixedToday(QDate()); }
    CCalendar calendar;
    CPerson store;

    void fill() {
        for (const PersonData& p : Persons({{"太郎", 19300405, true, 20150101, 1, true},
                                            {"花子", 19330707, false, 0, 2, false},
                                            {"一郎", 19550505, false, 0, 1, false},
                                            {"次郎", 0, true, 19800101, 1, false}},
                                           calendar)) {
            PersonData copy = p;
            copy.id = 0;
            store.AddPersonData(copy);
        }
    }
};

// No printer: the warning and no dialog; the first print presets A4
// landscape; cancelling prints nothing; a print to PDF writes the file under
// the job name.
TEST_F(ChartWindowTest, PrintsToPdf) {
    fill();
    ScriptedUi ui;
    frmDgChart window(store, calendar);
    window.SetMapName(QStringLiteral("山田家"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("年表"));
    EXPECT_EQ(window.Extent().axisEnd, 2021);

    ui.answer(MsgResult::OK);
    EXPECT_FALSE(window.PrintOut());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("プリンタドライバーをインストールしてください。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(ui.printDialogCount(), 0);

    ui.setInstalledPrinters({QStringLiteral("PDF")});
    ui.answerPrintDialog(false);
    EXPECT_FALSE(window.PrintOut());
    EXPECT_EQ(window.Printer().orientation(), 2);

    QTemporaryDir dir;
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    const QString pdf = QDir(folder.isEmpty() ? dir.path() : folder).filePath(QStringLiteral("frmDgChart.pdf"));
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QFile::remove(pdf);
    window.Printer().setOrientation(1); // what the dialog chose: kept from now on
    window.Printer().device().setOutputFormat(QPrinter::PdfFormat);
    window.Printer().device().setOutputFileName(pdf);
    ui.answerPrintDialog(true);
    EXPECT_TRUE(window.PrintOut());
    EXPECT_EQ(window.Printer().orientation(), 1) << "A4 landscape only before the first print";
    EXPECT_EQ(window.Printer().jobName(), QStringLiteral("年表-山田家"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    if (!folder.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                           QDir(folder).filePath(QStringLiteral("frmDgChart_print"))});
}

// The window shows the chart from its upper-left corner; the wheel never zooms.
TEST_F(ChartWindowTest, WindowViewAndWheel) {
    fill();
    frmDgChart window(store, calendar);
    window.show();
    QApplication::processEvents();
    CanvasView& view = *window.VDStd1;
    const double height = view.viewHeight();
    EXPECT_NEAR(height, view.height() * 0.18, 1e-9);
    EXPECT_NEAR(view.viewCenter().y(), 5 - height / 2, 1e-9);
    const QPointF at(view.width() / 2.0, view.height() / 2.0);
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(view.viewHeight(), height);

    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QStringLiteral("frmDgChart.png")));
    }
    window.cmdExit->click();
    EXPECT_FALSE(window.isVisible());
}

// Esc closes the chart as 閉じる does, wherever the focus is in it (the
// chart's view included).
TEST_F(ChartWindowTest, EscapeCloses) {
    fill();
    frmDgChart window(store, calendar);
    for (QWidget* focus : std::initializer_list<QWidget*>{window.VDStd1, window.cmdPrint, window.cmdExit}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        window.show();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
