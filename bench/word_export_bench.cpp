// The Word export of the 9000-person bench family at 10 % on a 3 x 3 grid of
// A3 landscape pages, relation lines only (the page builders add nothing):
// collecting the segments (duplicates and pieces inside boxes left out),
// cutting them to the nine pages, and the whole document built and saved.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/modDgPageGrid.h"
#include "output/WordDocumentBuilder.h"
#include "platform/word/DocxWriter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double Scale = 0.1;

const DiagramState& family() {
    static std::unique_ptr<DiagramState> state;
    if (!state) {
        state = NewBenchFamilyState(9000);
        PaperSettingData& paper = state->PaperSetting;
        paper.paperCode = 13;
        paper.orientation = 2;
        paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
        state->DrawScale = Scale;
        GetPaperExtents(paper.paperCode, paper.orientation, Scale, paper.paperHeight, paper.paperWidth);
        // The family grows leftwards and downwards from the origin, as a
        // vertical grid does.
        DgMakePageArea(state->Pages, 0, paper.paperWidth, paper.paperHeight, 3, 3);
        state->Pages.PrintFlags.assign(9, 0);
        state->Pages.TitlePageNo = 1;
        state->Pages.FooterPageNo = 9;
    }
    return *state;
}

WordPageBuilders linesOnly() {
    WordPageBuilders b;
    b.personBox = [](const WordExportContext&, const WordExportPage&, const CanvasEntity&, WordPage&) {};
    b.freeFigure = b.personBox;
    b.decoration = [](const WordExportContext&, const WordExportPage&, int, WordPage&) {};
    b.decorationInfo = b.decoration;
    b.legend = [](const WordExportContext&, const WordExportPage&, WordPage&) {};
    return b;
}

void BM_CollectRelationSegments(benchmark::State& state) {
    const DiagramState& s = family();
    size_t count = 0;
    for (auto _ : state)
        count = CollectWordRelationSegments(s.Document).size();
    state.counters["segments"] = double(count);
}

void BM_MakeWordDocumentLinesOnly(benchmark::State& state) {
    const DiagramState& s = family();
    const WordPageBuilders builders = linesOnly();
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeWordDocument(s, WordOptionData(), WordDecorationData(), builders));
}

void BM_ExportWordLinesOnly(benchmark::State& state) {
    const DiagramState& s = family();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.docx"));
    const WordPageBuilders builders = linesOnly();
    size_t lines = 0;
    for (auto _ : state) {
        const auto document = MakeWordDocument(s, WordOptionData(), WordDecorationData(), builders);
        if (!document) {
            state.SkipWithError("no document");
            return;
        }
        DocxWriter::save(*document, path);
        lines = 0;
        for (const WordPage& page : document->pages)
            lines += page.shapes.size();
    }
    state.counters["lines"] = double(lines);
    state.counters["kB"] = double(QFileInfo(path).size()) / 1024;
}

} // namespace

BENCHMARK(BM_CollectRelationSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeWordDocumentLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWordLinesOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
