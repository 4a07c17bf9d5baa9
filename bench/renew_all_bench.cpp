// Renewing every person box of a 9000-person drawing (属性更新), and drawing
// one more child line into it.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int FamilySize = 9000;

void setUpCanvas(CanvasDocument& document) {
    for (const QString& style :
         {DgTextStyle::MSGothic, DgTextStyle::MSMincho, DgTextStyle::VMSGothic, DgTextStyle::VMSMincho})
        document.addTextStyle(style);
    for (const QString& layer : {DgLayer::BackGround, DgLayer::RelationLine, DgLayer::RelationLineDblBG,
                                 DgLayer::RelationLineDbl, DgLayer::AttrRect, DgLayer::AttrText, DgLayer::FreeFigure})
        document.addLayer(layer);
}

// Couples side by side in rows, each couple's three children (and their
// partners) in the next row; every box with its couple line and the child
// line to the father.
std::unique_ptr<DiagramState> drawFamily() {
    auto state = std::make_unique<DiagramState>();
    setUpCanvas(state->Document);
    PersonData person;
    person.surname = QStringLiteral("山田");
    person.givenName = QStringLiteral("太郎");
    person.birth.adDate = 19600101;
    person.birth.era = QStringLiteral("昭和");
    person.birth.eraYear = 35;
    int placed = 0;
    auto add = [&](uint8_t sex) {
        person.sex = sex;
        person.id = state->gclsPerson.AddPersonData(person);
        const double x = -20.0 * (placed % 300);
        const double y = -60.0 * (placed / 300);
        ++placed;
        DgAddPerson(*state, person, x, y);
        return person.id;
    };
    struct Couple {
        int32_t husband, wife;
    };
    std::vector<Couple> couples;
    auto marry = [&](int32_t husband, int32_t wife) {
        CoupleRelData couple;
        couple.husbandId = husband;
        couple.wifeId = wife;
        const int32_t id = state->gclsPerson.AddCoupleRelData(couple);
        DgAddRelLine(*state, id, husband, wife, 0, 1, 1);
        couples.push_back({husband, wife});
    };
    marry(add(Sex::Male), add(Sex::Female));
    for (size_t next = 0; placed + 2 <= FamilySize && next < couples.size(); ++next) {
        const Couple parents = couples[next];
        for (int k = 0; k < 3 && placed + 2 <= FamilySize; ++k) {
            RelationData relation;
            relation.childId = add(Sex::Male);
            relation.fatherId = parents.husband;
            const int32_t id = state->gclsPerson.AddRelationData(relation);
            DgAddRelLine(*state, id, relation.childId, parents.husband, 0, 2, 0);
            marry(relation.childId, add(Sex::Female));
        }
    }
    for (int i = 0; i < FamilySize; i += 7) {
        InheritanceData record;
        record.decedentId = 1;
        record.heirId = i + 1;
        record.inheritanceKind = 11;
        record.condition = 1;
        record.share = QStringLiteral("1/9");
        state->gclsPerson.SetInheritanceData(record);
    }
    return state;
}

void BM_RenewAll(benchmark::State& bench) {
    auto state = drawFamily();
    for (auto _ : bench)
        mnuMapRenewAttr_Click(*state);
    bench.counters["persons"] = state->gclsPerson.PersonNum();
    bench.counters["entities"] = state->Document.entityCount();
}
BENCHMARK(BM_RenewAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// A child line of both parents looks for their couple line and a sibling
// line hanging on it: walks of the whole drawing.
void BM_AddChildLineOfACouple(benchmark::State& bench) {
    auto state = drawFamily();
    int32_t id = 1000000;
    for (auto _ : bench) {
        CanvasEntity* line = DgAddRelLine(*state, ++id, 3, 1, 2, 2, 0);
        benchmark::DoNotOptimize(line);
        line->deleteEntity();
    }
}
BENCHMARK(BM_AddChildLineOfACouple)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
