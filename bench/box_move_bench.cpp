// The most frequent edits on the 9000-person bench family: one husband's box
// moved (his couple line carrying his three sons' lines, which hang from
// it), 1000 boxes moved as a selected area, a grip drag of that couple line;
// the undo of each; and the repaint after a box move (its spatial index
// rebuilt, at 100 % around the moved box), timed apart.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgFigurePoints.h"
#include "editing/modDgEditRelLine.h"
#include "editing/modDgMoveAttr.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int Persons = 9000;

struct Family {
    DiagramState state;
    CanvasEntity* husband = nullptr; // his sons' lines hang from his couple line
    CanvasEntity* couple = nullptr;
    int hanging = 0;

    Family() {
        if (!DgLoadSetting(state.Document))
            throw std::runtime_error("DgLoadSetting failed");
        state.Document.addSelectionSet(QStringLiteral("Selection"));
        DrawBenchFamily(state, Persons);
        // A husband in the middle of the tree: his sons' lines redrawn from
        // both parents, so that they hang from the couple line.
        const int32_t husbandId = 2001, wifeId = 2002;
        QVector<RelationData> relations;
        const int16_t n = state.gclsPerson.GetRelationDataAll(relations);
        for (int i = 0; i < n; ++i) {
            if (relations[i].fatherId != husbandId)
                continue;
            DgDeleteRelLine(state, relations[i].id);
            if (DgAddRelLine(state, relations[i].id, relations[i].childId, husbandId, wifeId, 2, 0))
                ++hanging;
        }
        DgSortLayerOrder(state.Document);
        husband = state.Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID,
                                                         husbandId);
        for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::HJoint1, husband->handle()))
            if (GetEntityExtData(*e, DgXData::RelationType, 0).toInt() == DgRelationType::Couple)
                couple = e;
        if (!couple || hanging == 0)
            throw std::runtime_error("no couple line with hanging lines");
    }
    void count(benchmark::State& bench) const {
        bench.counters["entities"] = double(state.Document.entityCount());
        bench.counters["hanging"] = hanging;
    }
};

Family& family() {
    static std::unique_ptr<Family> f = std::make_unique<Family>();
    return *f;
}

// Moves there and back, so the drawing stays where it was drawn.
double step(int i) {
    return i % 2 == 0 ? 8 : -8;
}

void BM_MoveAttrHusband(benchmark::State& bench) {
    Family& f = family();
    int i = 0;
    for (auto _ : bench) {
        const double d = step(i++);
        if (!DgMoveAttr(f.state, *f.husband, d, d / 2, false))
            bench.SkipWithError("not moved");
    }
    f.count(bench);
}
BENCHMARK(BM_MoveAttrHusband)->Unit(benchmark::kMicrosecond);

void BM_UndoMoveAttrHusband(benchmark::State& bench) {
    Family& f = family();
    for (auto _ : bench) {
        bench.PauseTiming();
        DgMoveAttr(f.state, *f.husband, 8, -4, false);
        bench.ResumeTiming();
        f.state.Document.undoHistory().undoLast();
    }
    f.count(bench);
}
BENCHMARK(BM_UndoMoveAttrHusband)->Unit(benchmark::kMicrosecond);

// Persons 1 .. 1000 (the upper rows of the tree, with their couple and
// child lines) selected as an area.
void selectThousand(Family& f) {
    CanvasSelectionSet& selection = *f.state.Document.selectionSet(QStringLiteral("Selection"));
    selection.clear();
    CanvasBox box{1e9, 1e9, -1e9, -1e9};
    for (int32_t id = 1; id <= 1000; ++id) {
        CanvasEntity* frame = f.state.Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                       DgXData::PersonID, id);
        selection.add(frame);
        box = box.united(frame->boundingBox());
    }
    CanvasEditState& e = f.state.EditState;
    e.AreaBox[0] = box.minX;
    e.AreaBox[1] = box.minY;
    e.AreaBox[2] = box.maxX;
    e.AreaBox[3] = box.maxY;
    e.AreaActive = true;
}

void BM_MoveAttrArea1000(benchmark::State& bench) {
    Family& f = family();
    selectThousand(f);
    int i = 0;
    for (auto _ : bench)
        if (!DgMoveAttrArea(f.state, step(i++), 0, false))
            bench.SkipWithError("not moved");
    f.count(bench);
}
BENCHMARK(BM_MoveAttrArea1000)->Unit(benchmark::kMillisecond);

void BM_UndoMoveAttrArea1000(benchmark::State& bench) {
    Family& f = family();
    selectThousand(f);
    for (auto _ : bench) {
        bench.PauseTiming();
        DgMoveAttrArea(f.state, 8, 0, false);
        bench.ResumeTiming();
        f.state.Document.undoHistory().undoLast();
    }
    f.count(bench);
}
BENCHMARK(BM_UndoMoveAttrArea1000)->Unit(benchmark::kMillisecond);

// The couple line picked, its middle grip pressed.
void pickCoupleGrip(Family& f) {
    CanvasSelectionSet& selection = *f.state.Document.selectionSet(QStringLiteral("Selection"));
    selection.clear();
    selection.add(f.couple);
    CanvasEditState& e = f.state.EditState;
    e.JointPointCount = GetFigureJointPoint(*f.couple, e.JointPoints);
    e.GripCount = GetFigureEditPoint(*f.couple, e.Grips);
    e.GripIndex = 2;
    e.DownX = e.Grips[2].x;
    e.DownY = e.Grips[2].y;
}

void BM_EditRelLineCouple(benchmark::State& bench) {
    Family& f = family();
    int i = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        pickCoupleGrip(f);
        bench.ResumeTiming();
        const CanvasEditState& e = f.state.EditState;
        if (!DgEditRelLine(f.state, e.DownX, e.DownY + step(i++), false))
            bench.SkipWithError("not reshaped");
    }
    f.count(bench);
}
BENCHMARK(BM_EditRelLineCouple)->Unit(benchmark::kMicrosecond);

void BM_UndoEditRelLineCouple(benchmark::State& bench) {
    Family& f = family();
    for (auto _ : bench) {
        bench.PauseTiming();
        pickCoupleGrip(f);
        DgEditRelLine(f.state, f.state.EditState.DownX, f.state.EditState.DownY - 8, false);
        bench.ResumeTiming();
        f.state.Document.undoHistory().undoLast();
    }
    f.count(bench);
}
BENCHMARK(BM_UndoEditRelLineCouple)->Unit(benchmark::kMicrosecond);

// The repaint that follows a box move: the shared spatial index brought up
// to date and the 1920 x 1080 view at 100 % around the box painted.
void BM_RepaintAfterBoxMove(benchmark::State& bench) {
    Family& f = family();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QPointF at = f.husband->insertionPoint();
    const CanvasViewTransform view(at, 25.4 / CanvasViewTransform::ScreenDpi, QRectF(0, 0, 1920, 1080));
    int i = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        DgMoveAttr(f.state, *f.husband, step(i++), 0, false);
        image.fill(Qt::white);
        bench.ResumeTiming();
        QPainter painter(&image);
        CanvasPainter canvas(painter, f.state.Document, view);
        canvas.paintDocument(&f.state.Document.indexes().spatialIndex());
    }
    f.count(bench);
}
BENCHMARK(BM_RepaintAfterBoxMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
