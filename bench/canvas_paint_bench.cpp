// Full repaint of a drawing of 1000, 3000 and 9000 persons into a 1920 x 1080
// picture, at "view all" and at 100 % (one drawing millimetre per screen
// millimetre); and the bench family as the program draws it, with its long
// child lines: the first index build after opening and the "view all" repaint;
// and the same family as 人物整列 lays it out, whose lines do not grow with the
// square of the persons; and the drawing fitted onto one A3 sheet at 300 dpi,
// its texts large enough to read, beside QGraphicsScene rendering the same
// items.
//
// Besides the entities, a family repaint reports the work that does not
// grow with them: "line_px", the device pixels along the lines on the device
// (a pixel counted once for every line over it), "ink_px", the pixels the
// paint sets, and the texts drawn as glyphs and as marks; "per_entity" is
// the CPU time per entity, flat when the row grows linearly in the drawing.
#include "BenchArrangedFamily.h"
#include "BenchSupport.h"
#include "BenchFamily.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterIndex.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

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

// The bench family drawn as the program draws it (arranged false) or as
// 人物整列 lays it out (arranged true).
CanvasDocument& family(int persons, bool arranged = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<DiagramState>> states;
    std::unique_ptr<DiagramState>& state = states[{persons, arranged}];
    if (!state)
        state = arranged ? NewArrangedBenchFamilyState(persons) : NewBenchFamilyState(persons);
    return state->Document;
}

const QRectF Screen(0, 0, 1920, 1080);

// The part of a device line inside the screen, by its parameter range;
// false when none of it is.
bool clipToScreen(QPointF& a, QPointF& b) {
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {a.x() - Screen.left(), Screen.right() - a.x(), a.y() - Screen.top(), Screen.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const QPointF from = a + d * t0, to = a + d * t1;
    a = from;
    b = to;
    return true;
}

// What a repaint does besides visiting its entities, counted from the
// drawing itself: the pixels along its lines (their longer axis, as a
// one-pixel line sets them) and its texts large enough for glyphs or drawn
// as marks.
struct PaintWork {
    double linePixels = 0;
    double glyphTexts = 0;
    double markTexts = 0;
};

PaintWork paintWork(const CanvasDocument& doc, const CanvasViewTransform& transform) {
    PaintWork work;
    for (const CanvasEntity* e : doc.entities()) {
        const CanvasEntityKind kind = e->kind();
        if (kind == CanvasEntityKind::Text) {
            const bool glyphs = e->height() / transform.pixelSize() >= CanvasPainter::MinTextPixels;
            (glyphs ? work.glyphTexts : work.markTexts) += 1;
            continue;
        }
        if (kind != CanvasEntityKind::Line && kind != CanvasEntityKind::Polyline)
            continue;
        const std::vector<QPointF> points = kind == CanvasEntityKind::Line
                                                ? std::vector<QPointF>{e->startPoint(), e->endPoint()}
                                                : e->vertices();
        for (size_t i = 1; i < points.size(); ++i) {
            QPointF a = transform.toDevice(points[i - 1]), b = transform.toDevice(points[i]);
            if (clipToScreen(a, b))
                work.linePixels += std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        }
    }
    return work;
}

double inkPixels(const QImage& image) {
    double ink = 0;
    const QRgb background = QColor(Qt::white).rgba();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        ink += double(std::count_if(row, row + image.width(), [&](QRgb p) { return p != background; }));
    }
    return ink;
}

// A repaint as the view makes it: its spatial index is kept from one paint
// to the next (warm) or rebuilt first, as after an edit of the drawing (cold).
// With `counted`, the work besides the entities is reported too.
void repaint(benchmark::State& state, const CanvasDocument& doc, const CanvasViewTransform& transform, bool cold,
             bool counted = false) {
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
    const double entities = double(doc.entityCount());
    state.counters["entities"] = entities;
    if (!counted)
        return;
    const PaintWork work = paintWork(doc, transform);
    state.counters["line_px"] = work.linePixels;
    state.counters["ink_px"] = inkPixels(image);
    state.counters["glyphs"] = work.glyphTexts;
    state.counters["marks"] = work.markTexts;
    state.counters["per_entity"] =
        benchmark::Counter(entities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
    repaint(state, doc, viewAll(doc), false, true);
}
void BM_FamilyRepaintAt100Percent(benchmark::State& state) {
    const CanvasDocument& doc = family(int(state.range(0)));
    repaint(state, doc, at100Percent(doc), false, true);
}
void BM_ArrangedFamilyRepaintViewAll(benchmark::State& state) {
    const CanvasDocument& doc = family(int(state.range(0)), true);
    repaint(state, doc, viewAll(doc), false, true);
}

// One A3 sheet (landscape) at 300 dpi with the whole drawing fitted on it:
// at 1000 and 3000 persons a name stands about five pixels high, drawn as
// glyphs, not marks.
const QSize A3At300Dpi(4961, 3508);

CanvasBox a3Region(const CanvasDocument& doc) {
    const CanvasBox all = extent(doc);
    const double scale = std::min(420 / (all.maxX - all.minX), 297 / (all.maxY - all.minY));
    const double cx = (all.minX + all.maxX) / 2, cy = (all.minY + all.maxY) / 2;
    return {cx - 210 / scale, cy - 148.5 / scale, cx + 210 / scale, cy + 148.5 / scale};
}

// The page as the image export paints it: its buffer and the document's
// index kept from one page to the next.
void BM_A3PageAt300Dpi(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    const CanvasBox region = a3Region(doc);
    QImage image(A3At300Dpi, QImage::Format_RGB32);
    // Painted once before it is timed, as the scene below renders once: both
    // sides of the pair then draw into memory already touched, and the index
    // is brought up to date outside the timing.
    paintCanvasImage(image, doc, region, 300, &doc.indexes().spatialIndex());
    for (auto _ : state)
        paintCanvasImage(image, doc, region, 300, &doc.indexes().spatialIndex());
    const PaintWork work = paintWork(doc, CanvasViewTransform::fitting(region, QRectF(QPointF(), QSizeF(A3At300Dpi)),
                                                                       300 / 25.4));
    state.counters["glyphs"] = work.glyphTexts;
    state.counters["marks"] = work.markTexts;
    state.counters["entities"] = double(doc.entityCount());
}

// The scene's items for the document's entities, in scene units of drawing
// millimetres with y downwards: boxes and lines at the weights the canvas
// draws them, texts in the face and height the canvas gives them, turned as
// they are (a vertical run turned as a whole, its characters not upright).
void fillScene(QGraphicsScene& scene, const CanvasDocument& doc, double mmPerUnit) {
    const auto pen = [&](const CanvasEntity& e) {
        QPen p(doc.palette().color(e.colorIndex()));
        p.setWidthF(std::max(e.lineWeight(), int16_t(1)) / 100.0 / mmPerUnit);
        return p;
    };
    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(64);
    QFont gothic(QStringLiteral("IPAGothic"));
    gothic.setPixelSize(64);
    for (const CanvasEntity* e : doc.entities()) {
        switch (e->kind()) {
        case CanvasEntityKind::Rect: {
            const CanvasBox box = e->boundingBox();
            auto* item = scene.addRect(QRectF(box.minX, -box.maxY, box.maxX - box.minX, box.maxY - box.minY), pen(*e));
            if (e->fillMode() == 1)
                item->setBrush(doc.palette().color(e->fillColor()));
            break;
        }
        case CanvasEntityKind::Polyline: {
            const std::vector<QPointF> v = e->vertices();
            QPainterPath path(QPointF(v[0].x(), -v[0].y()));
            for (size_t i = 1; i < v.size(); ++i)
                path.lineTo(v[i].x(), -v[i].y());
            scene.addPath(path, pen(*e));
            break;
        }
        case CanvasEntityKind::Text: {
            auto* item = scene.addSimpleText(e->text(), e->styleName().contains(QLatin1String("Mincho")) ? mincho : gothic);
            item->setBrush(doc.palette().color(e->colorIndex()));
            item->setScale(e->height() / 64);
            item->setPos(e->insertionPoint().x(), -e->insertionPoint().y());
            item->setTransformOriginPoint(0, 64);
            item->setRotation(-e->rotation() * 180 / Pi);
            break;
        }
        default:
            break;
        }
    }
}

// QGraphicsScene rendering the same drawing's items onto the same page,
// after a first render (its index built, its glyphs cached).
void BM_A3PageAt300DpiQGraphicsScene(benchmark::State& state) {
    const CanvasDocument& doc = drawing(int(state.range(0)));
    const CanvasBox region = a3Region(doc);
    QGraphicsScene scene;
    fillScene(scene, doc, 420 / (region.maxX - region.minX));
    QImage image(A3At300Dpi, QImage::Format_RGB32);
    const QRectF source(region.minX, -region.maxY, region.maxX - region.minX, region.maxY - region.minY);
    const auto render = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(), QSizeF(A3At300Dpi)), source);
    };
    render();
    for (auto _ : state)
        render();
    state.counters["entities"] = double(doc.entityCount());
    const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!keep.isEmpty()) {
        image.save(keep + QStringLiteral("/a3-scene-%1.png").arg(state.range(0)));
        paintCanvasImage(image, doc, region, 300, &doc.indexes().spatialIndex());
        image.save(keep + QStringLiteral("/a3-canvas-%1.png").arg(state.range(0)));
    }
}

} // namespace

BENCHMARK(BM_RepaintViewAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintAt100Percent)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintViewAllAfterEdit)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_RepaintAt100PercentAfterEdit)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyIndexUpdate)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyRepaintViewAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_FamilyRepaintAt100Percent)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_ArrangedFamilyRepaintViewAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_A3PageAt300Dpi)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);
BENCHMARK(BM_A3PageAt300DpiQGraphicsScene)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
