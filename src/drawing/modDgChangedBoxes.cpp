#include "drawing/modDgChangedBoxes.h"

#include "drawing/modDgRenew.h"

#include <QHash>

void RenewChangedPersonBoxes(DiagramState& state, const QVector<PersonData>& before, const QSet<int32_t>& touched) {
    CPerson& store = state.gclsPerson;
    store.CalcInhRateTotal();
    QHash<int32_t, int> was;
    was.reserve(before.size());
    for (int i = 0; i < before.size(); ++i)
        was.insert(before.at(i).id, i);

    QVector<PersonData> persons;
    const int16_t n = store.GetPersonDataAll(persons);
    QVector<int32_t> changed;
    for (int i = 0; i < n; ++i) {
        const PersonData& person = persons.at(i); // read only: the store's list stays shared
        const auto old = was.constFind(person.id);
        if (old == was.constEnd() || !(before.at(old.value()) == person) || touched.contains(person.id))
            changed.push_back(person.id);
    }
    RenewListedPersonBoxes(state, changed);
}

void RenewListedPersonBoxes(DiagramState& state, const QVector<int32_t>& personIds) {
    QVector<PersonData> changed;
    changed.reserve(personIds.size());
    for (int32_t id : personIds) {
        PersonData person;
        if (!state.gclsPerson.GetPersonData(id, person))
            continue;
        RenewPersonBox(state, person);
        changed.push_back(person);
    }
    if (state.Observer) {
        if (!changed.isEmpty())
            state.Observer->personsChanged(changed);
        state.Observer->redrawNeeded();
    }
    state.CanUndo = 0;
}
