#include "drawing/modDgChangedBoxes.h"

#include "drawing/modDgRenew.h"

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
