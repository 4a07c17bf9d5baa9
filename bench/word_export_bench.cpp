// The Word export of the bench family (1000, 3000 and 9000 persons) at 10 %
// on a 3 x 3 grid of A3 landscape pages, as an explanation diagram with
// coloured boxes, frames by sex, decorations and the legend: composing the
// print drawing, turning it into the document's pages, writing the package
// of a held document, making and writing the pages as the export streams
// them, and the whole export to a file (also on the family as 人物整列 lays
// it out), in steady state and as the first export of a freshly started
// program.
#include "BenchFreshProcess.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "drawing/modDgPageGrid.h"
#include "output/WordDocumentBuilder.h"
#include "output/WordPageShapes.h"
#include "output/WordPrintPages.h"
#include "platform/word/DocxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr double Scale = 0.1;

// The paper, margins, decorations' places and the legend of every run: A3
// landscape at 10 %.
void setPaper(DiagramState& state) {
    PaperSettingData& paper = state.PaperSetting;
    paper.paperCode = 13;
    paper.orientation = 2;
    paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
    paper.titlePos = paper.footerPos = 15;
    paper.legendPos = 1;
    state.DrawScale = Scale;
    GetPaperExtents(paper.paperCode, paper.orientation, Scale, paper.paperHeight, paper.paperWidth);
}

// Nine A3 landscape pages in a row over the whole drawing, the scale fitting
// a page on the paper: the arranged family is wider than a page grid at 10 %
// reaches (the grid's corners are 16-bit drawing units).
void pagesInRow(DiagramState& state) {
    PageGrid& grid = state.Pages;
    grid.Areas = BenchPagesInRow(state.Document, 420, 297, 9, state.DrawScale);
    grid.SheetsDown = 1;
    grid.SheetsAcross = 9;
    grid.Extents = {grid.Areas.back().x1, grid.Areas.back().y1, grid.Areas.front().x2, grid.Areas.front().y2};
    PaperSettingData& paper = state.PaperSetting;
    GetPaperExtents(paper.paperCode, paper.orientation, state.DrawScale, paper.paperHeight, paper.paperWidth);
}

// The bench family in its rows (arranged false) or as 人物整列 lays it out.
const DiagramState& family(int persons, bool arranged = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[{persons, arranged}];
    if (!state) {
        state = arranged ? NewArrangedBenchFamilyState(persons) : NewBenchFamilyState(persons);
        setPaper(*state);
        if (arranged) {
            pagesInRow(*state);
        } else {
            // The family grows leftwards and downwards from the origin, as a
            // vertical grid does.
            const PaperSettingData& paper = state->PaperSetting;
            DgMakePageArea(state->Pages, 0, paper.paperWidth, paper.paperHeight, 3, 3);
        }
        // Frames by sex, coloured boxes; the legend lower left by the paper.
        state->Config.人物枠線印刷 = 2;
        state->Config.人物背景印刷 = 1;
        state->Pages.PrintFlags.assign(9, 0);
        state->Pages.TitlePageNo = 1;
        state->Pages.FooterPageNo = 9;
    }
    return *state;
}

// The composition the export command hands over, with the dialog's texts.
PrintComposition composition(const DiagramState& s) {
    PrintComposition texts;
    texts.title = QStringLiteral("被相続人　山田太郎　相続関係説明図");
    texts.note = QStringLiteral("作成年月日　令和六年四月一日");
    texts.footer = QStringLiteral("上記のとおり相違ありません。");
    return MakeOutputComposition(s, texts);
}

void BM_ComposeWordPrint(benchmark::State& state) {
    const DiagramState& s = family(int(state.range(0)));
    for (auto _ : state) {
        PrintPreviewState print;
        benchmark::DoNotOptimize(ComposeWordPrint(s, composition(s), print));
    }
}

void BM_MakeWordPages(benchmark::State& state) {
    const DiagramState& s = family(int(state.range(0)));
    PrintPreviewState print;
    ComposeWordPrint(s, composition(s), print);
    size_t shapes = 0;
    size_t points = 0;
    for (auto _ : state) {
        WordPrintPages pages(print);
        shapes = points = 0;
        // A part at a time, as the writer asks for them.
        for (size_t i = 0; i < pages.pageCount(); ++i) {
            for (size_t part = 0;; ++part) {
                const std::vector<WordShape>& made = pages.pagePart(i, part);
                if (made.empty())
                    break;
                shapes += made.size();
                for (const WordShape& shape : made)
                    points += shape.points.size();
            }
        }
    }
    state.counters["shapes"] = double(shapes);
    state.counters["points"] = double(points);
    size_t entities = 0;
    for (const CanvasEntity* e : print.document.entities())
        entities += e ? 1 : 0;
    state.counters["entities"] = double(entities);
}

void BM_WriteWordPackage(benchmark::State& state) {
    const DiagramState& s = family(int(state.range(0)));
    PrintPreviewState print;
    if (!ComposeWordPrint(s, composition(s), print)) {
        state.SkipWithError("no document");
        return;
    }
    const WordDocument document = MakeWordDocumentFromPrint(print);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = size_t(DocxWriter::package(document).size());
    state.counters["kB"] = double(bytes) / 1024;
    state.counters["xml_kB"] = double(DocxWriter::documentXml(document).size()) / 1024;
}

// From the composed print drawing to the package's bytes, the pages made
// while the package is compressed, as the export does it.
void BM_StreamWordPackage(benchmark::State& state) {
    const DiagramState& s = family(int(state.range(0)));
    PrintPreviewState print;
    ComposeWordPrint(s, composition(s), print);
    size_t bytes = 0;
    for (auto _ : state) {
        WordPrintPages pages(print);
        bytes = size_t(DocxWriter::package(pages).size());
    }
    state.counters["kB"] = double(bytes) / 1024;
}

// Composes, builds and saves the whole document on every run, on the family
// in its rows (arranged 0) or as 人物整列 lays it out (arranged 1).
void BM_ExportWordWholeDiagram(benchmark::State& state) {
    const DiagramState& s = family(int(state.range(0)), state.range(1) != 0);
    const PrintComposition c = composition(s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.docx"));
    for (auto _ : state) {
        if (!ExportWord(s, path, c)) {
            state.SkipWithError("export failed");
            return;
        }
    }
    PrintPreviewState print;
    ComposeWordPrint(s, c, print);
    BenchPrintCounters(state, print.document, print.pageCount);
    state.counters["kB"] = double(QFileInfo(path).size()) / 1024;
    // With QUORVANE_SCREENSHOTS set the document is kept there, to be
    // compared or opened.
    const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        const QString name = QStringLiteral("family-%1%2.docx")
                                 .arg(state.range(0))
                                 .arg(state.range(1) ? QStringLiteral("-arranged") : QString());
        QFile::remove(QDir(keep).filePath(name));
        QFile::copy(path, QDir(keep).filePath(name));
    }
}

// The whole export as the first one of a freshly started program that has
// the family open: each iteration is a new process (BenchFreshProcess.h),
// whose second export is the steady state under the program's own
// allocator settings.
void BM_FirstExportWordFresh(benchmark::State& state) {
    BenchFreshIterations(state, QStringLiteral("export"), int(state.range(0)), int(state.range(1)));
}

// In the fresh process: the family drawn and the export to a file ready.
std::function<bool()> freshExport(const QString& job, int persons, int arranged) {
    if (job != QStringLiteral("export"))
        return {};
    const DiagramState& s = family(persons, arranged != 0);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.docx"));
    return [&s, path] { return ExportWord(s, path, composition(s)); };
}

} // namespace

BENCHMARK(BM_ComposeWordPrint)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeWordPages)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWordPackage)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamWordPackage)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWordWholeDiagram)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
    ->ArgNames({"persons", "arranged"});

BENCHMARK(BM_FirstExportWordFresh)->Apply(BenchFreshRows);

int main(int argc, char** argv) {
    int freshExit = 0;
    if (BenchRunFreshChild(argc, argv, freshExport, freshExit))
        return freshExit;
    BenchSteadyAllocator();
    return RunBenchmarks(argc, argv);
}
