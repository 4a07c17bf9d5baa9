#include "platform/canvas/view/CanvasViewPrinter.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasPdfCharacters.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/support/SmallDisk.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "support/FailuresSoFar.h"
#include "support/FileContent.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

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

namespace {

// The pages a PDF reader finds in the file; -1 when it refuses the file.
int pagesOf(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text a PDF reader finds in the file, without blanks.
QString textOf(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

// What one print into a PDF file did.
struct PdfPrint {
    bool printed = false; // returned true
    int error = 0;        // the RuntimeError's number, 0 when none
    QString why;
    int pagesPainted = 0;
};

// A diagram of two pages with a name, into the PDF file at path.
class PdfFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdfinfo not found: install poppler-utils";
        ASSERT_TRUE(m_dir.isValid());
        FileOps::setFaultPlan({});
    }
    void TearDown() override { FileOps::setFaultPlan({}); }

    static void fill(CanvasDocument& doc, const QString& name) {
        doc.addRect({20, 240}, 60, 20)->setFillMode(1);
        doc.addText(name, {25, 250}, 8)->setStyleName(QStringLiteral("MSMincho"));
        doc.addText(name, {230, 250}, 8)->setStyleName(QStringLiteral("MSGothic"));
    }
    PdfPrint print(const CanvasDocument& doc, const QString& path) {
        CanvasViewPrinter printer;
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(path);
        printer.selectPaper(QStringLiteral("A4"));
        printer.setPrintScale(1, 1);
        PdfPrint result;
        try {
            result.printed = printer.printPages(doc, {{0, 0, 210, 297}, {210, 0, 420, 297}},
                                               [&](int printed) { result.pagesPainted = printed; });
        } catch (const RuntimeError& e) {
            result.error = e.number();
            result.why = e.description();
        }
        EXPECT_EQ(printer.device().outputFileName(), path) << "the printer keeps the user's file name";
        return result;
    }

    QTemporaryDir m_dir;
};

struct NameCase {
    const char* what;
    const char16_t* name;
};
const NameCase PdfNames[] = {{"plain", u"山田太郎"}, {"beyond the plane", u"𠮷田𡈽子"}};

} // namespace

// A fault at each file operation of a print into a PDF file, for a plain
// diagram and one with characters beyond the basic plane: either printed,
// the file whole (a reader finds both pages and the name), or told with the
// file's name and the earlier file of that name byte for byte; never a
// temporary file left. A crash at each point leaves the earlier file or the
// new one, and its temporary goes with the next print of that file.
TEST_F(PdfFileTest, WholeOrToldAtEveryFault) {
    const QString path = m_dir.filePath(QStringLiteral("家系図.pdf"));
    const QByteArray earlier = "%PDF-1.4 the user's earlier file";
    for (const NameCase& c : PdfNames) {
        const QString name = QString::fromUtf16(c.name);
        CanvasDocument doc;
        fill(doc, name);
        int tried = 0, whole = 0, told = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(testing::Message() << c.what << ", point " << point);
            const int failuresBefore = FailuresSoFar();
            putContent(path, earlier);
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({point, false});
            const PdfPrint result = print(doc, path);
            const bool fired = FileOps::operationCount() >= point;
            FileOps::setFaultPlan({});
            EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("家系図.pdf")});
            if (result.printed) {
                EXPECT_EQ(result.error, 0);
                EXPECT_EQ(pagesOf(path), 2);
                EXPECT_TRUE(textOf(path).contains(name)) << textOf(path).toStdString();
            } else {
                EXPECT_TRUE(fired) << "failed without a fault";
                EXPECT_NE(result.error, 0) << "a failure is told";
                EXPECT_TRUE(result.why.contains(path)) << result.why.toStdString();
                EXPECT_TRUE(result.why.contains(QStringLiteral("以前のファイルは変更されていません")))
                    << result.why.toStdString();
                EXPECT_EQ(contentOf(path), earlier);
            }
            if (!fired)
                break;
            ++tried;
            (result.printed ? whole : told) += FailuresSoFar() == failuresBefore;

            putContent(path, earlier);
            EXPECT_EQ(exitCodeOfChild([&] {
                          FileOps::resetOperationCount();
                          FileOps::setFaultPlan({point, true});
                          print(doc, path);
                      }),
                      86);
            const QByteArray left = contentOf(path);
            EXPECT_TRUE(left == earlier || CanvasPdfCharacters::isWhole(left)) << "a crash leaves a cut file";
            EXPECT_TRUE(print(doc, path).printed);
            EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("家系図.pdf")});
        }
        EXPECT_GE(tried, 4) << "write, file sync, rename, folder sync";
        std::printf("PDF file, %s: %d fault points tried, %d whole, %d told right\n", c.what, tried, whole, told);
    }
}

// A real full disk with little or no room: the print is either done with
// the whole file, or told as a full disk naming the file, with the earlier
// file as it was and nothing else left.
TEST_F(PdfFileTest, FullDiskKeepsTheEarlierFile) {
    const QString folder = m_dir.filePath(QStringLiteral("small"));
    for (const NameCase& c : PdfNames) {
        CanvasDocument doc;
        fill(doc, QString::fromUtf16(c.name));
        for (int freeKb : {0, 8, 20, 1000}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << freeKb << " KB free");
            SmallDisk disk(folder, "size=1m");
            if (!disk.ready())
                GTEST_SKIP() << disk.whyNot().toStdString();
            const QString path = disk.filePath(QStringLiteral("家系図.pdf"));
            const QByteArray earlier = "%PDF-1.4 the user's earlier file";
            putContent(path, earlier);
            disk.fill();
            QFile filler(disk.filePath(QStringLiteral("filler")));
            filler.resize(std::max<qint64>(0, filler.size() - qint64(freeKb) * 1024));
            const PdfPrint result = print(doc, path);
            if (result.printed) {
                EXPECT_EQ(pagesOf(path), 2);
            } else {
                EXPECT_EQ(result.error, ErrorNumber::DiskFull);
                EXPECT_TRUE(result.why.contains(path)) << result.why.toStdString();
                EXPECT_TRUE(result.why.contains(QStringLiteral("以前のファイルは変更されていません")))
                    << result.why.toStdString();
                EXPECT_EQ(contentOf(path), earlier);
            }
            if (freeKb == 0 || freeKb == 1000) {
                EXPECT_EQ(result.printed, freeKb == 1000);
            }
            EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("filler"), QStringLiteral("家系図.pdf")}));
        }
    }
}

// The PDF writer drops a refused write without a word. With its writes
// refused past a file size limit (as when memory runs short), at every size
// up to the whole file and beyond: the print is done with the file whole, or
// told naming the file, with the cause, and saying that the earlier file of
// that name is unchanged, which it is byte for byte; nothing else is left.
TEST_F(PdfFileTest, WriterFailuresAreToldWithTheCause) {
    const QString path = m_dir.filePath(QStringLiteral("家系図.pdf"));
    const QByteArray earlier = "%PDF-1.4 the user's earlier file";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString report = elsewhere.filePath(QStringLiteral("report"));
    for (const NameCase& c : PdfNames) {
        CanvasDocument doc;
        fill(doc, QString::fromUtf16(c.name));
        int tried = 0, whole = 0, told = 0;
        // Every kilobyte through the size of the writer's file and of the
        // whole one, then ample room.
        std::vector<int> limits;
        for (int bytes = 0; bytes <= 16 * 1024; bytes += 1024)
            limits.push_back(bytes);
        limits.push_back(4096 * 1024);
        for (const int limitBytes : limits) {
            SCOPED_TRACE(testing::Message() << c.what << ", writes refused past " << limitBytes << " bytes");
            const int failuresBefore = FailuresSoFar();
            putContent(path, earlier);
            QFile::remove(report);
            // In a child, since the limit holds for the whole process.
            ASSERT_EQ(exitCodeOfChild([&] {
                          std::signal(SIGXFSZ, SIG_IGN);
                          rlimit limit{};
                          ::getrlimit(RLIMIT_FSIZE, &limit);
                          const rlim_t unlimited = limit.rlim_cur;
                          limit.rlim_cur = rlim_t(limitBytes);
                          ::setrlimit(RLIMIT_FSIZE, &limit);
                          const PdfPrint result = print(doc, path);
                          limit.rlim_cur = unlimited;
                          ::setrlimit(RLIMIT_FSIZE, &limit);
                          putContent(report, QStringLiteral("%1\n%2\n%3")
                                                 .arg(result.printed)
                                                 .arg(result.error)
                                                 .arg(result.why)
                                                 .toUtf8());
                      }),
                      0);
            const QStringList said = QString::fromUtf8(contentOf(report)).split(u'\n');
            ASSERT_GE(said.size(), 3);
            const bool printed = said[0] == QStringLiteral("1");
            const QString why = said.mid(2).join(u'\n');
            EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("家系図.pdf")});
            if (printed) {
                EXPECT_EQ(pagesOf(path), 2);
            } else {
                EXPECT_NE(said[1].toInt(), 0);
                EXPECT_TRUE(why.contains(path)) << why.toStdString();
                EXPECT_TRUE(why.contains(QStringLiteral("大きすぎ"))) << "no cause: " << why.toStdString();
                EXPECT_TRUE(why.contains(QStringLiteral("以前のファイルは変更されていません"))) << why.toStdString();
                EXPECT_EQ(contentOf(path), earlier);
            }
            ++tried;
            (printed ? whole : told) += FailuresSoFar() == failuresBefore;
        }
        EXPECT_GT(whole, 0) << "no limit left room for the file";
        EXPECT_GT(told, 0) << "no limit refused the writer";
        std::printf("PDF file, %s: %d size limits tried, %d whole, %d told right\n", c.what, tried, whole, told);
    }
}

// A failure while the pages are painted, with no refusal of the file in
// memory behind it, is told in the painter's own words, naming the file and
// saying that the earlier file is unchanged.
TEST_F(PdfFileTest, APaintersFailureKeepsItsWords) {
    const QString path = m_dir.filePath(QStringLiteral("家系図.pdf"));
    const QByteArray earlier = "%PDF-1.4 the user's earlier file";
    putContent(path, earlier);
    CanvasDocument doc;
    fill(doc, QStringLiteral("山田"));
    CanvasViewPrinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(path);
    const QString painterWords = QStringLiteral("印刷が途中で失敗しました。(家系図)");
    QString why;
    try {
        printer.printPages(doc, {{0, 0, 210, 297}, {210, 0, 420, 297}}, [&](int printed) {
            if (printed == 1)
                throw RuntimeError(ErrorNumber::PrinterError, painterWords);
        });
    } catch (const RuntimeError& e) {
        why = e.description();
    }
    EXPECT_TRUE(why.contains(path)) << why.toStdString();
    EXPECT_TRUE(why.contains(painterWords)) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("以前のファイルは変更されていません"))) << why.toStdString();
    EXPECT_EQ(contentOf(path), earlier);
    EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("家系図.pdf")});
}

// A read-only PDF file of the user's is not replaced: refused by name,
// before a page is painted.
TEST_F(PdfFileTest, ReadOnlyFileIsRefused) {
    const QString path = m_dir.filePath(QStringLiteral("提出済み.pdf"));
    putContent(path, "%PDF-1.4 handed in");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    CanvasDocument doc;
    fill(doc, QStringLiteral("山田"));
    const PdfPrint result = print(doc, path);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(result.why.contains(path) && result.why.contains(QStringLiteral("読み取り専用"))) << result.why.toStdString();
    EXPECT_EQ(contentOf(path), "%PDF-1.4 handed in");
    EXPECT_EQ(result.pagesPainted, 0) << "the user waited for the pages to be painted";
}
