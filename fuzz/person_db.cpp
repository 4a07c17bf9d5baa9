// Arbitrary bytes as a diagram's person database (an SQLite file), loaded as
// an open loads it and then walked as the open's first redraw walks the
// family: relation chains, relation names and share totals. A refused file
// must leave the store empty.
#include "support/FuzzSupport.h"

#include "model/CPerson.h"

#include <QVector>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("Person11.mdb"));
    fuzz::writeScratch(path, data, size);

    CPerson store;
    if (!store.LoadFromDB(path)) {
        QVector<PersonData> persons;
        fuzz::check(store.GetPersonDataAll(persons) == 0 && persons.isEmpty() && !store.IsEdit(),
                    "a refused database left persons behind");
        return 0;
    }
    fuzz::check(!store.IsEdit(), "a loaded store counts as edited");

    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    QVector<int16_t> chain;
    for (qsizetype i = 0; i < std::min<qsizetype>(persons.size(), 64); ++i) {
        PersonData p;
        fuzz::check(store.GetPersonData(persons[i].id, p), "a listed person cannot be found by id");
        (void)store.GetRelationChain(p.id, chain);
    }
    (void)store.SetRelationNameAll(0);
    (void)store.SetRelationNameAll(1);
    store.CalcInhRateTotal();
    return 0;
}
