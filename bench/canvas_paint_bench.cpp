// Full repaint of a drawing of 1000, 3000 and 9000 persons into a 1920 x 1080
// picture, at "view all" and at 100 % (one drawing millimetre per screen
// millimetre); and the bench family as the program draws it, with its long
// child lines: the first index build after opening and the "view all" repaint.
#include "BenchSupport.h"
#include "BenchFamily.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterIndex.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr double Pi = 3.14159265358979;
constexpr int Columns = 90;

// Person boxes of vertical writing in rows of 90, each with its name, four
// attribute lines and a relation line to the box beside it; every third
// line is a double line.
void buildDrawing(CanvasDocument& doc, int persons) {
    for (const char* name : {"MSGothic", "VMSGothic", "VMSMincho"}) {
        CanvasTextStyle& style = doc.addTextStyle(QString::fromUtf8(name));
        style.fontFace = QString::fromUtf8(name[0] == 'V' ? "@ＭＳ 明朝" : "ＭＳ ゴシック");
    }
    for (const char* name :
         {"BackGround", "RelationLine", "RelationLineDblBG", "RelationLineDbl", "AttrRect", "AttrText", "FreeFigure"})
        doc.addLayer(QString::fromUtf8(name));
    const QString lines[] = {QStringLiteral("長男"), QStringLiteral("昭和３５年４月１日生"),
                             QStringLiteral("平成２０年１月５日死亡"), QStringLiteral("東京都千代田区一丁目"),
                             QStringLiteral("相続分　１／４")};
    for (int i = 0; i < persons; ++i) {
        const double right = 4000 - (i % Columns) * 44.0;
        const double top = 6000 - (i / Columns) * 60.0;
        CanvasEntity* frame = doc.addRect({right, top}, -32, -52);
        frame->setLayer(QStringLiteral("AttrRect"));
        frame->setFillMode(1);
        frame->setFillColor(i % 7 == 0 ? 15 : 255);
        frame->setLineWeight(9);
        CanvasEntity* name = doc.addText(QStringLiteral("山田　太郎"), {right - 7, top - 2}, 3.75);
        name->setStyleName(QStringLiteral("VMSMincho"));
        name->setRotation(1.5 * Pi);
        name->setLayer(QStringLiteral("AttrText"));
        for (int k = 0; k < 5; ++k) {
            CanvasEntity* text = doc.addText(lines[k], {right - 11 - k * 4.0, top - 2}, 2.5);
            text->setStyleName(QStringLiteral("VMSGothic"));
            text->setRotation(1.5 * Pi);
            text->setLayer(QStringLiteral("AttrText"));
        }
        if (i % Columns != 0) {
            const std::vector<QPointF> v = {
                {right + 12, top - 26}, {right + 6, top - 26}, {right + 6, top - 20}, {right, top - 20}};
            if (i % 3 == 0) {
                CanvasEntity* back = doc.addPolyline(v);
                back->setLayer(QStringLiteral("RelationLineDblBG"));
                back->setLineWeight(80);
                CanvasEntity* front = doc.addPolyline(v);
                front->setLayer(QStringLiteral("RelationLineDbl"));
                front->setLineWeight(20);
                front->setColorIndex(255);
            } else {
                CanvasEntity* line = doc.addPolyline(v);
                line->setLayer(QStringLiteral("RelationLine"));
                line->setLineWeight(20);
            }
        }
    }
    doc.sortByLayerOrder();
}

CanvasDocument& drawing(int persons) {
    static std::map<int, std::unique_ptr<CanvasDocument>> docs;
    std::unique_ptr<CanvasDocument>& doc = docs[persons];
    if (!doc) {
        doc = std::make_unique<CanvasDocument>();
        buildDrawing(*doc, persons);
    }
    return *doc;
}

// The bench family drawn as the program draws it.
CanvasDocument& family(int persons) {
    static std::map<int, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[persons];
    if (!state) {
        state = std::make_unique<DiagramState>();
        if (!DgLoadSetting(state->Document))
            throw std::runtime_error("DgLoadSetting failed");
        DrawBenchFamily(*state, persons);
    }
    return state->Document;
}

// A repaint as the view makes it: its spatial index is kept from one paint
// to the next (warm) or rebuilt first, as after an edit of the drawing (cold).
void repaint(benchmark::State& state, const CanvasDocument& doc, const CanvasViewTransform& transform, bool cold) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    CanvasPainterIndex index;
    index.update(doc);
    for (auto _ : state) {
        if (cold)
            index = CanvasPainterIndex();
        image.fill(Qt::white);
        QPainter painter(&image);
        CanvasPainter canvas(painter, doc, transform);
        canvas.paintDocument(&index);
    }
    state.counters["entities"] = doc.entityCount();
}

const QRectF Screen(0, 0, 1920, 1080);

CanvasBox extent(const CanvasDocument& doc) {
    return doc.entityExtents().value_or(CanvasBox{});
}

CanvasViewTransform viewAll(const CanvasDocument& doc) { return CanvasViewTransform::fitting(extent(doc), Screen); }

// Centre of the drawing, one drawing millimetre per screen millimetre.
CanvasViewTransform at100Percent(const CanvasDocument& doc) {
    const CanvasBox all = extent(doc);
    return CanvasViewTransform({(all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2},
                               25.4 / CanvasViewTransform::ScreenDpi, Screen);
}

void BM_RepaintViewAll(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    repaint(state, doc, viewAll(doc), false);
}
void BM_RepaintAt100Percent(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    repaint(state, doc, at100Percent(doc), false);
}
void BM_RepaintViewAllAfterEdit(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    repaint(state, doc, viewAll(doc), true);
}
void BM_RepaintAt100PercentAfterEdit(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    repaint(state, doc, at100Percent(doc), true);
}

// The first paint after opening a diagram builds the view's index.
void BM_FamilyIndexUpdate(benchmark::State& state) {
    const CanvasDocument& doc = family(int(state.range(0)));
    for (auto _ : state) {
        CanvasPainterIndex index;
        index.update(doc);
        benchmark::ClobberMemory();
    }
    state.counters["entities"] = doc.entityCount();
}
void BM_FamilyRepaintViewAll(benchmark::State& state) {
    const CanvasDocument& doc = family(int(state.range(0)));
    repaint(state, doc, viewAll(doc), false);
}
void BM_FamilyRepaintAt100Percent(benchmark::State& state) {
    const CanvasDocument& doc = family(int(state.range(0)));
    repaint(state, doc, at100Percent(doc), false);
}

} // namespace

BENCHMARK(BM_RepaintViewAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintAt100Percent)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintViewAllAfterEdit)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintAt100PercentAfterEdit)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyIndexUpdate)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyRepaintViewAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyRepaintAt100Percent)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
