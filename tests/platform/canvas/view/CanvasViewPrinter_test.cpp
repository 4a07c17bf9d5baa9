#include "platform/canvas/view/CanvasViewPrinter.h"

#include "platform/canvas/CanvasEntity.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// Characters beyond the basic plane (𠮷 that the IPA faces lack and IPAmj
// Mincho draws, 𡈽 that they have) are text of the PDF file, in their
// place among the others, in either writing direction and over two pages,
// so that a name can be searched for and copied.
TEST(CanvasViewPrinter, RegisterCharactersAreTextOfThePdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.pdf"));
    CanvasDocument doc;
    const struct {
        const char16_t* text;
        const char* style;
        double x, y;
    } texts[] = {
        {u"𠮷田太郎", "MSMincho", 20, 250},
        {u"山田𡈽子", "MSGothic", 20, 200},
        {u"𠮷野𡈽", "VMSMincho", 150, 250},
        {u"𡈽𠮷次郎", "MSGothic", 210 + 20, 250}, // the second page
    };
    for (const auto& t : texts) {
        CanvasEntity* text = doc.addText(QString::fromUtf16(t.text), {t.x, t.y}, 8);
        text->setStyleName(QString::fromLatin1(t.style));
        if (QByteArray(t.style).startsWith('V'))
            text->setRotation(1.5 * 3.14159265358979323846);
    }
    CanvasViewPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(path);
    printer.selectPaper(QStringLiteral("A4"));
    printer.setPrintScale(1, 1);
    printer.setMargins(0, 0, 0, 0);
    ASSERT_TRUE(printer.printPages(doc, {{0, 0, 210, 297}, {210, 0, 420, 297}}));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForStarted())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const char16_t* expected : {u"𠮷田太郎", u"山田𡈽子", u"𠮷野𡈽", u"𡈽𠮷次郎"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected))) << text.toStdString();
    // Nothing found twice: the characters drawn to number them lie off the page.
    EXPECT_EQ(text.count(QString::fromUtf16(u"𠮷")), 3) << text.toStdString();
}
