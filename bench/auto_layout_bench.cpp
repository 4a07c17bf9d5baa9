// 人物整列 of a drawn family of 1000, 3000 or 9000 persons in vertical and
// horizontal writing, children recorded with their father or with both parents: the birth-order sort, the layout,
// moving every box and drawing every relation line again, as one undoable edit. Beside the time, the counters say
// whether a second alignment left every box where the first put it (identical 1) and how many pairs of boxes overlap
// (overlaps 0).
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgAutoLayout.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgPageGrid.h"
#include "model/modQuorvane_paper.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Answers the alignment's questions with Yes (a statutory list's offer of
// another paper included).
class YesUi : public BenchUi {
public:
    MsgResult messageBox(const MsgBoxRequest& request) override {
        BenchUi::messageBox(request);
        return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                                  : MsgResult::OK;
    }
};

// The bench family; with bothParents every child record names the mother
// too, so that each child line hangs on its parents' couple line (the lines
// are drawn again by the alignment anyway).
std::unique_ptr<DiagramState> drawFamily(int familySize, int16_t direction, bool bothParents) {
    auto state = std::make_unique<DiagramState>();
    if (!DgLoadSetting(state->Document))
        throw std::runtime_error("DgLoadSetting failed");
    state->Direction = direction;
    DrawBenchFamily(*state, familySize);
    if (bothParents) {
        QVector<RelationData> relations;
        state->gclsPerson.GetRelationDataAll(relations);
        QVector<CoupleRelData> couples;
        for (RelationData r : relations) {
            state->gclsPerson.GetCoupleRelDataByPerson(r.fatherId, couples);
            r.motherId = couples.front().wifeId;
            state->gclsPerson.UpdateRelationData(r);
        }
    }
    return state;
}

std::vector<CanvasBox> frames(const DiagramState& state) {
    std::vector<CanvasBox> out;
    for (CanvasEntity* e : state.Document.entities())
        if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect)
            out.push_back(e->boundingBox());
    return out;
}

// Pairs of boxes that share some area (touching edges do not count).
int overlaps(std::vector<CanvasBox> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const CanvasBox& a, const CanvasBox& b) { return a.minX < b.minX; });
    int count = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].minX < boxes[i].maxX; ++j)
            if (boxes[i].minY < boxes[j].maxY && boxes[j].minY < boxes[i].maxY)
                ++count;
    return count;
}

bool sameBoxes(const std::vector<CanvasBox>& a, const std::vector<CanvasBox>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].minX != b[i].minX || a[i].minY != b[i].minY || a[i].maxX != b[i].maxX || a[i].maxY != b[i].maxY)
            return false;
    return true;
}

void BM_AutoLayout(benchmark::State& bench) {
    YesUi yes;
    UiServices* previous = UiServices::install(&yes);
    const int16_t direction = int16_t(bench.range(1));
    const bool bothParents = bench.range(2) != 0;
    auto state = drawFamily(int(bench.range(0)), direction, bothParents);
    std::vector<std::vector<CanvasBox>> runs;
    for (auto _ : bench) {
        mnuMapAutoLayout_Click(*state);
        bench.PauseTiming();
        runs.push_back(frames(*state));
        bench.ResumeTiming();
    }
    // A fresh drawing aligned once more: the same places from another start.
    auto again = drawFamily(int(bench.range(0)), direction, bothParents);
    mnuMapAutoLayout_Click(*again);
    bool identical = sameBoxes(frames(*again), runs.front());
    for (const auto& run : runs)
        identical = identical && sameBoxes(run, runs.front());
    bench.counters["persons"] = state->gclsPerson.PersonNum();
    bench.counters["identical"] = identical ? 1 : 0;
    bench.counters["overlaps"] = overlaps(runs.front());
    bench.counters["boxes"] = double(runs.front().size());
    // Every alignment asks once; anything more is an error box.
    bench.counters["otherBoxes"] = double(yes.boxes) - double(runs.size() + 1);
    UiServices::install(previous);
}
BENCHMARK(BM_AutoLayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ArgNames({"persons", "horizontal", "bothParents"})
    ->ArgsProduct({{1000, 3000, 9000}, {0, 1}, {0, 1}});

// The same family as a statutory list on three A4 pages down: the layout
// is fitted onto the printed pages, and when it does not fit every scale of
// the paper dialog and more sheets are tried before the offer (answered
// Yes). The counters say whether it fitted (fitted 1) and at what scale.
void BM_AutoLayoutStatutoryList(benchmark::State& bench) {
    YesUi yes;
    UiServices* previous = UiServices::install(&yes);
    auto state = drawFamily(int(bench.range(0)), WritingDirection::Horizontal, true);
    DiagramState& s = *state;
    s.DiagramType = DiagramKind::StatutoryList;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, s.PaperSetting);
    DgMakePageArea(s.Pages, s.Direction, s.PaperSetting.paperWidth, s.PaperSetting.paperHeight, 3, 1);
    s.Pages.PrintFlags.assign(s.Pages.Areas.size(), 0);
    s.Pages.FooterPageNo = 3;
    DgSetCreatorDefaultPos(s.Pages, s.PaperSetting, s.DrawScale);
    const PaperSettingData paper = s.PaperSetting;
    const PageGrid pages = s.Pages;
    bool fitted = true;
    for (auto _ : bench) {
        bench.PauseTiming();
        s.PaperSetting = paper;
        s.Pages = pages;
        s.DrawScale = 1.0;
        bench.ResumeTiming();
        mnuMapAutoLayout_Click(s);
        bench.PauseTiming();
        std::vector<PageRoom> rooms = ListPageRooms(s.Pages, s.PaperSetting, s.DrawScale, ListPrintTitle(s));
        std::vector<CanvasBox> boxes = frames(s);
        const std::vector<CanvasBox> placed = boxes;
        fitted = fitted && FitBoxesToRooms(boxes, rooms) && sameBoxes(boxes, placed);
        bench.ResumeTiming();
    }
    bench.counters["persons"] = s.gclsPerson.PersonNum();
    bench.counters["fitted"] = fitted ? 1 : 0;
    bench.counters["scalePercent"] = s.DrawScale * 100;
    UiServices::install(previous);
}
BENCHMARK(BM_AutoLayoutStatutoryList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ArgNames({"persons"})
    ->Arg(20)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(9000);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
