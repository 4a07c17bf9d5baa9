// Page and overlay painting, drag previews and area selection on a drawn
// family of 1000, 3000 or 9000 persons: a press on a box, 100 drag moves
// (each a preview and a synchronous repaint of the real view, which must
// repaint only the overlay) and the release; rectangle and lasso selection
// of an area of about 1000 boxes; the overlay with them selected; the page
// paint with the grid at 100 %.
#include "BenchCanvas.h"
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPageGrid.h"
#include "editing/CanvasEditor.h"
#include "editing/DgCanvasPaint.h"
#include "editing/DgPreview.h"
#include "editing/DgSelect.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"

#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cmath>
#include <stdexcept>

namespace {

class ViewWindow : public IdleWindow {
public:
    CanvasView* view = nullptr;
    ViewWindow() { snap = true; }
    // Painted at once, so that the move's cost includes its repaint.
    void refresh() override { view->repaint(); }
    void redraw() override {
        view->redraw();
        view->repaint();
    }
};

// The box drag armed and previewed; its move is not what is measured.
class DragCompletions : public IdleCompletions {
public:
    DiagramState* state = nullptr;
    bool provides(int16_t mode) const override { return mode == CanvasModeCode::PersonDrag; }
    void DgDragPreview(double x, double y) override { ::DgDragPreview(*state, x, y, true); }
};

struct Drawn {
    DiagramState state;
    std::vector<CanvasEntity*> frames;

    explicit Drawn(int persons) {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        state.Document.addSelectionSet(QStringLiteral("Selection"));
        state.Document.setPixelSize(0.25);
        DrawBenchFamily(state, persons);
        DgSortLayerOrder(state.Document);
        for (CanvasEntity* e : state.Document.entities())
            if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect)
                frames.push_back(e);
        // A4 portrait pages over the whole family (vertical writing: the
        // grid's top-right corner at the origin).
        SetDefaultPaperSetting(DiagramKind::Explanation, state.PaperSetting);
        const CanvasBox all = *state.Document.entityExtents();
        const int across = int(std::ceil((all.maxX - all.minX) / 216.0)) + 1;
        const int down = int(std::ceil((all.maxY - all.minY) / 300.0)) + 1;
        DgMakePageArea(state.Pages, WritingDirection::Vertical, 210, 297, int16_t(down), int16_t(across));
        state.Pages.PrintFlags.assign(state.Pages.Areas.size(), 0);
        state.Pages.TitlePageNo = 1;
        state.Pages.FooterPageNo = int16_t(state.Pages.Areas.size());
    }
    // The box around the first `count` frames (rows of 300 from the origin).
    CanvasBox areaOf(int count) const {
        CanvasBox box = frames[0]->boundingBox();
        for (int i = 1; i < count && i < int(frames.size()); ++i) {
            const CanvasBox b = frames[size_t(i)]->boundingBox();
            box = {std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
                   std::max(box.maxY, b.maxY)};
        }
        return {box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1};
    }
};

void BM_BoxDragThroughView(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    CanvasView view;
    view.resize(1280, 800);
    view.setDocument(&d.state.Document);
    int pagePaints = 0;
    QObject::connect(&view, &CanvasView::paintPages, [&](CanvasPainter& paint) {
        ++pagePaints;
        VDStd1_PaintPages(d.state, true, paint);
    });
    int overlayPaints = 0;
    QObject::connect(&view, &CanvasView::paintOverlay, [&](CanvasPainter& paint) {
        ++overlayPaints;
        VDStd1_PaintOverlay(d.state, paint);
    });
    view.show();
    for (int i = 0; i < 20 && !view.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    CanvasEntity* frame = d.frames[d.frames.size() / 2];
    const QPointF middle = frame->insertionPoint() + QPointF(frame->width() / 2, frame->height() / 2);
    view.setViewCenter(middle);
    view.setViewHeight(200);
    view.repaint();
    ViewWindow window;
    window.view = &view;
    DragCompletions completions;
    completions.state = &d.state;
    CanvasEditor editor(d.state, window, completions);
    const int before = pagePaints;
    const int overlaysBefore = overlayPaints;
    int64_t moves = 0;
    int outlined = 0;
    for (auto _ : bench) {
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, middle.x(), middle.y());
        for (int i = 1; i <= 100; ++i)
            editor.VDStd1_MouseMove(CanvasEditor::LeftButton, 0, middle.x() + i * 0.3, middle.y() - i * 0.2);
        outlined += d.state.EditState.Mode == CanvasModeCode::PersonDrag && d.state.EditState.RubberBandCount == 5;
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, middle.x() + 30, middle.y() - 20);
        moves += 100;
    }
    // Time is per press, 100 moves and release: a move takes about 1/100 of it.
    bench.counters["moves"] = double(moves);
    bench.counters["pictureRebuilds"] = double(pagePaints - before);
    bench.counters["overlayPaints/move"] = double(overlayPaints - overlaysBefore) / double(moves);
    bench.counters["outlinedDrags"] = double(outlined);
}
BENCHMARK(BM_BoxDragThroughView)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_SelectRect(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    ViewWindow window;
    const CanvasBox area = d.areaOf(1000);
    int taken = 0;
    for (auto _ : bench) {
        DgSelectRect(d.state, window, area.maxX, area.minY, area.minX, area.maxY);
        taken = d.state.Document.selectionSet(QStringLiteral("Selection"))->count();
    }
    bench.counters["taken"] = taken;
}
BENCHMARK(BM_SelectRect)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The same area as a lasso of 1999 points with wavy edges.
void BM_SelectFree(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    ViewWindow window;
    const CanvasBox a = d.areaOf(1000);
    CanvasEditState& e = d.state.EditState;
    e.RubberBand.resize(CanvasEditState::MaxRubberBand);
    const int n = 1999;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n * 4; // four sides
        const int side = int(t);
        const double f = t - side;
        const double wave = 0.3 * std::sin(i * 0.7);
        PointData p;
        switch (side) {
        case 0: p = {a.minX + f * (a.maxX - a.minX), a.maxY + 0.5 + wave}; break;
        case 1: p = {a.maxX + 0.5 + wave, a.maxY - f * (a.maxY - a.minY)}; break;
        case 2: p = {a.maxX - f * (a.maxX - a.minX), a.minY - 0.5 + wave}; break;
        default: p = {a.minX - 0.5 + wave, a.minY + f * (a.maxY - a.minY)}; break;
        }
        e.RubberBand[size_t(i)] = p;
    }
    e.RubberBandCount = n;
    int taken = 0;
    for (auto _ : bench) {
        DgSelectFree(d.state, window);
        taken = d.state.Document.selectionSet(QStringLiteral("Selection"))->count();
    }
    bench.counters["taken"] = taken;
}
BENCHMARK(BM_SelectFree)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The overlay over a 1280 x 800 picture with the area selected.
void BM_OverlayWithSelection(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    ViewWindow window;
    const CanvasBox area = d.areaOf(1000);
    DgSelectRect(d.state, window, area.minX, area.minY, area.maxX, area.maxY);
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const CanvasViewTransform transform = CanvasViewTransform::fitting(area, QRectF(0, 0, 1280, 800));
    for (auto _ : bench) {
        QPainter painter(&image);
        CanvasPainter paint(painter, d.state.Document, transform);
        VDStd1_PaintOverlay(d.state, paint);
    }
    bench.counters["selected"] = d.state.Document.selectionSet(QStringLiteral("Selection"))->count();
}
BENCHMARK(BM_OverlayWithSelection)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// The page paint of the whole page grid, the view at 100 % (one screen
// pixel a screen pixel's millimetres) over 1280 x 800, grid shown.
void BM_PagePaintGrid100(benchmark::State& bench) {
    Drawn d(int(bench.range(0)));
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const CanvasViewTransform transform({-100, -150}, 25.4 / 96.0, QRectF(0, 0, 1280, 800));
    for (auto _ : bench) {
        QPainter painter(&image);
        CanvasPainter paint(painter, d.state.Document, transform);
        VDStd1_PaintPages(d.state, true, paint);
    }
    bench.counters["pages"] = double(d.state.Pages.Areas.size());
}
BENCHMARK(BM_PagePaintGrid100)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
