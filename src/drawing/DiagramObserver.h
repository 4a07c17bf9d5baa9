#pragma once
// What the open diagram tells its views. Drawing and document code report
// through it; the main window implements it (its person grid and canvas) and
// tests record it. No notice is sent while the observer is unset.
//
// Contract:
// - Notices come after the store and the drawing have changed, so a view
//   may read both.
// - Persons are copies; the observer keeps no reference into the store.
#include <QVector>
#include <cstdint>

struct PersonData;

class DiagramObserver {
public:
    virtual ~DiagramObserver() = default;
    // A new person stands last in the store's person order.
    virtual void personAdded(const PersonData& person) = 0;
    // These persons' shown data (name, relation name, marks) changed; the
    // order of the persons is the store's.
    virtual void personsChanged(const QVector<PersonData>& persons) = 0;
    // The person left the store; the others keep their order.
    virtual void personRemoved(int32_t lngPersonID) = 0;
    // The store's person order, or the whole person list, is new (a diagram
    // opened, closed or created, persons reordered or removed).
    virtual void personsReordered() = 0;
    // The drawing changed and wants repainting.
    virtual void redrawNeeded() = 0;
    // The running canvas command ended: the views go back to plain
    // selection (no mode, nothing selected, arrow pointer).
    virtual void canvasModeCleared() = 0;
};
