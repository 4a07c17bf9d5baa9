// The family store with a 9000-person family: filling it, the keyed look-ups
// the drawing and the dialogs make per person, and the edits of the person
// commands.
#include "model/CPerson.h"

#include <benchmark/benchmark.h>
#include <deque>
#include <random>

namespace {
constexpr int FamilySize = 9000;

// A family grown couple by couple: each couple has three children, and each
// child marries a partner from outside; every tenth person left records to
// two of their children.
void fillFamily(CPerson& store, int familySize = FamilySize) {
    PersonData person;
    person.surname = QStringLiteral("山田");
    person.givenName = QStringLiteral("太郎");
    person.address = QStringLiteral("東京都千代田区千代田１－１");
    person.sex = Sex::Male;
    const int32_t root = store.AddPersonData(person);
    person.sex = Sex::Female;
    const int32_t rootWife = store.AddPersonData(person);
    std::deque<CoupleRelData> couples;
    CoupleRelData couple;
    couple.husbandId = root;
    couple.wifeId = rootWife;
    store.AddCoupleRelData(couple);
    couples.push_back(couple);
    while (store.PersonNum() < familySize && !couples.empty()) {
        const CoupleRelData parents = couples.front();
        couples.pop_front();
        for (int k = 0; k < 3 && store.PersonNum() + 2 <= familySize; ++k) {
            person.sex = k % 2 ? Sex::Female : Sex::Male;
            RelationData relation;
            relation.childId = store.AddPersonData(person);
            relation.fatherId = parents.husbandId;
            relation.motherId = parents.wifeId;
            relation.relationCode = static_cast<int16_t>(person.sex == Sex::Male ? 31 + k : 51 + k);
            store.AddRelationData(relation);
            person.sex = person.sex == Sex::Male ? Sex::Female : Sex::Male;
            const int32_t partner = store.AddPersonData(person);
            CoupleRelData next;
            next.husbandId = person.sex == Sex::Male ? partner : relation.childId;
            next.wifeId = person.sex == Sex::Male ? relation.childId : partner;
            store.AddCoupleRelData(next);
            couples.push_back(next);
            if (parents.husbandId % 10 == 0 && k < 2) {
                InheritanceData record;
                record.decedentId = parents.husbandId;
                record.heirId = relation.childId;
                record.condition = 1;
                record.share = QStringLiteral("1/2");
                store.SetInheritanceData(record);
            }
        }
    }
}

const CPerson& family() {
    static const CPerson store = [] {
        CPerson s;
        fillFamily(s);
        return s;
    }();
    return store;
}

// A copy of the family that shares nothing with the original, so that the
// first edit does not pay for copying the lists.
CPerson detachedFamily() {
    CPerson store = family();
    PersonData person;
    store.GetPersonData(1, person);
    store.UpdatePersonData(person);
    QVector<RelationData> relations;
    store.GetRelationDataByChild(3, relations);
    store.UpdateRelationData(relations[0]);
    QVector<CoupleRelData> couples;
    store.GetCoupleRelDataByPerson(1, couples);
    store.UpdateCoupleRelData(couples[0]);
    QVector<InheritanceData> records;
    store.GetInheritanceDataByInheriteeID(0, records);
    store.SetInheritanceData(records[0]);
    return store;
}

int32_t randomId(std::mt19937& rng) {
    return static_cast<int32_t>(rng() % FamilySize) + 1;
}

void BM_FillFamily(benchmark::State& state) {
    for (auto _ : state) {
        CPerson store;
        fillFamily(store);
        benchmark::DoNotOptimize(store.PersonNum());
    }
}
BENCHMARK(BM_FillFamily)->Unit(benchmark::kMillisecond);

// One keyed look-up per round, on random person ids.
template <class Query> void runLookups(benchmark::State& state, Query query) {
    const CPerson& store = family();
    std::mt19937 rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(query(store, randomId(rng)));
}

void BM_GetPersonData(benchmark::State& state) {
    PersonData person;
    runLookups(state, [&](const CPerson& s, int32_t id) { return s.GetPersonData(id, person); });
}
BENCHMARK(BM_GetPersonData);

void BM_GetRelationDataByChild(benchmark::State& state) {
    QVector<RelationData> relations;
    runLookups(state, [&](const CPerson& s, int32_t id) { return s.GetRelationDataByChild(id, relations); });
}
BENCHMARK(BM_GetRelationDataByChild);

void BM_GetRelationDataByParent(benchmark::State& state) {
    QVector<RelationData> relations;
    runLookups(state, [&](const CPerson& s, int32_t id) { return s.GetRelationDataByParent(id, relations); });
}
BENCHMARK(BM_GetRelationDataByParent);

void BM_GetCoupleRelDataByPerson(benchmark::State& state) {
    QVector<CoupleRelData> couples;
    runLookups(state, [&](const CPerson& s, int32_t id) { return s.GetCoupleRelDataByPerson(id, couples); });
}
BENCHMARK(BM_GetCoupleRelDataByPerson);

void BM_CheckExistRelation(benchmark::State& state) {
    runLookups(state, [](const CPerson& s, int32_t id) { return s.CheckExistRelation(id); });
}
BENCHMARK(BM_CheckExistRelation);

void BM_GetInheritanceDataByInheriteeID(benchmark::State& state) {
    QVector<InheritanceData> records;
    runLookups(state, [&](const CPerson& s, int32_t id) { return s.GetInheritanceDataByInheriteeID(id, records); });
}
BENCHMARK(BM_GetInheritanceDataByInheriteeID);

// Every person's relations, as the layout and the relation names ask for them.
void BM_WalkWholeFamily(benchmark::State& state) {
    const CPerson& store = family();
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    PersonData person;
    for (auto _ : state) {
        int found = 0;
        for (int32_t id = 1; id <= FamilySize; ++id) {
            found += store.GetPersonData(id, person);
            found += store.GetRelationDataByChild(id, relations);
            found += store.GetCoupleRelDataByPerson(id, couples);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkWholeFamily)->Unit(benchmark::kMillisecond);

// The person-add command's store part: a person, a relation to its parents
// and a couple, then undone by the person-delete command's store part.
void BM_AddThenDeletePerson(benchmark::State& state) {
    CPerson store = detachedFamily();
    PersonData person;
    person.surname = QStringLiteral("追加");
    for (auto _ : state) {
        const int32_t id = store.AddPersonData(person);
        RelationData relation;
        relation.childId = id;
        relation.fatherId = 10;
        relation.motherId = 11;
        store.AddRelationData(relation);
        CoupleRelData couple;
        couple.husbandId = id;
        couple.wifeId = 12;
        store.AddCoupleRelData(couple);
        store.DeletePersonData(id);
        store.DeleteRelationDataByPerson(id);
        store.DeleteCoupleRelDataByPerson(id);
        store.DeleteInheritanceDataBySuccessorID(id);
    }
}
BENCHMARK(BM_AddThenDeletePerson)->Unit(benchmark::kMicrosecond);

// Deleting a person from the middle of the family with its relations, and
// the first look-ups after it, in a family of 1000, 3000 or 9000. Each round
// starts from a freshly filled store, so that no copy shares anything with
// another.
void BM_DeletePersonCascade(benchmark::State& state) {
    const int familySize = int(state.range(0));
    std::mt19937 rng(7);
    CPerson store; // outlives the timed part, so that freeing it is not counted
    for (auto _ : state) {
        state.PauseTiming();
        store.InitData();
        fillFamily(store, familySize);
        const int32_t id = static_cast<int32_t>(rng() % familySize) + 1;
        state.ResumeTiming();
        store.DeletePersonData(id);
        store.DeleteRelationDataByPerson(id);
        store.DeleteCoupleRelDataByPerson(id);
        store.DeleteInheritanceDataBySuccessorID(id);
        PersonData person;
        benchmark::DoNotOptimize(store.GetPersonData(id + 1, person));
        QVector<RelationData> relations;
        benchmark::DoNotOptimize(store.GetRelationDataByChild(id + 1, relations));
        QVector<CoupleRelData> couples;
        benchmark::DoNotOptimize(store.GetCoupleRelDataByPerson(id + 1, couples));
    }
}
BENCHMARK(BM_DeletePersonCascade)->Unit(benchmark::kMicrosecond)->Iterations(30)->Arg(1000)->Arg(3000)->Arg(9000);

// Moving a person one place up, as the person grid's buttons do, then reading it.
void BM_ChangePersonOrder(benchmark::State& state) {
    CPerson store = detachedFamily();
    std::mt19937 rng(8);
    PersonData person;
    for (auto _ : state) {
        const int32_t id = randomId(rng) % (FamilySize - 1) + 1;
        store.ChangePersonOrder(id, id + 1);
        benchmark::DoNotOptimize(store.GetPersonData(id, person));
    }
}
BENCHMARK(BM_ChangePersonOrder)->Unit(benchmark::kMicrosecond);

void BM_GetPersonDataAll(benchmark::State& state) {
    const CPerson& store = family();
    for (auto _ : state) {
        QVector<PersonData> persons;
        benchmark::DoNotOptimize(store.GetPersonDataAll(persons));
    }
}
BENCHMARK(BM_GetPersonDataAll)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
