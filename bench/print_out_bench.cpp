// Printing and image export of the preview's pages on the 9000-person bench
// family: the densest A4 and A3 page (the page-sized window holding the most
// person boxes) printed into a PDF file, and exported as a PNG at 300 dpi;
// and the print command printing nine A3 pages of the whole composition
// with crossing arcs into one PDF file at 1000, 3000 and 9000 persons, on
// the family in its rows and as 人物整列 arranges it, in steady state and as
// the first print of a freshly started program; and the same nine pages
// exported as PNG images at 300 dpi, in steady state and as the first export
// of a freshly started program.
#include "BenchFreshProcess.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "output/ImageExport.h"
#include "output/PrintDevice.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintOut.h"
#include "output/PrintPreviewState.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

const DiagramState& family() {
    return BenchPrintFamily(9000);
}

// The page-sized window over the drawing with the most person boxes.
PageArea densestPage(const CanvasDocument& doc, double width, double height) {
    const CanvasBox all = doc.entityExtents().value_or(CanvasBox{0, 0, width, height});
    PageArea best{all.minX, all.minY, all.minX + width, all.minY + height};
    size_t most = 0;
    for (double x = all.minX; x < all.maxX; x += width / 2)
        for (double y = all.minY; y < all.maxY; y += height / 2) {
            const size_t boxes = doc.indexes().entitiesInBox(DgLayer::AttrRect, {x, y, x + width, y + height}).size();
            if (boxes > most) {
                most = boxes;
                best = {x, y, x + width, y + height};
            }
        }
    return best;
}

// A preview of that one page holding the family's boxes and figures.
std::unique_ptr<PrintPreviewState> previewOf(double width, double height) {
    const CanvasDocument& diagram = family().Document;
    auto preview = std::make_unique<PrintPreviewState>();
    DgLoadSetting(*preview);
    PrintPageData record;
    record.title = QStringLiteral("山田家");
    record.paperName = width > 210 ? QStringLiteral("A3") : QStringLiteral("A4");
    record.pages = {densestPage(diagram, width, height)};
    record.flags = {0};
    record.pageCount = 1;
    SetPrintPage(*preview, record);
    DgCopyPalette(*preview, diagram.palette());
    DgAddPerson(*preview, diagram, 1, 1, 2.5);
    DgAddFreeFigure(*preview, diagram);
    DgSortPrintDrawing(*preview);
    return preview;
}

const PrintPreviewState& preview(int paper) {
    static std::map<int, std::unique_ptr<PrintPreviewState>> previews;
    auto& p = previews[paper];
    if (!p)
        p = paper == 3 ? previewOf(297, 420) : previewOf(210, 297);
    return *p;
}

// With QUORVANE_SCREENSHOTS set, the last file written is kept there to be looked at.
void keep(const QString& file, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile::remove(QDir(folder).filePath(name));
    QFile::copy(file, QDir(folder).filePath(name));
}

void BM_PrintDensestPageToPdf(benchmark::State& state) {
    const PrintPreviewState& p = preview(int(state.range(0)));
    QTemporaryDir dir;
    CanvasPrintDevice printer;
    printer.printer().device().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().device().setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.printer().usePaperEdges();
    printer.selectPaper(p.paperName);
    printer.setPrintScale(1, 1);
    printer.setMargins(10, 10, 9, 9);
    const PageArea& page = p.pages[0];
    const std::vector<CanvasBox> windows = {{page.x1 + 10, page.y1 + 9, page.x2 - 9, page.y2 - 10}};
    for (auto _ : state)
        if (!printer.print(p.document, windows, p.title))
            state.SkipWithError("the PDF job failed");
    state.counters["entities"] = double(p.document.entityCount());
    state.counters["kB"] = double(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size()) / 1024;
    keep(dir.filePath(QStringLiteral("page.pdf")), QStringLiteral("densest-a%1.pdf").arg(state.range(0)));
}

void BM_ExportDensestPageAsPng300(benchmark::State& state) {
    const PrintPreviewState& p = preview(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        if (!WritePageImages(p, dir.path() + QLatin1Char('/'), QStringLiteral("page"), 1, 300).whole)
            state.SkipWithError("the export failed");
    state.counters["kB"] = double(QFileInfo(dir.filePath(QStringLiteral("page.png"))).size()) / 1024;
    keep(dir.filePath(QStringLiteral("page.png")), QStringLiteral("densest-a%1.png").arg(state.range(0)));
}

// The print dialog confirmed with a PDF file, every question answered Yes.
class PdfUi : public BenchUi {
public:
    QString file;
    bool printDialog(QPrinter& printer, QWidget*) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    QStringList installedPrinters() override { return {QStringLiteral("PDF")}; }
    MsgResult messageBox(const MsgBoxRequest& request) override {
        return request.buttons == MsgButtons::YesNo ? MsgResult::Yes : BenchUi::messageBox(request);
    }
};

// The preview of nine A3 pages with crossing arcs over the bench family in
// its rows (arranged false) or as 人物整列 lays it out (nine upright pages in
// a row), composed as the print command composes it.
void composeNineA3Pages(PrintPreviewState& preview, int persons, bool arranged) {
    const DiagramState& drawn = BenchPrintFamily(persons, arranged);
    PrintPageData pages = BenchNinePages(drawn.Document, arranged, QStringLiteral("A3"));
    if (!arranged) {
        const PageArea& first = pages.pages[0];
        pages.scale = std::min(277 / (first.x2 - first.x1), 400 / (first.y2 - first.y1));
        // Pages as flat as the rows of 300 are a strip of the paper: its
        // margins would cover them (wholly at 1000 persons, printing blank
        // pages), so the strip prints edge to edge.
        pages.margins.left = pages.margins.top = pages.margins.right = pages.margins.bottom = 0;
    }
    DgLoadSetting(preview);
    SetPrintPage(preview, pages);
    DgCopyPalette(preview, drawn.Document.palette());
    BenchComposeAll(preview, drawn, 1);
}

bool printNineA3Pages(PrintPreviewState& preview) {
    CanvasPrintDevice printer;
    PrinterMemory memory;
    return PrintOut(preview, printer, memory, nullptr);
}

// On the bench family in its rows (arranged 0) or as 人物整列 lays it out
// (arranged 1, nine upright pages in a row), the print after a first one.
void BM_PrintNineA3PagesWithArcs(benchmark::State& state) {
    PrintPreviewState preview;
    composeNineA3Pages(preview, int(state.range(0)), state.range(1) != 0);
    QTemporaryDir dir;
    PdfUi ui;
    ui.file = dir.filePath(QStringLiteral("nine.pdf"));
    UiServices* previous = UiServices::install(&ui);
    // The row runs under the program's own allocator settings. One print
    // before the timed ones leaves the heap as a user's next print finds it,
    // so that each size is measured in its own steady state whatever rows
    // ran before it; the fresh row measures the first print.
    if (!printNineA3Pages(preview))
        state.SkipWithError("the print failed");
    for (auto _ : state)
        if (!printNineA3Pages(preview))
            state.SkipWithError("the print failed");
    UiServices::install(previous);
    BenchPrintCounters(state, preview.document, preview.pageCount);
    state.counters["kB"] = double(QFileInfo(ui.file).size()) / 1024;
    keep(ui.file, QStringLiteral("nine-a3-%1%2.pdf")
                      .arg(state.range(0))
                      .arg(state.range(1) ? QStringLiteral("-arranged") : QString()));
}

// The same print as the first one of a freshly started program that has the
// family open and its preview composed: each iteration is a new process
// (BenchFreshProcess.h), whose second print is the steady state under the
// program's own allocator settings.
void BM_FirstPrintNineA3PagesFresh(benchmark::State& state) {
    BenchFreshIterations(state, QStringLiteral("print"), int(state.range(0)), int(state.range(1)));
}

bool exportNineA3Pages(const PrintPreviewState& preview, const QString& folder) {
    return WritePageImages(preview, folder, QStringLiteral("page"), 1, 300).whole;
}

// 画像出力 of the nine pages as PNG files at 300 dpi, after a first one.
void BM_ExportNineA3PagesAsPng300(benchmark::State& state) {
    PrintPreviewState preview;
    composeNineA3Pages(preview, int(state.range(0)), state.range(1) != 0);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (!exportNineA3Pages(preview, folder))
        state.SkipWithError("the export failed");
    for (auto _ : state)
        if (!exportNineA3Pages(preview, folder))
            state.SkipWithError("the export failed");
    BenchPrintCounters(state, preview.document, preview.pageCount);
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(dir.path()).entryInfoList(QDir::Files))
        bytes += file.size();
    state.counters["kB"] = double(bytes) / 1024;
    keep(folder + QStringLiteral("page005.png"), QStringLiteral("nine-a3-%1%2-page5.png")
                                                     .arg(state.range(0))
                                                     .arg(state.range(1) ? QStringLiteral("-arranged") : QString()));
}

// The same export as the first one of a freshly started program that has
// the family open and its preview composed (BenchFreshProcess.h).
void BM_FirstExportNineA3PagesAsPng300Fresh(benchmark::State& state) {
    BenchFreshIterations(state, QStringLiteral("images"), int(state.range(0)), int(state.range(1)));
}

// In the fresh process: the preview composed and the print to a PDF file
// ready, or its image export.
std::function<bool()> freshPrint(const QString& job, int persons, int arranged) {
    static PrintPreviewState preview;
    static QTemporaryDir dir;
    if (job == QStringLiteral("images")) {
        composeNineA3Pages(preview, persons, arranged != 0);
        BenchShowOnce(preview.document);
        return [] { return exportNineA3Pages(preview, dir.path() + QLatin1Char('/')); };
    }
    if (job != QStringLiteral("print"))
        return {};
    composeNineA3Pages(preview, persons, arranged != 0);
    static PdfUi ui;
    ui.file = dir.filePath(QStringLiteral("nine.pdf"));
    UiServices::install(&ui);
    return [] { return printNineA3Pages(preview); };
}

} // namespace

BENCHMARK(BM_FirstPrintNineA3PagesFresh)->Apply(BenchFreshRows);
BENCHMARK(BM_PrintNineA3PagesWithArcs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
    ->ArgNames({"persons", "arranged"});
BENCHMARK(BM_FirstExportNineA3PagesAsPng300Fresh)->Apply(BenchFreshRows);
BENCHMARK(BM_ExportNineA3PagesAsPng300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
    ->ArgNames({"persons", "arranged"});
// Argument: 4 for an A4 page, 3 for an A3 page.
BENCHMARK(BM_PrintDensestPageToPdf)->Unit(benchmark::kMillisecond)->Arg(4)->Arg(3);
BENCHMARK(BM_ExportDensestPageAsPng300)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(4)->Arg(3);

int main(int argc, char** argv) {
    int freshExit = 0;
    if (BenchRunFreshChild(argc, argv, freshPrint, freshExit))
        return freshExit;
    return RunBenchmarks(argc, argv);
}
