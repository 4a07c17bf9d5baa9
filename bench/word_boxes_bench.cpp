// The Word export's page builders on the 9000-person bench family drawn at
// 10 % on a 3 x 3 grid of A3 landscape pages, as an explanation diagram with
// coloured boxes, frames by sex, decorations and the legend: every page's
// person boxes, free figures, decorations and legend built, then the package
// written in memory.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "output/WordExport.h"
#include "platform/word/DocxWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

// The page conversion, until the document builder that owns it is linked in;
// its own definition takes precedence.
__attribute__((weak)) QPointF ConvWordPoint(double x0, double y0, double pageWidthPt, int16_t direction,
                                            double scale, double x, double y) {
    return {MillimetersToPoints((x - x0) * scale) + (direction == 0 ? pageWidthPt : 0),
            MillimetersToPoints((y - y0) * scale * -1)};
}

namespace {

constexpr double Scale = 0.1;

DiagramState& family() {
    static std::unique_ptr<DiagramState> state;
    if (!state) {
        state = std::make_unique<DiagramState>();
        if (!DgLoadSetting(state->Document))
            throw std::runtime_error("DgLoadSetting failed");
        DrawBenchFamily(*state, 9000);
        state->DrawScale = Scale;
        state->Config.人物枠線印刷 = 2;
        state->Config.人物背景印刷 = 1;
        PaperSettingData& paper = state->PaperSetting;
        paper.paperCode = 13;
        paper.orientation = 2;
        paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
        paper.titlePos = 15;
        paper.footerPos = 15;
        paper.legendPos = 1;
    }
    return *state;
}

// The grid's pages in print order (vertical writing: rows from the top, each
// from the right), the first the title page and the last the footer page.
std::vector<WordExportPage> gridPages(const DiagramState& state) {
    const CanvasBox all = *state.Document.entityExtents();
    const double w = 420 / Scale;
    const double h = 297 / Scale;
    const double margin = 10 / Scale;
    std::vector<WordExportPage> pages;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            WordExportPage page;
            page.cornerX = all.maxX + margin - column * w;
            page.cornerY = all.maxY + margin - row * h;
            page.printable = {page.cornerX - w + margin, page.cornerY - h + margin, page.cornerX - margin,
                              page.cornerY - margin};
            page.ordinal = int(pages.size()) + 1;
            pages.push_back(page);
        }
    pages.front().titlePage = true;
    pages.back().footerPage = true;
    return pages;
}

void BM_WordPagesOfTheBenchFamily(benchmark::State& bench) {
    DiagramState& state = family();
    WordOptionData options{0, 2, 1, 1};
    WordDecorationData decoration;
    decoration.title = QStringLiteral("被相続人　山田太郎　相続関係説明図");
    decoration.note = QStringLiteral("作成年月日　令和六年四月一日");
    decoration.domicile = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    decoration.footer = QStringLiteral("上記のとおり相違ありません。");
    WordMetrics metrics;
    metrics.textSize = metrics.lineSpacing = metrics.nameSize = metrics.nameLineSpacing = 1.0;
    metrics.tabPosition = MillimetersToPoints(12.5 * Scale);
    metrics.frameMargin = 1.0;
    metrics.pageWidth = MillimetersToPoints(420);
    metrics.pageHeight = MillimetersToPoints(297);
    const WordExportContext context{state, options, decoration, metrics, 9};
    const std::vector<WordExportPage> pages = gridPages(state);
    size_t bytes = 0;
    size_t shapes = 0;
    for (auto _ : bench) {
        WordDocument document;
        document.pageSetup = {metrics.pageWidth, metrics.pageHeight, 28.35, 28.35, 28.35, 28.35};
        for (const WordExportPage& page : pages) {
            WordPage out;
            for (CanvasEntity* e : state.Document.entities()) {
                if (e->layer() == DgLayer::AttrRect)
                    ExportWordPersonBox(context, page, *e, out);
                else if (e->layer() == DgLayer::FreeFigure)
                    ExportWordFreeFigure(context, page, *e, out);
            }
            if (page.titlePage || page.footerPage)
                ExportWordDecoration(context, page, page.titlePage ? (page.footerPage ? 3 : 1) : 2, out);
            ExportWordLegend(context, page, out);
            document.pages.push_back(std::move(out));
        }
        shapes = 0;
        for (const WordPage& page : document.pages)
            shapes += page.shapes.size();
        bytes = size_t(DocxWriter::package(document).size());
    }
    bench.counters["shapes"] = double(shapes);
    bench.counters["kB"] = double(bytes) / 1024;
}

} // namespace

BENCHMARK(BM_WordPagesOfTheBenchFamily)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
