// Printing the preview's pages through a recording printer that measures
// like a real one with unprintable edges: job names and windows, the fit
// question, centring on a larger sheet, margins against the unprintable
// edges, the printer memory, the weights of the print drawing, the refusals;
// and a real print into a PDF file, looked at page by page.
#include "output/PrintOut.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/core/FileOps.h"
#include "platform/core/support/SmallDisk.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// A printer at 600 dpi whose sheet and unprintable edges are given in
// millimetres; it records what it was told and every job.
class RecordingPrinter : public PrintDevice {
public:
    struct Job {
        QString name;
        std::vector<CanvasBox> windows;
        std::array<int, 4> margins;
        double scale;
    };
    double sheetWidth = 210, sheetHeight = 297;
    double edgeLeft = 0, edgeTop = 0, edgeRight = 0, edgeBottom = 0;
    bool confirm = true;
    bool pdf = false;
    bool failJobs = false;
    std::function<void()> duringJob; // runs inside each job, e.g. to look at the drawing
    std::function<void()> afterPage; // runs after each page a job has told of

    QString name = QStringLiteral("Office");
    QByteArray currentSettings = "default";
    QString paper;
    int orientation = 0;
    int dialogs = 0;
    std::array<int, 4> margins{};
    double scale = 0;
    bool switches[2] = {false, true};
    std::vector<Job> jobs;

    QString printerName() const override { return name; }
    void setPrinterName(const QString& n) override { name = n; }
    QByteArray settings() const override { return currentSettings; }
    void setSettings(const QByteArray& s) override { currentSettings = s; }
    bool selectPaper(const QString& p) override {
        paper = p;
        return true;
    }
    void setOrientation(int o) override { orientation = o; }
    bool askUser(QWidget*) override {
        ++dialogs;
        return confirm;
    }
    bool printsToPdf() const override { return pdf; }
    int deviceCaps(int index) const override {
        const double px = 600 / 25.4;
        switch (index) {
        case CanvasDeviceCap::LogPixelsX:
        case CanvasDeviceCap::LogPixelsY:
            return 600;
        case CanvasDeviceCap::PhysicalWidth:
            return int(sheetWidth * px);
        case CanvasDeviceCap::PhysicalHeight:
            return int(sheetHeight * px);
        case CanvasDeviceCap::PhysicalOffsetX:
            return int(edgeLeft * px);
        case CanvasDeviceCap::PhysicalOffsetY:
            return int(edgeTop * px);
        case CanvasDeviceCap::HorzRes:
            return int((sheetWidth - edgeLeft - edgeRight) * px);
        case CanvasDeviceCap::VertRes:
            return int((sheetHeight - edgeTop - edgeBottom) * px);
        default:
            return 0;
        }
    }
    void setPrintScale(double paperMm, double drawingUnits) override { scale = paperMm / drawingUnits; }
    void setMargins(int l, int t, int r, int b) override { margins = {l, t, r, b}; }
    void setSwitches(bool first, bool second) override {
        switches[0] = first;
        switches[1] = second;
    }
    bool print(const CanvasDocument&, const std::vector<CanvasBox>& windows, const QString& jobName,
               const std::function<void(int printed)>& pagePrinted) override {
        if (duringJob)
            duringJob();
        if (failJobs)
            return false;
        jobs.push_back({jobName, windows, margins, scale});
        for (size_t i = 0; i < windows.size(); ++i) {
            pagePrinted(int(i) + 1);
            if (afterPage)
                afterPage();
        }
        return true;
    }
};

// across x 1 A4 portrait pages at scale 1, margins 10 all round.
std::unique_ptr<PrintPreviewState> Pages(int count, const QString& title = QStringLiteral("山田家")) {
    auto state = std::make_unique<PrintPreviewState>();
    PrintPreviewState& s = *state;
    for (int i = 0; i < count; ++i)
        s.pages.push_back({210.0 * i, 0, 210.0 * (i + 1), 297});
    s.flags.assign(s.pages.size(), 0);
    s.pageCount = int16_t(count);
    s.title = title;
    s.paperName = QStringLiteral("A4");
    return state;
}

class PrintOutTest : public testing::Test {
protected:
    void SetUp() override { ui.setInstalledPrinters({QStringLiteral("Office")}); }
    bool print(PrintPreviewState& s) { return PrintOut(s, printer, memory, nullptr); }

    ScriptedUi ui;
    RecordingPrinter printer;
    PrinterMemory memory;
};

} // namespace

// Pages left out are skipped but the printed ones are numbered on; one page
// keeps the bare name, an unnamed diagram gets the default name.
TEST_F(PrintOutTest, OneJobPerPrintedPage) {
    auto threeOwner = Pages(3);
    PrintPreviewState& three = *threeOwner;
    three.flags[1] = 2;
    ASSERT_TRUE(print(three));
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[0].name, QStringLiteral("山田家 #1"));
    EXPECT_EQ(printer.jobs[1].name, QStringLiteral("山田家 #2"));
    ASSERT_EQ(printer.jobs[1].windows.size(), 1u);
    EXPECT_DOUBLE_EQ(printer.jobs[1].windows[0].minX, 420 + 10) << "the third page";
    EXPECT_EQ(printer.paper, QStringLiteral("A4"));
    EXPECT_EQ(printer.orientation, 1);
    EXPECT_EQ(printer.scale, 1.0);
    EXPECT_TRUE(printer.switches[0]);
    EXPECT_FALSE(printer.switches[1]);

    const struct {
        QString title, job;
    } names[] = {{QStringLiteral("山田家"), QStringLiteral("山田家")}, {QString(), QStringLiteral("相続関係説明図")}};
    for (const auto& n : names) {
        printer.jobs.clear();
        auto oneOwner = Pages(1, n.title);
        PrintPreviewState& one = *oneOwner;
        ASSERT_TRUE(print(one));
        ASSERT_EQ(printer.jobs.size(), 1u);
        EXPECT_EQ(printer.jobs[0].name, n.job);
    }
}

// A PDF file takes all printed pages in one job named after the diagram.
TEST_F(PrintOutTest, PdfFileIsOneJobOfAllPages) {
    printer.pdf = true;
    auto threeOwner = Pages(3);
    PrintPreviewState& three = *threeOwner;
    three.flags[1] = 1;
    ASSERT_TRUE(print(three));
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].name, QStringLiteral("山田家"));
    ASSERT_EQ(printer.jobs[0].windows.size(), 2u);
    EXPECT_DOUBLE_EQ(printer.jobs[0].windows[1].minX, 430);
    EXPECT_TRUE(memory.remembered);
    EXPECT_TRUE(memory.name.isEmpty()) << "a file run remembers no printer name";
}

// A print of two pages or more shows how many pages are done, page by page,
// to a file (one job) or a printer (a job a page), in a dialog that offers
// no cancel (a file stopped halfway would be half a PDF) and closes with the
// last page; one page shows none.
TEST_F(PrintOutTest, ProgressPageByPage) {
    const struct {
        bool pdf;
        int pages;
        std::vector<int> shown; // the dialog's value after each page it is still open
    } cases[] = {
        {true, 3, {1, 2}},
        {false, 3, {1, 2}},
        {true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdf ? "file" : "printer");
        printer.pdf = c.pdf;
        std::vector<int> shown;
        int dialogs = 0;
        printer.afterPage = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(w);
                if (!progress || !progress->isVisible())
                    continue;
                ++dialogs;
                shown.push_back(progress->value());
                EXPECT_EQ(progress->maximum(), c.pages);
                EXPECT_FALSE(progress->findChild<QPushButton*>()) << "no cancel button";
            }
        };
        auto pages = Pages(c.pages);
        ASSERT_TRUE(print(*pages));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialogs, int(c.shown.size())) << "one dialog at a time";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "closed after the print";
    }
    printer.afterPage = nullptr;
}

// Window margins (drawing units inside the page) and printer margins (from
// the printable area) for the Part's cases, at scale 1 and 0.5.
TEST_F(PrintOutTest, MarginsAgainstSheetAndEdges) {
    const struct {
        const char* what;
        double sheetWidth, edgeLeft, edgeRight, edgeBottom;
        int marginLeft, marginTop, marginRight, marginBottom;
        double scale;
        std::array<int, 4> window;  // left, top, right, bottom in paper mm
        std::array<int, 4> printer; // as handed to the printer
    } cases[] = {
        // The printer's right and bottom margins are a millimetre less; the
        // window still ends at the page's margins, where the relation lines
        // are cut, so that no strip of a box shows beyond them.
        {"printer's right and bottom a millimetre less",
         210,
         0,
         0,
         0,
         10,
         10,
         10,
         10,
         1,
         {10, 10, 10, 10},
         {10, 10, 9, 9}},
        {"zero stays zero", 210, 0, 0, 0, 0, 0, 0, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"centred on a wider sheet", 216, 0, 0, 0, 10, 10, 10, 10, 1, {10, 10, 10, 10}, {13, 10, 12, 9}},
        {"unprintable edge wins", 210, 5, 0, 0, 3, 10, 10, 10, 1, {5, 10, 10, 10}, {0, 10, 9, 9}},
        {"edge at half scale", 210, 5, 0, 0, 3, 10, 10, 10, 0.5, {5, 10, 10, 10}, {0, 10, 9, 9}},
        {"right edge larger than margin", 210, 0, 12, 4, 10, 10, 10, 2, 1, {10, 10, 12, 4}, {10, 10, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printer = RecordingPrinter();
        printer.sheetWidth = c.sheetWidth;
        printer.edgeLeft = c.edgeLeft;
        printer.edgeRight = c.edgeRight;
        printer.edgeBottom = c.edgeBottom;
        auto sOwner = Pages(1);
        PrintPreviewState& s = *sOwner;
        // A page of 210 x 297 paper millimetres at every scale.
        s.pages[0] = {0, 0, 210 / c.scale, 297 / c.scale};
        s.scale = c.scale;
        s.margins.left = int16_t(c.marginLeft);
        s.margins.top = int16_t(c.marginTop);
        s.margins.right = int16_t(c.marginRight);
        s.margins.bottom = int16_t(c.marginBottom);
        ASSERT_TRUE(print(s));
        ASSERT_EQ(printer.jobs.size(), 1u);
        const CanvasBox w = printer.jobs[0].windows[0];
        EXPECT_NEAR(w.minX, c.window[0] / c.scale, 1e-9);
        EXPECT_NEAR(w.maxY, 297 / c.scale - c.window[1] / c.scale, 1e-9);
        EXPECT_NEAR(w.maxX, 210 / c.scale - c.window[2] / c.scale, 1e-9);
        EXPECT_NEAR(w.minY, c.window[3] / c.scale, 1e-9);
        EXPECT_EQ(printer.jobs[0].margins, c.printer);
        EXPECT_DOUBLE_EQ(printer.jobs[0].scale, c.scale);
    }
}

// The statutory list's title stays inside the printed window.
TEST_F(PrintOutTest, StatutoryTitleInsideTheWindow) {
    auto sOwner = Pages(1);
    PrintPreviewState& s = *sOwner;
    s.figureType = 1;
    s.margins.top = 31;
    s.margins.titlePosition = 25;
    ASSERT_TRUE(print(s));
    EXPECT_DOUBLE_EQ(printer.jobs[0].windows[0].maxY, 297 - 24);
    EXPECT_EQ(printer.jobs[0].margins[1], 24);
}

// 1 mm too large prints without asking; 2 mm asks, and No prints nothing
// and remembers nothing.
TEST_F(PrintOutTest, FitQuestion) {
    const struct {
        double sheetHeight;
        bool asked;
        MsgResult answer;
        bool printed;
    } cases[] = {
        {296, false, MsgResult::Yes, true},
        {295, true, MsgResult::No, false},
        {295, true, MsgResult::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheetHeight);
        printer = RecordingPrinter();
        memory = {};
        printer.sheetHeight = c.sheetHeight;
        ui.clearRecord();
        if (c.asked)
            ui.answer(c.answer);
        auto sOwner = Pages(1);
        PrintPreviewState& s = *sOwner;
        EXPECT_EQ(print(s), c.printed);
        ASSERT_EQ(ui.boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("用紙に収まりませんが、よろしいですか？"));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("印刷"));
        }
        EXPECT_EQ(printer.jobs.size(), c.printed ? 1u : 0u);
        EXPECT_EQ(memory.remembered, c.printed);
    }
}

// The printer and its settings of one print are the start of the next; a
// cancelled dialog leaves the memory as it was.
TEST_F(PrintOutTest, PrinterMemory) {
    auto sOwner = Pages(1);
    PrintPreviewState& s = *sOwner;
    printer.name = QStringLiteral("Laser");
    printer.currentSettings = "laser settings";
    ASSERT_TRUE(print(s));
    EXPECT_EQ(memory.name, QStringLiteral("Laser"));

    RecordingPrinter second;
    second.confirm = false;
    EXPECT_FALSE(PrintOut(s, second, memory, nullptr));
    EXPECT_EQ(second.name, QStringLiteral("Laser"));
    EXPECT_EQ(second.currentSettings, QByteArray("laser settings"));
    EXPECT_TRUE(second.jobs.empty());
    EXPECT_EQ(memory.name, QStringLiteral("Laser")) << "a cancel keeps the memory";
    EXPECT_EQ(memory.settings, QByteArray("laser settings"));
}

// Heavy frames print at 60 and come back at 80; a 60 of the drawing's own
// stays 60, also when the print fails.
TEST_F(PrintOutTest, WeightsComeBackAsTheyWere) {
    auto sOwner = Pages(2);
    PrintPreviewState& s = *sOwner;
    CanvasEntity* heavy = s.document.addRect({10, 10}, 20, 20);
    heavy->setLineWeight(80);
    CanvasEntity* own = s.document.addRect({40, 10}, 20, 20);
    own->setLineWeight(60);
    std::vector<int> during;
    printer.duringJob = [&] { during = {heavy->lineWeight(), own->lineWeight()}; };
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing print" : "print");
        printer.failJobs = fail;
        ui.clearRecord();
        if (fail)
            ui.answer(MsgResult::OK);
        EXPECT_EQ(print(s), !fail);
        EXPECT_EQ(during, (std::vector<int>{60, 60}));
        EXPECT_EQ(heavy->lineWeight(), 80);
        EXPECT_EQ(own->lineWeight(), 60);
        if (fail) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("PrintOut"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
        }
    }
}

TEST_F(PrintOutTest, Refusals) {
    const struct {
        bool printers;
        bool pages;
        QString message;
    } cases[] = {
        {false, true, QStringLiteral("プリンタドライバーをインストールしてください。")},
        {true, false, QStringLiteral("印刷するページを指定してください。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ui.setInstalledPrinters(c.printers ? QStringList{QStringLiteral("Office")} : QStringList{});
        ui.clearRecord();
        ui.answer(MsgResult::OK);
        auto sOwner = Pages(2);
        PrintPreviewState& s = *sOwner;
        if (!c.pages)
            s.flags = {2, 1};
        EXPECT_FALSE(print(s));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, c.message);
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(printer.dialogs, 0) << "no dialog after a refusal";
    }
}

// The canvas's printer into a real PDF file: two A4 pages, and a mark 20 mm
// from the page's left and top edges lands 20 mm from the sheet's edges.
TEST_F(PrintOutTest, RealPdfOfTwoPages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo not found: install poppler-utils";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    auto sOwner = Pages(2);
    PrintPreviewState& s = *sOwner;
    for (int i = 0; i < 2; ++i) {
        // A 2 mm black square whose top-left corner is 20 mm from the page's top-left.
        CanvasEntity* mark = s.document.addRect({210.0 * i + 20, 297 - 22}, 2, 2);
        mark->setFillMode(1);
        mark->setFillColor(7);
        mark->setColorIndex(7);
    }
    ui.thenPrintDialog([&](QPrinter& device) {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        return true;
    });
    CanvasPrintDevice canvasPrinter;
    ASSERT_TRUE(PrintOut(s, canvasPrinter, memory, nullptr));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << out.toStdString();
    // A4 within a point (Qt writes whole points: 595 x 842).
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.276, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 841.89, 1.0);

    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"), pdf,
                                              dir.filePath(QStringLiteral("p"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const QImage page(dir.filePath(QStringLiteral("p-%1.png").arg(n)));
        ASSERT_FALSE(page.isNull());
        // At 254 dpi ten pixels are a millimetre: the mark's corner near (200, 200).
        int firstDark = -1;
        for (int x = 0; x < 400 && firstDark < 0; ++x)
            if (qGray(page.pixel(x, 210)) < 128)
                firstDark = x;
        EXPECT_NEAR(firstDark, 200, 3) << "20 mm from the left edge";
        int topDark = -1;
        for (int y = 0; y < 400 && topDark < 0; ++y)
            if (qGray(page.pixel(210, y)) < 128)
                topDark = y;
        EXPECT_NEAR(topDark, 200, 3) << "20 mm from the top edge";
        const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            page.scaledToWidth(600, Qt::SmoothTransformation)
                .save(QDir(keep).filePath(QStringLiteral("print-pdf-page-%1.png").arg(n)));
        }
    }
    EXPECT_TRUE(memory.remembered);
}

// A print into a PDF file that fails once started is told as what it is, in
// the error box, naming the file and the cause, never as a print that did
// not start; the earlier file of that name stays as it was.
TEST_F(PrintOutTest, FailedPdfFileIsToldWithItsCause) {
    const struct {
        const char* what;
        int failAt;    // the file operation that fails; 0: none
        bool readOnly; // the earlier file made read-only by the user
        bool fullDisk; // on a real full disk
        const char* cause;
    } cases[] = {
        {"device error", 1, false, false, "装置のエラー"},
        {"read-only file", 0, true, false, "読み取り専用"},
        {"full disk", 0, false, true, "ディスクの空き容量が不足しています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        std::unique_ptr<SmallDisk> disk;
        if (c.fullDisk) {
            disk = std::make_unique<SmallDisk>(dir.filePath(QStringLiteral("small")));
            if (!disk->ready()) {
                std::printf("%s\n", qPrintable(disk->whyNot()));
                continue;
            }
        }
        const QString pdf =
            disk ? disk->filePath(QStringLiteral("山田家.pdf")) : dir.filePath(QStringLiteral("山田家.pdf"));
        {
            QFile earlier(pdf);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("%PDF-1.4 earlier");
        }
        if (c.readOnly)
            QFile::setPermissions(pdf, QFile::ReadOwner);
        if (disk)
            disk->fill();
        auto s = Pages(2);
        s->document.addRect({20, 20}, 50, 50)->setFillMode(1);
        ui.clearRecord();
        ui.thenPrintDialog([&](QPrinter& device) {
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdf);
            return true;
        });
        ui.answer(MsgResult::OK);
        CanvasPrintDevice canvasPrinter;
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({c.failAt, false});
        const bool printed = PrintOut(*s, canvasPrinter, memory, nullptr);
        FileOps::setFaultPlan({});
        EXPECT_FALSE(printed);
        ASSERT_EQ(ui.boxes().size(), 1u);
        const QString text = ui.boxes()[0].text;
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("PrintOut"));
        EXPECT_TRUE(text.contains(pdf)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("開始できませんでした"))) << text.toStdString();
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "%PDF-1.4 earlier");
    }
}
