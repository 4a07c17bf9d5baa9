#include "platform/canvas/view/CanvasViewPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

// Paper by name (the B series is the Japanese one), orientation, and the
// settings value that carries them to another printer object.
TEST(CanvasViewPrinter, PaperOrientationAndSettingsTravel) {
    CanvasViewPrinter printer;
    struct Case {
        const char* name;
        QPageSize::PageSizeId id;
    } cases[] = {{"A4", QPageSize::A4}, {"a3", QPageSize::A3}, {"B5", QPageSize::JisB5}, {"B4", QPageSize::JisB4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(printer.selectPaper(QString::fromUtf8(c.name)));
        EXPECT_EQ(printer.device().pageLayout().pageSize().id(), c.id);
    }
    EXPECT_FALSE(printer.selectPaper(QStringLiteral("はがき大")));
    EXPECT_EQ(printer.device().pageLayout().pageSize().id(), QPageSize::JisB4) << "an unknown name changes nothing";

    printer.setOrientation(2);
    EXPECT_EQ(printer.orientation(), 2);
    printer.device().setCopyCount(3);
    CanvasViewPrinter other;
    other.setSettings(printer.settings());
    EXPECT_EQ(other.device().pageLayout().pageSize().id(), QPageSize::JisB4);
    EXPECT_EQ(other.orientation(), 2);
    EXPECT_EQ(other.device().copyCount(), 3);
    other.setSettings(QByteArray("not ours"));
    EXPECT_EQ(other.orientation(), 2) << "a foreign value changes nothing";
}

// The device measures: sheet size at the printer's resolution, and the
// printable area inside the sheet.
TEST(CanvasViewPrinter, DeviceCapsDescribeSheetAndPrintableArea) {
    CanvasViewPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setResolution(300);
    printer.selectPaper(QStringLiteral("A4"));
    printer.setOrientation(1);
    printer.device().setPageMargins(QMarginsF(5, 7, 5, 7), QPageLayout::Millimeter);
    using namespace CanvasDeviceCap;
    EXPECT_EQ(printer.deviceCaps(LogPixelsX), 300);
    EXPECT_EQ(printer.deviceCaps(LogPixelsY), 300);
    EXPECT_NEAR(printer.deviceCaps(PhysicalWidth), 210 / 25.4 * 300, 2);
    EXPECT_NEAR(printer.deviceCaps(PhysicalHeight), 297 / 25.4 * 300, 2);
    EXPECT_NEAR(printer.deviceCaps(PhysicalOffsetX), 5 / 25.4 * 300, 2);
    EXPECT_NEAR(printer.deviceCaps(PhysicalOffsetY), 7 / 25.4 * 300, 2);
    EXPECT_NEAR(printer.deviceCaps(HorzRes), 200 / 25.4 * 300, 2);
    EXPECT_NEAR(printer.deviceCaps(VertRes), 283 / 25.4 * 300, 2);
}

// One print is one job of one page under the job's name.
TEST(CanvasViewPrinter, PrintsWindowAsOneNamedJob) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    CanvasDocument doc;
    CanvasEntity* frame = doc.addRect({10, 10}, 50, 30);
    frame->setFillMode(1);
    frame->setFillColor(5);
    CanvasViewPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(path);
    printer.selectPaper(QStringLiteral("A4"));
    printer.setPrintScale(1, 1);
    printer.setMargins(10, 10, 10, 10);
    printer.setPrintWindow(0, 0, 190, 277);
    printer.setJobName(QStringLiteral("Family 1"));
    ASSERT_TRUE(printer.print(doc));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.contains("/Count 1")) << "one page";
    // The title is written in UTF-16 with its byte-order mark.
    const QString title = QStringLiteral("Family 1");
    QByteArray utf16("\xfe\xff", 2);
    for (QChar c : title)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xff);
    EXPECT_TRUE(pdf.contains("/Title (" + utf16 + ")")) << "the job's name is the document's title";
}
