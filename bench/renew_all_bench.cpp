// Renewing every person box of a drawing of 1000, 3000 or 9000 persons (属性更新), also as
// 環境設定's OK runs it after rewriting the settings file, drawing one
// more child line into it, and the other drawing work of adding a person
// there: placing the new box and, in a statutory list, naming every relation.
#include "BenchFamily.h"
#include "document/AppSettings.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPlace.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasUndoGroup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<DiagramState> drawFamily(int familySize) {
    auto state = std::make_unique<DiagramState>();
    if (!DgLoadSetting(state->Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(*state, familySize);
    return state;
}

void BM_RenewAll(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    for (auto _ : bench)
        mnuMapRenewAttr_Click(*state);
    bench.counters["persons"] = state->gclsPerson.PersonNum();
    bench.counters["entities"] = state->Document.entityCount();
}
BENCHMARK(BM_RenewAll)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);

// Every box rewritten by the renewal inside one undo step (a changed name
// size gives every name line a new height and every box a new size), then
// the step undone: what the undo journal keeps and puts back.
void BM_RenewAllChangedThenUndo(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    uint64_t changes = 0;
    for (auto _ : bench) {
        const uint64_t revision = state->Document.revision();
        const ConfigData kept = state->Config;
        state->Config.氏名サイズ = uint8_t((kept.氏名サイズ + 1) % 3);
        {
            CanvasUndoGroup step(state->Document);
            mnuMapRenewAttr_Click(*state);
        }
        changes += state->Document.revision() - revision;
        state->Config = kept;
        if (!state->Document.undoHistory().undoLast())
            bench.SkipWithError("nothing to undo");
    }
    bench.counters["changes"] = double(changes) / double(bench.iterations());
}
BENCHMARK(BM_RenewAllChangedThenUndo)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1000)->Arg(3000)->Arg(9000);

// 環境設定 with a changed name size: the one rewrite of the settings file,
// then the renewal of every box.
void BM_ConfigChange(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quorvane.ini"));
    for (auto _ : bench) {
        ConfigData edited = state->Config;
        edited.氏名サイズ = uint8_t((edited.氏名サイズ + 1) % 3);
        if (!WriteConfigSettings(ini, edited, 0))
            throw std::runtime_error("WriteConfigSettings failed");
        const bool renew = ConfigChangeNeedsRenewal(state->Config, edited);
        state->Config = edited;
        if (renew)
            mnuMapRenewAttr_Click(*state);
    }
}
BENCHMARK(BM_ConfigChange)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(9000);

// A child line of both parents looks for their couple line and a sibling
// line hanging on it, through the document's index of joint handles.
void BM_AddChildLineOfACouple(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    int32_t id = 1000000;
    for (auto _ : bench) {
        CanvasEntity* line = DgAddRelLine(*state, ++id, 3, 1, 2, 2, 0);
        benchmark::DoNotOptimize(line);
        line->deleteEntity();
    }
}
BENCHMARK(BM_AddChildLineOfACouple)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

// The new partner of a person in the middle of the crowded rows: the
// proposal moves past box after box of its band, which the document's grid
// of the person-box layer gives.
void BM_PlaceNewPartner(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    for (auto _ : bench) {
        double x = 0, y = 0;
        GetNewPersonPos(*state, int32_t(bench.range(0) / 2), 0, NewPersonPlace::Spouse, x, y);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_PlaceNewPartner)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

// A statutory list names every person's relation to the decedent after each
// added person.
void BM_RelationNamesAll(benchmark::State& bench) {
    auto state = drawFamily(int(bench.range(0)));
    PersonData decedent; // the husband of the first couple, the family's root
    state->gclsPerson.GetPersonData(1, decedent);
    decedent.isDecedent = 1;
    state->gclsPerson.UpdatePersonData(decedent);
    for (auto _ : bench)
        benchmark::DoNotOptimize(state->gclsPerson.SetRelationNameAll(1));
    QVector<PersonData> persons;
    state->gclsPerson.GetPersonDataAll(persons);
    bench.counters["named"] = double(std::count_if(persons.cbegin(), persons.cend(),
                                                   [](const PersonData& p) { return !p.relationName.isEmpty(); }));
}
BENCHMARK(BM_RelationNamesAll)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

} // namespace

BENCHMARK_MAIN();
