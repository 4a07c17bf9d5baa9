// Drawing file save (beside a plain writer of the same file) and load, and
// per-person look-ups, on the drawing of a generated family of 1000, 3000 or
// 9000 persons: one frame and eight text lines per person, and four relation
// polylines per three persons with their extended data.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasUndoGroup.h"
#include "platform/canvas/support/QtCborDrawing.h"
#include <QCborStreamWriter>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <memory>

namespace {
constexpr int TextsPerPerson = 8;

void buildDrawing(CanvasDocument& doc, int persons) {
    const int relations = persons * 4 / 3;
    for (const char* layer :
         {"BackGround", "RelationLine", "RelationLineDblBG", "RelationLineDbl", "AttrRect", "AttrText", "FreeFigure"})
        doc.addLayer(layer);
    doc.setLayerLocked("RelationLineDblBG", true);
    doc.setLayerLocked("AttrText", true);
    for (const char* style : {"MSGothic", "MSMincho", "VMSGothic", "VMSMincho"})
        doc.addTextStyle(style).fontFace = QStringLiteral("ＭＳ 明朝");
    for (int p = 1; p <= persons; ++p) {
        const double x = (p % 100) * 40.0;
        const double y = -(p / 100) * 60.0;
        CanvasEntity* frame = doc.addRect({x, y}, 32, -45);
        frame->setLayer("AttrRect");
        frame->setFillMode(1);
        frame->setFillColor(255);
        frame->addExtData("DataType", CanvasXDataCode::Int16, 201);
        frame->addExtData("PersonID", CanvasXDataCode::Int32, p);
        for (int t = 0; t < TextsPerPerson; ++t) {
            CanvasEntity* text = doc.addText(QStringLiteral("生年月日　昭和%1年%2月%3日").arg(p % 64).arg(t + 1).arg(p % 28 + 1),
                                             {x + 1, y - 3 - t * 5}, t < 2 ? 3.75 : 2.5);
            text->setLayer("AttrText");
            text->setStyleName(t == 0 ? "MSGothic" : "MSMincho");
            text->addExtData("DataType", CanvasXDataCode::Int16, 202);
            text->addExtData("PersonID", CanvasXDataCode::Int32, p);
            text->addExtData("PrintType", CanvasXDataCode::Int16, t % 3);
        }
    }
    for (int r = 1; r <= relations; ++r) {
        const double x = (r % 100) * 40.0 + 16;
        const double y = -(r % 90) * 60.0;
        CanvasEntity* line = doc.addPolyline({{x, y - 45}, {x, y - 50}, {x + 40, y - 50}, {x + 40, y - 60}});
        line->setLayer("RelationLine");
        line->addExtData("DataType", CanvasXDataCode::Int16, 101);
        line->addExtData("RelationID", CanvasXDataCode::Int32, r);
        line->addExtData("RelationType", CanvasXDataCode::Int16, 2);
        line->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("1A2B"));
        line->addExtData("HJoint2", CanvasXDataCode::Text, QStringLiteral("1A2C"));
    }
}

struct Drawing {
    QTemporaryDir dir;
    CanvasDocument doc;
    QString path;
    explicit Drawing(int persons) {
        buildDrawing(doc, persons);
        path = dir.filePath("Diagram.vdf");
        doc.saveAs(path);
    }
};

Drawing& drawing(int persons) {
    static std::map<int, std::unique_ptr<Drawing>> drawings;
    std::unique_ptr<Drawing>& d = drawings[persons];
    if (!d)
        d = std::make_unique<Drawing>(persons);
    return *d;
}

void BM_BuildDrawing(benchmark::State& state) {
    for (auto _ : state) {
        CanvasDocument doc;
        buildDrawing(doc, int(state.range(0)));
        benchmark::DoNotOptimize(doc.entityCount());
    }
    state.counters["entities"] = drawing(int(state.range(0))).doc.entityCount();
}

// The save and its yardstick below run warm on the same drawing, each
// replacing a file it wrote before. For figures to compare, run them side by
// side: --benchmark_filter=Save --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true (min, median and max printed).
void BM_SaveDrawing(benchmark::State& state) {
    Drawing& d = drawing(int(state.range(0)));
    for (auto _ : state)
        if (!d.doc.saveAs(d.path))
            state.SkipWithError(d.doc.lastError().toStdString().c_str());
    state.counters["bytes"] = QFileInfo(d.path).size();
}

// The yardstick for the save: the same file written the plain way, a CBOR
// stream writer straight into a QSaveFile, whose commit syncs the file as the
// save does. It writes the same items in the same order, so the two files are
// the same bytes and the pair measures only how the save gets them there.
bool writePlain(const CanvasDocument& doc, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QCborStreamWriter w(&file);
    writeWithQtCbor(doc, w);
    return file.commit();
}

void BM_SaveDrawingPlain(benchmark::State& state) {
    Drawing& d = drawing(int(state.range(0)));
    const QString path = d.dir.filePath("Plain.vdf");
    for (auto _ : state)
        if (!writePlain(d.doc, path))
            state.SkipWithError("plain write failed");
    QFile plain(path), saved(d.path);
    if (!plain.open(QIODevice::ReadOnly) || !saved.open(QIODevice::ReadOnly) || plain.readAll() != saved.readAll())
        state.SkipWithError("the plain writer's file is not the save's");
    state.counters["bytes"] = QFileInfo(path).size();
}

void BM_LoadDrawing(benchmark::State& state) {
    Drawing& d = drawing(int(state.range(0)));
    CanvasDocument doc;
    for (auto _ : state) {
        doc.open(d.path);
        benchmark::DoNotOptimize(doc.entityCount());
    }
}

// What renewing every person box costs in look-ups: the frame of each person
// and the text lines carrying its id.
void BM_FindEveryPersonBox(benchmark::State& state) {
    Drawing& d = drawing(int(state.range(0)));
    for (auto _ : state) {
        size_t found = 0;
        for (int p = 1; p <= int(state.range(0)); ++p) {
            found += d.doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", p) != nullptr;
            found += d.doc.indexes().entitiesWithExtData("PersonID", p).size();
        }
        benchmark::DoNotOptimize(found);
    }
}

// Renewing every box inside one undo group: delete each person's texts and
// draw them again, then undo it all.
void BM_RenewEveryBoxAndUndo(benchmark::State& state) {
    const int persons = int(state.range(0));
    CanvasDocument doc;
    buildDrawing(doc, persons);
    for (auto _ : state) {
        {
            CanvasUndoGroup group(doc);
            for (int p = 1; p <= persons; ++p) {
                CanvasEntity* frame = doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", p);
                for (CanvasEntity* e : doc.indexes().entitiesWithExtData("PersonID", p))
                    if (e != frame)
                        e->deleteEntity();
                for (int t = 0; t < TextsPerPerson; ++t) {
                    CanvasEntity* text = doc.addText(QStringLiteral("氏名"), frame->insertionPoint(), 2.5);
                    text->setLayer("AttrText");
                    text->addExtData("PersonID", CanvasXDataCode::Int32, p);
                }
            }
            doc.sortByLayerOrder();
        }
        doc.undoHistory().undoLast();
    }
}

void BM_SortLayerOrder(benchmark::State& state) {
    Drawing& d = drawing(int(state.range(0)));
    for (auto _ : state)
        d.doc.sortByLayerOrder();
}
} // namespace

BENCHMARK(BM_BuildDrawing)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);
static void spread(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1000)->Arg(3000)->Arg(9000);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
BENCHMARK(BM_SaveDrawing)->Apply(spread);
BENCHMARK(BM_SaveDrawingPlain)->Apply(spread);
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FindEveryPersonBox)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RenewEveryBoxAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_SortLayerOrder)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

BENCHMARK_MAIN();
