// The relation step's pickers on a large store: from the button to the picker
// shown with its list filled (persons for a partner, couples for parents).
#include "BenchSupport.h"
#include "entry/frmDgAddRelation.h"
#include "entry/frmDgSelParent.h"
#include "entry/frmDgSelPerson.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

// count persons, men and women in turn, each man married to the woman after him.
void addFamily(CPerson& store, int count) {
    const QStringList surnames = {QStringLiteral("山田"), QStringLiteral("鈴木"), QStringLiteral("佐藤"),
                                  QStringLiteral("田中"), QStringLiteral("高橋")};
    // The man stored last, kept for the next turn, where the woman after him is married to him.
    // With an odd count the last man stays single.
    int32_t husband = 0;
    for (int i = 0; i < count; ++i) {
        PersonData person;
        // Halving i gives both partners one surname: i = 4 and 5 both take index 2, and i = 10
        // wraps round to index 0.
        person.surname = surnames[(i / 2) % surnames.size()];
        person.givenName = QStringLiteral("名%1").arg(i);
        person.sex = i % 2 == 0 ? Sex::Male : Sex::Female;
        // The remainder keeps the day within 1 to 28, so i = 27 gives 19500128 and i = 28 starts
        // again at 19500101.
        person.birth.adDate = 19500101 + (i % 28);
        const int32_t id = store.AddPersonData(person);
        if (i % 2 == 0) {
            husband = id;
        } else {
            CoupleRelData couple;
            couple.husbandId = husband;
            couple.wifeId = id;
            store.AddCoupleRelData(couple);
        }
    }
}

// The relation step whose pickers are shown, painted and cancelled at once.
class RelationStep : public frmDgAddRelation {
public:
    RelationStep(const CPerson& store, const CMaterial& material, const CCalendar& calendar)
        : frmDgAddRelation(store, material, calendar, QStringLiteral("/nowhere/Manual.pdf")) {}
    int rows = 0;

protected:
    // Takes the place of a waiting modal run, so the click that opens a picker returns without a
    // user. The events are handled before the cancel, which puts the list's painting inside the
    // measured time.
    void RunModal(QDialog& dialog) override {
        dialog.show();
        QApplication::processEvents();
        if (auto* picker = qobject_cast<PickerDialog*>(&dialog)) {
            // Less the heading row; each run overwrites the count, so the benchmarks report that
            // of the last picker shown.
            rows = picker->vsfgPerson->rows() - 1;
            picker->cmdCancel->click();
        }
        dialog.hide();
    }
};

// The step is declared last and so destroyed first, before the store, material and calendar it was
// built on.
struct Step {
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    std::unique_ptr<RelationStep> step;

    explicit Step(int persons) {
        addFamily(store, persons);
        step = std::make_unique<RelationStep>(store, material, calendar);
        // Described to the step only and not added to the store, which keeps exactly the requested
        // number of persons.
        PersonData newcomer;
        newcomer.surname = QStringLiteral("山田");
        newcomer.givenName = QStringLiteral("新人");
        newcomer.sex = Sex::Male;
        step->SetPersonInfo(newcomer);
        // The step's own first paint happens here, ahead of the timed loops.
        step->show();
        QApplication::processEvents();
    }
};

void BM_PartnerPickerShown(benchmark::State& bench) {
    Step s(int(bench.range(0)));
    s.step->optRelCouple->click();
    for (auto _ : bench)
        s.step->cmdSelCouple->click();
    bench.counters["rows"] = s.step->rows;
}
BENCHMARK(BM_PartnerPickerShown)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_ParentPairPickerShown(benchmark::State& bench) {
    Step s(int(bench.range(0)));
    // Chosen once outside the loop; only the picker's button is timed.
    s.step->optRelChild->click();
    for (auto _ : bench)
        s.step->cmdSelParents->click();
    bench.counters["rows"] = s.step->rows;
}
BENCHMARK(BM_ParentPairPickerShown)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
